/*
 * Mirrors the item tree of a BuildLog as rows of a list view, with a hash that leads from each log
 * item to its row. The constructor adds the items the log already holds, then follows the log's
 * signals for added, removed, changed and cleared items. New rows and new text do not update the
 * rows at once but start a single-shot timer, whose refresh() brings all rows up to date in one
 * go. A second, repeating timer turns the spinners.
 */
#include "BuildLogListView.h"

#include "BuildLogListViewItem.h"

#include <build/log/BuildLog.h>
#include <gui/help/BookmarkDragObject.h>
#include <gui/q3/Q3Header.h>

#include <QTimer>

namespace {
// Rows are repainted at most this often while the log grows.
constexpr int kRefreshInterval = 100;
} // namespace

BuildLogListView::BuildLogListView(BuildLog *log, QWidget *parent)
    : CorvelListView(parent, "build-log-list-view"), buildLog(log)
{
    setObjectName(QStringLiteral("build-log-list-view"));
    addColumn(QStringLiteral("Message"));
    addColumn(QStringLiteral("Status"));
    setColumnWidthMode(0, Q3ListView::Manual);
    setColumnWidthMode(1, Q3ListView::Manual);
    setColumnWidth(1, 30 * fontMetrics().averageCharWidth());
    header()->hide();
    // A negative column turns sorting off, so rows keep the order in which addRow() appends them.
    setSorting(-1);
    setRootIsDecorated(false);
    setAllColumnsShowFocus(true);
    setHScrollBarMode(Q3ScrollView::AlwaysOff);

    animation = new QTimer(this);
    connect(animation, &QTimer::timeout, this, &BuildLogListView::updateAnimation);
    animation->start(500);
    refreshTimer = new QTimer(this);
    refreshTimer->setSingleShot(true);
    connect(refreshTimer, &QTimer::timeout, this, &BuildLogListView::refresh);

    // A lambda cannot name itself, so it is handed in as an argument. A parent goes before its
    // children because addRow() looks up the parent's row.
    const auto addTree = [this](BuildLogItem *item, const auto &self) -> void {
        addRow(item);
        for (int i = 0; i < item->childCount(); ++i)
            self(item->child(i), self);
    };
    for (int i = 0; i < log->root()->childCount(); ++i)
        addTree(log->root()->child(i), addTree);
    connect(log, &BuildLog::itemAdded, this, &BuildLogListView::addRow);
    connect(log, &BuildLog::itemRemoved, this, &BuildLogListView::removeRow);
    connect(log, &BuildLog::cleared, this, &BuildLogListView::dropRows);
    connect(log, &BuildLog::itemChanged, this, [this](BuildLogItem *item) {
        if (BuildLogListViewItem *row = rows.value(item))
            repaintItem(row);
    });
    connect(log, &BuildLog::textAdded, this, [this] { refreshTimer->start(kRefreshInterval); });
}

void BuildLogListView::viewportResizeEvent(QResizeEvent *event)
{
    CorvelListView::viewportResizeEvent(event);
    // A 400 pixel viewport with a 180 pixel Status column leaves 220; below 50 the Message column
    // shrinks no further.
    setColumnWidth(0, qMax(50, viewport()->width() - columnWidth(1)));
}

void BuildLogListView::addRow(BuildLogItem *item)
{
    BuildLogItem *parentRow = item->parent();
    BuildLogListViewItem *row;
    // The log's root has no row of its own, so its children become top-level rows.
    if (parentRow == buildLog->root() || !parentRow) {
        row = new BuildLogListViewItem(this, lastTopLevelItem(), item);
    } else {
        BuildLogListViewItem *parentItem = rows.value(parentRow);
        if (!parentItem)
            return;
        row = new BuildLogListViewItem(parentItem, parentItem->lastChild(), item);
    }
    rows.insert(item, row);
    // A refresh that is already due is left alone, so a further row does not push it back.
    if (!refreshTimer->isActive())
        refreshTimer->start(kRefreshInterval);
}

// Walks the log's items, not the rows, so the item and its children must still exist when this
// runs.
void BuildLogListView::forget(const BuildLogItem *item)
{
    rows.remove(item);
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
}

void BuildLogListView::removeRow(BuildLogItem *item)
{
    // The row is looked up before forget() drops its entry. Deleting it also deletes the rows
    // below it, which is why their entries have to go too.
    BuildLogListViewItem *row = rows.value(item);
    forget(item);
    delete row;
}

void BuildLogListView::dropRows()
{
    rows.clear();
    clear();
}

void BuildLogListView::refresh()
{
    // Rows follow their log rows: open state, height of the groups, new texts.
    for (BuildLogListViewItem *row : qAsConst(rows)) {
        // An item can be marked open before it has children, so its row is opened here once there
        // is something to show. Rows are not closed here.
        if (row->logItem()->open && !row->isOpen() && row->childCount() > 0)
            row->setOpen(true);
        row->followLogItem();
        row->invalidateHeight();
    }
    triggerUpdate();
}

BuildLogItem *BuildLogListView::selectedLogItem() const
{
    auto *row = dynamic_cast<BuildLogListViewItem *>(selectedItem());
    return row ? row->logItem() : nullptr;
}

void BuildLogListView::updateAnimation()
{
    if (!isVisible())
        return;
    // Top-level rows are enough, since only group rows paint a spinner.
    for (Q3ListViewItem *row = firstChild(); row; row = row->nextSibling())
        if (auto *logRow = dynamic_cast<BuildLogListViewItem *>(row))
            logRow->logItem()->advanceAnimation();
}

Q3DragObject *BuildLogListView::dragObject()
{
    const BuildLogItem *item = selectedLogItem();
    // Any row with a kind carries its bookmark, a diagnostic that names no file too.
    if (!item || item->bookmark().kind() < 1)
        return nullptr;
    return makeLinkDragObject(this, nullptr, item->bookmark());
}
