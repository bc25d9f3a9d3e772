#include "LanguageParsers.h"
#include "CodeEditParsers.h"

#include <QMap>

namespace {
struct Registry {
    QMap<QString, CodeEditParser *> byName;
    QMap<QString, CodeEditParser *> byFileName;
    QList<CodeEditParser *> all;
};

Registry &registry()
{
    static Registry r;
    return r;
}
} // namespace

void registerParser(const QString &name, const QStringList &suffixes, const QStringList &fileNames,
                    CodeEditParser *parser)
{
    Registry &r = registry();
    if (!name.isEmpty())
        r.byName.insert(name, parser);
    // Suffixes go to the one suffix registry of the editor's parsers.
    if (parser && !suffixes.isEmpty())
        registerCodeEditParser(suffixes, name, parser);
    for (const QString &fileName : fileNames)
        r.byFileName.insert(fileName, parser);
    if (parser && !r.all.contains(parser))
        r.all.append(parser);
}

CodeEditParser *parserForName(const QString &name)
{
    return registry().byName[name];
}

CodeEditParser *parserForFileName(const QString &fileName)
{
    return registry().byFileName.value(fileName);
}

QStringList languageNames()
{
    // QMap keeps its keys in QString order, which compares UTF-16 code units.
    return registry().byName.keys();
}

const QList<CodeEditParser *> &languageParsers()
{
    return registry().all;
}
