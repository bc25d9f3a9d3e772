/*
 * Rewrites short texts in one place or by copy, without shared state.
 */
#include "TextUtilities.h"

void normaliseSlashes(QString &text)
{
    // One pass only halves a run, so it repeats: "////" becomes "//" and then "/".
    while (text.contains(QLatin1String("//")))
        text.replace(QLatin1String("//"), QLatin1String("/"));
    if (text.startsWith(QLatin1Char('/')))
        text.remove(0, 1);
    // A lone "/" is already gone here, leaving an empty text that matches nothing.
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
}

QString trimSpacesAndNewlines(const QString &text)
{
    auto trimmed = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\n'); };
    int begin = 0, end = text.size();
    while (begin < end && trimmed(text[begin]))
        ++begin;
    while (end > begin && trimmed(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString expandTabs(const QString &text, int width, int startColumn)
{
    if (!text.contains(QLatin1Char('\t')))
        return text;
    // Keeps the division below defined for a width of 0 or less.
    const int step = qMax(1, width);
    QString expanded;
    int column = startColumn;
    for (const QChar c : text) {
        if (c != QLatin1Char('\t')) {
            expanded += c;
            ++column;
            continue;
        }
        // With a step of 4, column 5 goes to 8 (three blanks) and column 4 also to 8 (four
        // blanks).
        const int next = (column / step + 1) * step;
        expanded += QString(next - column, QLatin1Char(' '));
        column = next;
    }
    return expanded;
}
