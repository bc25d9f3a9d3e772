#pragma once
// The threads window: the threads of the debugged program in its list, and up to sixteen further
// lists that the project's threads script may fill; the thread last switched to is remembered.
#include "DisplayWindow.h"

#include <array>

class ThreadsWindowListViewItem;

class ThreadsWindow : public DisplayWindow
{
    Q_OBJECT

public:
    enum { QueueViewCount = 16 };

    explicit ThreadsWindow(QWidget *parent);

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockRightMiddle"); }
    void showMessage(const QString &text) override;

    CorvelListView *queueView(int index) const { return queues[size_t(index)]; }
    ThreadsWindowListViewItem *currentThread() const { return current; }
    void setCurrentThread(ThreadsWindowListViewItem *item) { current = item; }
    // The first texts of the script's thread rows, as the script added them.
    static QStringList &threadNames();

    void clear() { clearLists(); }
    // Empties every list, forgets the current thread and the thread names.
    void clearLists();
    // Removes every column of every list, hides the extra lists, forgets the current thread and
    // puts the shared display settings back to their defaults.
    void resetColumns();

private:
    std::array<CorvelListView *, QueueViewCount> queues{};
    ThreadsWindowListViewItem *current = nullptr;
};
