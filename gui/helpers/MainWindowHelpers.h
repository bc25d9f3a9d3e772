#pragma once
// The editors' language parsers by suffix, file name and language, registered by the main window.
#include <QList>
#include <QStringList>

class CodeEditParser;

// Maps every suffix (lower-cased), file name and the language name to the parser; a later
// registration of the same key replaces the earlier parser.
void registerLanguageParser(const QStringList &suffixes, const QStringList &fileNames, const QString &name,
                            CodeEditParser *parser);
const QList<CodeEditParser *> &languageParsers();
CodeEditParser *languageParserForSuffix(const QString &suffix);
CodeEditParser *languageParserForFileName(const QString &fileName);
CodeEditParser *languageParserForName(const QString &name);

