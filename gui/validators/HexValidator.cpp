/*
 * Checks typed hex by its characters first and its byte count second, and regroups it on fixup.
 */
#include "HexValidator.h"

#include <base/core/HexText.h>

#include <QRegularExpression>

HexValidator::HexValidator(QObject *parent, int maxBytes) : QValidator(parent), maximum(maxBytes) {}

QValidator::State HexValidator::checkBytes(const QString &text, int maxBytes)
{
    static const QRegularExpression notHex(QStringLiteral("[^0-9A-F\\s]"));
    // Lower-case digits fail here, so callers must upper-case first, as validate does.
    if (text.contains(notHex))
        return Invalid;
    // A maximum of -1 means no limit.
    if (maxBytes == -1)
        return Acceptable;
    return parsehex(text.toLatin1().constData(), nullptr, -1, -1) > maxBytes ? Invalid : Acceptable;
}

QValidator::State HexValidator::validate(QString &text, int &pos) const
{
    text = text.toUpper();
    if (text.isEmpty() && pos == 0)
        return Intermediate;
    return checkBytes(text, maximum);
}

void HexValidator::fixup(QString &text) const
{
    for (int i = 0; i < text.size(); ++i) {
        const bool blank = text.at(i) == QLatin1Char(' ');
        if (i % 3 == 2 && !blank)
            text.insert(i, QLatin1Char(' '));
        else if (i % 3 != 2 && blank)
            text.remove(i, 1);
    }
    // "ABC" has become "AB C" by now; size 4 leaves a remainder of 1, so the zero goes in before
    // the last digit: "AB 0C".
    if (text.size() % 3 == 1)
        text.insert(text.size() - 1, QLatin1Char('0'));
}
