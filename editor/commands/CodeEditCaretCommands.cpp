// The editor's caret movement and selection commands: every one ends in setCaretPosition inside an
// edit group whose flags drop or extend the selection.
#include <widget/CodeEdit.h>
#include <commands/CodeEditMacroRecorder.h>

#include <buffer/CodeEditLine.h>
#include <parsers/CodeEditParser.h>

#include <base/core/TextTransforms.h>

#include <QApplication>

namespace {

// Wrap travels in the same int as the selection flags: the character moves test it for themselves
// and then hand the whole value on to moveTo.
constexpr int Drop = ClearSelection | ClearBlockSelection;
constexpr int Extend = ExtendSelection;
constexpr int Wrap = 0x4;
constexpr int CaretMoved = 0x180000;

bool isIdentifier(QChar c)
{
    return QTx::isIdentifierCharacter(c);
}

// Callers compare the result with the text's size to recognise a line without any visible
// character.
int firstNonBlank(const QString &text)
{
    return CodeEditColumns::firstNonSpaceIndex(text);
}

} // namespace

// The unchecked downcast holds only while this object is the base part of a CodeEdit; a plain
// CodeEditCaretCommands must not call it.
CodeEdit &CodeEditCaretCommands::codeEdit()
{
    return static_cast<CodeEdit &>(*this);
}

const CodeEdit &CodeEditCaretCommands::codeEdit() const
{
    return static_cast<const CodeEdit &>(*this);
}


// The leading :: selects the free function; without it this method would call itself.
void CodeEditCaretCommands::recordCommand(int number)
{
    ::recordCommand(number);
}

void CodeEditCaretCommands::setArgument(int digit)
{
    // Zero clears the argument: the next command runs once and typed digits are text again.
    repeatCount = digit == 0 ? -1 : digit;
    if (digit != 0)
        emit message(QStringLiteral("Argument: %1").arg(digit));
}

// Reading the argument also uses it up, so it applies to one command. A negative count means that
// none was set and gives 1.
int CodeEditCaretCommands::takeRepeatCount()
{
    const int count = repeatCount < 0 ? 1 : repeatCount;
    repeatCount = -1;
    return count;
}

// Primitives --------------------------------------------------------------------------------------

void CodeEdit::setCaretPosition(const CodeEditBufferPosition &requested, bool noClamp)
{
    CodeEditBufferPosition position = requested;
    const int count = lines.lineCount(), page = qMax(visibleLineCount(), 1);
    if (position.line < 0)
        position.line = lineAtRow(0);
    else if (position.line >= count + page - 1)
        position.line = lineAtRow(count + page - 2);
    position.column = qMax(position.column, 0);
    // Remembered before the column is cut to the line's length. A caret that goes down from column
    // 20 through a line of 5 characters shows at 5 there but returns to 20 on the next long line.
    preferredColumn = position.column;
    // Without virtual space the caret returns to real text. The column is cut in stream mode only,
    // so a block's corner may still lie to the right of a short line.
    if (!virtualSpace && !noClamp) {
        if (position.line >= count)
            position.line = lineAtRow(rowOfLine(count - 1));
        if (selectionMode == StreamSelection)
            position.column = qMin(position.column, int(lines.lineText(position.line).size()));
    }
    // An unchanged position opens no edit group and repaints nothing, but the preferred column
    // above has been renewed by then.
    if (position == caretPosition())
        return;
    beginEdit();
    const int oldLine = caretLine;
    placeCaret(position);
    ensureCaretVisible(false);
    if (oldLine != caretLine) {
        if (scrollBarMarkers & CaretMarker)
            repaintViewScrollBars();
        if (shownDiagnosticPopup)
            showDiagnosticPopup();
    }
    endEdit(CaretMoved);
}

void CodeEditCaretCommands::setCaretColumn(int column, bool noClamp)
{
    setCaretPosition({caretLine, column}, noClamp);
}

// The current column is passed on, not the preferred one, so this call makes it the preferred
// column; moveRows is the way to keep the old one.
void CodeEditCaretCommands::setCaretLine(int line, bool noClamp)
{
    setCaretPosition({line, caretColumn}, noClamp);
}

