/*
 * Lists the store's bookmarks in one of two modes: grouped, with columns and headings that hold
 * the rows, or flat, with one hidden-header column and preview rows between the entries.
 * showGrouped and showFlat set the mode and filter and build the columns before filling in rows;
 * later refills go through populate(), which follows the mode. Opening, dragging and stepping read
 * the bookmark back from its row. Pasted data is stored first and appears through a refill.
 */
#include "HistoryListView.h"
#include "HistoryWindow.h"
#include "BookmarkPictures.h"
#include "HyperlinkListViewItem.h"
#include "RSSListViewItem.h"
#include "RichTextItem.h"

#include <gui/help/BookmarkDragObject.h>

#include <gui/help/HistoryManager.h>
#include <gui/q3/Q3Header.h>

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>

HistoryListView::HistoryListView(HistoryManager *manager, QWidget *parent, const char *name)
    : CorvelListView(parent, name, {}, 0), store(manager)
{
    // Rows stay in the order of the store's selection.
    setSorting(-1);
    setAcceptDrops(true);
    // Events over the contents of a scrolling view arrive at its viewport, so that has to accept
    // drops as well.
    viewport()->setAcceptDrops(true);
    connect(this, qOverload<Q3ListViewItem *>(&Q3ListView::doubleClicked), this, &HistoryListView::openRSSItem);
    connect(this, &Q3ListView::returnPressed, this, &HistoryListView::openRSSItem);
}

void HistoryListView::removeAllColumns()
{
    // Removing a column moves the later ones down, so the first is removed until none is left.
    while (columns() > 0)
        removeColumn(0);
}

void HistoryListView::showGrouped(const BookmarkFilter &filter, const QList<int> &columnList)
{
    viewMode = GroupedMode;
    sortFilter = filter;
    clear();
    header()->show();
    removeAllColumns();
    // Must be emptied before columns are added, since addColumnFor takes an empty list to mean the
    // first column.
    ids.clear();
    for (int id : columnList)
        addColumnFor(id);
    // A view without columns has no section to resize.
    if (columns() > 0)
        header()->setResizeEnabled(true, 0);
    setAllColumnsShowFocus(true);
    populate();
}

void HistoryListView::showFlat(const BookmarkFilter &filter)
{
    viewMode = FlatMode;
    sortFilter = filter;
    clear();
    header()->hide();
    removeAllColumns();
    addColumn(QStringLiteral("Title"));
    setAllColumnsShowFocus(true);
    header()->setStretchEnabled(true, 0);
    populate();
    fitItemsToWidth();
}

void HistoryListView::setFilter(const BookmarkFilter &filter)
{
    // An equal filter leaves the rows as they are, so calling this does not show changes made in
    // the store; populate() does.
    if (filter == sortFilter)
        return;
    sortFilter = filter;
    setColumnText(0, Bookmark::columnTitle(filter.first()));
    populate();
}

void HistoryListView::addColumnFor(int columnId)
{
    // A second importance column is the untitled stars beside the title.
    addColumn(columnId == 2 && !ids.isEmpty() ? QString() : Bookmark::columnTitle(columnId));
    // Appended after the title is chosen, so an importance column in first place still finds the
    // list empty and gets its title.
    ids.append(columnId);
}

void HistoryListView::populate()
{
    if (viewMode == FlatMode)
        populateFlat();
    else
        populateGrouped();
}

