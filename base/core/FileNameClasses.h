#pragma once
// Command texts split into words, the suffixes that mark C and C++ files, and the text
// encodings offered for files. List texts themselves are in MacroMaps.h.
#include <QString>
#include <QStringList>

// Words at blanks (U+0020 only); double quotes group, and a backslash matters only before one.
QStringList splitCommandLine(const QString &text);
// The text between double quotes when it holds a blank, else the text itself.
QString quoteIfSpaced(const QString &text);
// The words joined by blanks, each double quote escaped with a backslash and then a word with a
// blank quoted; empty words stay empty.
QString joinCommandLine(const QStringList &words);

QStringList cPlusPlusExtensions();
// The empty suffix is one: a file name without a suffix counts as a C++ header.
QStringList cPlusPlusHeaderExtensions();
bool isCPlusPlusExtension(const QString &suffix);
bool isCPlusPlusHeaderExtension(const QString &suffix);
bool isCFamilyExtension(const QString &suffix);

// The text escaped for a double-quoted string literal (JSON's rules), appended to `out`.
void appendEscapedString(QString &out, const QString &text);

// Entries "value~~category"; without categories the values alone.
QStringList textEncodingNames(bool includeDefault, bool withCategories);
