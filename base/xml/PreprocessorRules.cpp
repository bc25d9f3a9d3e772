/*
 * Small functions without state that decide conditions and switch cases against macro values, work
 * out include paths, merge macro attributes and word the diagnostics. The message functions only
 * return text; reporting it is left to the caller.
 */
#include "PreprocessorRules.h"
#include "StringHelpers.h"
#include "SystemMacros.h"

#include <QFileInfo>

namespace PreprocessorRules {

// An undefined macro gives false whatever the items are. With "output" set to "print", the items
// "print,html" hold and "html" alone does not.
bool conditionHolds(const MacroMap &macros, const QString &macroName, const QString &items)
{
    auto it = macros.constFind(macroName);
    return it != macros.constEnd() && splitNonEmpty(",", items).contains(it.value());
}

bool caseMatches(const QString *switchValue, const QString &items)
{
    return switchValue && splitNonEmpty(",", items).contains(*switchValue);
}

QString includePath(const QString &fileName, const QString &currentFile)
{
    // From "/d/main.xml" the name "a.xml" becomes "/d/a.xml"; with no current file it becomes
    // "./a.xml". An absolute name is returned unchanged.
    QString name = fileName;
    if (QFileInfo(name).isRelative()) {
        QString directory = currentFile.isEmpty() ? QString() : QFileInfo(currentFile).path();
        name = (directory.isEmpty() ? QString(".") : directory) + "/" + name;
    }
    return name;
}

MacroMap mergedMacros(const QString &macroText, const MacroMap &current)
{
    QString text = macroText;
    // Line breaks are dropped, not turned into spaces, so the text on either side of one is joined
    // before the split.
    text.remove('\n');
    return SystemMacros::mergeMacroMaps(current, makeMacroMap(splitStringList(text, false)));
}

QString conditionCountMessage()
{
    return "XmlPP::processConditionals(): one condition required for <if[not]>";
}

QString missingFilenameMessage()
{
    return "XmlPP::processConditionals(): missing filename in <include>";
}

QString emptyIncludeMessage(const QString &fileName)
{
    return QString("XmlPP::processConditionals(): error: include file '%1' is empty").arg(fileName);
}

QString includeErrorMessage(const QString &errorText, const QString &fileName, unsigned line)
{
    // Joined piece by piece instead of through placeholders, so a percent sign in the error text
    // or file name stays as it is.
    return "XmlPP::processConditionals(): error \"" + errorText + "\" in include file " + fileName + " line:" +
           QString::number(line);
}

QString includeCycleMessage(const QString &fileName)
{
    return QString("XmlPP::processConditionals(): error: include file '%1' includes itself").arg(fileName);
}

QString includeCountMessage(const QString &fileName)
{
    return QString("XmlPP::processConditionals(): error: include file '%1' and the ones after it not read: "
                   "more than %2 includes")
        .arg(fileName)
        .arg(kMaxIncludes);
}
}
