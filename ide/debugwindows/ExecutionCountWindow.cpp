/*
 * Shows the debugger's execution counts as a two-level list, with a row per function name and its
 * counted addresses below. Every refresh empties the list and reads all counts again, adding each
 * to its function's sum. A refresh comes from the base window, from the menu, or from a one-second
 * timer while auto refresh is on. The debugger is fetched from the owning main window at each use,
 * so no pointer to it is kept between sessions.
 */
#include "ExecutionCountWindow.h"
#include "OwningMainWindow.h"

#include <mainwindow/CorvelWindow.h>
#include <project/elements/ProjectElement.h>

#include <debugger/frontend/SymbolicDebuggerInterface.h>

#include <base/core/SizeTexts.h>
#include <gui/lists/CorvelListView.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/lists/EListViewItem.h>
#include <gui/lists/ListServices.h>
#include <gui/lists/TopLevelCountItem.h>
#include <gui/q3/Q3Header.h>

#include <QMenu>
#include <QTimer>

namespace {

QString samplesText(int count, double total)
{
    // The percentage is cut to a whole number, and a result of 0 is left out: 25 of 200 gives "25
    // (12%)", 1 of 200 gives just "1". A total of 0 skips the division.
    const int percent = total > 0 ? int(double(count) / total * 100) : 0;
    return percent ? QStringLiteral("%1 (%2%)").arg(formatGroupedNumber(count)).arg(percent) : formatGroupedNumber(count);
}

} // namespace

ExecutionCountWindow::ExecutionCountWindow(QWidget *parent)
    : DisplayWindow(QStringLiteral("E&xecution Profile"), QIcon(), "ExecutionProfileWindow", parent,
                    "$ide_execution_count_window")
{
    CorvelListView *list = addDisplayListView();
    list->addColumn(QStringLiteral("Samples"));
    list->addColumn(QStringLiteral("Details"));
    list->addColumn(QStringLiteral("Function"));
    list->setColumnAlignment(0, Qt::AlignRight);
    list->header()->setStretchEnabled(true, 1);
    list->setSorting(0, false);
    list->setAllColumnsShowFocus(true);
    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("execution-count-update-timer"));
    connect(timer, &QTimer::timeout, this, &ExecutionCountWindow::timerUpdate);
    connect(list, qOverload<Q3ListViewItem *>(&Q3ListView::doubleClicked), this, &ExecutionCountWindow::gotoSource);
    connect(list, &Q3ListView::returnPressed, this, &ExecutionCountWindow::gotoSource);
    // Comes after the list is made, because it shows its first text at once and showMessage()
    // writes into that list.
    enableStatusTexts(QStringLiteral("No trace data"));
}

ExecutionCountWindow::~ExecutionCountWindow() = default;

void ExecutionCountWindow::showMessage(const QString &text)
{
    showListMessage(listView(), text);
}

void ExecutionCountWindow::showProgress(const QString &text, float progress)
{
    showListProgress(listView(), text, progress);
}

SymbolicDebuggerInterface *ExecutionCountWindow::sessionDebugger() const
{
    CorvelWindow *main = owningMainWindow(this);
    return main ? main->debugger() : nullptr;
}

