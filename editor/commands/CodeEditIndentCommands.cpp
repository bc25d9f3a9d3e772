// The editor's indentation commands, the conversion of white space between tabs and spaces, and
// line comments with "//".
#include <widget/CodeEdit.h>

#include <buffer/CodeEditLine.h>

namespace {

// The kinds the undo and redo menus name.
constexpr int IndentKind = 6;
constexpr int OutdentKind = 7;
constexpr int CommentKind = 13;
constexpr int UncommentKind = 14;
constexpr int TabifyKind = 20;
constexpr int UntabifyKind = 21;
constexpr int Drop = ClearSelection | ClearBlockSelection;
const QString commentToken = QStringLiteral("//");

bool isBlank(const QString &text)
{
    return CodeEditColumns::leadingBlankCount(text) == text.size();
}

} // namespace

void CodeEditIndentCommands::indentLine(int line)
{
    beginEdit(Drop);
    if (!lines.lineText(line).simplified().isEmpty())
        insertWhitespace({line, 0}, indentSize, true);
    endEdit(Drop);
}

void CodeEditIndentCommands::outdentLine(int line)
{
    if (!checkEditable())
        return;
    const CodeEditBufferPosition target{caretLine, caretColumn - indentSize};
    const int width = lineIndentWidth(line);
    const CodeEditBufferPosition end{line, CodeEditColumns::leadingBlankCount(lines.lineText(line))};
    if (end.column == 0)
        return;
    beginEdit(Drop);
    deleteText({line, 0}, end, true);
    insertWhitespace({line, 0}, width - qMin(indentSize, width), true);
    if (line == caretLine)
        setCaretPosition(target);
    endEdit(Drop);
}

void CodeEdit::lineIndent()
{
    recordCommand(71);
    if (!checkEditable())
        return;
    beginEdit(Drop, IndentKind);
    const CodeEditBufferPosition target{caretLine, caretColumn + indentSize};
    indentLine(caretLine);
    setCaretPosition(target);
    endEdit(Drop);
}

void CodeEdit::lineOutdent()
{
    recordCommand(72);
    if (!checkEditable())
        return;
    beginEdit(Drop, OutdentKind);
    outdentLine(caretLine);
    endEdit(Drop);
}

void CodeEditIndentCommands::indentBlock()
{
    const auto [topLeft, rows, width] = blockGeometry();
    const int step = qMax(indentSize, 1), stop = step - topLeft.column % step;
    const QString text = columns.indentText(stop, topLeft.column);
    const CodeEditViewPosition views[2] = {anchorView[0], anchorView[1]};
    const bool caretOnFirst = caretPosition() == anchor[0];
    beginEdit(0, IndentKind);
    insertBlock(topLeft, rows, text, false, true);
    // The block moves right with its text to the next indent stop.
    for (int i = 0; i < 2; ++i) {
        anchorView[i] = {views[i].row, views[i].column + stop};
        anchor[i] = bufferPosition(lineAtRow(anchorView[i].row), anchorView[i].column);
    }
    selectionMode = BlockSelection;
    setCaretPosition(caretOnFirst ? anchor[0] : anchor[1]);
    selectionChanged();
    endEdit(RepaintAll);
}

void CodeEditIndentCommands::outdentBlock()
{
    const auto [topLeft, rows, width] = blockGeometry();
    const CodeEditViewPosition views[2] = {anchorView[0], anchorView[1]};
    const bool caretOnFirst = caretPosition() == anchor[0];
    beginEdit(0, OutdentKind);
    // The rows give up, at most one step, the blank columns that every one of them has left of the block.
    const int shift = deleteBlankColumns(bufferPosition(lineAtRow(topLeft.row), topLeft.column), -indentSize, rows,
                                         true);
    if (shift > 0) {
        for (int i = 0; i < 2; ++i) {
            anchorView[i] = {views[i].row, views[i].column - shift};
            anchor[i] = bufferPosition(lineAtRow(anchorView[i].row), anchorView[i].column);
        }
        selectionMode = BlockSelection;
        setCaretPosition(caretOnFirst ? anchor[0] : anchor[1]);
        selectionChanged();
    }
    endEdit(RepaintAll);
}

void CodeEdit::tab()
{
    recordCommand(90);
    if (!checkEditable())
        return;
    const int step = qMax(indentSize, 1);
    if (hasSelection() && anchor[0].line != anchor[1].line) {
        if (selectionMode == BlockSelection) {
            indentBlock();
            return;
        }
        const QPair<int, int> range = selectedLinesOfSelection();
        beginEdit(0, IndentKind);
        for (int line = range.first; line < range.second; ++line)
            if (tabIndentsDirectives || !lines.lineText(line).startsWith(QLatin1Char('#')))
                indentLine(line);
        selectRange({range.first, 0}, {range.second, 0}, true);
        endEdit();
    } else if (isMultiLineBlock()) {
        indentBlock();
    } else {
        beginEdit(0, IndentKind);
        if (hasSelection())
            del();
        const int visual = viewColumn(caretPosition());
        padLineTo(caretPosition());
        insertWhitespaceAtCaret(step - visual % step);
        endEdit();
    }
}

