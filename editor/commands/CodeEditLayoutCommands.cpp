// The editor's commands that lay out the selected lines or block rows as a whole: sorting,
// aligning, centring, columns of fields and tokens, and trailing white space.
#include <widget/CodeEdit.h>

#include <buffer/CodeEditLine.h>
#include <text/ColumnTidyTokens.h>

#include <algorithm>

namespace {

// The kinds the undo and redo menus name.
constexpr int DeleteKind = 3;
constexpr int SortAscendingKind = 15;
constexpr int SortDescendingKind = 16;
constexpr int AlignKind = 22;
constexpr int Drop = ClearSelection | ClearBlockSelection;

// Text already as wide as the width or wider comes back unchanged, not cut, so a row padded for a
// block can still stick out of it.
QString padRight(const QString &text, int width)
{
    return text.size() < width ? text + CodeEditColumns::spaces(width - text.size()) : text;
}

QString padLeft(const QString &text, int width)
{
    return text.size() < width ? CodeEditColumns::spaces(width - text.size()) + text : text;
}

} // namespace

void CodeEditLayoutCommands::trimTrailingWhitespace(int line)
{
    trimTrailingWhitespace(line, lines.line(line));
}

// A null line is skipped. The edit is opened after the scan and just when there is something to
// remove, so a line without trailing white space adds nothing to the undo history. On a line of
// white space alone the scan runs down to 0, and the line stays as an empty one.
void CodeEditLayoutCommands::trimTrailingWhitespace(int index, CodeEditLine *line)
{
    if (!line)
        return;
    const QString &text = line->text;
    int end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    if (end == text.size())
        return;
    beginEdit();
    deleteText({index, end}, {index, int(text.size())}, true);
    endEdit();
}

void CodeEditLayoutCommands::deleteLeadingWhitespace(int line)
{
    const int first = CodeEditColumns::firstNonSpaceIndex(lines.lineText(line));
    if (first == 0)
        return;
    beginEdit();
    deleteText({line, 0}, {line, first}, true);
    endEdit();
}

int CodeEditLayoutCommands::blockWidth() const
{
    const CodeEditSelection range = selection();
    return range.later().column - range.earlier().column;
}

// The transform must give back the rows in their places. When the selection ends just after a line
// break, split() yields an empty last row, and that row is what puts the final break back on
// joining.
void CodeEditLayoutCommands::replaceRows(const std::function<QStringList(const QStringList &)> &transform)
{
    replaceSelection(transform(selectedText().split(QLatin1Char('\n'))).join(QLatin1Char('\n')));
}

// The search starts at 9999, which is also the result for an empty range. Blank lines are not
// skipped, so their indentation counts as well.
int CodeEditLayoutCommands::smallestIndent(int first, int end) const
{
    int smallest = 9999;
    for (int line = first; line < end; ++line)
        smallest = qMin(smallest, lineIndentWidth(line));
    return smallest;
}

int CodeEditLayoutCommands::largestEnd(int first, int end) const
{
    int largest = 0;
    for (int line = first; line < end; ++line)
        largest = qMax(largest, columns.endColumn(lines.lineText(line), 0));
    return largest;
}

// The leading white space goes first, so the function sees the bare text and can use its length.
// Limits such as the smallest indentation must be measured before the call, because this loop
// changes the very lines they come from.
void CodeEditLayoutCommands::reindentLines(int first, int end, const std::function<int(const QString &)> &width)
{
    for (int line = first; line < end; ++line) {
        deleteLeadingWhitespace(line);
        insertWhitespace({line, 0}, width(lines.lineText(line)), true);
    }
    selectRange({first, 0}, {end, 0}, true);
}

// Sorting -----------------------------------------------------------------------------------------

