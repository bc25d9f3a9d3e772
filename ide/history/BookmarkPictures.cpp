/*
 * Chooses and supplies the pictures of bookmarks in two steps: bookmarkPictureRole derives a role
 * from the kind, fill, authors, title and address, and bookmarkPicture finds the shared pixmap of
 * that role in a table. bookmarkPixmap joins the steps, asks the registry or the fill styles where
 * the picture depends on the bookmark, and stores the result in the bookmark. The news sites and
 * the file types are program-wide state behind setters. Until these are called, the site and
 * author rules match nothing and the registry is null.
 */
#include "BookmarkPictures.h"

#include <base/core/Path.h>
#include <base/core/ProductInformation.h>
#include <gui/icons/CorvelPixmaps.h>
#include <gui/paint/FillStyle.h>
#include <project/diagnostics/Bookmark.h>
#include <settings/FileTypes.h>

#include <QFileInfo>
#include <QUrl>

namespace {

NewsClassification &classification()
{
    static NewsClassification sites;
    return sites;
}

// QString finds an empty string in every text, so without the first test a host left unset would
// match every address.
bool contains(const QString &text, const QString &part)
{
    return !part.isEmpty() && text.contains(part);
}

// The comparison is case-sensitive and looks at the end of the whole address, so a query after
// ".xml" prevents a match.
bool isFeedUrl(const QString &url)
{
    return url.endsWith(QLatin1String(".rss")) || url.endsWith(QLatin1String(".xml"))
        || url.endsWith(QLatin1String(".atom"));
}

// Returns a reference to the pointer itself, so that the setter and the getter share one variable.
// The registry is not owned and must live as long as it is set.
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
    // The values are assigned by position, and the four hosts have the same type, so a swapped
    // pair would compile and give wrong pictures. They take effect only when passed to
    // setNewsClassification.
    return {{QStringLiteral("Maren Holt"), QStringLiteral("Tobias Renn"), QStringLiteral("Ilse Varga"),
             QStringLiteral("Dev Anand Rao")},
            QStringLiteral("feedback.tavisk.example"),
            QStringLiteral("support.tavisk.example"),
            QUrl(QLatin1String(productUrl())).host(),
            QStringLiteral("download.tavisk.example")};
}

// The first rule that matches wins, so the order of the tests is part of the result. A title
// ending in " [is now declined]" on the feedback host gives Declined, because the endings are
// tried before the host.
BookmarkPicture bookmarkPictureRole(const Bookmark &bookmark, int columnId)
{
    if (columnId == 21 && bookmark.kind() == 0)
        return bookmark.isPinned() ? BookmarkPicture::Waypoint : BookmarkPicture::Blank;
    // Kinds 1 to 5 are decided here whatever the title or address says; the rest go on to the
    // rules below.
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
    // Only the package and video rules ignore case; the other title tests use the title as it
    // stands.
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
    // An ending counts only at the very end of the title, including its leading space: "Dark theme
    // [is now planned]" gives Idea, but more text after the bracket would not match.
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
    // The leading space asks for something before the word: "New Package" matches, while a title
    // that begins with "Package" does not match by that word.
    if (lower.contains(QLatin1String(" package")) || lower.contains(QLatin1String(" library")))
        return BookmarkPicture::Package;
    if (lower.contains(QLatin1String("screencast")) || lower.contains(QLatin1String(" video")))
        return BookmarkPicture::Video;
    if ((t.contains(QLatin1String("Quenmark for ")) && t.contains(QLatin1String("Released")))
        || contains(u, sites.webHost) || contains(u, sites.downloadHost))
        return BookmarkPicture::Release;
    if (isFeedUrl(u))
        return BookmarkPicture::Feed;
    // The suffix is what follows the first dot in the last part of the address: "src/main.cpp" has
    // "cpp" and becomes FileType, while "docs/readme" has none and becomes Page, as does an empty
    // address.
    if (QFileInfo(u).completeSuffix().isEmpty())
        return BookmarkPicture::Page;
    return BookmarkPicture::FileType;
}

const QPixmap &bookmarkPicture(BookmarkPicture role)
{
    // Indexed by BookmarkPicture; the roles without a picture of their own show the blank one.
    static const CorvelPixmaps::Picture pictures[] = {
        CorvelPixmaps::Blank,       CorvelPixmaps::Feed,      CorvelPixmaps::Person,     CorvelPixmaps::GreyPerson,
        CorvelPixmaps::LightBulb,   CorvelPixmaps::Tick,      CorvelPixmaps::Cross,      CorvelPixmaps::Box,
        CorvelPixmaps::Monitor,     CorvelPixmaps::Star,      CorvelPixmaps::Page,       CorvelPixmaps::Binoculars,
        CorvelPixmaps::Note,        CorvelPixmaps::Warning,   CorvelPixmaps::Error,      CorvelPixmaps::BackArrow,
        CorvelPixmaps::Blank,       CorvelPixmaps::Blank,     CorvelPixmaps::Exclamation, CorvelPixmaps::Calendar,
        CorvelPixmaps::WindowFrame, CorvelPixmaps::Folder,    CorvelPixmaps::DownArrow,  CorvelPixmaps::Blank,
        CorvelPixmaps::Rating0,     CorvelPixmaps::Rating1,   CorvelPixmaps::Rating2,    CorvelPixmaps::Rating3,
        CorvelPixmaps::Rating4,     CorvelPixmaps::Rating5,   CorvelPixmaps::PinSet,     CorvelPixmaps::PinPulled,
    };
    // Checks the length only, and relies on Unpinned being the last role. A new role needs its
    // entry at the same position in the table, or the roles after it show the wrong pictures.
    static_assert(sizeof pictures / sizeof *pictures == int(BookmarkPicture::Unpinned) + 1,
                  "one picture for each role");
    return CorvelPixmaps::pixmap(pictures[int(role)]);
}

QPixmap bookmarkPixmap(const Bookmark &bookmark, int columnId, const BookmarkHelper *registry)
{
    const auto pick = [registry](const Bookmark &place, int column) -> QPixmap {
        switch (const BookmarkPicture role = bookmarkPictureRole(place, column)) {
        case BookmarkPicture::FileType:
            return registry ? registry->iconForPath(Path(place.url())) : bookmarkPicture(BookmarkPicture::Page);
        case BookmarkPicture::Fill: {
            // A fill without a marker gives a null pixmap rather than the blank picture.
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
