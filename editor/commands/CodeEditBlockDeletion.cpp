/*
 * Deletes rectangular pieces of text row by row, each inside one edit group. Both block operations
 * pass character ranges to deleteInLine, which cuts them to the line's length and, if asked,
 * records one undo action per row. Rows that end before the range are left alone.
 */
#include "CodeEditDeleteAction.h"
#include "CodeEditEditing.h"

void CodeEditEditing::deleteInLine(int line, int from, int to, bool recordUndo)
{
    const CodeEditBufferPosition a{line, from};
    const CodeEditBufferPosition b{line, qMin(to, int(lines.lineText(line).size()))};
    if (b.column <= a.column)
        return;
    const QString text = lines.textBetween(a, b);
    lines.deleteText(a, b);
    if (recordUndo)
        record(std::make_unique<CodeEditDeleteAction>(text, a, b));
    else
        changedInGroup = true;
}

int CodeEditEditing::deleteBlankColumns(const CodeEditBufferPosition &start, int count, int lineCount, bool recordUndo)
{
    if (!confirmEditable())
        return 0;
    const int first = count >= 0 ? start.column : qMax(0, start.column + count);
    const int last = count >= 0 ? start.column + count : start.column;
    const int endLine = qMin(start.line + lineCount, lines.lineCount());
    // All rows must lose the same columns, so the row whose text reaches furthest into the range
    // decides. For columns 2 to 6, a row holding "ab" and two spaces there gives keep 2: columns 4
    // and 5 go in every row and the result is 2. Only spaces count as blank, and a row too short
    // to reach the range sets no limit.
    int keep = 0;
    for (int line = qMax(start.line, 0); line < endLine; ++line) {
        const QString text = lines.lineText(line).mid(first, last - first);
        int length = text.size();
        while (length > 0 && text.at(length - 1) == QLatin1Char(' '))
            --length;
        keep = qMax(keep, length);
    }
    const int from = first + keep;
    if (from >= last)
        return 0;
    beginEdit();
    editFlags |= RepaintAll;
    for (int line = qMax(start.line, 0); line < endLine; ++line)
        deleteInLine(line, from, last, recordUndo);
    endEdit(RepaintAll | ViewMoved);
    return last - from;
}

void CodeEditEditing::deleteBlock(const CodeEditBufferPosition &corner0, const CodeEditBufferPosition &corner1,
                                  bool recordUndo)
{
    if (!confirmEditable())
        return;
    beginEdit();
    editFlags |= RepaintAll;
    const int top = qMax(0, qMin(corner0.line, corner1.line));
    const int bottom = qMin(qMax(corner0.line, corner1.line), lines.lineCount() - 1);
    const int left = qMin(corner0.column, corner1.column);
    const int right = qMax(corner0.column, corner1.column);
    for (int line = bottom; line >= top; --line) {
        // The block covers the rows on screen: text folded away under it is not the user's to lose.
        if (isLineHidden(line, viewIndex))
            continue;
        // Left edge first: a tab it splits moves the right edge's character index.
        const int from = blockPosition(line, left, recordUndo).column;
        // The right edge is looked up only now, on the text as the left edge's look-up may have
        // changed it.
        deleteInLine(line, from, blockPosition(line, right, recordUndo).column, recordUndo);
    }
    endEdit(RepaintAll | ViewMoved);
}
