/*
 * Keeps one process-wide registry of language parsers, which registerLanguageParser() fills and
 * the lookup functions read. Each kind of key has its own map, so a parser can be replaced under
 * one key and stay reachable under others.
 */
#include "MainWindowHelpers.h"

#include <QHash>
#include <QMap>

namespace {

// The list holds each parser once, in order of first registration. It is not pruned when a parser
// loses its keys.
struct ParserRegistry {
    QList<CodeEditParser *> parsers;
    QHash<QString, CodeEditParser *> bySuffix, byFileName;
    // QMap keeps its keys in QString order, which compares UTF-16 code units.
    QMap<QString, CodeEditParser *> byName;
};

ParserRegistry &parsers()
{
    static ParserRegistry registry;
    return registry;
}

} // namespace

void registerLanguageParser(const QStringList &suffixes, const QStringList &fileNames, const QString &name,
                            CodeEditParser *parser)
{
    ParserRegistry &r = parsers();
    if (!r.parsers.contains(parser))
        r.parsers << parser;
    // Lower-cased here and again in parserForSuffix(), so "CPP" and "cpp" meet at one key.
    for (const QString &suffix : suffixes)
        r.bySuffix.insert(suffix.toLower(), parser);
    for (const QString &fileName : fileNames)
        r.byFileName.insert(fileName, parser);
    r.byName.insert(name, parser);
}

const QList<CodeEditParser *> &languageParsers()
{
    return parsers().parsers;
}

CodeEditParser *parserForSuffix(const QString &suffix)
{
    return parsers().bySuffix.value(suffix.toLower());
}

CodeEditParser *parserForFileName(const QString &fileName)
{
    return parsers().byFileName.value(fileName);
}

CodeEditParser *parserForName(const QString &name)
{
    return parsers().byName.value(name);
}

QStringList languageNames()
{
    return parsers().byName.keys();
}
