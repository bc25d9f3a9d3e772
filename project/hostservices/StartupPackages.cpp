/*
 * Collects the packages to install at start-up by passing each "package" element through a chain
 * of checks: name, URL, local file, not yet installed. What survives goes into a map keyed by
 * name.
 */
#include "StartupPackages.h"

#include "Logging.h"
#include "SystemMacros.h"

#include <QDomDocument>
#include <QUrl>

InstalledPackageQuery::~InstalledPackageQuery() = default;

namespace {

// The format must hold exactly one %s, which receives the name as UTF-8.
void logPackageError(const char *format, const QString &name)
{
    if (logMask & 1)
        logMessage("error", 1, format, name.toUtf8().constData());
}

} // namespace

QMap<QString, QString> startupPackages(const QDomDocument &document, const SystemMacros &macros,
                                       const InstalledPackageQuery &packages)
{
    QMap<QString, QString> list;
    // Finds the elements at any depth, in document order, which is why the last of several equal
    // names wins.
    const QDomNodeList elements = document.elementsByTagName(QStringLiteral("package"));
    for (int i = 0; i < elements.count(); ++i) {
        const QDomElement element = elements.at(i).toElement();
        const QString name = element.attribute(QStringLiteral("name"));
        if (name.isEmpty())
            continue;
        const QString url = element.attribute(QStringLiteral("url"));
        if (url.isEmpty()) {
            logPackageError("cannot install package %s as no URL has been specified", name);
            continue;
        }
        const QUrl location(macros.replaceMacros(MacroMap(), url, true, true));
        if (!location.isLocalFile()) {
            logPackageError("cannot install package %s as it is not a local file", name);
            continue;
        }
        if (packages.isPackageInstalled(name))
            continue;
        list.insert(name, location.toLocalFile());
    }
    return list;
}
