/*
 * Translates between indexes into a line's text and the columns those characters take once tabs
 * are widened, and measures and builds indentation on the same basis. Lines without a tab skip the
 * scan, since index and column are then equal. Positions past the end of a line are valid and
 * count one column per step.
 */
#include "CodeEditColumns.h"

#include <buffer/CodeEditLine.h>

#include <climits>

int CodeEditColumns::visualColumn(CodeEditLine *line, int index) const
{
    if (!line || !line->hasTab())
        return index;
    if (index <= 0)
        return 0;
    const int inLine = qMin(index, line->text.size());
    const QChar *text = line->text.constData();
    int column = 0;
    for (int i = 0; i < inLine; ++i)
        column = advance(text[i], column);
    CodeEditLine::charactersScanned += quint64(inLine);
    // The sum is made in 64 bits and capped, because a huge index plus the widened tabs could
    // overflow an int.
    return int(qMin<qint64>(qint64(column) + (index - inLine), INT_MAX));
}

int CodeEditColumns::bufferColumn(CodeEditLine *line, int visualColumn, bool exact) const
{
    if (!line || !line->hasTab())
        return visualColumn;
    if (visualColumn <= 0)
        return 0;
    const QChar *text = line->text.constData();
    const int length = line->text.size();
    int column = 0;
    for (int i = 0; i < length; ++i) {
        const int next = advance(text[i], column);
        if (visualColumn < next) {
            CodeEditLine::charactersScanned += quint64(i + 1);
            // A column inside a wide character has no index of its own. With tab stops of 4 and
            // "\tx", column 2 lies in the tab: exact gives -1, otherwise the index after the tab,
            // 1.
            return column == visualColumn ? i : exact ? -1 : i + 1;
        }
        column = next;
    }
    CodeEditLine::charactersScanned += quint64(length);
    // Past the end the surplus is added: column 7 of "\tx" is 2 + (7 - 5) = 4.
    return length + (visualColumn - column);
}

QString CodeEditColumns::spaces(int n)
{
    return QString(qMax(n, 0), QLatin1Char(' '));
}

QString CodeEditColumns::indentText(bool tabs, int size, int width, int startColumn) const
{
    if (!tabs)
        return spaces(width);
    // Keeps the division and remainder below from dividing by zero.
    size = qMax(size, 1);
    QString text;
    const int s = qMax(startColumn, 0) % tabSize;
    // The first tab only reaches the next stop, so it is worth less when the indent starts between
    // stops. With tabSize and size 4, startColumn 2 and width 7, it takes 2; the other 5 become
    // one tab and one space.
    if (width >= tabSize - s) {
        text += QLatin1Char('\t');
        width -= tabSize - s;
    }
    return text + QString(qMax(width, 0) / size, QLatin1Char('\t')) + spaces(qMax(width, 0) % size);
}

// For a text of nothing but white space the result is its length.
int CodeEditColumns::firstNonSpaceIndex(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return i;
}

// A tab's width depends on where the text starts: with tab stops of 4, "\t x" has width 5 from
// column 0 but 3 from column 2. Other white space counts one.
int CodeEditColumns::leadingWidth(const QString &text, int startColumn) const
{
    int width = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('\t'))
            width += tabSize - ((startColumn + width) % tabSize);
        else if (c.isSpace())
            ++width;
        else
            break;
    }
    return width;
}

int CodeEditColumns::endColumn(const QString &text, int startColumn) const
{
    int column = startColumn;
    for (const QChar c : text)
        column = advance(c, column);
    return column;
}

// Stops at white space other than blank and tab, which firstNonSpaceIndex passes over.
int CodeEditColumns::leadingBlankCount(const QString &text)
{
    int i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    return i;
}

int CodeEditColumns::indentWidth(const QString &text) const
{
    return endColumn(text.left(leadingBlankCount(text)), 0);
}
