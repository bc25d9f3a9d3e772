#include "LanguageParsers.h"

#include <QMap>

namespace {
struct Registry {
    QMap<QString, CodeEditParser *> byName;
    QMap<QString, CodeEditParser *> byFileName;
    QMap<QString, CodeEditParser *> bySuffix;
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
    for (const QString &suffix : suffixes)
        r.bySuffix.insert(suffix.toLower(), parser);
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

CodeEditParser *parserForSuffix(const QString &suffix)
{
    return registry().bySuffix.value(suffix.toLower());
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
