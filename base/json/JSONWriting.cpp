#include "JSONWriting.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace JSON {

void appendEscaped(QString &out, const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    const QChar *run = text.constData();
    const QChar *end = run + text.size();
    for (const QChar *p = run; p != end; ++p) {
        const ushort u = p->unicode();
        if (u >= 0x20 && u != '"' && u != '\\')
            continue;
        out.append(run, int(p - run));
        run = p + 1;
        out.append(QLatin1Char('\\'));
        switch (u) {
        case '"': case '\\': out.append(QChar(u)); break;
        case 0x08: out.append(QLatin1Char('b')); break;
        case 0x0c: out.append(QLatin1Char('f')); break;
        case 0x0a: out.append(QLatin1Char('n')); break;
        case 0x0d: out.append(QLatin1Char('r')); break;
        case 0x09: out.append(QLatin1Char('t')); break;
        default:
            // Other control characters have no short form; raw ones are not valid JSON.
            out.append(QLatin1String("u00"));
            out.append(QLatin1Char(hex[u >> 4]));
            out.append(QLatin1Char(hex[u & 15]));
        }
    }
    out.append(run, int(end - run));
}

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
