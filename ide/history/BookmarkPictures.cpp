#include "BookmarkPictures.h"

#include <base/core/Path.h>
#include <base/core/ProductInformation.h>
#include <gui/icons/FolderPictures.h>
#include <gui/paint/FillStyle.h>
#include <project/diagnostics/Bookmark.h>
#include <settings/FileTypes.h>

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPolygonF>
#include <QUrl>
#include <QtMath>

namespace {

NewsClassification &classification()
{
    static NewsClassification sites;
    return sites;
}

bool contains(const QString &text, const QString &part)
{
    return !part.isEmpty() && text.contains(part);
}

bool isFeedUrl(const QString &url)
{
    return url.endsWith(QLatin1String(".rss")) || url.endsWith(QLatin1String(".xml"))
        || url.endsWith(QLatin1String(".atom"));
}

QPixmap canvas()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPen strokePen(const QColor &colour, qreal width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QPolygonF starPolygon(const QPointF &centre, qreal outer, qreal inner)
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 ? inner : outer;
        const qreal angle = M_PI / 5 * i - M_PI / 2;
        star << centre + QPointF(radius * qCos(angle), radius * qSin(angle));
    }
    return star;
}

void drawPerson(QPainter &p, const QColor &colour)
{
    p.setPen(colour.darker(150));
    p.setBrush(colour);
    p.drawEllipse(QRectF(5, 1, 6, 6));
    p.drawChord(QRectF(2, 8.5, 12, 13), 0, 180 * 16);
}

void drawPin(QPainter &p)
{
    p.setPen(strokePen(QColor(110, 110, 110), 1.5));
    p.drawLine(QPointF(8, 8), QPointF(8, 15));
    p.setPen(QColor(20, 110, 30));
    p.setBrush(QColor(50, 170, 60));
    p.drawEllipse(QRectF(4, 1, 8, 8));
}

void drawRating(QPainter &p, int stars)
{
    // Five places across the sixteen pixels, the first ones filled.
    for (int i = 0; i < 5; ++i) {
        const bool filled = i < stars;
        const QColor colour = filled ? QColor(250, 180, 0) : QColor(200, 200, 200);
        p.setPen(QPen(colour, 0.8));
        p.setBrush(colour);
        p.drawPolygon(starPolygon(QPointF(1.6 + 3.2 * i, 8), 1.7, 0.8));
    }
}

