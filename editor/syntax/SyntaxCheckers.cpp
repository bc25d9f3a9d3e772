#include "SyntaxCheckers.h"

#include "CodeSyntaxXMLChecker.h"

#include <QHash>

namespace {
struct Registry {
    QList<CodeSyntaxChecker *> checkers;
    QHash<QString, CodeSyntaxChecker *> bySuffix;
    QHash<QString, CodeSyntaxChecker *> byName;
};

Registry &registry()
{
    static Registry *instance = new Registry;
    return *instance;
}
} // namespace

void registerSyntaxChecker(const QStringList &suffixes, const QString &name, CodeSyntaxChecker *checker)
{
    Registry &r = registry();
    if (!r.checkers.contains(checker))
        r.checkers.append(checker);
    for (const QString &suffix : suffixes)
        r.bySuffix.insert(suffix.toLower(), checker);
    r.byName.insert(name, checker);
}

CodeSyntaxChecker *checkerForSuffix(const QString &suffix)
{
    return registry().bySuffix.value(suffix.toLower());
}

CodeSyntaxChecker *checkerForName(const QString &name)
{
    return registry().byName.value(name);
}

const QList<CodeSyntaxChecker *> &syntaxCheckers()
{
    return registry().checkers;
}

void registerStandardSyntaxCheckers()
{
    static CodeSyntaxXMLChecker xml;
    registerSyntaxChecker({"xml", "xsl", "fo", "htm", "html", "svd", "duz", "dus", "olnProject"}, QStringLiteral("&XML"),
                          &xml);
}
