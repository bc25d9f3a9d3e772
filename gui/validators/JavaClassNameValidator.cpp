/*
 * Judges a dotted name in two stages. A character that can never belong to one makes the text
 * Invalid; a wrong number of parts or a bad part only makes it Intermediate, so that the user can
 * type on.
 */
#include "JavaClassNameValidator.h"

#include <QSet>

JavaClassNameValidator::JavaClassNameValidator(QObject *parent, const char *name, int mode)
    : QValidator(parent), nameMode(mode)
{
    setObjectName(QString::fromLatin1(name));
}

bool JavaClassNameValidator::isIdentifierStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool JavaClassNameValidator::isIdentifierPart(QChar c)
{
    return isIdentifierStart(c) || c.isDigit();
}

bool JavaClassNameValidator::isKeyword(const QString &word)
{
    // The match is case-sensitive, and "enum" is not in the set, so it passes as a name.
    static const QSet<QString> keywords = {
        "abstract", "boolean", "break",      "byte",      "case",     "catch",     "char",         "class",
        "const",    "continue", "default",   "do",        "double",   "else",      "extends",      "final",
        "finally",  "float",    "for",       "goto",      "if",       "implements", "import",      "instanceof",
        "int",      "interface", "long",     "native",    "new",      "package",   "private",      "protected",
        "public",   "return",   "short",     "static",    "super",    "switch",    "synchronized", "this",
        "throw",    "throws",   "transient", "try",       "void",     "volatile",  "while"};
    return keywords.contains(word);
}

QValidator::State JavaClassNameValidator::validate(QString &text, int &) const
{
    for (const QChar c : qAsConst(text))
        if (!isIdentifierPart(c) && c != QLatin1Char('.'))
            return Invalid;
    const QStringList parts = text.split(QLatin1Char('.'));
    // Splitting gives at least one part even for an empty text, so mode 1 accepts every count.
    const bool countOk = nameMode == 0 ? parts.size() == 1 : nameMode == 1 ? parts.size() >= 1 : parts.size() >= 2;
    if (!countOk)
        return Intermediate;
    for (const QString &part : parts)
        if (part.isEmpty() || isKeyword(part) || !isIdentifierStart(part.at(0)))
            return Intermediate;
    return Acceptable;
}
