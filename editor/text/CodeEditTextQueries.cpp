/*
 * Answers position, word and text queries over the buffer and keeps the selection anchors. A point
 * on the screen becomes a view position and then a buffer position: rowOfLine and lineOfRow map
 * the lines, skipping those in collapsed folds, and CodeEditColumns maps the columns. A block
 * selection is held twice, as buffer positions in anchor and as screen positions in anchorView,
 * and the second copy is kept up only in block mode. Buffer columns count UTF-16 code units, so
 * the word and step functions treat a surrogate pair as one character.
 */
#include "CodeEditTextQueries.h"

#include <parsers/CodeEditParser.h>

#include <QStringList>

#include <climits>

CodeEditTextQueries::CodeEditTextQueries() = default;

// An invalid position empties the anchor to (-1, -1). The screen copy is refreshed only in block
// mode, because hasSelection and selectedText read it only then.
void CodeEditTextQueries::setAnchor(int index, const Position &position)
{
    anchor[index] = position.isValid() ? lines.clampToDocument(position) : Position(-1, -1);
    if (selectionMode == BlockSelection)
        anchorView[index] = bufferToViewPosition(anchor[index]);
}

void CodeEditTextQueries::setSelectionMode(int mode)
{
    if (mode == selectionMode)
        return;
    selectionMode = mode;
    // Anchors set in stream mode left anchorView untouched, so both copies are computed on
    // entering block mode.
    if (mode == BlockSelection)
        for (int i = 0; i < 2; ++i)
            anchorView[i] = bufferToViewPosition(anchor[i]);
}

// Counts the lines after a fold start whose level is higher than the start's; the first line at
// the same or a lower level ends the fold. With levels 1, 2, 3, 2, 1 from the start line on, the
// size is 3. A line that starts no fold gives 0.
int CodeEditTextQueries::foldSize(int line)
{
    auto it = lines.lines.iteratorAt(line);
    if (it == lines.lines.cend() || (*it)->foldKind() != CodeEditLine::FoldStart)
        return 0;
    const int level = (*it)->foldLevel;
    int size = 0;
    for (++it; it != lines.lines.cend() && (*it)->foldLevel > level; ++it)
        ++size;
    return size;
}

bool CodeEditTextQueries::isLineHidden(int line, int view)
{
    // The early break relies on the collapsed starts being in ascending order. The start line of a
    // fold stays visible itself; the foldSize lines after it are hidden.
    for (const int start : lines.collapsed[view]) {
        if (start >= line)
            break;
        if (line <= start + foldSize(start))
            return true;
    }
    return false;
}

int CodeEditTextQueries::rowOfLine(int line, int view)
{
    int hidden = 0, reach = -1;
    for (const int start : lines.collapsed[view]) {
        if (start >= line)
            break;
        const int last = qMin(start + foldSize(start), line - 1), first = qMax(start + 1, reach + 1);
        if (last >= first)
            hidden += last - first + 1;
        reach = qMax(reach, last);
    }
    return line - hidden;
}

int CodeEditTextQueries::displayRowCount(int view)
{
    // The line count stands for the line just past the end, and its row equals the number of rows
    // before it.
    return rowOfLine(lines.lineCount(), view);
}

int CodeEditTextQueries::lineOfRow(int row)
{
    int line = row, reach = -1;
    for (const int start : lines.collapsed[viewIndex]) {
        if (start >= line)
            break;
        const int last = start + foldSize(start), first = qMax(start + 1, reach + 1);
        if (last >= first)
            line += last - first + 1;
        reach = qMax(reach, last);
    }
    return line;
}

int CodeEditTextQueries::viewColumn(const Position &position)
{
    return visualColumn(lines.line(position.line), position.column);
}

CodeEditViewPosition CodeEditTextQueries::bufferToViewPosition(const Position &position)
{
    // A negative column marks an empty anchor and gives the view position (-1, -1).
    if (position.column < 0)
        return {};
    return {rowOfLine(position.line), viewColumn(position)};
}