void CodeEditLayoutCommands::sortLines(int number, bool ascending)
{
    recordCommand(number);
    if (!checkEditable() || !hasSelection())
        return;
    // QString's own order compares character codes, not the rules of a language, so "B" sorts
    // before "a". Descending order is the ascending result reversed.
    const auto order = [ascending](QStringList rows) {
        std::sort(rows.begin(), rows.end());
        if (!ascending)
            std::reverse(rows.begin(), rows.end());
        return rows;
    };
    beginEdit(0, ascending ? SortAscendingKind : SortDescendingKind);
    if (selectionMode == BlockSelection) {
        // In a block just the text between its columns changes places; the rest of each line stays
        // where it is.
        replaceRows(order);
    } else {
        const QPair<int, int> range = selectedLinesOfSelection();
        QStringList rows;
        for (int line = range.first; line < range.second; ++line)
            rows << lines.lineText(line);
        const CodeEditBufferPosition last{range.second - 1, int(lines.lineText(range.second - 1).size())};
        deleteText({range.first, 0}, last, true);
        insertText({range.first, 0}, order(rows).join(QLatin1Char('\n')), true);
        selectRange({range.first, 0}, {range.second, 0}, true);
    }
    endEdit();
}

void CodeEdit::sortAscending()
{
    sortLines(77, true);
}

void CodeEdit::sortDescending()
{
    sortLines(78, false);
}

// Aligning ----------------------------------------------------------------------------------------

void CodeEditLayoutCommands::alignLines(int number, const std::function<QString(const QString &, int)> &alignRow,
                          const std::function<int(const QString &, int, int)> &indent, bool untabifyFirst)
{
    recordCommand(number);
    if (!checkEditable() || !hasSelection())
        return;
    beginEdit(0, AlignKind);
    if (selectionMode == BlockSelection) {
        const int width = blockWidth();
        replaceRows([&alignRow, width](QStringList rows) {
            for (QString &row : rows)
                row = alignRow(row, width);
            return rows;
        });
    } else {
        const QPair<int, int> range = selectedLinesOfSelection();
        // Right alignment and centring work out columns from text.size(), which counts a tab as
        // one character. The tabs are therefore replaced before the limits are measured, and
        // inside the open edit so that one undo takes back both.
        if (untabifyFirst)
            codeEdit().untabify();
        const int left = smallestIndent(range.first, range.second), right = largestEnd(range.first, range.second);
        reindentLines(range.first, range.second,
                      [&indent, left, right](const QString &text) { return indent(text, left, right); });
    }
    endEdit();
}

void CodeEdit::alignLeft()
{
    // Whole lines all move to the smallest indentation: 4, 8 and 6 become 4, 4 and 4. In a block
    // simplified() also shrinks runs of white space inside the row to one space, which the line
    // form leaves alone.
    alignLines(
        98, [](const QString &row, int width) { return padRight(row.simplified(), width); },
        [](const QString &, int left, int) { return left; }, false);
}

void CodeEdit::alignRight()
{
    // Each line is indented by what its text leaves free before the largest end column: with an
    // end at 20, a text of 12 characters gets an indentation of 8.
    alignLines(
        99, [](const QString &row, int width) { return padLeft(row.simplified(), width); },
        [](const QString &text, int, int right) { return right - int(text.size()); }, true);
}

void CodeEdit::center()
{
    // Whole lines are centred between the smallest indentation and the largest end column: for 4
    // and 24, a text of 10 characters starts at (4 + 24 - 10) / 2 = 9.
    alignLines(
        100,
        [](const QString &row, int width) {
            const QString text = row.simplified();
            // An odd space goes to the right: width 10 and 5 characters leave 5 spaces, 2 before
            // and 3 after. A row whose simplified text fills the width is returned untouched,
            // inner white space included.
            const int spare = width - text.size();
            return spare > 0 ? CodeEditColumns::spaces(spare / 2) + text + CodeEditColumns::spaces(spare - spare / 2)
                             : row;
        },
        [](const QString &text, int left, int right) { return (left + right - int(text.size())) / 2; }, true);
}

// Columns -----------------------------------------------------------------------------------------

