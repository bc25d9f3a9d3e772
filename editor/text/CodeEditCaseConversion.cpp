/*
 * Converts text by walking it unit by unit and building a new string; the argument is left as it
 * was. The plain conversions map one unit to one unit, while camelCase and splitCase may drop or
 * add underscores and so change the length.
 */
#include "CodeEditCaseConversion.h"

namespace CodeEditCaseConversion {

QString upper(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        c = c.toUpper();
    return result;
}

QString lower(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        c = c.toLower();
    return result;
}

QString upperHex(const QString &text)
{
    // The replacement is not limited to the start of a number: "10xff" becomes "10XFF" and then
    // "10xFF".
    return upper(text).replace(QStringLiteral("0X"), QStringLiteral("0x"));
}

QChar switchCase(QChar c)
{
    const QChar up = c.toUpper();
    // An unchanged unit is already upper case or has no case; lowering leaves the latter alone.
    return up == c ? c.toLower() : up;
}

QString switchCase(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        c = switchCase(c);
    return result;
}

// An underscore is held back until the next unit shows what to do with it: "ab_cd" gives "abCd",
// and "a__b" gives "a_B" since just one of the two is dropped.
QString camelCase(const QString &text)
{
    QString result;
    bool pending = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('_') && !pending) {
            pending = true;
        } else if (c == QLatin1Char('_')) {
            result += c;
        } else if (pending) {
            result += c.isLetter() ? c.toUpper() : c;
            pending = false;
        } else {
            result += c;
        }
    }
    // A held underscore at the end has no letter to raise, so it is put back.
    if (pending)
        result += QLatin1Char('_');
    return result;
}

// A capital is split off only right after a lower-case letter: "abCd" gives "ab_cd", but "ABc" and
// "a1B" stay as they are.
QString splitCase(const QString &text)
{
    QString result;
    bool afterLower = false;
    for (const QChar c : text) {
        if (c.category() == QChar::Letter_Lowercase) {
            result += c;
            afterLower = true;
        } else if (c.category() == QChar::Letter_Uppercase && afterLower) {
            result += QLatin1Char('_');
            result += c.toLower();
            afterLower = false;
        } else {
            result += c;
            afterLower = false;
        }
    }
    return result;
}

} // namespace CodeEditCaseConversion
