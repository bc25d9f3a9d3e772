#include "SourceLocation.h"

namespace {
int fileNameStart(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (i > 0 && text[i - 1] != QLatin1Char(' '))
            continue;
        if (text[i] == QLatin1Char('/') || text.midRef(i, 2) == QLatin1String("./"))
            return i;
    }
    return 0;
}

// Reads the decimal digits at the position; -1 when there are none. Overlong numbers stop growing.
int readNumber(const QString &text, int &position)
{
    const int start = position;
    long long value = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // value.
    while (position < text.size() && text[position].isDigit() && text[position].unicode() < 128) {
        value = std::min<long long>(value * 10 + (text[position].unicode() - '0'), 0x7fffffff);
        ++position;
    }
    return position == start ? -1 : int(value);
}
}

bool findSourceLocation(const QString &text, SourceLocation &location)
{
    const int start = fileNameStart(text);
    const int colon = text.indexOf(QLatin1Char(':'), start);
    if (colon < 0)
        return false;
    location.file = text.mid(start, colon - start);
    int position = colon + 1;
    location.end = position;
    location.line = readNumber(text, position);
    location.column = -1;
    // A file without a line is still a location, with end just past the colon.
    if (location.line < 0)
        return true;
    location.end = position;
    // The second colon is taken only with a digit behind it; in "a.c:3: error" end stays at that
    // colon.
    if (position + 1 < text.size() && text[position] == QLatin1Char(':') && text[position + 1].isDigit()) {
        ++position;
        location.column = readNumber(text, position);
        location.end = position;
    }
    return true;
}
