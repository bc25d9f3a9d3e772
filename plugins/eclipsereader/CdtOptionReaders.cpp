/*
 * Turns single CDT option elements into the suite's settings. getCompilerOptions sorts an option
 * by its value type or by the end of its superclass, then either joins its list values with
 * semicolons or looks its value up in one of two level tables. The results go into strings that
 * the caller keeps from one option to the next, so what earlier options left there affects later
 * ones.
 */
#include "CdtOptionReaders.h"

#include "ToolchainTranslation.h"

namespace {
struct LevelRow
{
    // Compared, case included, with the end of the option's value; a match with one of the three
    // selects the row.
    const char *endings[3];
    const char *level;
    const char *option;
};

// The digit zero, not the letter O, in ".00" and its kin.
const LevelRow kOptimization[] = {
    {{"none", "o0", ".00"}, "None", ";-O0"},
    {{"size", "os", ".0s"}, "Optimize For Size", ";-Os"},
    {{"optimize", "o1", ".01"}, "Level 1", ";-O1"},
    {{"more", "o2", ".02"}, "Level 2", ";-O2"},
    {{"most", "o3", ".03"}, "Level 3", ";-O3"},
    {{"debug", "og", ".0g"}, "Debug", ";-Og"},
};

const LevelRow kDebugging[] = {
    {{"none", "g0", ".0"}, "None", ";-g0"},
    {{"minimal", "g1", ".1"}, "Level 1", ";-g1"},
    {{"default", "g", ".2"}, "Level 2", ";-g"},
    {{"max", "g3", ".3"}, "Level 3", ";-g3"},
};

// The first matching row ends the search, so one option adds one word: a value ending in ".size"
// sets "Optimize For Size" and appends ";-Os". An unknown value leaves both strings as they were.
template <size_t N>
void selectLevel(const LevelRow (&rows)[N], const QString &value, QString &level, QString &additionalOptions)
{
    for (const LevelRow &row : rows)
        for (const char *ending : row.endings)
            if (value.endsWith(QLatin1String(ending))) {
                level = QLatin1String(row.level);
                additionalOptions += QLatin1String(row.option);
                return;
            }
}
} // namespace

QStringList getListOptions(const QDomNode &node)
{
    QStringList values;
    for (QDomNode item = node; !item.isNull(); item = item.nextSibling()) {
        const QDomElement element = item.toElement();
        if (!element.isNull() && element.tagName() == QLatin1String("listOptionValue") &&
            element.hasAttribute(QLatin1String("value")))
            values << element.attribute(QLatin1String("value"));
    }
    return values;
}

void getCompilerOptions(const QDomElement &option, QString &definitions, QString &includeDirectories,
                        QString &optimizationLevel, QString &debuggingLevel, QString &additionalOptions)
{
    const QString valueType = option.attribute(QLatin1String("valueType"));
    const QString superClass = option.attribute(QLatin1String("superClass"));
    const QString value = option.attribute(QLatin1String("value"));
    // The first non-empty list wins: a later include path option finds the string filled and is
    // passed over by this rule.
    if (valueType == QLatin1String("includePath") && includeDirectories.isEmpty())
        includeDirectories = getListOptions(option.firstChild()).join(QLatin1Char(';'));
    else if (valueType == QLatin1String("definedSymbols") && definitions.isEmpty())
        definitions = getListOptions(option.firstChild()).join(QLatin1Char(';'));
    else if (superClass.endsWith(QLatin1String("optimization.level")))
        selectLevel(kOptimization, value, optimizationLevel, additionalOptions);
    else if (ToolchainTranslation::endsWithAny(superClass, {"debugging.level", "debuglevel", "debug.info", "debug.flags"}))
        selectLevel(kDebugging, value, debuggingLevel, additionalOptions);
    else if (superClass.endsWith(QLatin1String(".mcmse")) && value == QLatin1String("true"))
        additionalOptions += QLatin1String(";-mcmse");
}
