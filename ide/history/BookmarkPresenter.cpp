/*
 * Produces the texts a history menu shows for a bookmark. The group column chooses the rule for
 * the title row and the entry style the rule for the entry and its tip; both are fixed at
 * construction, and the title is the fallback for row and entry.
 */
#include "BookmarkPresenter.h"

#include <base/core/Path.h>
#include <project/diagnostics/Bookmark.h>

#include <QUrl>

namespace {

// Without a dot the index is -1 and the whole name comes back, whereas dropLastLabel then returns
// an empty string.
QString dropFirstLabel(const QString &name)
{
    return name.mid(name.indexOf(QLatin1Char('.')) + 1);
}

QString dropLastLabel(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.left(dot);
}

// The organisation behind a host, with the host itself: "example (www.example.com)".
QString siteLabel(const QString &host)
{
    if (host.isEmpty())
        return QStringLiteral("<Computer>");
    QString name = host;
    if (name.startsWith(QLatin1String("www.")))
        name = dropFirstLabel(name);
    name = dropLastLabel(name);
    static const char *const secondLevel[] = {".co", ".ac", ".org", ".com", ".edu", ".biz", ".mil", ".info", ".int"};
    if (name.contains(QLatin1Char('.')))
        for (const char *suffix : secondLevel)
            if (name.endsWith(QLatin1String(suffix))) {
                // One suffix at most is removed, so the loop ends at the first match.
                name = dropLastLabel(name);
                break;
            }
    if (name.contains(QLatin1Char('.')) && name.startsWith(QLatin1String("tavisk.")))
        name = dropFirstLabel(name);
    return QStringLiteral("%1 (%2)").arg(name, host);
}

QString shortenedUrl(const Bookmark &bookmark)
{
    return abbreviatePath(bookmark.url(), 1, 40);
}

} // namespace

QString BookmarkPresenter::groupText(const Bookmark &bookmark) const
{
    switch (group) {
    case 3:
        return bookmark.rating() < 1 ? QStringLiteral("Unrated") : QStringLiteral("%1 Star").arg(bookmark.rating());
    case 6:
        return QString::number(bookmark.visitCount());
    case 7:
    case 9:
    case 10:
        return bookmark.columnText(group);
    case 11:
        return siteLabel(QUrl(bookmark.url()).host());
    default:
        return bookmark.title();
    }
}

QString BookmarkPresenter::itemText(const Bookmark &bookmark) const
{
    switch (style) {
    case 2:
        return bookmark.url();
    case 3:
        // Without a title the tab is left out too, so that the entry does not end in an empty
        // second part.
        return bookmark.title().isEmpty() ? shortenedUrl(bookmark)
                                          : shortenedUrl(bookmark) + QLatin1Char('\t') + bookmark.title();
    case 4:
        return shortenedUrl(bookmark);
    case 5: {
        // Addresses without a host, such as local paths, share one label, the same as in
        // siteLabel.
        const QString host = QUrl(bookmark.url()).host();
        return host.isEmpty() ? QStringLiteral("<Computer>") : host;
    }
    default:
        return bookmark.title();
    }
}

QString BookmarkPresenter::itemTip(const Bookmark &bookmark) const
{
    // Style 0 shows the title as the entry, so the tip adds the address.
    return style == 0 ? bookmark.url() : QString();
}
