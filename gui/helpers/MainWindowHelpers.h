#pragma once
// The editors' language parsers by suffix, file name and language, registered by the main window;
// the parsers live as long as the process.
#include <QList>
#include <QStringList>

class CodeEditParser;

// Maps every suffix (lower-cased), file name and the language name to the parser; a later
// registration of the same key replaces the earlier parser.
void registerLanguageParser(const QStringList &suffixes, const QStringList &fileNames, const QString &name,
                            CodeEditParser *parser);
const QList<CodeEditParser *> &languageParsers();
// Null when nothing is registered under the key; the suffix is lower-cased first, a file name
// (without directory) matches exactly.
CodeEditParser *parserForSuffix(const QString &suffix);
CodeEditParser *parserForFileName(const QString &fileName);
CodeEditParser *parserForName(const QString &name);
// The registered language names in the order of the highlighting menu (by UTF-16 code units).
QStringList languageNames();

