/*
 * Changes the document's lines and keeps the undo record of each change. Every command brackets
 * its work with beginEdit and endEdit or endTextEdit; nested pairs only count depth, and the
 * outermost pair owns the transaction that goes on the undo stack. Higher steps such as block
 * insertion, line replacement and text edits are built from insertText and deleteText or write to
 * the lines directly and record their own action. Positions come in two forms, buffer line with
 * character index and view row with screen column, and tabs make the two differ.
 */
#include "CodeEditEditing.h"

#include "CodeEditDeleteAction.h"
#include "CodeEditInsertAction.h"
#include "CodeEditMoveLinesAction.h"
#include "CodeEditReplaceAction.h"

#include <algorithm>
#include <climits>

// The document starts with one empty line, not with none; lineAtRow and setLines count on a last
// line being there.
CodeEditEditing::CodeEditEditing()
{
    lines.appendLine(QString());
}

// Answers whether an edit may go on. The silent mode refuses at once; other read-only modes first
// call readOnlyFileEdit, which may change the state, so the flags and the mode are read again
// afterwards.
bool CodeEditEditing::checkEditable()
{
    if (readOnly == Writable)
        return true;
    if (readOnly == SilentReadOnly)
        return false;
    if (readOnlyFileEdit)
        readOnlyFileEdit();
    return editAnyway || editReadOnly || readOnly == Writable;
}

// Only the outermost call opens a transaction and sets its kind and flags; arguments of nested
// calls are ignored. Each call needs exactly one matching end, so the functions here test
// checkEditable before they begin.
void CodeEditEditing::beginEdit(int flags, int kind)
{
    if (depth++ > 0)
        return;
    transaction = std::make_unique<CodeEditTransaction>(kind);
    transaction->caretBefore = caretPosition();
    editFlags = wholeRepaintFlags = flags;
    editGroupOpened(flags);
}

// Adds its flags like endEdit but keeps RepaintAll out of wholeRepaintFlags, so a repaint asked
// for by a plain text change can be told from one a command wants.
void CodeEditEditing::endTextEdit(int flags)
{
    closeEdit(flags, flags & ~RepaintAll);
}

void CodeEditEditing::endEdit(int flags)
{
    closeEdit(flags, flags);
}

void CodeEditEditing::closeEdit(int flags, int wholeRepaint)
{
    // Flags from each level are collected, so the closing hooks of the outermost edit see what the
    // nested ones asked for.
    editFlags |= flags;
    wholeRepaintFlags |= wholeRepaint;
    if (--depth > 0) {
        editEnded(flags, false);
        return;
    }
    editGroupClosing(editFlags);
    // Moved out first, so nothing can be appended to this transaction any more while it is being
    // finished.
    std::unique_ptr<CodeEditTransaction> done = std::move(transaction);
    // A group that recorded nothing leaves both lists alone, and the redo list survives it.
    // Replayed changes aren't stored either, since they come from a step that already exists.
    if (!replaying && !done->isEmpty()) {
        done->caret = caretPosition();
        clearRedoList();
        undoStack.push_back(std::move(done));
    }
    editGroupClosed(editFlags);
    // Reset before the call, so an edit started from noteModified begins with a clear flag.
    if (changedInGroup) {
        changedInGroup = false;
        noteModified();
    }
    editEnded(flags, true);
}

void CodeEditEditing::setSelection(const CodeEditSelection &selection)
{
    setSelectionMode(selection.mode);
    setAnchor(0, selection.anchor0);
    setAnchor(1, selection.anchor1);
    selectionChanged();
}

QString CodeEditEditing::text() const
{
    return lines.linesText(0, lines.lineCount());
}

// Replaying counts as a change too, so the flag is set before the test; the action itself is kept
// only in an open transaction outside a replay.
void CodeEditEditing::record(std::unique_ptr<CodeEditAction> action)
{
    changedInGroup = true;
    if (transaction && !replaying)
        transaction->append(std::move(action));
}

int CodeEditEditing::visualColumn(const CodeEditBufferPosition &position)
{
    return columns.visualColumn(lines.line(position.line), position.column);
}

// Finds the character index for a screen column, also beyond the text. With tab size 4, "\tx" ends
// at screen column 5 and index 2, so column 7 gives index 2 + 7 - 5 = 4.
CodeEditBufferPosition CodeEditEditing::bufferPosition(int line, int visual)
{
    CodeEditLine *l = lines.line(line);
    if (!l)
        return {line, visual};
    const int inLine = columns.bufferColumn(l, visual, false);
    const int end = columns.visualColumn(l, l->text.size());
    // Past the end each column is one character.
    return {line, visual > end ? int(l->text.size()) + visual - end : inLine};
}

