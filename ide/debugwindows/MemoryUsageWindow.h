#pragma once
// The memory usage window: how much of each memory segment the built program uses, one row per
// segment with its sections below it.
#include <gui/shell/CorvelDockWindow.h>

class MemoryUsageListView;

class MemoryUsageWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    explicit MemoryUsageWindow(QWidget *parent);

    QString defaultDockSite(const QString &perspective) override;
    MemoryUsageListView *listView() const { return list; }
    // Empties the list; the main window calls it when the usage shown is no longer valid.
    void clear();

private:
    MemoryUsageListView *list;
};
