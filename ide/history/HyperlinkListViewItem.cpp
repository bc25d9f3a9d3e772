/*
 * Answers the list's questions about one bookmark row. text() and pixmap() turn a visible column
 * number into the view's column id through columnIdAt(), then pick a value from the bookmark held
 * in place. The two share the columns out: ids 2, 3 and 10 give no text and are drawn as pictures
 * instead. setBookmark() swaps the bookmark and asks for a repaint, so that the cells are read
 * anew.
 */
#include "HyperlinkListViewItem.h"
#include "BookmarkPictures.h"
#include "HistoryListView.h"

HyperlinkListViewItem::HyperlinkListViewItem(Q3ListView *parent, Q3ListViewItem *after, const Bookmark &bookmark)
    : HistoryListViewItem(parent, after, bookmark)
{
}

HyperlinkListViewItem::HyperlinkListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, const Bookmark &bookmark)
    : HistoryListViewItem(parent, after, bookmark)
{
}

void HyperlinkListViewItem::setBookmark(const Bookmark &bookmark)
{
    place = bookmark;
    repaint();
}

int HyperlinkListViewItem::columnIdAt(int column) const
{
    const auto *view = dynamic_cast<const HistoryListView *>(listView());
    return view ? view->columnField(column) : 0;
}

QString HyperlinkListViewItem::text(int column) const
{
    const auto *view = dynamic_cast<const HistoryListView *>(listView());
    if (!view)
        return QString();
    if (view->columnIds().isEmpty())
        return QString();
    switch (const int id = columnIdAt(column)) {
    case 2:
    case 3:
    case 10:
        return QString();
    case 7:
    case 8:
    case 12:
        // A value without a valid date leaves the cell empty, because Qt formats an invalid
        // QDateTime as an empty string.
        return place.columnValue(id).toDateTime().toString(Qt::ISODate);
    case 19:
        return bookmarkKindName(place.kind());
    default:
        return place.title();
    }
}

const QPixmap *HyperlinkListViewItem::pixmap(int column) const
{
    auto *view = dynamic_cast<HistoryListView *>(listView());
    if (!view || view->columnIds().isEmpty())
        return nullptr;
    if (column == 0) {
        // Keyed by the grouping; a view in creation order asks as the trail of waypoints does.
        const BookmarkFilter &filter = view->grouping();
        // The first grouping field wins unless it is 0; otherwise the second is used, with 24
        // replaced by 21. A filter of (12, 1, 0) asks with 12, and (0, 24, 0) with 21.
        const int key = filter.first() ? filter.first() : filter.second() == 24 ? 21 : filter.second();
        // The caller gets a pointer, so the pixmap has to live on in the mutable member; the next
        // call for column 0 overwrites it.
        picture = bookmarkPixmap(place, key, bookmarkFileTypes());
        return picture.isNull() ? nullptr : &picture;
    }
    switch (columnIdAt(column)) {
    case 2: {
        // Only a rating far from the middle is worth a mark.
        const int rating = place.rating();
        if (rating == 1 || rating == 2)
            return &bookmarkPicture(BookmarkPicture::LowImportance);
        if (rating == 4 || rating == 5)
            return &bookmarkPicture(BookmarkPicture::HighImportance);
        return nullptr;
    }
    case 3: {
        // A rating outside 1 to 5 counts as no stars, which keeps the offset within the six rating
        // pictures: 4 gives Rating0 + 4, 7 gives Rating0.
        const int stars = place.rating() >= 1 && place.rating() <= 5 ? place.rating() : 0;
        return &bookmarkPicture(BookmarkPicture(int(BookmarkPicture::Rating0) + stars));
    }
    case 10:
        return &bookmarkPicture(place.isPinned() ? BookmarkPicture::Pinned : BookmarkPicture::Unpinned);
    default:
        return CorvelListViewItem::pixmap(column);
    }
}