// Each role's look, drawn once into a shared 16x16 picture.
void drawPicture(QPainter &p, BookmarkPicture role)
{
    switch (role) {
    case BookmarkPicture::Feed: {
        const QColor orange(242, 130, 20);
        p.setPen(Qt::NoPen);
        p.setBrush(orange);
        p.drawEllipse(QRectF(1, 11, 4, 4));
        p.setPen(strokePen(orange, 2));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(3 - 6, 13 - 6, 12, 12), 0, 90 * 16);
        p.drawArc(QRectF(3 - 10.5, 13 - 10.5, 21, 21), 0, 90 * 16);
        break;
    }
    case BookmarkPicture::Author: drawPerson(p, QColor(40, 120, 210)); break;
    case BookmarkPicture::Commenter: drawPerson(p, QColor(150, 150, 150)); break;
    case BookmarkPicture::Idea:
        p.setPen(QColor(190, 150, 0));
        p.setBrush(QColor(255, 220, 40));
        p.drawEllipse(QRectF(3, 0.5, 10, 10));
        p.setBrush(QColor(140, 140, 140));
        p.setPen(QColor(90, 90, 90));
        p.drawRect(QRectF(5.5, 10.5, 5, 4.5));
        break;
    case BookmarkPicture::Completed:
        p.setPen(strokePen(QColor(30, 160, 50), 2.5));
        p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6, 12.5), QPointF(13.5, 3.5)}));
        break;
    case BookmarkPicture::Declined:
        p.setPen(strokePen(QColor(210, 30, 30), 2.5));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    case BookmarkPicture::Package:
        p.setPen(QColor(170, 120, 20));
        p.setBrush(QColor(240, 200, 70));
        p.drawRect(QRectF(1.5, 5.5, 13, 9));
        p.setBrush(QColor(250, 220, 110));
        p.drawPolygon(QPolygonF({QPointF(1.5, 5.5), QPointF(4.5, 1.5), QPointF(11.5, 1.5), QPointF(14.5, 5.5)}));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 14.5));
        break;
    case BookmarkPicture::Video:
        p.setPen(QColor(40, 40, 50));
        p.setBrush(QColor(70, 70, 85));
        p.drawRect(QRectF(0.5, 1.5, 15, 10));
        p.setBrush(QColor(90, 160, 230));
        p.drawRect(QRectF(2.5, 3.5, 11, 6));
        p.drawLine(QPointF(8, 11.5), QPointF(8, 13.5));
        p.drawLine(QPointF(4.5, 14.5), QPointF(11.5, 14.5));
        break;
    case BookmarkPicture::Release: {
        QLinearGradient gradient(0, 0, 0, 16);
        gradient.setColorAt(0, QColor(245, 120, 0));
        gradient.setColorAt(1, QColor(255, 225, 40));
        p.setPen(QColor(200, 110, 0));
        p.setBrush(gradient);
        p.drawPolygon(starPolygon(QPointF(8, 8.5), 7.5, 3.2));
        break;
    }
    case BookmarkPicture::Page:
        p.setPen(QColor(130, 130, 130));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(2.5, 0.5), QPointF(10.5, 0.5), QPointF(13.5, 3.5), QPointF(13.5, 15.5),
                                 QPointF(2.5, 15.5)}));
        p.drawPolyline(QPolygonF({QPointF(10.5, 0.5), QPointF(10.5, 3.5), QPointF(13.5, 3.5)}));
        break;
    case BookmarkPicture::Find:
        p.setPen(QColor(20, 20, 20));
        p.setBrush(QColor(60, 60, 70));
        p.drawRect(QRectF(1.5, 2.5, 4, 6));
        p.drawRect(QRectF(10.5, 2.5, 4, 6));
        p.drawRect(QRectF(5.5, 4.5, 5, 3));
        p.setBrush(QColor(110, 170, 230));
        p.drawEllipse(QRectF(0.5, 7.5, 7, 7));
        p.drawEllipse(QRectF(8.5, 7.5, 7, 7));
        break;
    case BookmarkPicture::Note:
        p.setPen(QColor(60, 100, 180));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(strokePen(QColor(60, 100, 180), 2));
        p.drawPoint(QPointF(8, 4.5));
        p.drawLine(QPointF(8, 7.5), QPointF(8, 12));
        break;
    case BookmarkPicture::Warning:
        p.setPen(QColor(150, 110, 0));
        p.setBrush(QColor(250, 205, 20));
        p.drawPolygon(QPolygonF({QPointF(8, 0.5), QPointF(15.5, 15), QPointF(0.5, 15)}));
        p.setPen(strokePen(Qt::black, 2));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
        p.drawPoint(QPointF(8, 12.5));
        break;
    case BookmarkPicture::Error:
        p.setPen(QColor(150, 0, 0));
        p.setBrush(QColor(220, 30, 30));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(strokePen(Qt::white, 2));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
        break;
    case BookmarkPicture::Waypoint:
        p.setPen(QColor(190, 90, 0));
        p.setBrush(QColor(245, 140, 30));
        p.drawPolygon(QPolygonF({QPointF(0.5, 8), QPointF(7, 1.5), QPointF(7, 5), QPointF(15.5, 5),
                                 QPointF(15.5, 11), QPointF(7, 11), QPointF(7, 14.5)}));
        break;
    case BookmarkPicture::Calendar:
        p.setPen(QColor(120, 120, 120));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 13, 14));
        p.setBrush(QColor(210, 50, 50));
        p.drawRect(QRectF(1.5, 1.5, 13, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 120, 120));
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                p.drawRect(QRectF(3.5 + 2.5 * column, 7.5 + 2.5 * row, 1.5, 1.5));
        break;
    case BookmarkPicture::Project:
        p.setPen(QColor(50, 70, 110));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 1.5, 15, 13));
        p.setBrush(QColor(70, 110, 180));
        p.drawRect(QRectF(0.5, 1.5, 15, 3));
        break;
    case BookmarkPicture::HighImportance:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(245, 130, 0));
        p.drawRoundedRect(QRectF(6, 1, 4, 10), 1.5, 1.5);
        p.drawEllipse(QRectF(6, 12, 4, 4));
        break;
    case BookmarkPicture::LowImportance:
        p.setPen(QColor(30, 70, 170));
        p.setBrush(QColor(50, 110, 220));
        p.drawPolygon(QPolygonF({QPointF(5.5, 1), QPointF(10.5, 1), QPointF(10.5, 8), QPointF(14, 8),
                                 QPointF(8, 15), QPointF(2, 8), QPointF(5.5, 8)}));
        break;
    case BookmarkPicture::Rating0: case BookmarkPicture::Rating1: case BookmarkPicture::Rating2:
    case BookmarkPicture::Rating3: case BookmarkPicture::Rating4: case BookmarkPicture::Rating5:
        drawRating(p, int(role) - int(BookmarkPicture::Rating0));
        break;
    case BookmarkPicture::Pinned:
        drawPin(p);
        break;
    case BookmarkPicture::Unpinned:
        // The same pin pulled out: lying on its side and faded.
        p.setOpacity(0.45);
        p.translate(8, 8);
        p.rotate(-90);
        p.translate(-8, -8);
        drawPin(p);
        break;
    default:
        break;
    }
}

QPixmap makePicture(BookmarkPicture role)
{
    if (role == BookmarkPicture::Folder)
        return closedFolderPixmap();
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawPicture(painter, role);
    return pixmap;
}

} // namespace

namespace {
const FileTypes *&fileTypeRegistry()
{
    static const FileTypes *registry = nullptr;
    return registry;
}
} // namespace

void setBookmarkFileTypes(const FileTypes *registry)
{
    fileTypeRegistry() = registry;
}

