#include "ForthNumber.h"

#include <forth/core/ForthCell.h>

#include <charconv>
#include <cstdlib>
#include <string>

#include <locale.h>

namespace {

bool isFloat(const QString &word)
{
    bool exponent = false;
    for (const QChar c : word) {
        if (c == QLatin1Char('E'))
            exponent = true;
        else if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char('+') && c != QLatin1Char('-') && c != QLatin1Char('.'))
            return false;
    }
    return exponent;
}

// What the C library's strtod makes of the text, in every locale: its longest number prefix, or 0;
// past the range of a double, infinity or zero with the number's sign.
double floatOf(QByteArray text)
{
    if (text.endsWith('E'))
        text.append('0');
    const char *begin = text.constData();
    const char *end = begin + text.size();
    if (begin != end && *begin == '+' && begin + 1 != end && begin[1] != '+' && begin[1] != '-')
        ++begin;
    double value = 0;
    const std::from_chars_result result = std::from_chars(begin, end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // The rare number past a double's range: strtod's own answer, read in the C locale.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        value = strtod_l(std::string(begin, result.ptr).c_str(), nullptr, cLocale);
    }
    return value;
}

int digitOf(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'Z')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 10;
    return 99;
}

int baseOf(QChar prefix)
{
    switch (prefix.unicode()) {
    case '$':
        return 16;
    case '%':
        return 2;
    case '#':
        return 10;
    default:
        return 0;
    }
}

} // namespace

bool convertNumber(const QString &word, ForthCell &cell)
{
    if (isFloat(word)) {
        cell = ForthCell(floatOf(word.toLatin1()));
        return true;
    }
    int i = 0;
    const bool negative = i < word.size() && word[i] == QLatin1Char('-');
    if (i < word.size() && (word[i] == QLatin1Char('-') || word[i] == QLatin1Char('+')))
        ++i;
    int base = 10;
    if (i < word.size() && baseOf(word[i])) {
        base = baseOf(word[i]);
        ++i;
    }
    // Wraps on overflow, as the cells do.
    quint64 value = 0;
    int digits = 0;
    int points = 0;
    for (; i < word.size(); ++i) {
        if (word[i] == QLatin1Char('.')) {
            ++points;
            continue;
        }
        const int digit = digitOf(word[i]);
        if (digit >= base)
            break;
        value = value * quint64(base) + quint64(digit);
        ++digits;
    }
    if (digits == 0 || points > 0)
        return false;
    cell = ForthCell(negative ? qint64(0 - value) : qint64(value));
    return true;
}
