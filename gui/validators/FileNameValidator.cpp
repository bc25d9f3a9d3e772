/*
 * Filters the typed text in place, so a paste such as "my:file?.c" turns into "myfile.c" instead
 * of being refused.
 */
#include "FileNameValidator.h"

FileNameValidator::FileNameValidator(QObject *parent, const char *name) : QValidator(parent)
{
    setObjectName(QString::fromLatin1(name));
}

QValidator::State FileNameValidator::validate(QString &text, int &) const
{
    if (text.trimmed().isEmpty())
        return Intermediate;
    QString kept;
    for (const QChar c : qAsConst(text))
        if (c.isLetter() || c.isDigit() || c == QLatin1Char('_') || c == QLatin1Char(' ') || c == QLatin1Char('.') ||
            c == QLatin1Char('-'))
            kept += c;
    // Returns before the assignment below, so a refused "***" leaves the text as it was.
    if (kept.isEmpty())
        return Invalid;
    text = kept;
    return Acceptable;
}
