// The editor's commands that delete, join, split, duplicate, swap and move characters, words and
// lines; each is one undo step built from the editing primitives and the caret commands.
#include <widget/CodeEdit.h>

#include <base/core/FindParameters.h>

namespace {

// The undo kinds of line commands; anything but typing, so they never merge with typed text.
constexpr int LineEditKind = 3;
constexpr int MoveKind = 4;
constexpr int CopyKind = 5;
constexpr int TransposeLinesKind = 17;
constexpr int TransposeWordsKind = 18;
constexpr int Drop = ClearSelection | ClearBlockSelection;

bool isBlankLine(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

// Deleting ----------------------------------------------------------------------------------------

void CodeEdit::deleteBack()
{
    // The selection is left in place here because the first branch below deletes it as the whole
    // effect of the command.
    if (!beginLineCommand(7, false))
        return;
    if (hasSelection()) {
        deleteSelection();
    } else if (isMultiLineBlock()) {
        const auto [topLeft, rows, width] = blockGeometry();
        if (topLeft.column > 0)
            deleteBlockColumns(topLeft, rows, 1, true);
    } else {
        // Must come before the text and the view column are read, so that both describe the line
        // as it is after any padding.
        padLineTo(caretPosition());
        const QString text = lines.lineText(caretLine);
        const int visual = viewColumn(caretPosition());
        // True when the caret stands exactly at the end of the line's indentation. Elsewhere the
        // command deletes back to the previous position.
        if (indentMode != 0 && visual > 0 && visual == columns.leadingWidth(text, 0) &&
            caretColumn <= CodeEditColumns::leadingBlankCount(text)) {
            // Back to the next lower multiple of the indent width.
            const int step = qMax(indentSize, 1);
            // The whole indentation is taken out and made again, because one tab can span several
            // columns and cannot be shortened in part.
            deleteText({caretLine, 0}, {caretLine, CodeEditColumns::leadingBlankCount(text)}, true);
            // With a step of 4, column 8 gives 8 - (7 % 4 + 1) = 4, and column 6 gives 6 - (5 % 4
            // + 1) = 4. Subtracting 1 before the remainder makes an exact multiple go back a full
            // step instead of staying put.
            insertWhitespace({caretLine, 0}, visual - ((visual - 1) % step + 1), true);
            setCaretPosition({caretLine, CodeEditColumns::leadingBlankCount(lines.lineText(caretLine))});
        } else {
            const CodeEditBufferPosition previous = previousPosition(caretPosition(), true);
            // When there is no earlier position, as at the start of the text, nothing is deleted.
            if (previous < caretPosition()) {
                deleteText(previous, caretPosition(), true);
                setCaretPosition(previous);
            }
        }
    }
    endEdit();
}

void CodeEdit::deleteForward()
{
    // A repeated command is still one undo step.
    beginEdit(0, LineEditKind);
    // The count is taken once, but the selection is looked at again in each pass: with a count of
    // 3, the first pass may delete the selection and the next two a character each.
    for (int n = takeRepeatCount(); n > 0 && checkEditable(); --n) {
        if (hasSelection()) {
            deleteSelection();
        } else if (isMultiLineBlock()) {
            const auto [topLeft, rows, width] = blockGeometry();
            // deleteBlockColumns() takes the column before the one it is given, as deleteBack()
            // uses it, so one column further right removes the character after the caret.
            deleteBlockColumns({topLeft.row, topLeft.column + 1}, rows, 1, true);
        } else if (caretPosition() < lineEndPosition()) {
            recordCommand(8);
            beginEdit(0, LineEditKind);
            padLineTo(caretPosition());
            deleteText(caretPosition(), nextPosition(caretPosition(), true), true);
            endEdit();
        }
    }
    endEdit();
}

void CodeEdit::del()
{
    deleteForward();
}

void CodeEdit::deleteWordLeft()
{
    // The position is tested first, so at the start of the text no command is recorded and no edit
    // is opened that would need an endEdit().
    if (caretPosition() == CodeEditBufferPosition(0, 0) || !beginLineCommand(9))
        return;
    setAnchor(0, caretPosition());
    wordLeftExtend();
    deleteSelection();
    endEdit(Drop);
}

void CodeEdit::deleteWordRight()
{
    if (!(caretPosition() < lineEndPosition()) || !beginLineCommand(10))
        return;
    setAnchor(0, caretPosition());
    wordRightExtend();
    deleteSelection();
    endEdit(Drop);
}

void CodeEdit::deleteWord()
{
    if (!beginLineCommand(113, false))
        return;
    selectWordAtCaret(true);
    deleteSelection();
    endEdit();
}

void CodeEdit::deleteLine()
{
    // The count belongs to this command even when the editor refuses it.
    const int count = takeRepeatCount();
    if (!beginLineCommand(112, false))
        return;
    for (int n = 0; n < count; ++n) {
        // beginLineCommand() has recorded the first round, so just the repeats are recorded here.
        if (n > 0)
            recordCommand(112);
        selectLine();
        deleteSelection();
    }
    endEdit();
}

// The position may lie before or after the caret. Any earlier selection is replaced by the new
// range, and stream mode is set first so that a range over several lines is not taken as a
// rectangle.
void CodeEditLineCommands::deleteFromCaretTo(const CodeEditBufferPosition &position)
{
    if (!checkEditable())
        return;
    beginEdit(0, LineEditKind);
    const CodeEditBufferPosition from = caretPosition();
    setSelectionMode(StreamSelection);
    setAnchor(0, from);
    setAnchor(1, position);
    deleteSelection();
    endEdit();
}

void CodeEdit::deleteStartOfLine()
{
    recordCommand(114);
    deleteFromCaretTo(caretLineAt(0));
}

void CodeEdit::deleteEndOfLine()
{
    recordCommand(115);
    deleteFromCaretTo(caretLineEnd(0));
}

void CodeEdit::deleteSentence()
{
    recordCommand(116);
    const int count = lines.lineCount();
    int line = caretLine;
    while (line < count && isBlankLine(lines.lineText(line)))
        ++line;
    while (line < count && !isBlankLine(lines.lineText(line)))
        ++line;
    deleteFromCaretTo({line, 0});
}

// Joining and splitting ---------------------------------------------------------------------------

void CodeEditLineCommands::join(bool withSpace)
{
    beginEdit(0, LineEditKind);
    setSelectionMode(StreamSelection);
    // Taken before the editable check, so a refused join uses up the count too.
    int n = takeRepeatCount();
    if (!checkEditable()) {
        endEdit();
        return;
    }
    if (hasSelection()) {
        const CodeEditSelection range = selection();
        n = range.later().line - range.earlier().line - (range.later().column == 0 ? 1 : 0);
    }
    for (int i = qMax(n, 1); i > 0; --i) {
        // The first pass starts from the selection, which it then replaces; later passes use the
        // caret, which is put back to the same place each time. So each pass pulls the next line
        // up onto the same line.
        const CodeEditBufferPosition at = hasSelection() ? selection().earlier() : caretPosition();
        // The last line has nothing to join with.
        if (at.line + 1 >= lines.lineCount())
            break;
        const QString a = lines.lineText(at.line), b = lines.lineText(at.line + 1);
        const int blanks = CodeEditColumns::firstNonSpaceIndex(b);
        // Decided from the text before the deletion. "foo" and "   bar" become "foo bar", while an
        // empty first line or one that ends in white space gets no extra space.
        const bool space = withSpace && !a.isEmpty() && !a.back().isSpace();
        setAnchor(0, {at.line, int(a.size())});
        setAnchor(1, {at.line + 1, blanks});
        deleteSelection();
        if (space)
            insertText({at.line, int(a.size())}, QStringLiteral(" "), true);
        setCaretPosition(at);
    }
    endEdit();
}

void CodeEdit::joinLines()
{
    join(true);
}

void CodeEdit::joinLinesWithoutSpace()
{
    join(false);
}

// True means that an edit is open and the caller must close it with endEdit() on every path; false
// means that none was opened. The command is recorded even when the editor refuses it, and a
// selection deleted here belongs to the same undo step.
bool CodeEditLineCommands::beginLineCommand(int number, bool deleteSelected, int kind)
{
    recordCommand(number);
    if (!checkEditable())
        return false;
    beginEdit(0, kind);
    if (deleteSelected && hasSelection())
        deleteSelection();
    return true;
}

void CodeEdit::insertLineAbove()
{
    if (!beginLineCommand(101))
        return;
    // Breaking at the start of the line pushes its text down, and going up then puts the caret on
    // the new empty line.
    lineStart();
    enter();
    lineUp();
    endEdit();
}

void CodeEdit::breakLine()
{
    if (!beginLineCommand(47))
        return;
    // enter() moves the caret, so its place is noted first and restored after the break.
    const CodeEditViewPosition before = bufferToViewPosition(caretPosition());
    enter();
    setCaretPosition(bufferPosition(lineAtRow(before.row), before.column));
    endEdit();
}

// Swapping and duplicating ------------------------------------------------------------------------

void CodeEdit::transposeLines()
{
    if (!beginLineCommand(118, false, TransposeLinesKind))
        return;
    const int line = caretLine;
    if (line > 0 && line == lines.lineCount() - 1) {
        // The last line has no line break of its own to carry: the lines trade places whole.
        const int column = caretColumn;
        moveLines(line, 1, -1, true);
        setCaretPosition({line - 1, column});
    } else {
        selectLine();
        const QString text = selectedText();
        deleteSelection();
        // Once the line is out, the caret is on the line that followed it. Going up and inserting
        // puts the line before its former predecessor. The first line has no predecessor, so it
        // goes below the line that moved up into its place, and the caret follows it.
        if (caretLine != 0) {
            lineUp();
            insertText(caretPosition(), text, true);
        } else {
            lineDown();
            insertText(caretPosition(), text, true);
            lineUp();
        }
    }
    endEdit();
}

void CodeEdit::transposeWords()
{
    if (!beginLineCommand(119, false, TransposeWordsKind))
        return;
    const CodeEditBufferPosition origin = caretPosition();
    const auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    // Looks for the word at the caret or the nearest one before it. The check for a caret that did
    // not move keeps the loop from running forever.
    while (!isWord(charAt(caretPosition())) && !(caretPosition() == CodeEditBufferPosition(0, 0))) {
        const CodeEditBufferPosition before = caretPosition();
        charLeft();
        if (caretPosition() == before)
            break;
    }
    // The next loop reads the character at caretColumn - 1, so the caret has to be within the
    // line's text before it starts.
    limitCursor();
    while (!(caretPosition() == CodeEditBufferPosition(0, 0)) && caretColumn > 0 && isWord(lines.lineText(caretLine)[caretColumn - 1]))
        setCaretColumn(caretColumn - 1);
    CodeEditBufferPosition start = caretPosition();
    // The word searches are the command's own: the marks of the user's last search stay.
    struct KeepHighlight {
        CodeEdit &edit;
        const QRegExp pattern;
        const quint8 flags;
        ~KeepHighlight()
        {
            edit.highlightPattern = pattern;
            edit.highlightFlags = flags;
        }
    } keep{*this, highlightPattern, highlightFlags};
    const QString word = QStringLiteral(R"([\w_]+)");
    FindParameters forward;
    // Greedy, or the whole-word test would refuse every part of a longer word.
    forward.flags = SearchRegularExpression | SearchWholeWord | SearchGreedy;
    forward.findText = word;
    // The search starts at the word's first character and leaves the match selected. When nothing
    // is found, the caret goes back and the edit is still closed.
    if (!find(caretPosition(), word, forward)) {
        setCaretPosition(origin);
        endEdit(RepaintAll);
        return;
    }
    const QString first = selectedText();
    deleteSelection();
    FindParameters backward = forward;
    // Searching back from the gap left by the first word finds the word before it, the one to swap
    // with.
    backward.flags |= SearchBackwards;
    if (find(caretPosition(), word, backward)) {
        const QString second = selectedText();
        deleteSelection();
        insertText(caretPosition(), first, true);
        // The earlier word has been replaced by one of another length, which shifts the gap if
        // both are on one line. For "one three" with the caret in "three", the gap at 4 moves to 4
        // + 5 - 3 = 6, and "one" goes in there to give "three one".
        if (start.line == caretLine)
            start.column += first.size() - second.size();
        setCaretPosition(start);
        insertText(caretPosition(), second, true);
        setCaretPosition(start);
    } else {
        // There is no earlier word to swap with, so the deleted word is put back and the caret
        // returns to where it was.
        setCaretPosition(start);
        insertText(caretPosition(), first, true);
        setCaretPosition(origin);
    }
    endEdit(RepaintAll);
}

void CodeEdit::duplicateLine()
{
    if (!checkEditable())
        return;
    beginEdit(0, CopyKind);
    if (hasSelection() && selectionMode == BlockSelection) {
        const QString text = selectedText();
        const auto [topLeft, rows, width] = blockGeometry();
        const CodeEditViewPosition caretView = bufferToViewPosition(caretPosition());
        // Anchors and caret are saved before the insertion, which can move them, and shifted by
        // the block's width afterwards.
        const CodeEditViewPosition views[2] = {anchorView[0], anchorView[1]};
        insertBlock({topLeft.row, topLeft.column + width}, rows, text, true, true);
        // The copy stands right of the block and becomes the selection.
        setSelectionMode(BlockSelection);
        for (int i = 0; i < 2; ++i) {
            // The shift is made in view columns and then turned into buffer positions row by row,
            // because the same view column can fall on a different character in each line.
            anchorView[i] = {views[i].row, views[i].column + width};
            anchor[i] = bufferPosition(lineAtRow(anchorView[i].row), anchorView[i].column);
        }
        setCaretPosition(bufferPosition(lineAtRow(caretView.row), caretView.column + width));
        selectionChanged();
    } else if (hasSelection()) {
        const QString text = selectedText();
        const CodeEditSelection range = selection();
        // The copy goes in after the selection and becomes the new one, with the caret at the same
        // end as before. Copying columns 3 to 7 of a line selects 7 to 11, and the caret lands on
        // 7 if it stood at the start, otherwise on 11.
        const bool caretAtStart = caretPosition() == range.earlier();
        insertText(range.later(), text, true);
        const CodeEditBufferPosition end = caretPosition();
        setAnchor(caretAtStart ? 1 : 0, range.later());
        setAnchor(caretAtStart ? 0 : 1, end);
        setCaretPosition(caretAtStart ? range.later() : end);
        selectionChanged();
    } else if (isMultiLineBlock()) {
        const int first = qMin(anchor[0].line, anchor[1].line), extra = qAbs(anchor[0].line - anchor[1].line);
        const int visual = anchorView[0].column;
        const bool caretOnTop = caretLine == first;
        for (int i = 0; i <= extra; ++i) {
            const int line = first + 2 * i;
            insertText({line, 0}, lines.lineText(line) + QLatin1Char('\n'), true);
        }
        const int top = rowOfLine(first), bottom = rowOfLine(first + 2 * extra + 1);
        const int caretRow = caretOnTop ? top : bottom, otherRow = caretOnTop ? bottom : top;
        setCaretPosition(bufferPosition(lineAtRow(caretRow), visual));
        setSelectionMode(BlockSelection);
        anchorView[0] = {otherRow, visual};
        anchorView[1] = {caretRow, visual};
        anchor[0] = bufferPosition(lineAtRow(otherRow), visual);
        anchor[1] = caretPosition();
        selectionChanged();
    } else {
        beginEdit(Drop, CopyKind);
        const QString text = lines.lineText(caretLine);
        const CodeEditBufferPosition old = caretPosition();
        lineStart();
        insertText(caretPosition(), text + QLatin1Char('\n'), true);
        // The copy went in above, so the old position now lies on the copy, and going down brings
        // the caret back to the original line.
        setCaretPosition(old);
        lineDown();
        endEdit(Drop);
    }
    endEdit(RepaintAll);
}

// Moving lines ------------------------------------------------------------------------------------

void CodeEditLineCommands::moveSelectedLines(bool down)
{
    if (!checkEditable())
        return;
    const bool selected = hasSelection();
    int first = caretLine;
    // Without a selection, a collapsed line takes its hidden lines along, so a fold moves as a
    // whole.
    int end = first + 1 + (lines.isCollapsed(first, viewIndex) ? foldSize(first) : 0);
    if (selected) {
        const QPair<int, int> range = selectedLinesOfSelection();
        if (range.second > range.first) {
            first = range.first;
            end = range.second;
        }
    }
    const int count = end - first;
    int delta;
    if (down) {
        if (end >= lines.lineCount())
            return;
        // Counted in visible rows, so that a collapsed fold next to the moved lines is jumped as a
        // whole and not entered. If the line below hides 5 lines, delta is 6; otherwise it is 1.
        // Moving up works the same way with a negative delta.
        delta = lineAtRow(rowOfLine(end) + 1) - end;
    } else {
        if (first == 0)
            return;
        delta = lineAtRow(rowOfLine(first) - 1) - first;
    }
    beginEdit(0, MoveKind);
    // The restore points are added before the lines move, while caret and selection still have
    // their old places.
    addCaretRestorePoint();
    if (selected)
        addSelectionRestorePoint();
    moveLines(first, count, delta, true);
    if (selected) {
        // Both anchors are read before either is set, so that setting the first cannot affect the
        // second.
        const CodeEditBufferPosition a = anchor[0], b = anchor[1];
        setAnchor(0, {a.line + delta, a.column});
        setAnchor(1, {b.line + delta, b.column});
    }
    setCaretPosition({caretLine + delta, caretColumn}, true);
    endEdit(RepaintAll);
}

void CodeEdit::moveSelectedLineUp()
{
    moveSelectedLines(false);
}

void CodeEdit::moveSelectedLineDown()
{
    moveSelectedLines(true);
}