QPair<CodeEditViewPosition, CodeEditViewPosition> CodeEditTextQueries::bufferToViewSelection(const Position &a,
                                                                                            const Position &b)
{
    return {bufferToViewPosition(a), bufferToViewPosition(b)};
}

int CodeEditTextQueries::viewToBufferColumn(int visual, int line, bool virtualSpace)
{
    CodeEditLine *l = lines.line(line);
    if (!l)
        return visual;
    const int column = bufferColumn(l, visual, false);
    // Without virtual space the column stops at the end of the line's text.
    return virtualSpace ? column : qBound(0, column, l->text.size());
}

CodeEditBufferPosition CodeEditTextQueries::viewToBufferPosition(const CodeEditViewPosition &position)
{
    if (position.row < 0)
        return {-1, -1};
    // A row below the text stands for the last line.
    const int line = qMin(lineOfRow(position.row), lines.lineCount() - 1);
    return {line, viewToBufferColumn(position.column, line, false)};
}

QPair<CodeEditBufferPosition, CodeEditBufferPosition>
CodeEditTextQueries::viewToBufferSelection(const CodeEditViewPosition &a, const CodeEditViewPosition &b)
{
    return {viewToBufferPosition(a), viewToBufferPosition(b)};
}

// Both divisors are kept at 1 or more, so metrics of zero cannot divide by zero. A point that ends
// up above row 0 of the document gives (-1, -1) through viewToBufferPosition.
CodeEditBufferPosition CodeEditTextQueries::pixelToBufferPosition(int x, int y)
{
    const CodeEditViewGeometry view = viewGeometry();
    const int row = (y < 0 ? y - 16 : y) / qMax(view.lineHeight, 1);
    const int column = (x - view.leftMargin - 1) / qMax(view.averageCharWidth, 1);
    return viewToBufferPosition({view.topRow + row, view.leftColumn + column});
}

bool CodeEditTextQueries::isCodeAt(const Position &position)
{
    CodeEditLine *l = lines.line(position.line);
    // Inactive code counts as no code, and so does everything while the buffer has no parser.
    if (!l || (l->flags & CodeEditLine::InactiveCode) || !lines.parser)
        return false;
    return lines.parser->isCodeAt(l, qBound(0, position.column, l->text.size()));
}

QPair<int, int> CodeEditTextQueries::selectedLineRange(Position a, Position b)
{
    a = lines.clampToDocument(a);
    b = lines.clampToDocument(b);
    const int first = qMin(a.line, b.line);
    int larger = qMax(a.line, b.line);
    // With both columns at 0 the lower line is left out: (2, 0) and (5, 0) give [2, 5), and two
    // equal positions give an empty range. Any other column takes the lower line in, so (2, 3) and
    // (5, 0) give [2, 6).
    if (a.column <= 0 && b.column <= 0)
        return {first, larger};
    // A collapsed fold on the last line is taken whole, so that line commands do not split it from
    // its hidden lines.
    if (lines.isCollapsed(larger, viewIndex))
        larger += foldSize(larger);
    return {first, larger + 1};
}

void CodeEditTextQueries::selectWholeLines()
{
    const QPair<int, int> range = selectedLinesOfSelection();
    // With both anchors at column 0, selectedLineRange reads the same lines back. The end may be
    // one past the last line, which setAnchor clamps.
    setAnchor(0, {range.first, 0});
    setAnchor(1, {range.second, 0});
    selectionChanged();
}

int CodeEditTextQueries::lineIndentWidth(int line) const
{
    return line < 0 ? 0 : columns.indentWidth(lines.lineText(line));
}

// The index must lie inside the text. A surrogate without its partner is returned as a single unit
// with its own value.
uint CodeEditTextQueries::codePointAt(const QString &text, int index, int &units)
{
    const QChar c = text.at(index);
    if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text.at(index + 1));
    }
    units = 1;
    return c.unicode();
}

// Reads backwards from the index, which must be at least 1; units tells the caller how far to step
// back.
uint CodeEditTextQueries::codePointBefore(const QString &text, int index, int &units)
{
    const QChar c = text.at(index - 1);
    if (c.isLowSurrogate() && index >= 2 && text.at(index - 2).isHighSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(text.at(index - 2), c);
    }
    units = 1;
    return c.unicode();
}

