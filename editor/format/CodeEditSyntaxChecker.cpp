/*
 * Registration and lookup both lower-case the extension, so "A.JSON" finds a checker registered
 * for "json".
 */
#include "CodeEditSyntaxChecker.h"

#include <QFileInfo>
#include <QHash>

namespace {
QHash<QString, CodeEditSyntaxChecker *> &checkers()
{
    static QHash<QString, CodeEditSyntaxChecker *> table;
    return table;
}
} // namespace

void CodeEditSyntaxChecker::registerChecker(const QString &extension, CodeEditSyntaxChecker *checker)
{
    if (checker)
        checkers().insert(extension.toLower(), checker);
    else
        checkers().remove(extension.toLower());
}

CodeEditSyntaxChecker *CodeEditSyntaxChecker::forFile(const QString &fileName)
{
    // QHash default-constructs the value of a missing key, so an unregistered extension gives
    // null.
    return checkers().value(QFileInfo(fileName).suffix().toLower());
}
