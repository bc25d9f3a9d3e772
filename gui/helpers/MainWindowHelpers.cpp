#include "MainWindowHelpers.h"

#include <base/core/UserDirectories.h>

#include <QDateTime>
#include <QDir>
#include <QHash>

QStringList listCrashDumps(const QString &directory)
{
    QStringList lines;
    const QFileInfoList dumps = QDir(directory).entryInfoList({QStringLiteral("*.dmp")}, QDir::Files,
                                                             QDir::Time | QDir::Reversed);
    for (const QFileInfo &dump : dumps) {
        const QDateTime when = dump.lastModified();
        lines << QStringLiteral("%1 %2  %3  %4")
                     .arg(when.date().toString(Qt::ISODate), when.time().toString(Qt::TextDate))
                     .arg(dump.size())
                     .arg(dump.absoluteFilePath());
    }
    return lines;
}

QStringList listCrashDumps()
{
    return listCrashDumps(corvelUserDirectory() + QStringLiteral("/dumps"));
}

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