// Without stream the current selection mode stays. The outer group holds the anchor changes and
// the caret move together, so the group that setCaretPosition opens is a nested one.
void CodeEditCaretCommands::selectRange(const CodeEditBufferPosition &start, const CodeEditBufferPosition &end, bool stream)
{
    beginEdit();
    if (stream)
        setSelectionMode(StreamSelection);
    setAnchor(0, start);
    setAnchor(1, end);
    // The anchors are kept inside the document; the caret goes to the later one as kept.
    setCaretPosition(std::max(anchor[0], anchor[1]));
    refreshSelectionHighlight();
    selectionChanged();
    endEdit(RepaintAll);
}

// The flags go to both ends of the group. Extending also repaints everything, since the selected
// area changes along with the caret.
void CodeEditCaretCommands::moveTo(const CodeEditBufferPosition &position, int flags, bool noClamp)
{
    beginEdit(flags);
    setCaretPosition(position, noClamp);
    endEdit(flags | (flags & Extend ? RepaintAll : 0));
}

// The target is a screen row and column. It is converted for the line at that row, because a tab
// makes screen columns and character indexes differ and folding makes rows and lines differ.
void CodeEditCaretCommands::moveToView(const CodeEditViewPosition &position, int flags)
{
    // Past the line end each column is one character, so the preferred column survives short lines.
    moveTo(bufferPosition(lineAtRow(position.row), position.column), flags);
    // A block keeps the screen column it was aimed at, also where a tab spans that column.
    if (selectionMode == BlockSelection && (flags & Extend))
        anchorView[1] = {rowOfLine(caretLine), position.column};
}

// Returns true when there was a selection to collapse, which tells the character commands that
// this step is done. With columns 3 to 8 selected, a step to the right puts the caret at 8, not at
// 9.
bool CodeEditCaretCommands::collapseSelection(bool toEnd)
{
    if (!hasSelection())
        return false;
    const CodeEditSelection range = selection();
    beginEdit();
    setCaretPosition(toEnd ? range.later() : range.earlier());
    endEdit(ClearSelection);
    return true;
}

void CodeEditCaretCommands::moveCharLeft(int flags)
{
    moveTo(previousPosition(caretPosition(), flags & Wrap), flags);
}

void CodeEditCaretCommands::moveCharRight(int flags)
{
    moveTo(nextPosition(caretPosition(), flags & Wrap), flags);
}

// A word is skipped with the blanks after it, blanks are skipped alone, and other characters are
// skipped up to the next identifier. In "a += b", column 0 leads to 2, and 2 leads to 5. At the
// line's end the caret goes to the first visible character of the line in the next row, which
// passes over folded lines.
void CodeEditCaretCommands::moveWordRight(int flags)
{
    int line = caretLine;
    QString text = lines.lineText(line);
    int p = qMin(caretColumn, int(text.size()));
    if (p >= text.size()) {
        const int next = lineAtRow(rowOfLine(line) + 1);
        if (next <= line || next >= lines.lineCount())
            return;
        line = next;
        text = lines.lineText(line);
        p = firstNonBlank(text);
    } else if (isIdentifier(text[p])) {
        while (p < text.size() && isIdentifier(text[p]))
            ++p;
        while (p < text.size() && text[p].isSpace())
            ++p;
    } else if (text[p].isSpace()) {
        while (p < text.size() && text[p].isSpace())
            ++p;
    } else {
        while (p < text.size() && !isIdentifier(text[p]))
            ++p;
    }
    moveTo({line, p}, flags);
}

// Gives the line, its text and the index from which a leftward word move starts, or false at the
// document's start. The test uses the caret's own column: a caret in virtual space at column 5 of
// an empty line stays on that line with p at 0, while a caret at column 0 goes to the end of the
// row above.
bool CodeEditCaretCommands::wordLeftStart(int &line, QString &text, int &p)
{
    line = caretLine;
    text = lines.lineText(line);
    p = qMin(caretColumn, int(text.size()));
    if (caretColumn > 0)
        return true;
    if (line == 0)
        return false;
    line = lineAtRow(rowOfLine(line) - 1);
    text = lines.lineText(line);
    p = text.size();
    return true;
}

