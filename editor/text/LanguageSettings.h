#pragma once
// The per-language settings records of the editors: for each of the seven languages, the
// language's indentation, keyword, guide and formatting values, and the choice of a file's language
// by its suffix.
#include <QList>
#include <QString>

class EnvironmentPropertyValue;

struct LanguageSettingsRecord {
    enum Value { TabSize, Size, UseTabs, IndentMode, Keywords, ColumnGuides, OnTypeFormatting, ValueCount };
    EnvironmentPropertyValue *values[ValueCount] = {};
};

enum { LanguageCount = 7 };
// "Default", "Java", "C and C++", "Assembly Language", "XML", "JavaScript", "JSON".
QString languageName(int index);
int languageIndexForFile(const QString &path);
// Builds the record of the index from the current environment settings.
void buildLanguageSettings(int index);
const LanguageSettingsRecord &languageSettingsForFile(const QString &path);
const LanguageSettingsRecord &languageSettingsForFile(const QString &path, int &index);
// Every value of every record, in the order they were built.
const QList<EnvironmentPropertyValue *> &allLanguageSettingValues();
