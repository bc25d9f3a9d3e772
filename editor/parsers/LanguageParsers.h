#pragma once
// The process-wide registries of language parsers: by the language's display name, by a fixed
// file name and by lower-case file suffix, filled by the main window at start; the parsers live as
// long as the process.
#include "CodeEditParsers.h"

#include <QList>
#include <QStringList>

class CodeEditParser;

// Enters the parser under its name, its suffixes and its file names; a later entry of a key
// replaces the earlier one, and each parser is listed once.
void registerParser(const QString &name, const QStringList &suffixes, const QStringList &fileNames,
                    CodeEditParser *parser);
// Null for a name without parser; the name is entered then, without one.
CodeEditParser *parserForName(const QString &name);
// Exact and case-sensitive.
CodeEditParser *parserForFileName(const QString &fileName);
// The registered language names in the order of the highlighting menu (by UTF-16 code units).
QStringList languageNames();
const QList<CodeEditParser *> &languageParsers();