void HistoryListView::populateGrouped()
{
    const QList<Bookmark> selection = store->selectBookmarks(sortFilter, 9999);
    header()->setStretchEnabled(true, 0);
    suspendSorting();
    clear();
    // A heading is made whenever the text differs from the previous bookmark's, so the selection
    // has to arrive in group order: texts A, A, B, A would give three headings. Because this
    // starts empty, leading bookmarks with an empty text get no heading and stay at the top level.
    QString group;
    CorvelListViewItem *heading = nullptr;
    for (const Bookmark &bookmark : selection) {
        if (sortFilter.first() != 0) {
            const QString text = bookmark.columnText(sortFilter.first());
            if (text != group) {
                group = text;
                heading = new CorvelListViewItem(this, lastTopLevelItem(), group);
                heading->setRowKind(CorvelListViewItem::TopLevelTitle);
                heading->setOpen(true);
            }
        }
        if (heading)
            new HyperlinkListViewItem(heading, heading->lastChild(), bookmark);
        else
            new HyperlinkListViewItem(this, lastTopLevelItem(), bookmark);
    }
    resumeSorting();
}

void HistoryListView::populateFlat()
{
    clear();
    const QList<Bookmark> selection = store->selectBookmarks(sortFilter, 9999);
    suspendSorting();
    QString group;
    // Each new row goes in after this one, which keeps the selection's order. A preview becomes
    // the previous row in turn, so the next entry lands below it and not between an entry and its
    // preview.
    Q3ListViewItem *previous = nullptr;
    for (const Bookmark &bookmark : selection) {
        if (sortFilter.first() != 0 && bookmark.columnText(sortFilter.first()) != group) {
            group = bookmark.columnText(sortFilter.first());
            auto *heading = new CorvelListViewItem(this, previous, group);
            heading->setPixmap(0, groupHeadingPixmap(bookmark, sortFilter.first(), bookmarkFileTypes()));
            heading->setRowKind(CorvelListViewItem::TopLevelTitle);
            previous = heading;
        }
        auto *row = new RSSListViewItem(this, previous, bookmark);
        row->setDragEnabled(true);
        previous = row;
        if (RichTextItem::hasPreview(bookmark))
            previous = new RichTextItem(this, previous, bookmark);
    }
    resumeSorting();
    fitItemsToWidth();
}

void HistoryListView::fitItemsToWidth()
{
    // A resize can come before showFlat has added its column, and in grouped mode the columns keep
    // their own widths.
    if (viewMode != FlatMode || columns() == 0)
        return;
    const int width = viewport()->width();
    // Walking the siblings is enough, as the flat list puts headings, entries and previews all at
    // the top level.
    for (Q3ListViewItem *item = firstChild(); item; item = item->nextSibling()) {
        if (auto *news = dynamic_cast<RSSListViewItem *>(item))
            news->fitToWidth(width);
        else if (auto *preview = dynamic_cast<RichTextItem *>(item))
            preview->fitToWidth(width);
    }
    setColumnWidth(0, width);
}

void HistoryListView::viewportResizeEvent(QResizeEvent *event)
{
    CorvelListView::viewportResizeEvent(event);
    fitItemsToWidth();
}

// Gives null for a null item and for rows that hold no bookmark, such as headings. The pointer
// leads to the row's bookmark, so it must not be used after a refill has deleted the rows.
const Bookmark *HistoryListView::rowBookmark(Q3ListViewItem *item)
{
    auto *row = dynamic_cast<HistoryListViewItem *>(item);
    return row ? &row->heldBookmark() : nullptr;
}

void HistoryListView::openRSSItem(Q3ListViewItem *item)
{
    const Bookmark *bookmark = rowBookmark(item);
    if (!bookmark)
        return;
    // Going to an entry of this list is no new visit of it.
    const bool wasEnabled = store->isEnabled();
    // Recording stays off while directly connected slots run, and the earlier state is put back
    // afterwards, so a store that was already disabled remains so.
    setRecordingEnabled(store, false);
    // A copy is sent because a slot may refill this list and delete the row the pointer leads to.
    emit locateBookmark(Bookmark(*bookmark));
    setRecordingEnabled(store, wasEnabled);
}

Q3DragObject *HistoryListView::dragObject()
{
    const Bookmark *bookmark = rowBookmark(selectedItem());
    if (!bookmark)
        return nullptr;
    return new BookmarkDragObject(*bookmark, this);
}