void CodeEdit::columnize()
{
    if (!checkEditable() || !hasSelection())
        return;
    // Stays -1 for whole lines, which tells the transform not to pad the rows to a block width.
    int width = -1;
    if (selectionMode == BlockSelection) {
        width = blockWidth();
    } else {
        const QPair<int, int> range = selectedLinesOfSelection();
        selectRange({range.first, 0}, {range.second, 0}, true);
    }
    beginEdit(0, AlignKind);
    replaceRows([width](QStringList rows) {
        QList<QStringList> fields;
        QVector<int> widths;
        for (const QString &row : rows) {
            // Skipping empty parts drops the indentation and treats a run of spaces as one
            // separator. Tabs do not separate fields.
            fields << row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (int j = 0; j < fields.last().size(); ++j) {
                if (j == widths.size())
                    widths << 0;
                widths[j] = qMax(widths[j], int(fields.last()[j].size()));
            }
        }
        for (int i = 0; i < rows.size(); ++i) {
            QString row;
            // The last field is padded too, so rows may end in spaces. "a bbb" and "ccc d" give
            // widths 3 and 3, and become "a   bbb " and "ccc d   ".
            for (int j = 0; j < fields[i].size(); ++j)
                row += padRight(fields[i][j], widths[j] + 1);
            rows[i] = width > 0 ? padRight(row, width) : row;
        }
        return rows;
    });
    endEdit();
}

void CodeEdit::columnTidy()
{
    if (!checkEditable() || !hasSelection())
        return;
    beginEdit(0, AlignKind);
    const bool block = selectionMode == BlockSelection;
    if (!block) {
        const QPair<int, int> range = selectedLinesOfSelection();
        selectRange({range.first, 0}, {range.second, 0}, true);
    }
    replaceRows([block](QStringList rows) {
        QList<QStringList> split;
        QVector<int> widths;
        // Takes the smallest indentation of the rows that have tokens. If no row has any, the
        // value stays INT_MAX but is not used, because the second loop skips such rows.
        int indent = INT_MAX;
        for (const QString &row : rows) {
            split << columnTidyTokens(row);
            if (split.last().isEmpty())
                continue;
            indent = qMin(indent, CodeEditColumns::firstNonSpaceIndex(row));
            for (int j = 0; j < split.last().size(); ++j) {
                if (j == widths.size())
                    widths << 0;
                widths[j] = qMax(widths[j], int(split.last()[j].size()));
            }
        }
        for (int i = 0; i < rows.size(); ++i) {
            if (split[i].isEmpty())
                continue;
            QString row = CodeEditColumns::spaces(indent);
            // Unlike in columnize(), the last token gets no padding, so whole lines gain no
            // trailing spaces.
            for (int j = 0; j < split[i].size(); ++j)
                row += j + 1 < split[i].size() ? padRight(split[i][j], widths[j]) + QLatin1Char(' ') : split[i][j];
            // A block row is filled up to its old length so that the text to the right of the
            // block does not slide left.
            rows[i] = block ? padRight(row, rows[i].size()) : row;
        }
        return rows;
    });
    setCaretColumn(0);
    endEdit();
}

// Trailing white space ----------------------------------------------------------------------------

void CodeEdit::deleteTrailingWhitespace()
{
    if (!checkEditable())
        return;
    // Kept as a row and column of the view and turned back into a buffer position after the
    // trimming, since the caret may have stood in white space that is now gone.
    const CodeEditViewPosition before = bufferToViewPosition(caretPosition());
    beginEdit(0, DeleteKind);
    if (hasSelection()) {
        // The line of the later anchor is included even when the selection ends at its column 0.
        const int first = qMin(anchor[0].line, anchor[1].line), last = qMax(anchor[0].line, anchor[1].line);
        for (int line = first; line <= last; ++line)
            trimTrailingWhitespace(line);
        selectWholeLines();
    } else {
        for (int line = 0; line < lines.lineCount(); ++line)
            trimTrailingWhitespace(line);
    }
    endEdit(Drop);
    setCaretPosition(bufferPosition(lineAtRow(before.row), before.column));
}