const FileTypes *bookmarkFileTypes()
{
    return fileTypeRegistry();
}

void setNewsClassification(const NewsClassification &sites)
{
    classification() = sites;
}

NewsClassification installedNewsClassification()
{
    return {{QStringLiteral("Maren Holt"), QStringLiteral("Tobias Renn"), QStringLiteral("Ilse Varga"),
             QStringLiteral("Dev Anand Rao")},
            QStringLiteral("feedback.tavisk.example"),
            QStringLiteral("support.tavisk.example"),
            QUrl(QLatin1String(productUrl())).host(),
            QStringLiteral("download.tavisk.example")};
}

BookmarkPicture bookmarkPictureRole(const Bookmark &bookmark, int columnId)
{
    if (columnId == 21 && bookmark.kind() == 0)
        return bookmark.isPinned() ? BookmarkPicture::Waypoint : BookmarkPicture::Blank;
    switch (bookmark.kind()) {
    case 1: return BookmarkPicture::Find;
    case 2: return BookmarkPicture::Note;
    case 3: return BookmarkPicture::Warning;
    case 4: case 5: return BookmarkPicture::Error;
    default: break;
    }
    if (bookmark.fill() != 0)
        return BookmarkPicture::Fill;

    const NewsClassification &sites = classification();
    const QString &t = bookmark.title();
    const QString u = bookmark.url();
    const QString lower = t.toLower();
    for (const QString &author : sites.staffAuthors)
        if (!author.isEmpty() && bookmark.hasAuthor(author))
            return BookmarkPicture::Author;
    if (t.contains(QLatin1String(" - comment added by")) || contains(u, sites.supportHost))
        return BookmarkPicture::Commenter;
    struct Status {
        const char *ending;
        BookmarkPicture picture;
    };
    static const Status statuses[] = {
        {" [updated]", BookmarkPicture::Idea},          {" [is now under review]", BookmarkPicture::Idea},
        {" [is now completed]", BookmarkPicture::Completed}, {" [is now declined]", BookmarkPicture::Declined},
        {" [is now planned]", BookmarkPicture::Idea},   {" [is now started]", BookmarkPicture::Idea},
    };
    for (const Status &status : statuses)
        if (t.endsWith(QLatin1String(status.ending)))
            return status.picture;
    if (contains(u, sites.feedbackHost))
        return BookmarkPicture::Idea;
    if (lower.contains(QLatin1String(" package")) || lower.contains(QLatin1String(" library")))
        return BookmarkPicture::Package;
    if (lower.contains(QLatin1String("screencast")) || lower.contains(QLatin1String(" video")))
        return BookmarkPicture::Video;
    if ((t.contains(QLatin1String("Quenmark for ")) && t.contains(QLatin1String("Released")))
        || contains(u, sites.webHost) || contains(u, sites.downloadHost))
        return BookmarkPicture::Release;
    if (isFeedUrl(u))
        return BookmarkPicture::Feed;
    if (QFileInfo(u).completeSuffix().isEmpty())
        return BookmarkPicture::Page;
    return BookmarkPicture::FileType;
}

const QPixmap &bookmarkPicture(BookmarkPicture role)
{
    static QHash<int, QPixmap> made;
    auto found = made.find(int(role));
    if (found == made.end())
        found = made.insert(int(role), makePicture(role));
    return *found;
}

QPixmap bookmarkPixmap(const Bookmark &bookmark, int columnId, const BookmarkHelper *registry)
{
    const auto pick = [registry](const Bookmark &place, int column) -> QPixmap {
        switch (const BookmarkPicture role = bookmarkPictureRole(place, column)) {
        case BookmarkPicture::FileType:
            return registry ? registry->iconForPath(Path(place.url())) : bookmarkPicture(BookmarkPicture::Page);
        case BookmarkPicture::Fill: {
            const QPixmap *marker = FillStyle::pixmap(place.fill());
            return marker ? *marker : QPixmap();
        }
        default:
            return bookmarkPicture(role);
        }
    };
    // The creation-order pictures follow the pin, which the cache would not see change.
    if (columnId == 21 && bookmark.kind() == 0)
        return pick(bookmark, columnId);
    const QPixmap picture = bookmark.icon(columnId, pick);
    bookmark.setIcon(picture, columnId);
    return picture;
}

QPixmap bookmarkDragPixmap(const Bookmark &bookmark)
{
    return bookmarkPixmap(bookmark, 1, bookmarkFileTypes());
}

QPixmap groupHeadingPixmap(const Bookmark &bookmark, int columnId, const BookmarkHelper *registry)
{
    switch (columnId) {
    case 2:
        return bookmarkPicture(BookmarkPicture::HighImportance);
    case 3:
        return bookmarkPicture(BookmarkPicture::Release);
    case 5:
    case 19:
        return bookmarkPixmap(bookmark, columnId, registry);
    case 7:
    case 8:
    case 12:
        return bookmarkPicture(BookmarkPicture::Calendar);
    case 15:
        return bookmarkPicture(BookmarkPicture::Project);
    default:
        return bookmarkPicture(BookmarkPicture::Folder);
    }
}