namespace {

// The first row from the item down that can be selected; headings cannot, and are opened on the way.
Q3ListViewItem *selectableFrom(Q3ListViewItem *item)
{
    for (; item; item = item->itemBelow()) {
        // itemBelow() passes over the children of a closed item, so a heading must be open before
        // the walk can step into its rows.
        if (item->firstChild())
            item->setOpen(true);
        if (item->isSelectable())
            return item;
    }
    return nullptr;
}

} // namespace

void HistoryListView::locateNext()
{
    Q3ListViewItem *selected = selectedItem();
    Q3ListViewItem *target = selectableFrom(selected ? selected->itemBelow() : firstChild());
    // Past the last row the search wraps to the top, so a list with a single selectable row opens
    // that row again each time.
    if (!target)
        target = selectableFrom(firstChild());
    if (!target)
        return;
    setSelected(target, true);
    setCurrentItem(target);
    ensureItemVisible(target);
    openRSSItem(target);
}

void HistoryListView::keyPressEvent(QKeyEvent *event)
{
    // The digits rate only when the list is a direct child of a history window; otherwise they
    // reach the base class like other keys.
    auto *window = qobject_cast<HistoryWindow *>(parentWidget());
    const int key = event->key();
    // The digits rate from the keypad too.
    if (window && key >= Qt::Key_0 && key <= Qt::Key_5) {
        event->accept();
        // The digit keys have consecutive codes, so the difference is the rating: Key_3 gives 3.
        window->setRating(key - Qt::Key_0);
        return;
    }
    CorvelListView::keyPressEvent(event);
}

void HistoryListView::paste()
{
    dropMimeSource(QApplication::clipboard()->mimeData());
}

bool HistoryListView::canDecode(const QMimeData *source)
{
    return source && (BookmarkDragObject::canDecode(source) || source->hasText());
}

void HistoryListView::dropMimeSource(const QMimeData *source)
{
    if (!canDecode(source))
        return;
    // A bookmark or a link list comes before the text that file managers and browsers add to it.
    if (BookmarkDragObject::canDecode(source)) {
        // Bookmark data that fails to decode ends the drop here; it does not fall back to the
        // text.
        Bookmark dragged;
        if (!BookmarkDragObject::decode(source, dragged))
            return;
        // A copy of its own: the place the bookmark came from keeps its entry.
        dragged.setUuid(QUuid());
        store->setCategory(store->storeBookmark(dragged), QStringLiteral("Inbox"));
        populate();
        return;
    }
    // The first line becomes the title, and the content keeps the whole text, first line included.
    const QString text = source->text();
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0);
    Bookmark bookmark;
    bookmark.setTitle(firstLine);
    bookmark.setContent(text);
    // The address is set only for a scheme longer than one letter that is not a local file: "Buy
    // milk" has no scheme and "C:/notes.txt" has the scheme "c", so both leave it unset.
    const QUrl address(firstLine);
    // A one-letter scheme is a drive letter.
    if (address.isValid() && address.scheme().size() > 1 && !address.isLocalFile())
        bookmark.setUrl(firstLine);
    const Bookmark stored = store->storeBookmark(bookmark);
    // The category goes to the bookmark the store returned, not to the local one that was passed
    // in.
    store->setCategory(stored, QStringLiteral("Inbox"));
    populate();
}

void HistoryListView::contentsDragEnterEvent(QDragEnterEvent *event)
{
    if (canDecode(event->mimeData()))
        event->acceptProposedAction();
}

void HistoryListView::contentsDragMoveEvent(QDragMoveEvent *event)
{
    // Qt asks again on each move, so the same test is needed here as on entering.
    if (canDecode(event->mimeData()))
        event->acceptProposedAction();
}

void HistoryListView::contentsDropEvent(QDropEvent *event)
{
    // Nothing is stored here; the receiver of the signal decides. The event lives only during this
    // call, so the slot has to be connected directly.
    emit dropped(event);
}
