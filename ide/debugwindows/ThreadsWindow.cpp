/*
 * Builds the window's stacked lists and empties them again. The constructor hides the header of
 * each list and the extra lists themselves, so they stay out of sight until columns are set up.
 * clearLists drops rows and keeps columns, ready for a refill; resetColumns drops columns and the
 * script's settings, ready for a new setup. Both forget the current row.
 */
#include "ThreadsWindow.h"

#include "ThreadsWindowListViewItem.h"

#include <gui/frames/WidgetStrip.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/ListServices.h>
#include <gui/q3/Q3Header.h>
#include <gui/splitter/CorvelSplitter.h>

#include <QBoxLayout>

ThreadsWindow::ThreadsWindow(QWidget *parent)
    : DisplayWindow(QStringLiteral("T&hreads"), QIcon(), "ThreadsWindow", parent, "$ide_threads_window", {}, false)
{
    // The thread list and the extra lists share the window's height as the user divides it.
    auto *splitter = new CorvelSplitter(Qt::Vertical, this, "MainSplitter");
    contentLayout()->addWidget(splitter, 100);
    const auto setUpList = [splitter](CorvelListView *view) {
        splitter->addWidget(view);
        view->setAllColumnsShowFocus(true);
        view->setRootIsDecorated(false);
        // Ascending order on column 0 means the order of adding, through
        // ThreadsWindowListViewItem::compare.
        view->setSorting(0, true);
        view->header()->hide();
    };
    setUpList(addDisplayListView());
    setListView(listView());
    buildActions();
    for (size_t i = 0; i < queues.size(); ++i) {
        queues[i] = new CorvelListView(this, QStringLiteral("threads-queue-%1").arg(i).toLatin1().constData());
        setUpList(queues[i]);
        queues[i]->setSelectionMode(Q3ListView::NoSelection);
        queues[i]->hide();
    }
    enableStatusTexts(QStringLiteral("No selected context"));
    setFocusProxy(listView());
    dockToolbar()->setFocusProxy(listView());
}

void ThreadsWindow::reset()
{
    DisplayWindow::reset();
    resetColumns();
}

void ThreadsWindow::showMessage(const QString &text)
{
    showListMessage(listView(), text);
}

QStringList &ThreadsWindow::threadNames()
{
    static QStringList names;
    return names;
}

QStringList &ThreadsWindow::shownQueues()
{
    static QStringList names;
    return names;
}

void ThreadsWindow::clearLists()
{
    listView()->clear();
    for (CorvelListView *queue : queues)
        queue->clear();
    // The current row was deleted with its list, so the pointer must not outlive the clearing.
    current = nullptr;
    threadNames().clear();
}

void ThreadsWindow::resetColumns()
{
    const auto removeColumns = [](CorvelListView *view) {
        // Runs from the last column down, since removing a column shifts the ones after it.
        for (int column = view->columns() - 1; column >= 0; --column)
            view->removeColumn(column);
    };
    removeColumns(listView());
    for (CorvelListView *queue : queues) {
        removeColumns(queue);
        queue->hide();
    }
    current = nullptr;
    // These settings are shared by the process, so other threads windows fall back to the defaults
    // as well.
    ThreadsDisplaySettings::shared() = ThreadsDisplaySettings();
}
