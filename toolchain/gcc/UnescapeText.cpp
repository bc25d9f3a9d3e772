/*
 * Copies the text in one pass and consumes each backslash together with the character after it, so
 * an escaped backslash followed by "n" yields a backslash and "n", not a line feed.
 */
#include "UnescapeText.h"

QString unescapeText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\\') || i + 1 == text.size()) {
            result += text[i];
            continue;
        }
        const QChar escaped = text[++i];
        if (escaped == QLatin1Char('n'))
            result += QLatin1Char('\n');
        else if (escaped == QLatin1Char('t'))
            result += QLatin1Char('\t');
        else if (escaped != QLatin1Char('r'))
            result += escaped;
    }
    return result;
}
