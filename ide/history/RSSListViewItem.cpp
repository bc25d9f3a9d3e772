/*
 * Measures and paints a news row in two stages. fitToWidth() wraps the title for a given width and
 * stores titleArea and the row height; setup() and paintCell() work from those stored values, so a
 * fit has to come before the title can be painted in its place. Both stages use the list's font at
 * boldWeight, since a different font in one of them would wrap the title differently from what was
 * measured.
 */
#include "RSSListViewItem.h"
#include "BookmarkPictures.h"

#include <gui/q3/Q3ListView.h>

#include <QPainter>

namespace {
const int boldWeight = 75;
const int titleFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
} // namespace

RSSListViewItem::RSSListViewItem(Q3ListView *parent, Q3ListViewItem *after, const Bookmark &bookmark)
    : HistoryListViewItem(parent, after, bookmark), labelWidth(parent->fontMetrics().horizontalAdvance(label))
{
}

RSSListViewItem::~RSSListViewItem() = default;

QPixmap RSSListViewItem::picture() const
{
    return bookmarkPixmap(place, 1, bookmarkFileTypes());
}

void RSSListViewItem::fitToWidth(int width)
{
    if (width == lastWidth)
        return;
    lastWidth = width;
    // The 32 pixels are 8 on each side of the picture and 16 to the right of the title.
    titleArea = width - picture().width() - (labelWidth + 32);
    QFont bold = listView()->font();
    bold.setWeight(boldWeight);
    const QRect measured = QFontMetrics(bold).boundingRect(QRect(0, 0, titleArea, 99999),
                                                           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                                           place.title());
    // paintCell() keeps 8 pixels free above and below the title. A measured height of 30 gives a
    // row of 49 and a title box of 33.
    setRowHeight(measured.height() + 19);
    widthChanged();
}

int RSSListViewItem::width(const QFontMetrics &, const Q3ListView *, int) const
{
    return lastWidth;
}

QString RSSListViewItem::text(int) const
{
    return place.title();
}

const QPixmap *RSSListViewItem::pixmap(int) const
{
    // Kept in a member because the caller receives a pointer to it.
    feedPicture = bookmarkPicture(BookmarkPicture::Feed);
    return &feedPicture;
}

void RSSListViewItem::setup()
{
    CorvelListViewItem::setup();
    // Before the first fit the row keeps the list's own height. (Setting up again here would
    // have the list lay itself out without end.)
    if (rowHeight() > 0)
        setHeight(rowHeight());
}

void RSSListViewItem::paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment)
{
    const int h = rowHeight();
    if (isSelected())
        paintCurrentItemBackground(p, QRect(0, 0, width, h));
    else
        p->fillRect(QRect(0, 0, width, h), cg.base());
    if (column != 0) {
        CorvelListViewItem::paintCell(p, cg, column, width, alignment);
        return;
    }
    const QPixmap shown = picture();
    // Centres the picture in the row: with a row height of 40 and a picture 16 high, y is (40 - 16
    // - 16) / 2 + 8 = 12, leaving 12 pixels above and below.
    p->drawPixmap(8, (h - shown.height() - 16) / 2 + 8, shown);
    p->setPen(cg.link());
    QFont bold = listView()->font();
    bold.setWeight(boldWeight);
    p->setFont(bold);
    // A QRect made from two points includes both corners, so the ends at + 15 and h - 9 give a box
    // exactly titleArea wide and h - 16 high.
    p->drawText(QRect(QPoint(shown.width() + 16, 8), QPoint(shown.width() + titleArea + 15, h - 9)), titleFlags,
                place.title());
    if (dynamic_cast<RSSListViewItem *>(itemBelow())) {
        p->setPen(QColor(204, 204, 204));
        p->drawLine(0, h - 1, width, h - 1);
    }
}
