/*
 * Turns argument lists into one line of POSIX shell text: plain words stay bare, others get single
 * quotes, and redirections come last with their files quoted the same way.
 */
#include "ShellWords.h"

#include <algorithm>

namespace {
// Ranges are ASCII, so an accented letter counts as not plain and gets quoted.
bool isPlain(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || QStringLiteral("_@%+=:,./-").contains(c);
}

// The POSIX form of a redirection operator; "&>" sends both streams.
QString redirection(const QString &word, const QString &file)
{
    static const QStringList operators = {QStringLiteral(">"),   QStringLiteral(">>"), QStringLiteral("1>"),
                                          QStringLiteral("1>>"), QStringLiteral("2>"), QStringLiteral("2>>"),
                                          QStringLiteral("<")};
    // Dropping the "&" turns "&>>" with log into ">> log 2>&1". "2>&1" has to come last, or errors
    // would go to the old output.
    if (word == QLatin1String("&>") || word == QLatin1String("&>>"))
        return word.mid(1) + QLatin1Char(' ') + shellQuote(file) + QStringLiteral(" 2>&1");
    // An unknown operator is written as a word, so it cannot redirect.
    return (operators.contains(word) ? word : shellQuote(word)) + QLatin1Char(' ') + shellQuote(file);
}
} // namespace

QString shellQuote(const QString &word)
{
    // all_of is true for an empty range, so without the first test an empty word would vanish.
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), isPlain))
        return word;
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString shellCommandLine(const QStringList &words, const QStringList &redirections)
{
    QStringList parts;
    for (const QString &word : words)
        parts.append(shellQuote(word));
    // A first word with "=" would be read as a variable assignment.
    if (!parts.isEmpty() && parts.front() == words.front() && words.front().contains(QLatin1Char('=')))
        parts.front() = QLatin1Char('\'') + words.front() + QLatin1Char('\'');
    // Pairs are read two at a time; a last operator without a file is dropped.
    for (int i = 0; i + 1 < redirections.size(); i += 2)
        parts.append(redirection(redirections[i], redirections[i + 1]));
    return parts.join(QLatin1Char(' '));
}