void ExecutionCountWindow::updateDisplay()
{
    CorvelListView *list = listView();
    list->clear();
    // The state text goes in before the debugger is looked for, so it is what remains in the list
    // when there is no session.
    updateStateMessage();
    SymbolicDebuggerInterface *debugger = sessionDebugger();
    if (!debugger)
        return;
    if (!debugger->traceEnabled()) {
        showMessage(QStringLiteral("Trace disabled"));
        return;
    }
    // Starts the iteration that nextExecutionCount() continues, so it has to come before the loop
    // below.
    debugger->firstExecutionCount();
    totalSamples = double(debugger->executionCountTotal());
    largestCount = 1;
    // Sorting is off while rows are added, so each address line stays where it was inserted and
    // the search for a function's last line finds the right one. The finished list is sorted once,
    // by samples in descending order.
    list->setSorting(-1);
    uint64_t address = 0, count = 0;
    QString details;
    while (debugger->nextExecutionCount(address, count, details)) {
        list->setRootIsDecorated(true);
        QString name;
        uint64_t start = 0;
        // An address without a named function is grouped under its own address text.
        if (!debugger->functionSymbolAt(address, name, start) || name.isEmpty())
            name = debugger->codeAddressText(address);
        TopLevelCountItem *function = nullptr;
        // Functions are matched by the text of their column, so different functions with the same
        // name share one row and one sum.
        for (Q3ListViewItem *row = list->firstChild(); row && !function; row = row->nextSibling())
            if (row->text(2) == name)
                function = dynamic_cast<TopLevelCountItem *>(row);
        if (!function) {
            function = new TopLevelCountItem(list, nullptr);
            function->setText(2, name);
            function->setFixedFont(true);
            // The rows get the address of the member, not its value, so rows made early also see
            // the maximum that later counts raise. The member must outlive them.
            function->setLargestCount(&largestCount);
        }
        // A new line goes after the function's last one, which keeps the order in which the
        // debugger gives the addresses. For a new function this stays null.
        Q3ListViewItem *last = function->firstChild();
        while (last && last->nextSibling())
            last = last->nextSibling();
        // The row asks for its address text when it is first shown, of the session then active.
        auto *line = new EListViewItem(function, last, address, int(count), [this](uint64_t code) {
            SymbolicDebuggerInterface *current = sessionDebugger();
            return current ? current->codeAddressText(code) : QString();
        });
        line->setText(0, formatGroupedNumber(int64_t(count)));
        line->setText(1, details);
        line->setFixedFont(true);
        function->setExecutionCount(function->count() + int(count));
        largestCount = qMax(largestCount, function->count());
        // Written again after every count, since the sum has grown. With a total of 200, counts of
        // 30 and 20 for one function show "30 (15%)" and then "50 (25%)".
        function->setText(0, samplesText(function->count(), totalSamples));
    }
    list->setSorting(0, false);
    list->sort();
}

void ExecutionCountWindow::timerUpdate()
{
    auto *main = owningMainWindow(this);
    // A hidden window is not refreshed by the timer, nor is one whose main window is in mode 3,
    // the mode for which the base shows its stopped text.
    if (isVisible() && (!main || main->mode != 3))
        updateDisplay();
}

void ExecutionCountWindow::start(ProjectElement *, const QString &)
{
    // The timer runs only if auto refresh was chosen earlier. reset() stops the timer but keeps
    // that choice, so the next session picks it up again.
    if (autoRefreshing)
        timer->start(1000);
}

void ExecutionCountWindow::switched(ProjectElement *, const QString &)
{
    listView()->clear();
}

void ExecutionCountWindow::reset()
{
    timer->stop();
    listView()->clear();
}

void ExecutionCountWindow::gotoSource(Q3ListViewItem *item)
{
    // A null item or a row of another type fails the cast and is ignored.
    auto *line = dynamic_cast<EListViewItem *>(item);
    if (!line)
        return;
    if (auto *main = owningMainWindow(this))
        main->locateToPC(line->address());
    listView()->setSelected(line, true);
}

void ExecutionCountWindow::autoRefresh()
{
    autoRefreshing = !autoRefreshing;
    if (autoRefreshing)
        timer->start(1000);
    else
        timer->stop();
}

void ExecutionCountWindow::clear()
{
    // The rows go even without a session. With one, the debugger's counts must go too, or the next
    // refresh would bring the same rows back.
    listView()->clear();
    if (SymbolicDebuggerInterface *debugger = sessionDebugger())
        debugger->clearExecutionCounts();
}

void ExecutionCountWindow::contextMenuHook(CorvelPopupMenu *menu)
{
    QAction *automatic = menu->addAction(QStringLiteral("&Auto Refresh"), this, &ExecutionCountWindow::autoRefresh);
    automatic->setCheckable(true);
    // The menu is built anew for each opening, so the check mark is taken from the current setting
    // here.
    automatic->setChecked(autoRefreshing);
    menu->addAction(QStringLiteral("Clear"), this, &ExecutionCountWindow::clear);
}

