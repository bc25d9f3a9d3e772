#include "ColumnTidyTokens.h"

QStringList columnTidyTokens(const QString &line)
{
    QStringList tokens;
    const QString s = line.simplified();
    int i = 0;
    while (i < s.size()) {
        if (s.at(i) == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        QString token;
        while (i < s.size() && s.at(i) != QLatin1Char(' ')) {
            const QChar c = s.at(i);
            if (c == QLatin1Char('/') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('/')) {
                // The comment is the rest of the line; what stood right before it stays a token of
                // its own, or column tidy would delete it.
                if (!token.isEmpty())
                    tokens.append(token);
                tokens.append(s.mid(i));
                return tokens;
            }
            token += c;
            ++i;
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                while (i < s.size() && s.at(i) != c) {
                    if (s.at(i) == QLatin1Char('\\') && i + 1 < s.size())
                        token += s.at(i++);
                    token += s.at(i++);
                }
                if (i < s.size())
                    token += s.at(i++);
            }
        }
        tokens.append(token);
    }
    return tokens;
}
