#include "GDBMIResultIdentifierLexerToken.h"

namespace {
bool isLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}
} // namespace

QString GDBMIResultIdentifierLexerToken::match(const QString &input, int position) const
{
    if (position < 0 || position >= input.size() || !(isLetter(input[position]) || input[position] == QLatin1Char('_')))
        return QString();
    int end = position + 1;
    while (end < input.size() && (isLetter(input[end]) || (input[end] >= QLatin1Char('0') && input[end] <= QLatin1Char('9')) ||
                                  input[end] == QLatin1Char('_') || input[end] == QLatin1Char('-')))
        ++end;
    return input.mid(position, end - position);
}