// Skips blanks first, then one run of characters that are all identifier characters or all not. In
// "foo bar" the caret goes from 7 to 4 and from there to 0.
void CodeEditCaretCommands::moveWordLeft(int flags)
{
    int line, p;
    QString text;
    if (!wordLeftStart(line, text, p))
        return;
    while (p > 0 && text[p - 1].isSpace())
        --p;
    const bool word = p > 0 && isIdentifier(text[p - 1]);
    while (p > 0 && isIdentifier(text[p - 1]) == word)
        --p;
    moveTo({line, p}, flags);
}

// Lands on the last character of the previous word instead of behind it. In "foo bar" a caret at 6
// skips back over "ba" to 4, over the blank to 3, and ends at 2, on the last letter of "foo".
void CodeEditCaretCommands::moveWordLeftEnd(int flags)
{
    int line, p;
    QString text;
    if (!wordLeftStart(line, text, p))
        return;
    const auto skip = [&](auto belongs) {
        while (p > 0 && belongs(text[p - 1]))
            --p;
    };
    const auto blank = [](QChar c) { return c.isSpace(); };
    if (p > 0 && isIdentifier(text[p - 1])) {
        skip(isIdentifier);
        skip(blank);
    } else if (p > 0 && text[p - 1].isSpace()) {
        skip(blank);
    } else {
        // Blanks end this run as well as identifiers, so that the skip after it can take them as a
        // group of their own.
        skip([](QChar c) { return !c.isSpace() && !isIdentifier(c); });
        skip(blank);
    }
    moveTo({line, qMax(p - 1, 0)}, flags);
}

void CodeEditCaretCommands::moveRows(int rows, int flags)
{
    // A block's moving corner remembers the screen column it was aimed at. Starting from the caret
    // instead would let the corner drift each time a tab spans that column.
    const bool blockEnd = selectionMode == BlockSelection && anchor[1].isValid() && anchorView[1].row >= 0;
    CodeEditViewPosition target =
        blockEnd ? CodeEditViewPosition{rowOfLine(caretLine), anchorView[1].column}
                 : bufferToViewPosition({caretLine, preferredColumn});
    target.row = qMax(target.row + rows, 0);
    moveToView(target, flags);
}

void CodeEditCaretCommands::moveCaretUp(int flags)
{
    moveRows(-1, flags);
}

void CodeEditCaretCommands::moveCaretDown(int flags)
{
    moveRows(1, flags);
}

// The view scrolls by the same page before the caret moves, so the caret can keep its place in the
// window. In the other order, making the caret visible could already have scrolled the view. The
// caller's flags belong to the outer group, hence the 0 for the inner move.
void CodeEditCaretCommands::movePageUp(int flags)
{
    const int page = qMax(codeEdit().visibleLineCount(), 1);
    beginEdit(flags);
    CodeEditViewPosition target = bufferToViewPosition({caretLine, preferredColumn});
    target.row = qMax(target.row - page, 0);
    codeEdit().setTopLine(codeEdit().topLine() - page);
    moveToView(target, 0);
    endEdit(flags | RepaintAll);
}

void CodeEditCaretCommands::movePageDown(int flags)
{
    const int page = qMax(codeEdit().visibleLineCount(), 1);
    beginEdit(flags);
    CodeEditViewPosition target = bufferToViewPosition({caretLine, preferredColumn});
    // The same limit as in setCaretPosition, counted in displayed rows: 100 rows and a page of 20
    // allow row 118 at most.
    target.row = qMin(target.row + page, displayRowCount(viewIndex) + page - 2);
    codeEdit().setTopLine(codeEdit().topLine() + page);
    moveToView(target, 0);
    endEdit(flags | RepaintAll);
}

