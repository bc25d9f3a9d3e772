#include "JSONWriting.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace JSON {

void appendNumber(QString &out, double number)
{
    if (!std::isfinite(number)) {
        // JSON has no infinities or NaN.
        out.append(QLatin1String("null"));
        return;
    }
    char text[32];
    std::to_chars_result written;
    if (number == 0.0 && std::signbit(number))
        written = {std::copy_n("-0", 2, text), std::errc()};
    else if (std::fabs(number) < 9007199254740992.0 && number == std::floor(number))
        written = std::to_chars(text, text + sizeof text, qint64(number));
    else
        written = std::to_chars(text, text + sizeof text, number);
    out.append(QLatin1String(text, int(written.ptr - text)));
}

void appendLineBreak(QString &out, int spaces)
{
    static const QString lineBreak = QLatin1Char('\n') + QString(128, QLatin1Char(' '));
    const int inOne = qMin(spaces, lineBreak.size() - 1);
    out.append(lineBreak.constData(), 1 + inOne);
    for (spaces -= inOne; spaces > 0; --spaces)
        out.append(QLatin1Char(' '));
}

} // namespace JSON