void CodeEdit::backtab()
{
    recordCommand(91);
    if (!checkEditable())
        return;
    if (selectionMode == BlockSelection && (hasSelection() || isMultiLineBlock())) {
        outdentBlock();
    } else if (hasSelection()) {
        const QPair<int, int> range = selectedLinesOfSelection();
        beginEdit(0, OutdentKind);
        for (int line = range.first; line < range.second; ++line)
            outdentLine(line);
        selectRange({range.first, 0}, {range.second, 0}, true);
        endEdit();
    } else {
        lineOutdent();
    }
}

void CodeEdit::insertHardTab()
{
    insertCharacter(QLatin1Char('\t'));
}

// Tabs and spaces ---------------------------------------------------------------------------------

void CodeEditIndentCommands::retabLine(int index, CodeEditLine *line, bool insertTabs)
{
    if (!line)
        return;
    static const QRegExp blank(QStringLiteral("\\s")), other(QStringLiteral("\\S"));
    QRegExp blankRun = blank, nonBlank = other;
    QString text = line->text;
    for (int i = 0;;) {
        const int start = blankRun.indexIn(text, i);
        if (start < 0)
            break;
        int end = nonBlank.indexIn(text, start);
        const bool last = end < 0;
        if (last)
            end = text.size();
        const int column = columns.endColumn(text.left(start), 0);
        const int width = columns.endColumn(text.mid(start, end - start), column) - column;
        const QString made = columns.indentText(insertTabs, columns.tabSize, width, column);
        text.replace(start, end - start, made);
        i = start + made.size();
        if (last)
            break;
    }
    if (text == line->text)
        return;
    beginEdit();
    deleteText({index, 0}, {index, int(line->text.size())}, true);
    insertText({index, 0}, text, true);
    endEdit();
}

void CodeEditIndentCommands::retabLines(int first, int last, bool insertTabs)
{
    const CodeEditViewPosition before = bufferToViewPosition(caretPosition());
    beginEdit(0, insertTabs ? TabifyKind : UntabifyKind);
    for (int line = qMax(first, 0); line <= last && line < lines.lineCount(); ++line)
        retabLine(line, lines.line(line), insertTabs);
    setCaretPosition(bufferPosition(lineAtRow(before.row), before.column));
    endEdit(RepaintAll | Drop);
}

void CodeEdit::tabify(int first, int last)
{
    retabLines(first, last, true);
}

void CodeEdit::untabify(int first, int last)
{
    retabLines(first, last, false);
}

void CodeEdit::tabify()
{
    if (hasSelection())
        tabify(qMin(anchor[0].line, anchor[1].line), qMax(anchor[0].line, anchor[1].line));
    else
        tabify(caretLine, caretLine);
}

void CodeEdit::untabify()
{
    if (hasSelection())
        untabify(qMin(anchor[0].line, anchor[1].line), qMax(anchor[0].line, anchor[1].line));
    else
        untabify(caretLine, caretLine);
}

// Comments ----------------------------------------------------------------------------------------

int CodeEditIndentCommands::commentColumn(int first, int end) const
{
    int column = -1;
    for (int line = first; line < end; ++line) {
        const QString text = lines.lineText(line);
        if (!isBlank(text))
            column = column < 0 ? CodeEditColumns::leadingBlankCount(text)
                                : qMin(column, CodeEditColumns::leadingBlankCount(text));
    }
    return qMax(column, 0);
}

bool CodeEditIndentCommands::commentLines(int &first, int &end)
{
    if (hasSelection()) {
        const QPair<int, int> range = selectedLinesOfSelection();
        first = range.first;
        end = range.second;
    } else if (isMultiLineBlock()) {
        first = qMin(anchor[0].line, anchor[1].line);
        end = qMax(anchor[0].line, anchor[1].line) + 1;
    } else {
        first = caretLine;
        end = first + 1;
    }
    return end > first;
}

void CodeEditIndentCommands::changeComments(int first, int end, int column, bool add)
{
    const bool selected = hasSelection();
    beginEdit(0, add ? CommentKind : UncommentKind);
    for (int line = first; line < end; ++line) {
        const QString text = lines.lineText(line);
        if (isBlank(text))
            continue;
        // Uncommenting takes "//" right after each line's own indentation.
        const int at = column < 0 ? CodeEditColumns::leadingBlankCount(text) : column;
        if (add) {
            insertText({line, at}, commentToken, true);
        } else if (text.midRef(at, 2) == commentToken) {
            deleteText({line, at}, {line, at + 2}, true);
        }
    }
    if (selected)
        selectRange({first, 0}, {end, 0}, true);
    else
        // Uncommenting may leave the caret past its shortened line; the caret rules bring it back.
        setCaretPosition(caretPosition());
    endEdit(RepaintAll);
}

void CodeEdit::commentSelection()
{
    recordCommand(74);
    int first, end;
    if (checkEditable() && commentLines(first, end))
        changeComments(first, end, commentColumn(first, end), true);
}

void CodeEdit::uncommentSelection()
{
    recordCommand(75);
    int first, end;
    if (checkEditable() && commentLines(first, end))
        changeComments(first, end, -1, false);
}

void CodeEdit::toggleCommentSelection()
{
    recordCommand(76);
    int first, end;
    if (!checkEditable() || !commentLines(first, end))
        return;
    const int column = commentColumn(first, end);
    bool comment = false;
    for (int line = first; line < end && !comment; ++line) {
        const QString text = lines.lineText(line);
        comment = !isBlank(text) && !(text.size() > column + 1 && text.midRef(column, 2) == commentToken);
    }
    changeComments(first, end, column, comment);
}