// In a line indented by 4 the caret goes from column 10 to 4, then to 0, then to 4 again. A blank
// line has no text to stop at and always gives 0.
void CodeEditCaretCommands::moveLineStartToggle(int flags)
{
    const QString text = lines.lineText(caretLine);
    const int first = firstNonBlank(text);
    moveTo({caretLine, first == text.size() || caretColumn == first ? 0 : first}, flags);
}

void CodeEditCaretCommands::moveLineEnd(int flags)
{
    moveTo(caretLineEnd(0), flags);
}

void CodeEditCaretCommands::moveDocumentStart(int flags)
{
    moveTo({0, 0}, flags);
}

void CodeEditCaretCommands::moveDocumentEnd(int flags)
{
    moveTo(lineEndPosition(), flags);
}

void CodeEditCaretCommands::moveToMatchingDelimiter(bool extend)
{
    CodeEditBufferPosition first, second;
    bool found = false;
    codeEdit().findMatchingDelimiter(first, second, false, found);
    if (!found) {
        QApplication::beep();
        return;
    }
    if (!extend) {
        moveTo(second, Drop);
        return;
    }
    beginEdit();
    selectRange(first, second, true);
    // selectRange leaves the caret at the later anchor, but the partner is the earlier one when
    // the search started from a closing delimiter.
    setCaretPosition(second);
    endEdit();
}

// Selects the identifier around the caret. On any other character, pastWhitespace decides between
// selecting that single character and clearing the selection.
void CodeEditCaretCommands::selectWordAtCaret(bool pastWhitespace)
{
    const QString text = lines.lineText(caretLine);
    // This also sends empty lines away, so the index below has at least one character to point at.
    if (firstNonBlank(text) == text.size()) {
        clearSelection();
        return;
    }
    // A caret at or behind the line's end works on the last character.
    int i = qBound(0, caretColumn, int(text.size()) - 1);
    // Blanks are skipped forwards, and backwards only if nothing but blanks follows. With "foo"
    // and two blanks after it, a caret at 4 runs to 5, the text's size, then returns to 2 and
    // selects "foo".
    if (pastWhitespace) {
        while (i < text.size() && text[i].isSpace())
            ++i;
        if (i == text.size())
            while (i > 0 && (i == text.size() || text[i].isSpace()))
                --i;
    }
    int start = i, end = i;
    if (isIdentifier(text[i])) {
        while (start > 0 && isIdentifier(text[start - 1]))
            --start;
        while (end < text.size() && isIdentifier(text[end]))
            ++end;
    } else if (pastWhitespace) {
        // A character outside the basic plane takes two QChars; both are selected so that the pair
        // is not split.
        end = i + (text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1);
    } else {
        clearSelection();
        return;
    }
    selectRange({caretLine, start}, {caretLine, end}, true);
}

// Opens the collapsed folds around a hidden caret before scrolling to it; the visibility test at
// the end runs in either case.
void CodeEdit::ensureCaretVisible(bool centre)
{
    if (lines.hasCollapsed(viewIndex) && isLineHidden(caretLine, viewIndex)) {
        QList<int> headers;
        const CodeEditLine *lineAtCaret = lines.line(caretLine);
        int level = lineAtCaret ? lineAtCaret->foldLevel : 0;
        // Walks back to the headers that enclose the caret. From level 2, the nearest fold start
        // of a lower level, say 1, is the enclosing header, and the search goes on for one below
        // 1. Fold starts at the same or a higher level belong to neighbouring or inner folds and
        // are passed over.
        for (int i = caretLine - 1; i >= 0 && level > 0; --i) {
            const CodeEditLine *l = lines.line(i);
            if (l->foldKind() != CodeEditLine::FoldStart || l->foldLevel >= level)
                continue;
            level = l->foldLevel;
            if (lines.isCollapsed(i, viewIndex))
                headers.append(i);
        }
        beginEdit();
        // The headers were collected first, so the rows change in one group after the search is
        // done.
        for (const int header : headers)
            lines.setCollapsed(header, viewIndex, false);
        endEdit(RowsChanged | ClearBlockSelection | RepaintAll);
    }
    testCaretVisible(caretPosition(), centre);
}

// Character commands ------------------------------------------------------------------------------

