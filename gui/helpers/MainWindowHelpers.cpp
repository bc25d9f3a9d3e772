#include "MainWindowHelpers.h"

#include <QHash>

namespace {

struct ParserRegistry {
    QList<CodeEditParser *> parsers;
    QHash<QString, CodeEditParser *> bySuffix, byFileName, byName;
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

CodeEditParser *languageParserForSuffix(const QString &suffix)
{
    return parsers().bySuffix.value(suffix.toLower());
}

CodeEditParser *languageParserForFileName(const QString &fileName)
{
    return parsers().byFileName.value(fileName);
}

CodeEditParser *languageParserForName(const QString &name)
{
    return parsers().byName.value(name);
}
