#include "GDBMIStringLexerToken.h"

QString GDBMIStringLexerToken::match(const QString &input, int position) const
{
    if (position < 0 || position >= input.size() || input[position] != QLatin1Char('"'))
        return QString();
    for (int end = position + 1; end < input.size(); ++end) {
        if (input[end] == QLatin1Char('\\'))
            ++end;
        else if (input[end] == QLatin1Char('"'))
            return input.mid(position, end - position + 1);
    }
    return QString();
}
