#pragma once
// One thread row of the threads window: the thread's id and saved registers from the threads
// script, or the debugger's own thread, and a state icon in column 0 read from either.
#include <debugger/frontend/DebuggerThread.h>
#include <gui/lists/CorvelListViewItem.h>

#include <QStringList>

#include <memory>
#include <vector>

// What the threads script last set for every threads window of the process: the column that
// holds a thread's state and the texts that mark its three states, the numerically sorted
// columns and the names of the extra lists.
struct ThreadsDisplaySettings
{
    int stateColumn = 2;
    QString runnableText = QStringLiteral("runnable");
    QString executingText = QStringLiteral("executing");
    QString waitingText = QStringLiteral("wait");
    uint32_t numericColumns = 0;
    QStringList queueNames;

    static ThreadsDisplaySettings &shared();
};

class ThreadsWindowListViewItem : public CorvelListViewItem
{
public:
    enum State { Runnable, Executing, Waiting, Other };

    ThreadsWindowListViewItem(Q3ListView *parent, Q3ListViewItem *after, int sequence);
    ThreadsWindowListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, int sequence);

    State state() const;
    // Column 0 only: a 16 by 16 rounded square, yellow, green, red or grey for the state; none
    // for a debugger thread in another state.
    const QPixmap *pixmap(int column) const override;
    // Column 0 keeps the order of adding, thread rows before any other; the script's numeric
    // columns compare as numbers.
    int compare(Q3ListViewItem *other, int column, bool ascending) const override;

    uint32_t threadId = 0;
    std::unique_ptr<std::vector<uint64_t>> savedContext;
    // The row's 1-based place under its parent when it was added.
    int sequence;
    // Not owned.
    DebuggerThread *debuggerThread = nullptr;
};
