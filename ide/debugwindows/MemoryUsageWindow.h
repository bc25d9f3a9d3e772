#pragma once
// The memory usage window: how much of each memory segment the built program uses, one row per
// segment with its sections below it.
#include "VisibleRefresh.h"

#include <gui/shell/CorvelDockWindow.h>

class MemoryUsageListView;

class MemoryUsageWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    MemoryUsageWindow(const QString &caption, const QIcon &icon, const char *windowName, QWidget *parent,
                      const char *name, Qt::WindowFlags flags = {});

    QString defaultDockSite(const QString &perspective) override;
    MemoryUsageListView *listView() const { return list; }
    // Empties the list; the main window calls it when the usage shown is no longer valid.
    void clear();
    // Marks the rows stale; a visible window builds them again at once, a hidden one when shown.
    void refresh();
    void updateIfStale();
    // One row per memory segment of the active project's executable, with its sections below.
    void rebuild();

protected:
    void showEvent(QShowEvent *event) override;

private:
    MemoryUsageListView *list;
    VisibleRefresh contents{this, [this] { rebuild(); }, false};
};
