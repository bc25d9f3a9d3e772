#include "LinkPolicy.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace LinkPolicy {

namespace {
QString schemeOf(const QString &address)
{
    return address.startsWith(QLatin1Char('/')) ? QStringLiteral("file") : QUrl(address).scheme().toLower();
}
} // namespace

bool isCommandLink(const QString &address)
{
    static const QStringList commands{QStringLiteral("sw"), QStringLiteral("action"), QStringLiteral("project"),
                                      QStringLiteral("external-file"), QStringLiteral("external-redirect")};
    return commands.contains(schemeOf(address));
}

bool isSuitePage(const QString &pageAddress, const QString &installDirectory)
{
    const QString scheme = schemeOf(pageAddress);
    if (scheme == QLatin1String("dynamic") || scheme == QLatin1String("help") || scheme == QLatin1String("search"))
        return true;
    if (scheme != QLatin1String("file") || installDirectory.isEmpty())
        return false;
    QString path = pageAddress.startsWith(QLatin1Char('/')) ? pageAddress : QUrl(pageAddress).toLocalFile();
    path = path.section(QLatin1Char('#'), 0, 0);
    const QString page = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(installDirectory).canonicalFilePath();
    return !page.isEmpty() && !root.isEmpty() && page.startsWith(root + QLatin1Char('/'));
}

bool allows(const QString &pageAddress, const QString &link, const QString &installDirectory)
{
    return !isCommandLink(link) || isSuitePage(pageAddress, installDirectory);
}

} // namespace LinkPolicy