// Looks like a lookup but may change the line, so callers have an edit open when they use it.
CodeEditBufferPosition CodeEditEditing::blockPosition(int line, int visual, bool rec)
{
    CodeEditLine *l = lines.line(line);
    if (l && columns.bufferColumn(l, visual, true) < 0) {
        // A tab spans the block's edge: it becomes spaces, so every row is cut at the same column.
        const int tab = columns.bufferColumn(l, visual, false) - 1;
        // With tab size 4, column 2 of "\tx" falls inside the tab: from is 0 and to is 4, so four
        // spaces replace it and the edge then lies at index 2.
        const int from = columns.visualColumn(l, tab), to = columns.visualColumn(l, tab + 1);
        deleteText({line, tab}, {line, tab + 1}, rec);
        insertText({line, tab}, CodeEditColumns::spaces(to - from), rec);
    }
    CodeEditBufferPosition at = bufferPosition(line, visual);
    // An edge inside a surrogate pair takes the whole character, never half of it.
    const QString text = lines.lineText(line);
    if (at.column > 0 && at.column < text.size() && text[at.column - 1].isHighSurrogate() &&
        text[at.column].isLowSurrogate())
        ++at.column;
    return at;
}

CodeEditBufferPosition CodeEditEditing::padAndLocate(const CodeEditBufferPosition &position)
{
    if (!columns.useTabs) {
        padToPosition(position);
        return position;
    }
    // Padding with tabs changes the character index of a screen column: the position is where that
    // column lies afterwards, so that a record holds a position that exists.
    const int visual = qMax(position.line, 0) < lines.lineCount() ? visualColumn(position) : position.column;
    // On an empty line with tab size 4, a position at column 8 may be padded with two tabs. Screen
    // column 8 is then index 2, which is what gets returned.
    padToPosition(position);
    return bufferPosition(position.line, visual);
}

void CodeEditEditing::insertText(CodeEditBufferPosition position, const QString &text, bool rec)
{
    if (!checkEditable())
        return;
    // Counted before the padding, so lines added to reach the position are part of the reported
    // number.
    const int before = lines.lineCount();
    beginEdit();
    position = padAndLocate(position);
    const CodeEditBufferPosition end = lines.insertText(position, text);
    if (lines.lineCount() > before && numberOfLinesChanged)
        numberOfLinesChanged(position.line + 1, lines.lineCount() - before);
    // The record below reads the caret as the end of the insertion, so the caret must be set
    // first. Callers such as overwriteCharacter also rely on it ending behind the new text.
    setCaretPosition(end);
    if (rec)
        record(std::make_unique<CodeEditInsertAction>(text, position, caretPosition()));
    endTextEdit(0x82);
}

// Removes a range and, unlike insertText, sets no caret; deleteSelection does that for itself.
void CodeEditEditing::deleteText(CodeEditBufferPosition start, CodeEditBufferPosition end, bool rec)
{
    if (!checkEditable())
        return;
    const int before = lines.lineCount();
    beginEdit();
    start = padAndLocate(start);
    // The record holds what lies in the document, so that undo puts back exactly that.
    end = std::max(lines.clampToDocument(end), start);
    // The text has to be read before the lines lose it. An end before the start was raised to the
    // start above, which makes the deletion empty.
    if (rec)
        record(std::make_unique<CodeEditDeleteAction>(lines.textBetween(start, end), start, end));
    if (start.line != end.line)
        dropAnnotationLine();
    lines.deleteText(start, end);
    // A start inside a line leaves that line in place, so the change is reported one line lower:
    // deleting {3, 0} to {5, 0} reports 4 and -2, {3, 4} to {5, 0} reports 5 and -2.
    if (lines.lineCount() < before && numberOfLinesChanged)
        numberOfLinesChanged(start.line + (start.column ? 2 : 1), lines.lineCount() - before);
    endTextEdit(0x82);
}

void CodeEditEditing::deleteRange(const CodeEditSelection &range)
{
    deleteText(range.earlier(), range.later(), true);
}

