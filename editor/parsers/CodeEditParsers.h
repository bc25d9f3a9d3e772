#pragma once
// The process-wide registry of the code editor's syntax parsers by lower-case file suffix, each with
// the language name shown in menus; the parsers live as long as the process.
#include <QList>
#include <QStringList>

class CodeEditParser;

// A later registration of a suffix or language name replaces the earlier; each parser is listed once.
void registerCodeEditParser(const QStringList &suffixes, const QString &languageName, CodeEditParser *parser);
// The suffix is lower-cased first; null when none is registered.
CodeEditParser *parserForSuffix(const QString &suffix);
CodeEditParser *parserForLanguage(const QString &languageName);
QString parserLanguageName(CodeEditParser *parser);
const QList<CodeEditParser *> &codeEditParsers();