void CodeEdit::charLeft()
{
    // A selection uses up one step: with an argument of 3 the first round collapses it and the
    // other two move the caret.
    for (int n = takeRepeatCount(); n > 0; --n) {
        recordCommand(49);
        if (!collapseSelection(false))
            moveCharLeft(Wrap | ClearBlockSelection);
    }
}

void CodeEdit::charLeftNoWrap()
{
    for (int n = takeRepeatCount(); n > 0; --n) {
        recordCommand(49);
        if (!collapseSelection(false))
            moveCharLeft(ClearBlockSelection);
    }
}

void CodeEdit::charLeftExtend()
{
    recordCommand(50);
    moveCharLeft(Wrap | Extend);
}

void CodeEdit::charLeftBlockExtend()
{
    recordCommand(51);
    // Checked before the mode is switched, so that a caret at the left margin does not turn a
    // stream selection into a block.
    if (caretColumn <= 0)
        return;
    setSelectionMode(BlockSelection);
    moveCharLeft(Extend);
}

void CodeEdit::charRight()
{
    for (int n = takeRepeatCount(); n > 0; --n) {
        recordCommand(52);
        // With virtual space the caret can go on to the right of the text, so the step does not
        // wrap to the next line.
        if (!collapseSelection(true))
            moveCharRight((virtualSpace ? 0 : Wrap) | ClearBlockSelection);
    }
}

void CodeEdit::charRightNoWrap()
{
    for (int n = takeRepeatCount(); n > 0; --n) {
        recordCommand(52);
        if (!collapseSelection(true))
            moveCharRight(ClearBlockSelection);
    }
}

void CodeEdit::charRightExtend()
{
    recordCommand(53);
    moveCharRight((virtualSpace ? 0 : Wrap) | Extend);
}

void CodeEdit::charRightBlockExtend()
{
    recordCommand(54);
    setSelectionMode(BlockSelection);
    // No Wrap here: a block's corner must stay in its row instead of jumping to the next line.
    moveCharRight(Extend);
}

// Word commands -----------------------------------------------------------------------------------

void CodeEdit::wordLeft()
{
    recordCommand(55);
    moveWordLeft(Drop);
}

void CodeEdit::wordLeftExtend()
{
    recordCommand(56);
    moveWordLeft(Extend);
}

void CodeEdit::wordLeftEnd()
{
    recordCommand(55);
    moveWordLeftEnd(Drop);
}

void CodeEdit::wordLeftEndExtend()
{
    recordCommand(55);
    moveWordLeftEnd(Extend);
}

void CodeEdit::wordRight()
{
    recordCommand(57);
    moveWordRight(Drop);
}

void CodeEdit::wordRightEnd()
{
    wordRight();
}

void CodeEdit::wordRightExtend()
{
    recordCommand(58);
    moveWordRight(Extend);
}

void CodeEdit::wordRightEndExtend()
{
    recordCommand(57);
    moveWordRight(Extend);
}

// Line, page and window commands ------------------------------------------------------------------

void CodeEditCaretCommands::stepRows(int rows)
{
    // Unlike a character step, a row step still moves after collapsing: downwards it starts from
    // the selection's end, upwards from its beginning. The outer group joins both caret moves.
    beginEdit();
    collapseSelection(rows > 0);
    moveRows(rows, ClearBlockSelection);
    endEdit();
}

void CodeEdit::lineUp()
{
    recordCommand(59);
    stepRows(-1);
}

void CodeEdit::lineUpExtend()
{
    moveCaretUp(Extend);
}

void CodeEdit::lineUpBlockExtend()
{
    setSelectionMode(BlockSelection);
    moveCaretUp(Extend);
}

void CodeEdit::lineUpChunk()
{
    recordCommand(62);
    stepRows(-5);
}

void CodeEdit::lineDown()
{
    recordCommand(63);
    stepRows(1);
}

void CodeEdit::lineDownExtend()
{
    recordCommand(64);
    moveCaretDown(Extend);
}

void CodeEdit::lineDownBlockExtend()
{
    recordCommand(65);
    setSelectionMode(BlockSelection);
    moveCaretDown(Extend);
}

