/*
 * Shows a tree of help entries and lets the user find them, drag them or open them in an external
 * browser. Lookups by address use a sorted table of plain pointers, filled on first need, so it
 * must be emptied whenever the tree's entries change. The menu, the browser slot and the drag work
 * together through the selection.
 */
#include "ContentsListView.h"
#include "BookmarkDragObject.h"

#include <gui/lists/ContentsListViewItem.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Header.h>
#include <gui/q3/Q3ListViewItemIterator.h>

#include <QUrl>

#include <algorithm>
#include <memory>

ContentsListView::ContentsListView(QWidget *parent, const char *name) : CorvelListView(parent, name)
{
    addColumn(QStringLiteral("Title"));
    header()->hide();
    // A negative column turns sorting off, so the entries are not rearranged by title.
    setSorting(-1);
    setRootIsDecorated(false);
    setHScrollBarMode(AlwaysOff);
    setAllColumnsShowFocus(true);
    setColumnWidthMode(0, Manual);
    setResizeMode(LastColumn);
    connect(this, &Q3ListView::contextMenuRequested, this, &ContentsListView::showContextMenu);
}

void ContentsListView::clear()
{
    clearSelection();
    // The table is emptied before the base class deletes the items its pointers refer to.
    urlTable.clear();
    CorvelListView::clear();
}

ContentsListViewItem *ContentsListView::findItemByNumber(int number) const
{
    for (Q3ListViewItemIterator it(firstChild()); it.current(); ++it) {
        auto *entry = dynamic_cast<ContentsListViewItem *>(it.current());
        if (entry && entry->number() == number)
            return entry;
    }
    return nullptr;
}

ContentsListViewItem *ContentsListView::findItemByUrl(const QString &url) const
{
    // An empty table means "not built yet". The sort must order entries by the same address text
    // as the search below, or the binary search would miss some.
    if (urlTable.empty()) {
        for (Q3ListViewItemIterator it(firstChild()); it.current(); ++it)
            if (auto *entry = dynamic_cast<ContentsListViewItem *>(it.current()))
                urlTable.push_back(entry);
        std::sort(urlTable.begin(), urlTable.end(), ContentsListViewItem::lessByUrl);
    }
    auto at = std::lower_bound(urlTable.begin(), urlTable.end(), url,
                               [](ContentsListViewItem *entry, const QString &text) { return entry->url(true) < text; });
    // The search gives the first address not less than the text, which may be a later one: looking
    // for "b" among "a" and "c" lands on "c". Hence the test for equality.
    return at != urlTable.end() && (*at)->url(true) == url ? *at : nullptr;
}

QMenu *ContentsListView::contextMenuFor(Q3ListViewItem *item)
{
    // The item is selected first because the browser slot acts on the selection and is not told
    // which item was clicked.
    if (item)
        setSelected(item, true);
    auto menu = std::make_unique<CorvelPopupMenu>(this, "ContentsContextMenu");
    auto *entry = dynamic_cast<ContentsListViewItem *>(item);
    const QString scheme = entry ? QUrl(entry->url(true)).scheme() : QString();
    if (entry && !entry->url(true).isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("file")))
        menu->insertItem(QStringLiteral("&Open With External Browser"), this, SLOT(openWithExternalBrowser()));
    // An address with another scheme, such as ftp, leaves the menu empty; it is then deleted here
    // and null returned. Otherwise ownership passes to the caller.
    return menu->actions().isEmpty() ? nullptr : menu.release();
}

void ContentsListView::showContextMenu(Q3ListViewItem *item, const QPoint &point, int)
{
    std::unique_ptr<QMenu> menu(contextMenuFor(item));
    // exec returns when the popup closes, and the menu is deleted after that. The first action
    // exists because an empty menu comes back as null.
    if (menu)
        menu->exec(point, menu->actions().first());
}

void ContentsListView::openWithExternalBrowser()
{
    if (auto *entry = dynamic_cast<ContentsListViewItem *>(selectedItem()))
        emit externalBrowserRequested(entry->url(true));
}

Q3DragObject *ContentsListView::dragObject()
{
    auto *item = dynamic_cast<ContentsListViewItem *>(selectedItem());
    if (!item || item->url(true).isEmpty())
        return nullptr;
    return new BookmarkDragObject(item->bookmark(), this);
}
