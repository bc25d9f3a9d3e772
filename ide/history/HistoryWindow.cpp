#include "HistoryWindow.h"

#include <gui/help/HistoryManager.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/CorvelListViewItem.h>
#include <gui/q3/Q3Header.h>

#include <QFileInfo>
#include <QVBoxLayout>

#include <climits>

HistoryWindow::HistoryWindow(HistoryManager *history, QWidget *parent, const char *name)
    : QWidget(parent), store(history), rows(new CorvelListView(this, "history-list"))
{
    setObjectName(QLatin1String(name));
    setWindowTitle(QStringLiteral("Waypoints"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rows->addColumn(QStringLiteral("Waypoint"));
    rows->setSorting(-1);
    rows->header()->hide();
    layout->addWidget(rows);
    connect(store, &HistoryManager::changed, this, &HistoryWindow::refresh);
    refresh();
}

void HistoryWindow::setCurrent(const Bookmark &bookmark)
{
    currentWaypoint = bookmark;
    refresh();
}

void HistoryWindow::recordWaypoint(const Bookmark &position)
{
    if (!store->isEnabled())
        return;
    if (!currentWaypoint.pinned) {
        if (!currentWaypoint.url().isEmpty())
            store->removeFrom(currentWaypoint);
        setCurrent(store->storeBookmark(position));
        return;
    }
    if (position.url() == currentWaypoint.url() && currentWaypoint.sequence != store->maxSequence()) {
        // The snap point keeps its identity and place, now at the new line.
        Bookmark moved = currentWaypoint;
        moved.line = position.line;
        moved.setTitle(position.title());
        store->storeBookmark(moved);
        return;
    }
    const Bookmark next = nextWaypoint();
    if (!next.url().isEmpty() && next.url() != position.url())
        store->removeFrom(next);
    setCurrent(store->storeBookmark(position));
}

Bookmark HistoryWindow::previousWaypoint() const
{
    Bookmark found;
    found.sequence = -1;
    for (const Bookmark &waypoint : store->bookmarksBySequence())
        if (waypoint.sequence < currentWaypoint.sequence && waypoint.sequence > found.sequence)
            found = waypoint;
    return found;
}

Bookmark HistoryWindow::nextWaypoint() const
{
    Bookmark found;
    found.sequence = INT_MAX;
    for (const Bookmark &waypoint : store->bookmarksBySequence())
        if (waypoint.sequence > currentWaypoint.sequence && waypoint.sequence < found.sequence)
            found = waypoint;
    return found;
}

void HistoryWindow::showMessage(const QString &text)
{
    // Style 33 with all four borders, and no progress bar.
    rows->setOverlayText(text, 3873, -1);
}

void HistoryWindow::refresh()
{
    rows->clear();
    Q3ListViewItem *last = nullptr;
    for (const Bookmark &waypoint : store->bookmarksBySequence()) {
        last = new CorvelListViewItem(rows, last,
                                      QStringLiteral("%1(%2): %3")
                                          .arg(QFileInfo(waypoint.url()).fileName())
                                          .arg(waypoint.line)
                                          .arg(waypoint.title()));
        if (waypoint.uuid == currentWaypoint.uuid && !currentWaypoint.uuid.isNull())
            rows->setCurrentItem(last);
    }
}