void CodeEdit::lineDownChunk()
{
    recordCommand(66);
    stepRows(5);
}

void CodeEdit::downLine()
{
    setCaretPosition(caretPosition());
}

void CodeEdit::pageUp()
{
    recordCommand(79);
    movePageUp(Drop);
}

void CodeEdit::pageUpExtend()
{
    recordCommand(80);
    movePageUp(Extend);
}

void CodeEdit::pageDown()
{
    recordCommand(81);
    movePageDown(Drop);
}

void CodeEdit::pageDownExtend()
{
    recordCommand(82);
    movePageDown(Extend);
}

void CodeEditCaretCommands::moveToWindowLine(int line, int flags)
{
    beginEdit(flags);
    // This first move brings the line into the permitted range. The text must then be read from
    // caretLine, since the requested line may not exist in a short document.
    setCaretPosition({line, 0});
    moveTo({caretLine, firstNonBlank(lines.lineText(caretLine))}, flags & Extend);
    endEdit(flags);
}

void CodeEdit::topOfWindow()
{
    recordCommand(38);
    moveToWindowLine(lineAtRow(topLine()), Drop);
}

void CodeEdit::topOfWindowExtend()
{
    recordCommand(39);
    moveToWindowLine(lineAtRow(topLine()), Extend);
}

void CodeEdit::bottomOfWindow()
{
    recordCommand(40);
    moveToWindowLine(lineAtRow(topLine()) + visibleLineCount() - 1, Drop);
}

void CodeEdit::bottomOfWindowExtend()
{
    recordCommand(41);
    moveToWindowLine(lineAtRow(topLine()) + visibleLineCount() - 1, Extend);
}

void CodeEdit::scrollUp()
{
    scrollWindow(1);
}

void CodeEdit::scrollDown()
{
    scrollWindow(-1);
}

void CodeEdit::lineScrollUp()
{
    // One group joins the scrolling and the caret's move into view.
    beginEdit();
    scrollUp();
    moveCaretYToVisibleArea();
    endEdit();
}

void CodeEdit::lineScrollDown()
{
    beginEdit();
    scrollDown();
    moveCaretYToVisibleArea();
    endEdit();
}

// Keeps the caret's screen column and changes its row only when that is out of view. With top row
// 10 and 20 visible rows, row 8 becomes 10 and row 35 becomes 29.
void CodeEdit::moveCaretYToVisibleArea()
{
    CodeEditViewPosition target = bufferToViewPosition({caretLine, preferredColumn});
    const int top = topLine(), count = visibleLineCount();
    if (target.row < top)
        target.row = top;
    else if (target.row >= top + count)
        target.row = top + count - 1;
    else
        return;
    moveToView(target, 0);
}

// Line start and end, document ends ---------------------------------------------------------------

void CodeEdit::lineStart()
{
    moveTo(caretLineAt(0), Drop);
}

void CodeEdit::lineStartFirstNonSpace()
{
    moveTo(caretLineAt(firstNonBlank(lines.lineText(caretLine))), Drop);
}

void CodeEdit::lineStartToggle()
{
    recordCommand(67);
    moveLineStartToggle(Drop);
}

void CodeEdit::lineStartToggleExtend()
{
    recordCommand(68);
    moveLineStartToggle(Extend);
}

void CodeEdit::textStart()
{
    // Does not toggle: a caret already at the first visible character stays there, and a blank
    // line gives column 0.
    const QString text = lines.lineText(caretLine);
    const int first = firstNonBlank(text);
    moveTo(caretLineAt(first == text.size() ? 0 : first), 0);
}

void CodeEdit::lineEnd()
{
    recordCommand(69);
    moveLineEnd(Drop);
}

void CodeEdit::lineEndExtend()
{
    recordCommand(70);
    moveLineEnd(Extend);
}

void CodeEdit::lineNextEnd()
{
    recordCommand(73);
    beginEdit();
    setCaretColumn(0);
    lineStart();
    lineDown();
    // A next line that is blank keeps the caret at column 0 instead of placing it behind the
    // blanks.
    const QString text = lines.lineText(caretLine);
    if (firstNonBlank(text) < text.size())
        lineEnd();
    endEdit();
}

