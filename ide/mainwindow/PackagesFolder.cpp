/*
 * Expands the macros in a folder name and refuses a result that still contains one.
 */
#include "PackagesFolder.h"

#include <base/core/SystemMacros.h>

#include <QRegularExpression>

QString expandPackagesFolder(const SystemMacros &macros, const QString &folder, QString *refusal)
{
    const QString expanded = macros.replaceMacros(folder);
    // Finds what the expansion left over: "$(X)/packages" matches, "/opt/packages" does not.
    static const QRegularExpression macro(QStringLiteral("\\$\\([^()]*\\)"));
    if (!expanded.contains(macro))
        return expanded;
    if (refusal)
        *refusal = QStringLiteral("cannot use the packages folder ") + expanded
                   + QStringLiteral(": a macro in it is not defined");
    return QString();
}
