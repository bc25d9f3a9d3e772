/*
 * Three independent conversions that share no state; each one builds a new string and leaves its
 * argument unchanged.
 */
#include "CodeEditLiterals.h"

namespace CodeEditLiterals {

QString makeString(const QString &text)
{
    QString result = QStringLiteral("\"");
    for (const QChar c : text) {
        // One pass over the input, so the backslashes added here are not escaped again.
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            result += QLatin1Char('\\');
        if (c == QLatin1Char('\n'))
            result += QStringLiteral("\\n");
        else
            result += c;
    }
    return result + QLatin1Char('"');
}

QString makeComment(const QString &text)
{
    return QStringLiteral("/*") + QString(text).replace(QStringLiteral("*/"), QStringLiteral("**")) + QStringLiteral("*/");
}

QString makeHTML(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace CodeEditLiterals