bool CodeEditTextQueries::isWordChar(uint c)
{
    // The complement of the boundary pattern "[^\w_]", taken per code point so that a letter
    // outside the basic plane is not split into two halves.
    return c == '_' || QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

void CodeEditTextQueries::wordAround(const QString &text, int index, int &start, int &end)
{
    // The loop conditions set units before each step uses it. The index must not lie between the
    // halves of a pair, or neither half would be read as its letter. If no word character touches
    // the index, start and end both stay there.
    int units = 1;
    start = index;
    while (start > 0 && isWordChar(codePointBefore(text, start, units)))
        start -= units;
    end = index;
    while (end < text.size() && isWordChar(codePointAt(text, end, units)))
        end += units;
    CodeEditLine::charactersScanned += quint64(end - start);
}

QChar CodeEditTextQueries::charBeforeCaret() const
{
    // At column 0 the result is a null character; the line above is not consulted.
    if (caretColumn <= 0)
        return QChar(0);
    return charAt(caretLineColumn(caretColumn - 1));
}

// Walks back from the caret over letters, digits and the listed signs, and returns the length in
// code units. In "x = foo.bar" with the caret at 11 it stops at the space and returns 7. Brackets
// and blanks end the run.
int CodeEditTextQueries::expressionLengthBeforeCaret() const
{
    const CodeEditLine *l = lines.lines.line(caretLine);
    if (!l || caretColumn <= 0 || caretColumn > l->text.size())
        return 0;
    const QString &text = l->text;
    int p = caretColumn;
    while (p > 0) {
        int units = 1;
        const uint c = codePointBefore(text, p, units);
        const bool accepted = QChar::isLetterOrNumber(c) || c == '_' || c == '#' || c == '/' || c == '*' ||
                              c == '~' || c == '.' || (c == '>' && p >= 2 && text.at(p - 2) == QLatin1Char('-'));
        if (!accepted)
            break;
        p -= units;
    }
    CodeEditLine::charactersScanned += quint64(caretColumn - p);
    return caretColumn - p;
}

bool CodeEditTextQueries::wordRangeAtCaret(int &start, int &end) const
{
    // start and end are left unset when the result is false, so callers must test it first.
    const CodeEditLine *l = lines.lines.line(caretLine);
    if (!l || caretColumn < 0 || caretColumn >= l->text.size())
        return false;
    const QString &text = l->text;
    // A caret between the halves of a pair reads the whole character.
    int at = caretColumn;
    if (at > 0 && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate())
        --at;
    int units = 1;
    const uint c = codePointAt(text, at, units);
    if (isWordChar(c)) {
        wordAround(text, at, start, end);
        return true;
    }
    if (QChar::isSpace(c))
        return false;
    // Any other sign is a range of its own: in "a+=b" with the caret at 1 the range is [1, 2),
    // just the plus.
    start = at;
    end = at + units;
    return true;
}

QString CodeEditTextQueries::wordAtCaret() const
{
    int start, end;
    return wordRangeAtCaret(start, end) ? lines.lineText(caretLine).mid(start, end - start) : QString();
}

// Looks at the character before the caret, or at the first one when the caret is at column 0, then
// widens to both sides. With the caret at 3 in "foobar" the whole word is returned, not just
// "foo". start and end are written only when a word is found.
QString CodeEditTextQueries::wordBeforeCaret(int &start, int &end) const
{
    const CodeEditLine *l = lines.lines.line(caretLine);
    if (!l || caretColumn < 0 || l->text.size() < caretColumn || l->text.isEmpty())
        return QString();
    const QString &text = l->text;
    int units = 1;
    int at = caretColumn == 0 ? 0 : caretColumn - 1;
    if (at >= text.size())
        return QString();
    if (at > 0 && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate())
        --at;
    const uint c = codePointAt(text, at, units);
    if (!isWordChar(c))
        return QString();
    wordAround(text, at, start, end);
    return text.mid(start, end - start);
}

QString CodeEditTextQueries::searchText(bool &fromWord) const
{
    if (hasSelection() && anchor[0].line == anchor[1].line) {
        const QString text = orderedText(anchor[0], anchor[1]);
        // Two equal stream anchors count as a selection but hold no text, so the search falls back
        // to the word at the caret.
        if (!text.isEmpty()) {
            fromWord = false;
            return text;
        }
    }
    fromWord = true;
    return wordAtCaret();
}

// A step that would land between the two halves of a surrogate pair takes the whole character.
static bool splitsPair(const QString &text, int column)
{
    return column > 0 && column < text.size() && text[column - 1].isHighSurrogate() && text[column].isLowSurrogate();
}

CodeEditBufferPosition CodeEditTextQueries::nextPosition(const Position &position, bool wrap)
{
    const QString text = lines.lineText(position.line);
    if (wrap && position.column >= text.size()) {
        // Stepping by rows passes over collapsed folds, from a fold's start line to the first
        // visible line after it.
        const int next = lineOfRow(rowOfLine(position.line) + 1);
        if (next > position.line && next < lines.lineCount())
            return {next, 0};
    }
    // Without a line to wrap to, the column moves on past the end of the text, and it stops at
    // INT_MAX instead of overflowing.
    const int column = position.column < INT_MAX ? position.column + 1 : INT_MAX;
    return {position.line, splitsPair(text, column) ? column + 1 : column};
}

CodeEditBufferPosition CodeEditTextQueries::previousPosition(const Position &position, bool wrap)
{
    const QString text = lines.lineText(position.line);
    const int column = position.column > INT_MIN ? position.column - 1 : INT_MIN;
    const int step = splitsPair(text, column) ? column - 1 : column;
    // Without wrapping the column may become negative; the caller has to handle that.
    if (!wrap)
        return {position.line, step};
    // Wrapping goes to the end of the line shown one row up, which is the fold's start line when a
    // collapsed fold lies above. At the document start the position is returned unchanged.
    if (position.column == 0 && position.line > 0) {
        const int previous = lineOfRow(rowOfLine(position.line) - 1);
        return {previous, int(lines.lineText(previous).size())};
    }
    return position.column > 0 ? Position(position.line, step) : position;
}

// The given line itself is tested first, so a search for the next mark must start one line further
// on. step must be 1 or -1, because the iterator moves by one line per round whatever its size.
int CodeEditTextQueries::nextMarkedLine(int line, int step) const
{
    const int count = lines.lineCount();
    if (line < 0 || line >= count || step == 0)
        return -1;
    auto it = lines.lines.iteratorAt(line);
    while (true) {
        if ((*it)->flags & CodeEditLine::Bookmark)
            return line;
        line += step;
        // The bounds are checked before the iterator moves, so it is not read outside the list.
        if (line < 0 || line >= count)
            return -1;
        if (step > 0)
            ++it;
        else
            --it;
    }
}

QString CodeEditTextQueries::orderedText(const Position &a, const Position &b) const
{
    return b < a ? textRange(b, a) : textRange(a, b);
}

QString CodeEditTextQueries::textAfter(const Position &position, int count) const
{
    // The sum is made in 64 bits, so a large count stops at INT_MAX instead of wrapping round; the
    // range stays on the position's line.
    return textRange(position, {position.line, int(qBound<qint64>(0, qint64(position.column) + count, INT_MAX))});
}

QString CodeEditTextQueries::blockText(const Position &a, const Position &b)
{
    return blockTextBetween(bufferToViewPosition(lines.clampToDocument(a)), bufferToViewPosition(lines.clampToDocument(b)));
}

// Rows, not lines, are walked, so lines in collapsed folds are left out, and a row too short for
// the block adds an empty string. With a tab size of 4, "a", a tab and "b" between columns 2 and 5
// give two spaces and "b": the tab covers 1 to 4, of which 2 and 3 fall inside.
QString CodeEditTextQueries::blockTextBetween(const CodeEditViewPosition &a, const CodeEditViewPosition &b)
{
    const int left = qMin(a.column, b.column), right = qMax(a.column, b.column);
    QStringList rows;
    for (int row = qMin(a.row, b.row); row <= qMax(a.row, b.row); ++row) {
        const QString text = lines.lineText(lineOfRow(row));
        // The screen columns [left, right) of the row: a character that starts inside them whole,
        // and of a tab only the columns it covers there, as spaces, as block deletion cuts it.
        QString covered;
        for (int i = 0, visual = 0; i < text.size() && visual < right;) {
            const int units = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
            int next = visual;
            // Both halves of a pair advance the column, so such a character is two columns wide
            // here.
            for (int k = 0; k < units; ++k)
                next = columns.advance(text[i + k], next);
            const bool tab = text[i] == QLatin1Char('\t');
            // A tab that lies wholly inside the block is copied as a tab by the next branch.
            if (tab && (visual < left || next > right))
                covered += CodeEditColumns::spaces(qMax(0, qMin(next, right) - qMax(visual, left)));
            else if (visual >= left)
                covered += text.mid(i, units);
            visual = next;
            i += units;
        }
        rows.append(covered);
    }
    return rows.join(QLatin1Char('\n'));
}

QString CodeEditTextQueries::selectedText()
{
    if (!hasSelection())
        return QString();
    // A block keeps its screen columns also where its anchors lie past the ends of short lines.
    return selectionMode == BlockSelection ? blockTextBetween(anchorView[0], anchorView[1])
                                           : orderedText(anchor[0], anchor[1]);
}

void CodeEditTextQueries::appendAnnotationsAt(const Position &position, QList<CodeEditLineAnnotation *> &list) const
{
    if (const CodeEditLine *l = lines.lines.line(position.line))
        l->annotationsAt(position.column, list);
}

QString CodeEditTextQueries::severityName(const CodeEditLineDiagnosticAnnotation &diagnostic)
{
    switch (diagnostic.severity) {
    case 0:
        return QStringLiteral("Error");
    case 1:
        return QStringLiteral("Warning");
    case 2:
        return QStringLiteral("Suggestion");
    default:
        return QString();
    }
}

bool CodeEditTextQueries::hasSelection() const
{
    if (!anchor[0].isValid() || !anchor[1].isValid())
        return false;
    // A block needs a width on the screen, while stream anchors count as a selection even when
    // they are equal.
    return selectionMode == StreamSelection || anchorView[0].column != anchorView[1].column;
}

bool CodeEditTextQueries::isInSelection(const Position &position) const
{
    if (!hasSelection())
        return false;
    const Position &start = anchor[1] < anchor[0] ? anchor[1] : anchor[0];
    const Position &end = anchor[1] < anchor[0] ? anchor[0] : anchor[1];
    // The end is excluded, so a position right at the end of the selection is outside it.
    return start <= position && position < end;
}

bool CodeEditTextQueries::isMultiLineBlock() const
{
    return selectionMode == BlockSelection && anchor[0].isValid() && anchor[1].isValid() &&
           anchor[0].line != anchor[1].line;
}

void CodeEditTextQueries::clearSelection()
{
    if (!hasSelection())
        return;
    // The anchors are emptied before the highlight is refreshed, since that reads them to decide
    // on the pattern. anchorView keeps its old values, which hasSelection does not reach while the
    // anchors are invalid.
    anchor[0] = anchor[1] = {-1, -1};
    setSelectionMode(StreamSelection);
    refreshSelectionHighlight();
    selectionChanged();
}

void CodeEditTextQueries::refreshSelectionHighlight()
{
    // While a find bar or dialog is open the pattern is left as it is.
    if (!highlightAllSelectedText || isFindShown())
        return;
    const QString text = hasSelection() && anchor[0].line == anchor[1].line ? selectedText() : QString();
    // The selection is escaped so that it matches as plain text; an empty pattern removes the
    // marks.
    highlightPattern = text.isEmpty() ? QRegExp() : QRegExp(QRegExp::escape(text), Qt::CaseSensitive);
    highlightFlags = 0;
}

void CodeEditTextQueries::clearMultiLineBlock()
{
    if (isMultiLineBlock())
        clearSelection();
}