void CodeEdit::insertLineBelow()
{
    if (!beginLineCommand(102))
        return;
    // The caret must be at the line's end first; otherwise enter would split the line at the
    // caret.
    lineEnd();
    enter();
    endEdit();
}

void CodeEdit::limitCursor()
{
    const int length = lines.lineText(caretLine).size();
    if (caretColumn > length)
        setCaretColumn(length);
}

void CodeEdit::documentStart()
{
    recordCommand(83);
    moveDocumentStart(Drop);
}

void CodeEdit::documentStartExtend()
{
    recordCommand(84);
    moveDocumentStart(Extend);
}

void CodeEdit::documentEnd()
{
    recordCommand(86);
    moveDocumentEnd(Drop);
}

void CodeEdit::documentEndExtend()
{
    recordCommand(85);
    moveDocumentEnd(Extend);
}

void CodeEdit::matchDelimiter()
{
    recordCommand(110);
    moveToMatchingDelimiter(false);
}

void CodeEdit::matchDelimiterExtend()
{
    recordCommand(111);
    moveToMatchingDelimiter(true);
}

// Selections --------------------------------------------------------------------------------------

void CodeEdit::selectAll()
{
    selectRange({0, 0}, lineEndPosition(), true);
}

void CodeEdit::selectLine()
{
    // Ending at column 0 of the next line takes the line break into the selection.
    selectRange(caretLineAt(0), {caretLine + 1, 0}, true);
}

void CodeEdit::selectWord()
{
    selectWordAtCaret(true);
}

void CodeEdit::selectBlock()
{
    const bool had = hasSelection();
    const CodeEditSelection remembered = selection();
    const CodeEditBufferPosition start = caretPosition();
    beginEdit();
    // Starting from the selection's earlier end lets a repeated command grow outwards. In
    // "a{b{c}}" the first call from "c" starts its selection at column 3; the next one steps left
    // from there and finds the brace at 1.
    if (had) {
        setCaretPosition(remembered.earlier());
        clearSelection();
    }
    int depth = 0;
    bool found = false;
    while (!found) {
        recordCommand(49);
        const CodeEditBufferPosition before = caretPosition();
        moveCharLeft(Wrap);
        // A caret that no longer moves has reached the document's start, whatever stands there.
        if (caretPosition() == before)
            break;
        const QChar c = charAt(caretPosition());
        // depth counts closed blocks passed on the way left. A "}" raises it, and the "{"
        // belonging to it lowers it again; the first "{" met at depth 0 is the enclosing one. The
        // decrement runs only for a "{", since && stops before it otherwise.
        if (c == QLatin1Char('{') && depth-- == 0)
            found = true;
        else if (c == QLatin1Char('}'))
            ++depth;
        if (caretPosition() == CodeEditBufferPosition(0, 0))
            break;
    }
    CodeEditBufferPosition brace, partner;
    // The search for the partner can set found back to false, so an opening brace without a
    // partner also takes the restoring branch.
    if (found)
        findMatchingDelimiter(brace, partner, false, found);
    if (found) {
        selectRange(caretPosition(), partner, true);
    } else {
        // Nothing encloses the caret: everything goes back as it was.
        setCaretPosition(start);
        if (had)
            setSelection(remembered);
    }
    endEdit(RepaintAll);
}

void CodeEdit::swapAnchors()
{
    if (!hasSelection())
        return;
    // Saved before it is overwritten, as it becomes the caret's target. With the anchor at 3 and
    // the caret at 8, the anchor becomes 8 and the caret 3; the same text stays selected, and
    // extending now moves its other end.
    const CodeEditBufferPosition first = anchor[0];
    anchor[0] = caretPosition();
    // A block also keeps its corner in screen coordinates, which must follow the new anchor.
    if (selectionMode == BlockSelection)
        anchorView[0] = bufferToViewPosition(caretPosition());
    moveTo(first, Extend);
}