// Makes a position exist by adding lines and then whitespace. The additions are always recorded,
// whatever the caller does with its own change. The result is true only if tabs were used, when
// the character index may no longer match the requested column.
bool CodeEditEditing::padToPosition(const CodeEditBufferPosition &position)
{
    if (!checkEditable())
        return false;
    beginEdit();
    const bool extended = position.line >= lines.lineCount();
    if (extended) {
        const QString breaks(position.line - lines.lineCount() + 1, QLatin1Char('\n'));
        const CodeEditBufferPosition at = lines.clampToDocument({INT_MAX, INT_MAX});
        // Written to the lines directly, so the caret isn't carried to the end of the document as
        // insertText would do.
        const CodeEditBufferPosition end = lines.insertText(at, breaks);
        record(std::make_unique<CodeEditInsertAction>(breaks, at, end));
    }
    bool padded = false;
    const int length = lines.lineText(position.line).size();
    if (position.column > length) {
        // This leads back here through insertText, but with a position at the line's end, where
        // nothing is missing, so the recursion stops.
        fillWhitespace(columns.useTabs, {position.line, length}, position.column - length, true);
        padded = columns.useTabs;
    }
    // New lines at the end move the view like any insertion does.
    endTextEdit(extended ? 0x82 : 0);
    return padded;
}

void CodeEditEditing::fillWhitespace(bool tabs, const CodeEditBufferPosition &position, int width, bool rec)
{
    if (width <= 0)
        return;
    const QString line = lines.lineText(position.line);
    // Looks back over the blanks in front of the position, so that old and new whitespace can be
    // laid out together.
    int start = qMin(position.column, int(line.size()));
    while (start > 0 && (line[start - 1] == QLatin1Char(' ') || line[start - 1] == QLatin1Char('\t')))
        --start;
    const int endVisual = visualColumn(position);
    if (start == position.column) {
        insertText(position, columns.indentText(tabs, columns.tabSize, width, endVisual), rec);
        return;
    }
    // Example with tabs of size 4: "x " gets two more columns at its end. The run starts at screen
    // column 1 and ends at 2, so 2 + 2 - 1 = 3 columns are made from column 1, which a single tab
    // fills.
    const int startVisual = visualColumn({position.line, start});
    // The run is re-made as one step, so that undo never stops between its removal and return.
    beginEdit();
    deleteText({position.line, start}, position, rec);
    insertText({position.line, start}, columns.indentText(tabs, columns.tabSize, width + endVisual - startVisual, startVisual),
               rec);
    endEdit();
}

void CodeEditEditing::insertWhitespace(const CodeEditBufferPosition &position, int width, bool rec)
{
    fillWhitespace(columns.useTabs, position, width, rec);
}

void CodeEditEditing::insertWhitespaceAtCaret(int width)
{
    insertWhitespace(caretPosition(), width, true);
}

// Fills up an existing line only; padToPosition also adds missing lines.
void CodeEditEditing::padLineTo(const CodeEditBufferPosition &position)
{
    const int length = lines.lineText(position.line).size();
    if (length < position.column)
        insertWhitespace({position.line, length}, position.column - length, true);
}

void CodeEditEditing::insertTextAtCaret(const QString &text)
{
    if (!checkEditable())
        return;
    beginEdit();
    // A block over several rows takes the text on each of its rows, not once at the caret.
    if (isMultiLineBlock()) {
        const auto [topLeft, rows, width] = blockGeometry();
        insertBlock(topLeft, rows, text, false, true);
    } else {
        insertText(caretPosition(), text, true);
    }
    endTextEdit(0x2);
}

void CodeEditEditing::insertClipboardText(const QString &text)
{
    if (!checkEditable())
        return;
    beginEdit();
    const bool block = clipboardHoldsBlock();
    if (isMultiLineBlock()) {
        const auto [topLeft, rows, width] = blockGeometry();
        insertBlock(topLeft, rows, text, block, true);
    } else if (block) {
        // The -1 stands for as many rows as the text has pieces.
        insertBlock(bufferToViewPosition(caretPosition()), -1, text, true, true);
    } else {
        insertText(caretPosition(), text, true);
    }
    endTextEdit(0x2);
}

int CodeEditEditing::lineAtRow(int row)
{
    const int lastRow = rowOfLine(lines.lineCount() - 1);
    return row > lastRow ? lines.lineCount() + row - lastRow - 1 : lineOfRow(row);
}

// The anchors may lie in either order, so the corner is the minimum of both. There is at least one
// row, while the width can be 0.
CodeEditEditing::BlockGeometry CodeEditEditing::blockGeometry() const
{
    return {{qMin(anchorView[0].row, anchorView[1].row), qMin(anchorView[0].column, anchorView[1].column)},
            qAbs(anchorView[0].row - anchorView[1].row) + 1, qAbs(anchorView[0].column - anchorView[1].column)};
}

