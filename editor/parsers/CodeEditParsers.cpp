/*
 * Forwards registration and lookup to one shared registry, so a parser has to be registered before
 * a lookup can find it.
 */
#include "CodeEditParsers.h"

#include <syntax/SuffixRegistry.h>

namespace {
SuffixRegistry<CodeEditParser> &registry()
{
    // Built on first use, so a registration during static initialisation already finds it, and
    // never deleted, so it outlives other static objects.
    static auto *instance = new SuffixRegistry<CodeEditParser>;
    return *instance;
}
} // namespace

void registerCodeEditParser(const QStringList &suffixes, const QString &languageName, CodeEditParser *parser)
{
    registry().add(suffixes, languageName, parser);
}

CodeEditParser *parserForSuffix(const QString &suffix)
{
    return registry().forSuffix(suffix);
}

CodeEditParser *parserForLanguage(const QString &languageName)
{
    return registry().forName(languageName);
}

QString parserLanguageName(CodeEditParser *parser)
{
    return registry().nameOf(parser);
}

const QList<CodeEditParser *> &codeEditParsers()
{
    return registry().items();
}
