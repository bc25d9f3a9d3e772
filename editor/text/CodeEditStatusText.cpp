// The caret and selection text of the status bar, and the smallest indentation of a selection.
#include "CodeEditTextQueries.h"

#include <base/core/SizeTexts.h>

QString CodeEditTextQueries::statusText()
{
    // Without a selection the text gives the caret, with both 0-based numbers raised by one; the
    // column is the screen column, so tabs count at their expanded width.
    if (!hasSelection()) {
        CodeEditLine *line = lines.line(caretLine);
        if (!line)
            return QString();
        return QStringLiteral("Ln %1 Col %2")
            .arg(formatGroupedNumber(caretLine + 1), formatGroupedNumber(columns.visualColumn(line, caretColumn) + 1));
    }
    // The anchors may lie in either order, so they are sorted first.
    const Position start = qMin(anchor[0], anchor[1]);
    const Position end = qMax(anchor[0], anchor[1]);
    if (selectionMode == BlockSelection) {
        const int width = qAbs(anchor[0].column - anchor[1].column);
        return QStringLiteral("Lns %1 Cols %2").arg(formatGroupedNumber(end.line - start.line + 1), formatGroupedNumber(width));
    }
    if (!lines.line(start.line) || !lines.line(end.line))
        return QString();
    qint64 characters;
    int lineTotal;
    if (start.line == end.line) {
        characters = end.column - start.column;
        // A last line counts only when the selection reaches past its column 0. From (3, 0) to (5,
        // 0) that makes 2 lines, to (5, 1) it makes 3. Line breaks are not counted as characters.
        lineTotal = qMax(start.column, end.column) > 0 ? 1 : 0;
    } else {
        characters = lines.lineText(start.line).size() - start.column + end.column;
        for (int line = start.line + 1; line < end.line; ++line)
            characters += lines.lineText(line).size();
        lineTotal = end.line - start.line + (end.column > 0 ? 1 : 0);
    }
    return QStringLiteral("Lns %1 Chs %2").arg(formatGroupedNumber(lineTotal), formatGroupedNumber(characters));
}

int CodeEditTextQueries::minimumIndent(const Position &a, const Position &b) const
{
    const Position first = qMin(a, b);
    const Position last = qMax(a, b);
    // A last line touched only at column 0 is left out.
    const int count = last.line - first.line + (last.column > 0 ? 1 : 0);
    int smallest = -1;
    for (int line = first.line; line < first.line + count && line < lines.lineCount(); ++line) {
        const QString text = lines.lineText(line);
        int indent = 0;
        while (indent < text.size() && (text.at(indent) == QLatin1Char(' ') || text.at(indent) == QLatin1Char('\t')))
            ++indent;
        // Lines of nothing but blanks would pull the minimum down, so they are skipped; if no
        // other line is left, the result is 0.
        if (indent == text.size())
            continue;
        smallest = smallest < 0 ? indent : qMin(smallest, indent);
    }
    return qMax(smallest, 0);
}
