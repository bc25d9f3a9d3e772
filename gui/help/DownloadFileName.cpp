/*
 * Turns an address into one plain path component, then joins it to a folder under a name still
 * free there.
 */
#include "DownloadFileName.h"

#include <QFileInfo>
#include <QUrl>

QString downloadFileName(const QUrl &url, bool wholeUrl)
{
    QString name;
    if (wholeUrl) {
        for (const QChar c : url.toString()) {
            if (QStringLiteral("\"\\*+,/:;<=>?[]").contains(c))
                name += QString::asprintf("%02x", c.unicode());
            else
                name += c;
        }
    } else {
        // A decoded "%2F" or a backslash would lead into another folder.
        name = url.fileName();
        // With neither separator both searches give -1, so mid(0) keeps the whole name.
        name = name.mid(qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    }
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("download");
    return name;
}

QString uniqueDownloadPath(const QString &directory, const QString &name, const QString &numbered, bool replace)
{
    QString candidate = directory + QLatin1Char('/') + name;
    if (replace)
        return candidate;
    // baseName() stops at the first dot and completeSuffix() takes the rest, so "a.tar.gz" is
    // numbered as "a(1).tar.gz".
    const QFileInfo info(numbered);
    const QString base = info.baseName(), suffix = info.completeSuffix();
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = directory + QLatin1Char('/') + base + QLatin1Char('(') + QString::number(n) + QLatin1Char(')')
            + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    return candidate;
}
