/*
 * Forwards registrations and lookups to one shared table that holds plain pointers and never
 * deletes a checker.
 */
#include "SyntaxCheckers.h"

#include "CodeSyntaxXMLChecker.h"

#include "SuffixRegistry.h"

namespace {
SuffixRegistry<CodeSyntaxChecker> &registry()
{
    // Built on first use and never destroyed, so static initialisation and exit order cannot leave
    // callers without it.
    static auto *instance = new SuffixRegistry<CodeSyntaxChecker>;
    return *instance;
}
} // namespace

void registerSyntaxChecker(const QStringList &suffixes, const QString &name, CodeSyntaxChecker *checker)
{
    registry().add(suffixes, name, checker);
}

CodeSyntaxChecker *checkerForSuffix(const QString &suffix)
{
    return registry().forSuffix(suffix);
}

CodeSyntaxChecker *checkerForName(const QString &name)
{
    return registry().forName(name);
}

const QList<CodeSyntaxChecker *> &syntaxCheckers()
{
    return registry().items();
}

void registerStandardSyntaxCheckers()
{
    // Static, so repeated calls register the same object and the list does not grow.
    static CodeSyntaxXMLChecker xml;
    registerSyntaxChecker({"xml", "xsl", "fo", "htm", "html", "svd", "duz", "dus", "olnProject"}, QStringLiteral("&XML"),
                          &xml);
}
