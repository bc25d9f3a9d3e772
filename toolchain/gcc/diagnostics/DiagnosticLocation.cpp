/*
 * Finds where the file name starts, cuts it at the next colon and then moves one byte position
 * over up to two numbers.
 */
#include "DiagnosticLocation.h"

namespace {
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A decimal number that stops before it could overflow; digits past that are skipped.
int readNumber(const QByteArray &text, int &position)
{
    long long value = 0;
    while (position < text.size() && isDigit(text[position])) {
        // A value below 100000000 takes one more digit, so the result is at most 999999999 and
        // fits an int.
        if (value < 100000000)
            value = value * 10 + (text[position] - '0');
        ++position;
    }
    return int(value);
}
} // namespace

int parseDiagnosticLocation(const QByteArray &text, QString &file, int &line, int &column)
{
    line = -1;
    column = -1;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (i > 0 && text[i - 1] != ' ')
            continue;
        if (text[i] == '/' || (text[i] == '.' && i + 1 < text.size() && text[i + 1] == '/')) {
            start = i;
            break;
        }
    }
    const int colon = text.indexOf(':', start);
    if (colon < 0) {
        file.clear();
        return -1;
    }
    file = QString::fromUtf8(text.mid(start, colon - start));
    int position = colon + 1;
    // In "a.c: text" no digit follows the colon, so the line stays -1.
    if (position >= text.size() || !isDigit(text[position]))
        return position;
    line = readNumber(text, position);
    // In "a.c:3: warning" a space follows the second colon, so the column stays -1 and the
    // position rests on that colon.
    if (position + 1 < text.size() && text[position] == ':' && isDigit(text[position + 1])) {
        ++position;
        column = readNumber(text, position);
    }
    return position;
}
