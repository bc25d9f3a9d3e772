#include "BookmarkPictures.h"

#include <base/core/Path.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/paint/FillStyle.h>
#include <project/diagnostics/Bookmark.h>
#include <settings/FileTypes.h>

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QUrl>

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

// A 16x16 disc of the colour with a one-character mark, for pictures the icon theme lacks.
QPixmap markPixmap(const QColor &colour, const QString &mark)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    if (!colour.isValid())
        return pixmap;
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(140));
    p.setBrush(colour);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, mark);
    return pixmap;
}

QPixmap makePicture(BookmarkPicture role)
{
    struct Look {
        const char *icon;
        QColor colour;
        const char *mark;
    };
    static const QHash<int, Look> looks = {
        {int(BookmarkPicture::Feed), {nullptr, QColor(240, 130, 20), ")"}},
        {int(BookmarkPicture::Author), {nullptr, QColor(40, 120, 200), "A"}},
        {int(BookmarkPicture::Commenter), {nullptr, QColor(130, 130, 130), "C"}},
        {int(BookmarkPicture::Idea), {nullptr, QColor(230, 190, 30), "i"}},
        {int(BookmarkPicture::Completed), {nullptr, QColor(40, 160, 60), "\u2713"}},
        {int(BookmarkPicture::Declined), {nullptr, QColor(200, 40, 40), "\u00d7"}},
        {int(BookmarkPicture::Package), {nullptr, QColor(210, 170, 40), "P"}},
        {int(BookmarkPicture::Video), {nullptr, QColor(70, 70, 90), "\u25b6"}},
        {int(BookmarkPicture::Release), {nullptr, QColor(250, 160, 0), "\u2605"}},
        {int(BookmarkPicture::Page), {"Page", QColor(240, 240, 240), ""}},
        {int(BookmarkPicture::Find), {nullptr, QColor(60, 60, 60), "?"}},
        {int(BookmarkPicture::Note), {"Note", QColor(90, 140, 220), "n"}},
        {int(BookmarkPicture::Warning), {"Warning", QColor(240, 200, 0), "!"}},
        {int(BookmarkPicture::Error), {"Error", QColor(210, 30, 30), "\u00d7"}},
        {int(BookmarkPicture::Waypoint), {nullptr, QColor(240, 120, 20), "\u2190"}},
        {int(BookmarkPicture::HighImportance), {nullptr, QColor(220, 40, 40), "!"}},
        {int(BookmarkPicture::LowImportance), {nullptr, QColor(50, 110, 220), "\u2193"}},
        {int(BookmarkPicture::Calendar), {nullptr, QColor(70, 130, 200), "\u25a6"}},
        {int(BookmarkPicture::Project), {"FileTypeProject", QColor(120, 120, 160), "P"}},
        {int(BookmarkPicture::Folder), {"ExplorerFolder", QColor(230, 190, 90), ""}},
    };
    const auto look = looks.constFind(int(role));
    if (look == looks.cend())
        return markPixmap(QColor(), QString());
    if (look->icon)
        if (QIcon *icon = iconPixmap(QLatin1String(look->icon)))
            return icon->pixmap(16, 16);
    return markPixmap(look->colour, QString::fromUtf8(look->mark));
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

bool bookmarkHasAuthor(const Bookmark &bookmark, const QString &name)
{
    return !name.isEmpty() && bookmark.hasAuthor(name);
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
        if (bookmarkHasAuthor(bookmark, author))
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

QPixmap bookmarkPixmap(const Bookmark &bookmark, int columnId, const FileTypes *registry)
{
    const auto pick = [registry](const Bookmark &place, int column) -> QPixmap {
        switch (const BookmarkPicture role = bookmarkPictureRole(place, column)) {
        case BookmarkPicture::FileType:
            return registry ? registry->pixmapForPath(Path(place.url())) : bookmarkPicture(BookmarkPicture::Page);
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

QPixmap groupHeadingPixmap(const Bookmark &bookmark, int columnId, const FileTypes *registry)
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
