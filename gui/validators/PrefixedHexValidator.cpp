/*
 * Accepts hex with or without the prefix and leaves digits and byte count to
 * HexValidator::checkBytes, which sees only the text after the prefix.
 */
#include "PrefixedHexValidator.h"
#include "HexValidator.h"

PrefixedHexValidator::PrefixedHexValidator(QObject *parent, int maxBytes) : QValidator(parent), maximum(maxBytes) {}

QValidator::State PrefixedHexValidator::validate(QString &text, int &pos) const
{
    text = text.toUpper();
    if (text.isEmpty() && pos == 0)
        return Intermediate;
    const int xs = text.count(QLatin1Char('X'));
    if (xs == 0)
        return HexValidator::checkBytes(text, maximum);
    if (xs > 1)
        return Invalid;
    // Index 1 also guarantees that at(0) exists.
    if (text.indexOf(QLatin1Char('X')) != 1 || text.at(0) != QLatin1Char('0'))
        return Intermediate;
    const QString rest = text.mid(2);
    // Upper-casing turned the prefix into "0X"; it gets its small x back even if the digits then
    // fail.
    text = QStringLiteral("0x") + rest;
    return HexValidator::checkBytes(rest, maximum);
}

void PrefixedHexValidator::fixup(QString &text) const
{
    text = text.toUpper();
    if (!text.contains(QLatin1Char('X'))) {
        text.prepend(QStringLiteral("0x"));
        return;
    }
    // "0X1" becomes "01" and then "0x1"; "1X2" becomes "12" and then "0x12".
    text.remove(QLatin1Char('X'));
    if (text.startsWith(QLatin1Char('0')))
        text.insert(1, QLatin1Char('x'));
    else
        text.prepend(QStringLiteral("0x"));
}
