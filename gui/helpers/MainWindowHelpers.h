#pragma once
// Small services of the main window: the crash dumps for the system report, the editors' language
// parsers by suffix, file name and language.
#include <QList>
#include <QStringList>

class CodeEditParser;

// One line per "*.dmp" file of the folder, oldest first: date, time, size and absolute path.
QStringList listCrashDumps(const QString &directory);
// The same for the "dumps" folder of the per-release user directory.
QStringList listCrashDumps();

// Maps every suffix (lower-cased), file name and the language name to the parser; a later
// registration of the same key replaces the earlier parser.
void registerLanguageParser(const QStringList &suffixes, const QStringList &fileNames, const QString &name,
                            CodeEditParser *parser);
const QList<CodeEditParser *> &languageParsers();
CodeEditParser *languageParserForSuffix(const QString &suffix);
CodeEditParser *languageParserForFileName(const QString &fileName);
CodeEditParser *languageParserForName(const QString &name);