void CodeEditEditing::setBlockAnchors(int firstRow, int lastRow, int visual)
{
    setSelectionMode(BlockSelection);
    anchor[0] = lines.clampToDocument(bufferPosition(lineAtRow(firstRow), visual));
    anchor[1] = lines.clampToDocument(bufferPosition(lineAtRow(lastRow), visual));
    // The block keeps its screen column on lines too short to reach it.
    anchorView[0] = {firstRow, visual};
    anchorView[1] = {lastRow, visual};
    refreshSelectionHighlight();
    selectionChanged();
}

// Works in two ways. Column-wise text of several pieces puts one piece on each row; other text is
// inserted whole on each row. A width above 0 selects the first way, so a single piece is repeated
// even when columnWise is set.
void CodeEditEditing::insertBlock(const CodeEditViewPosition &position, int rows, const QString &text, bool columnWise,
                                  bool rec)
{
    if (!checkEditable())
        return;
    const int before = lines.lineCount();
    beginEdit();
    const QStringList pieces = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    int width = 0;
    if (pieces.size() > 1 && columnWise)
        for (const QString &piece : pieces)
            width = qMax(width, int(piece.size()));
    if (rows < 0)
        rows = pieces.size();
    const int firstLine = lineAtRow(position.row);
    const bool fromCaretLine = firstLine == caretLine;
    int otherRow = position.row;
    CodeEditBufferPosition newCaret = caretPosition();
    if (width > 0) {
        // Kept as a screen position, because padding and expanded tabs can change the character
        // index of the caret's column.
        const CodeEditViewPosition caretView = bufferToViewPosition(caretPosition());
        for (int r = 0; r < rows; ++r) {
            const QString piece = r < pieces.size() ? pieces[r] : QString();
            if (piece.isEmpty())
                continue;
            const CodeEditBufferPosition at = padAndLocate(blockPosition(lineAtRow(position.row + r), position.column, rec));
            const CodeEditBufferPosition end = lines.insertText(at, piece);
            if (rec)
                record(std::make_unique<CodeEditInsertAction>(piece, at, end));
        }
        newCaret = viewToBufferPosition(caretView);
        newCaret.column += width;
        otherRow = fromCaretLine ? position.row + rows - 1 : position.row;
    } else if (!pieces.isEmpty()) {
        int row = position.row;
        // Each copy pushes the rows below down. With "a\nb" inserted at row 4, the old row 5 has
        // become row 6, which is where 4 + 2 leads.
        for (int r = 0; r < rows; ++r, row += pieces.size()) {
            insertText(blockPosition(lineAtRow(row), position.column, rec), text, rec);
            // A caret on the first line stays with the first copy; otherwise it follows the last
            // one. The far end of the new block is chosen to match.
            if (r == 0 || !fromCaretLine)
                newCaret = caretPosition();
        }
        otherRow = fromCaretLine ? row - pieces.size() : position.row;
    }
    setCaretPosition(newCaret);
    if (rows > 1) {
        const CodeEditViewPosition caretView = bufferToViewPosition(caretPosition());
        setBlockAnchors(otherRow, caretView.row, caretView.column);
        anchor[1] = caretPosition();
    }
    if (lines.lineCount() > before && numberOfLinesChanged)
        numberOfLinesChanged(firstLine + 1, lines.lineCount() - before);
    endEdit(0x82);
}

void CodeEditEditing::insertCharacter(QChar c)
{
    if (checkEditable())
        insertTextAtCaret(QString(c));
}

void CodeEditEditing::insertPlainText(const QString &text)
{
    if (!checkEditable())
        return;
    beginEdit();
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    insertTextAtCaret(plain);
    endEdit();
}

