/*
 * Picks the editor settings for a file from its name and caches the setting values per language.
 * languageSettingsForFile turns the path into a language index and has buildLanguageSettings fill
 * that record on first use or when the current settings object has changed. The records live in
 * one static table, and callers get references into it.
 */
#include "LanguageSettings.h"

#include <base/core/FileNameClasses.h>
#include <settings/EnvironmentSettings.h>

#include <QFileInfo>
#include <QPointer>

namespace {
struct Table {
    LanguageSettingsRecord records[LanguageCount];
    // The settings each record's values belong to: gone settings leave a record to be read again.
    QPointer<EnvironmentSettings> readFrom[LanguageCount];
    // The non-null values of the records read so far, in one list.
    QList<EnvironmentPropertyValue *> all;
};

Table &table()
{
    static Table t;
    return t;
}
} // namespace

QString languageName(int index)
{
    // The order fixes the index that languageIndexForFile returns. The names are also part of the
    // settings keys, so changing one would cut it off from its stored values.
    static const char *const names[LanguageCount] = {"Default", "Java", "C and C++", "Assembly Language",
                                                     "XML",     "JavaScript", "JSON"};
    return QString::fromLatin1(index >= 0 && index < LanguageCount ? names[index] : names[0]);
}

int languageIndexForFile(const QString &path)
{
    // Lower case makes "A.JAVA" and "a.java" the same language.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("java"))
        return 1;
    if (suffix == QLatin1String("js"))
        return 5;
    if (suffix == QLatin1String("json"))
        return 6;
    // A name without a suffix counts too: the C++ standard headers have none.
    if (isCFamilyExtension(suffix))
        return 2;
    if (suffix == QLatin1String("s") || suffix == QLatin1String("asm") || suffix == QLatin1String("inc"))
        return 3;
    if (suffix == QLatin1String("xml") || suffix == QLatin1String("duz") || suffix == QLatin1String("olnproject"))
        return 4;
    return 0;
}

void buildLanguageSettings(int index)
{
    if (index < 0 || index >= LanguageCount)
        return;
    EnvironmentSettings *environment = EnvironmentSettings::current();
    const QString language = languageName(index);
    const QString indent = QStringLiteral("Text Editor/Indent/") + language + QLatin1Char('/');
    // Each key's place decides its slot in the record's values, so both orders must change
    // together.
    const QString keys[LanguageSettingsRecord::ValueCount] = {
        indent + "Tab Size",   indent + "Size",          indent + "Use Tabs",
        indent + "Indent Mode", indent + "Keywords",     indent + "Column Guides",
        QStringLiteral("Text Editor/") + language + QStringLiteral("/Formatting/On Type Formatting"),
    };
    Table &t = table();
    for (int i = 0; i < LanguageSettingsRecord::ValueCount; ++i) {
        EnvironmentPropertyValue *value = environment ? environment->builtinValue(keys[i]) : nullptr;
        // The old value leaves the list before it is replaced, so reading a record again adds no
        // duplicates.
        t.all.removeOne(t.records[index].values[i]);
        t.records[index].values[i] = value;
        if (value)
            t.all.append(value);
    }
    t.readFrom[index] = environment;
}

const LanguageSettingsRecord &languageSettingsForFile(const QString &path, int &index)
{
    index = languageIndexForFile(path);
    Table &t = table();
    // The pointer becomes null when its settings object is destroyed, so either a destroyed or a
    // replaced object causes a new read. Without current settings the record holds null values and
    // is read again on each call.
    if (!t.readFrom[index] || t.readFrom[index] != EnvironmentSettings::current())
        buildLanguageSettings(index);
    return t.records[index];
}

const LanguageSettingsRecord &languageSettingsForFile(const QString &path)
{
    int index;
    return languageSettingsForFile(path, index);
}

// Covers only languages whose records have been built, so the list can grow as other files are
// looked up.
const QList<EnvironmentPropertyValue *> &allLanguageSettingValues()
{
    return table().all;
}
