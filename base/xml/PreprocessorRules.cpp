#include "PreprocessorRules.h"

#include "StringHelpers.h"
#include "SystemMacros.h"

#include <QDir>
#include <QFileInfo>

bool macroMatchesItems(const MacroMap &macros, const QString &name, const QString &items)
{
    const auto it = macros.constFind(name);
    return it != macros.constEnd() && splitNonEmpty(QStringLiteral(","), items).contains(it.value());
}

QString includePath(const QString &currentFile, const QString &name)
{
    if (QDir::isAbsolutePath(name))
        return name;
    return QFileInfo(currentFile).path() + QLatin1Char('/') + name;
}

MacroMap mergedMacros(const MacroMap &current, const QString &macrosAttribute)
{
    QString text = macrosAttribute;
    text.remove(QLatin1Char('\n'));
    return SystemMacros::mergeMacroMaps(current, makeMacroMap(splitStringList(text, false)));
}
