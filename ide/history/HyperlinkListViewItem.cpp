#include "HyperlinkListViewItem.h"
#include "BookmarkPictures.h"
#include "HistoryListView.h"

#include <QPainter>
#include <QPolygonF>
#include <QtMath>

HyperlinkListViewItem::HyperlinkListViewItem(Q3ListView *parent, Q3ListViewItem *after, const Bookmark &bookmark)
    : CorvelListViewItem(parent, after), place(bookmark)
{
}

HyperlinkListViewItem::HyperlinkListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, const Bookmark &bookmark)
    : CorvelListViewItem(parent, after), place(bookmark)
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
        const int key = filter.first() ? filter.first() : filter.second() == 24 ? 21 : filter.second();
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
    case 3:
        picture = ratingPixmap(place.rating() >= 1 && place.rating() <= 5 ? place.rating() : 0);
        return &picture;
    case 10:
        picture = pinPixmap(place.isPinned());
        return &picture;
    default:
        return CorvelListViewItem::pixmap(column);
    }
}

QPixmap HyperlinkListViewItem::ratingPixmap(int rating)
{
    const int size = 14;
    QPixmap stars(size * 5, size);
    stars.fill(Qt::transparent);
    QPainter painter(&stars);
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? size * 0.22 : size * 0.48;
        const double angle = M_PI / 5 * i - M_PI / 2;
        star << QPointF(size / 2.0 + radius * qCos(angle), size / 2.0 + radius * qSin(angle));
    }
    for (int i = 0; i < 5; ++i) {
        painter.setPen(QColor(160, 120, 0));
        painter.setBrush(i < rating ? QColor(250, 190, 0) : QColor(Qt::transparent));
        painter.drawPolygon(star.translated(i * size, 0));
    }
    return stars;
}

QPixmap HyperlinkListViewItem::pinPixmap(bool pinned)
{
    QPixmap pin(14, 14);
    pin.fill(Qt::transparent);
    QPainter painter(&pin);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!pinned) {
        // Lying down: the pin is pulled.
        painter.translate(7, 7);
        painter.rotate(-60);
        painter.translate(-7, -7);
    }
    painter.setPen(QColor(90, 90, 90));
    painter.drawLine(QPointF(7, 7), QPointF(7, 13));
    painter.setBrush(pinned ? QColor(210, 40, 40) : QColor(170, 170, 170));
    painter.drawEllipse(QRectF(3, 1, 8, 7));
    return pin;
}