// Writes over characters instead of pushing them right. A single piece goes on each row, several
// go one per row, and rows without a piece stay as they are.
void CodeEditEditing::overwriteBlock(const CodeEditViewPosition &position, int rows, const QString &text, bool rec)
{
    if (!checkEditable())
        return;
    const int before = lines.lineCount();
    beginEdit();
    const QStringList pieces = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    const bool several = pieces.size() > 1;
    int width = 0;
    for (const QString &piece : pieces)
        width = qMax(width, int(piece.size()));
    if (rows < 0)
        rows = pieces.size();
    const int caretRow = rowOfLine(caretLine);
    CodeEditBufferPosition newCaret = caretPosition();
    for (int r = 0; r < rows; ++r) {
        const QString piece = several ? pieces.value(r) : pieces.value(0);
        if (piece.isEmpty())
            continue;
        const CodeEditBufferPosition at = padAndLocate(blockPosition(lineAtRow(position.row + r), position.column, rec));
        // Only characters of the line itself are covered: the line break is never overwritten.
        const QString covered = lines.lineText(at.line).mid(at.column, piece.size());
        lines.deleteText(at, {at.line, at.column + int(covered.size())});
        lines.insertText(at, piece);
        if (rec)
            record(std::make_unique<CodeEditReplaceAction>(covered, piece, at));
        if (!several && position.row + r == caretRow)
            newCaret = {at.line, at.column + int(piece.size())};
    }
    if (several)
        newCaret.column += width;
    setCaretPosition(newCaret);
    if (rows > 1) {
        const int visual = bufferToViewPosition(caretPosition()).column;
        const int lastRow = position.row + rows - 1;
        const bool caretFirst = rowOfLine(caretLine) == position.row;
        setBlockAnchors(position.row, lastRow, visual);
        // setBlockAnchors clamps both corners; the one on the caret's side is then set to the
        // caret's exact place.
        anchor[caretFirst ? 0 : 1] = caretPosition();
        anchorView[caretFirst ? 0 : 1] = bufferToViewPosition(caretPosition());
    }
    if (lines.lineCount() > before && numberOfLinesChanged)
        numberOfLinesChanged(lineAtRow(position.row) + 1, lines.lineCount() - before);
    endEdit(0x82);
}

void CodeEditEditing::overwriteCharacter(QChar c)
{
    if (!checkEditable())
        return;
    beginEdit();
    deleteText(caretPosition(), {caretLine, caretColumn + 1}, true);
    insertText(caretPosition(), QString(c), true);
    endEdit();
}

void CodeEditEditing::deleteSelection()
{
    if (!checkEditable())
        return;
    beginEdit();
    if (hasSelection() && selectionMode == BlockSelection) {
        const auto [topLeft, rows, width] = blockGeometry();
        // Read before the deletion, so the caret can return to its own row afterwards.
        const int caretRow = rowOfLine(caretLine);
        deleteBlock({lineAtRow(topLeft.row), topLeft.column}, {lineAtRow(topLeft.row + rows - 1), topLeft.column + width},
                    true);
        // The rows remain selected as a block of no width, so text entered next can go to each of
        // them.
        remakeBlockCaret(topLeft.row, rows, topLeft.column, caretRow);
    } else if (hasSelection()) {
        // Copied first, since the caret is placed from this range once the text is gone.
        const CodeEditSelection range = selection();
        deleteRange(range);
        setCaretPosition(range.earlier());
        clearSelection();
    }
    endEdit();
}

void CodeEditEditing::replaceSelection(const QString &text)
{
    if (!checkEditable() || !hasSelection())
        return;
    beginEdit();
    // Block rows are overwritten where they stand; a stream selection is deleted and the text
    // inserted at the caret.
    if (selectionMode == BlockSelection) {
        const auto [topLeft, rows, width] = blockGeometry();
        overwriteBlock(topLeft, rows, text, true);
    } else {
        deleteSelection();
        insertTextAtCaret(text);
    }
    endEdit();
}

// Deletes the columns to the left of the position: column 6 and width 1 remove what lies between
// columns 5 and 6. The left edge stops at 0.
void CodeEditEditing::deleteBlockColumns(const CodeEditViewPosition &position, int rows, int width, bool rec)
{
    if (!checkEditable())
        return;
    beginEdit();
    const int left = qMax(position.column - width, 0);
    for (int r = 0; r < rows; ++r) {
        const int line = lineAtRow(position.row + r);
        // The left edge is resolved first. A tab across both edges is expanded here, and the right
        // edge is then found among its spaces; a tab across the right edge alone starts at or
        // after the left one, which keeps its index.
        const CodeEditBufferPosition from = lines.clampToDocument(blockPosition(line, left, rec));
        const CodeEditBufferPosition to = lines.clampToDocument(blockPosition(line, position.column, rec));
        // On a line too short to reach the block both ends clamp to the same place, and the line
        // is skipped.
        if (line < lines.lineCount() && from < to)
            deleteText(from, to, rec);
    }
    remakeBlockCaret(position.row, rows, left, rowOfLine(caretLine));
    endEdit(0x82);
}

void CodeEditEditing::remakeBlockCaret(int firstRow, int rows, int visual, int caretRow)
{
    setBlockAnchors(firstRow, firstRow + rows - 1, visual);
    setCaretPosition(lines.clampToDocument(bufferPosition(lineAtRow(caretRow), visual)));
}

// Makes the document equal to the given lines but writes and records only those that differ, then
// removes or adds the rest at the end.
void CodeEditEditing::setLines(const QStringList &newLines, bool rec)
{
    if (!checkEditable())
        return;
    beginEdit();
    const CodeEditBufferPosition documentEnd = lines.clampToDocument({INT_MAX, INT_MAX});
    if (newLines.isEmpty()) {
        deleteText({0, 0}, documentEnd, rec);
        endEdit(0x82);
        return;
    }
    CodeEditBufferPosition end;
    int i = 0;
    // Both sides have at least one line here, so the loop runs once or more and end is set before
    // it is used below.
    for (; i < newLines.size() && i < lines.lineCount(); ++i) {
        const QString old = lines.lineText(i);
        if (old != newLines[i]) {
            lines.setLineText(i, newLines[i]);
            if (rec) {
                record(std::make_unique<CodeEditReplaceAction>(old, newLines[i], CodeEditBufferPosition{i, 0}));
                lineReplaced = true;
            }
        }
        end = {i, int(newLines[i].size())};
    }
    if (i < lines.lineCount())
        deleteText(end, lines.clampToDocument({INT_MAX, INT_MAX}), rec);
    else if (i < newLines.size())
        insertText(end, QLatin1Char('\n') + newLines.mid(i).join(QLatin1Char('\n')), rec);
    endEdit(0x82);
}

void CodeEditEditing::moveLines(int first, int count, int delta, bool rec)
{
    if (!checkEditable() || count < 1 || first < 0 || first >= lines.lineCount())
        return;
    // A move past either end of the document is cut to what the lines can travel, so that its
    // record reverses exactly the move that was made.
    count = qMin(count, lines.lineCount() - first);
    // With 10 lines, first 7 and count 2, a delta of 5 is cut to 10 - 7 - 2 = 1, and -9 is cut to
    // -7.
    delta = qBound(-first, delta, lines.lineCount() - first - count);
    if (delta == 0)
        return;
    beginEdit();
    if (rec)
        record(std::make_unique<CodeEditMoveLinesAction>(first, count, delta));
    lines.moveLines(first, count, delta);
    endEdit(0x2);
}

void CodeEditEditing::replaceRange(const CodeEditBufferPosition &a, const CodeEditBufferPosition &b,
                                   const QString &text)
{
    if (!checkEditable())
        return;
    // The two ends may come in either order. Equal ends make this a plain insertion, and an empty
    // text a plain deletion; the start stays valid because nothing before it changes.
    const CodeEditBufferPosition from = std::min(a, b), to = std::max(a, b);
    beginEdit();
    if (from != to)
        deleteText(from, to, true);
    insertText(from, text, true);
    endEdit(2);
}

void CodeEditEditing::applyTextEdits(const JSON::ArrayVector &edits)
{
    if (edits.isEmpty())
        return;
    const auto position = [](const JSON::Value *edit, const char *path) {
        return int(edit->findNumber(QLatin1String(path)));
    };
    // Every range names the text as it was before any edit, in whatever order the edits come:
    // applied from the last place back, no edit moves the text another one names. Edits at one
    // place keep their order.
    QVector<const JSON::Value *> ordered(edits.cbegin(), edits.cend());
    // Stable sorting and the backward walk work together. For edits A and B at one place, B is
    // inserted first and A then goes in front of it, so the text reads A, B.
    std::stable_sort(ordered.begin(), ordered.end(), [&](const JSON::Value *a, const JSON::Value *b) {
        const int lineA = position(a, "range.start.line"), lineB = position(b, "range.start.line");
        return lineA != lineB ? lineA < lineB
                              : position(a, "range.start.character") < position(b, "range.start.character");
    });
    // One group makes all the edits a single undo step. If editing is refused, each replaceRange
    // returns early and the empty group adds no step.
    beginEdit();
    for (auto edit = ordered.crbegin(); edit != ordered.crend(); ++edit)
        replaceRange({position(*edit, "range.start.line"), position(*edit, "range.start.character")},
                     {position(*edit, "range.end.line"), position(*edit, "range.end.character")},
                     (*edit)->findString(QStringLiteral("newText")));
    endEdit();
}
