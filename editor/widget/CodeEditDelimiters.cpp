// Finding the partner of the bracket at the caret, for the connector painted between them.
#include "CodeEdit.h"

#include <parsers/CodeEditParser.h>

// Column, line and budget are both input and result. On success they describe the match, and the
// caller moves the column one step on before it calls again; the budget is thus spent over the
// whole search.
bool CodeEditDelimiters::searchLines(QRegExp &expression, bool forward, int &column, int &line, CodeEditLine *&lineCursor,
                           int &budget)
{
    for (;;) {
        // A budget of 3 covers three lines, the starting one included. A negative budget never
        // reaches 0, because only positive ones are counted down.
        if (line < 0 || line >= lines.lineCount() || budget == 0)
            return false;
        lineCursor = lines.line(line);
        // A backward step from column 0 gives -1. QRegExp would count that from the end of the
        // text, so the line is skipped and the search goes on in the one before.
        if (column >= 0) {
            const int at = forward ? expression.indexIn(lineCursor->text, column)
                                   : expression.lastIndexIn(lineCursor->text, qMin(column, int(lineCursor->text.size())));
            if (at >= 0) {
                column = at;
                return true;
            }
        }
        line += forward ? 1 : -1;
        column = forward ? 0 : int(lines.lineText(line).size());
        if (budget > 0)
            --budget;
    }
}

void CodeEditDelimiters::findMatchingDelimiter(CodeEditBufferPosition &delimiter, CodeEditBufferPosition &partner,
                                     bool limitToView, bool &found)
{
    found = false;
    if (!lines.parser || !isCodeAt(caretPosition()))
        return;
    const QString pairs = lines.parser->bracketPairs();
    QRegExp expression(QLatin1Char('[') + pairs + QLatin1Char(']'));
    const QString text = lines.lineText(caretLine);
    const int c = qMin(caretColumn, int(text.size()));
    const int next = expression.indexIn(text, c);
    const int previous = expression.lastIndexIn(text, c);
    if (next < 0 && previous < 0)
        return;
    // The nearer bracket on the caret's line wins, and a tie goes to the one before: with the
    // caret at 5 and brackets at 4 and 6, 4 is taken.
    const int chosen = next >= 0 && (previous < 0 || next - c < c - previous) ? next : previous;
    const int index = pairs.indexOf(text.at(chosen));
    // The pairs string is read in groups of four, the first two places opening and the last two
    // closing. Index 5 is an opening place and index 7 a closing one, both in the group that
    // starts at 4.
    const bool closing = index & 2;
    // From here on only the chosen kind of bracket is searched, so other kinds in between do not
    // disturb the depth.
    expression.setPattern(QLatin1Char('[') + pairs.mid(index & ~3, 4) + QLatin1Char(']'));
    delimiter = {caretLine, closing ? chosen + 1 : chosen};

    int budget = limitToView ? codeEdit().visibleLineCount() + 1 : -1;
    // The chosen bracket is already counted. In "(a(b)c)" from column 0 the depth goes 1, 2, 1 and
    // reaches 0 at column 6, which gives partner column 7. Backwards the signs are reversed.
    int depth = closing ? -1 : 1;
    const bool forward = !closing;
    int line = caretLine;
    int column = chosen;
    CodeEditLine *cursor = nullptr;
    for (;;) {
        column += forward ? 1 : -1;
        if (!searchLines(expression, forward, column, line, cursor, budget))
            return;
        // Brackets that isCodeAt refuses must not change the depth, or the wrong partner would be
        // found.
        if (!isCodeAt({line, column}))
            continue;
        depth += pairs.indexOf(cursor->text.at(column)) & 2 ? -1 : 1;
        if (depth == 0)
            break;
    }
    partner = {line, forward ? column + 1 : column};
    found = true;
}

namespace {
// The display column of the only non-blank character of a line; -1 when there are more or none.
int loneCharacterColumn(const CodeEditColumns &columns, CodeEditLine *line)
{
    int at = -1;
    for (int i = 0; i < line->text.size(); ++i) {
        if (line->text.at(i).isSpace())
            continue;
        if (at >= 0)
            return -1;
        at = i;
    }
    // Display columns let a line indented with tabs be compared with one indented with spaces.
    return at < 0 ? -1 : columns.visualColumn(line, at);
}
} // namespace

void CodeEdit::updateMateHighlight(QChar c)
{
    if (mateMatchingMode == NeverMatch || !lines.parser)
        return;
    // A connector left from the last delimiter would tie brackets the caret has left.
    if (!lines.parser->bracketPairs().contains(c) || !isCodeAt(caretPosition())) {
        if (braceTie.active)
            tieBraces({});
        return;
    }
    CodeEditBufferPosition delimiter, partner;
    bool found = false;
    findMatchingDelimiter(delimiter, partner, !mateMatchOffScreen, found);
    if (!found) {
        tieBraces({});
        return;
    }
    CodeEditBufferPosition first = std::min(delimiter, partner);
    CodeEditBufferPosition second = std::max(delimiter, partner);
    // The later position is the one after the closing bracket; one step back puts it on the
    // bracket itself, as the range tied below needs.
    second.column -= 1;
    // The line budget limits only how far the search goes, so either end may still lie outside the
    // shown rows.
    if (!mateMatchOffScreen && (!isRowShown(rowOfLine(first.line)) || !isRowShown(rowOfLine(second.line)))) {
        tieBraces({});
        return;
    }
    tieBraces({{first, {first.line, first.column + 1}, 0}, {second, {second.line, second.column + 1}, 0}});
    CodeEditLine *a = lines.line(first.line);
    CodeEditLine *b = lines.line(second.line);
    const int columnA = loneCharacterColumn(columns, a);
    // A pair on one line has no alignment to judge.
    const int columnB = a == b ? -1 : loneCharacterColumn(columns, b);
    // With an indent size of 4, columns 4 and 6 are misaligned, and so are 6 and 6, because 6 is
    // no multiple of 4. An indent size of 0 leaves only the comparison and avoids a division by
    // zero.
    if (columnA >= 0 && columnB >= 0 && (columnA != columnB || (indentSize > 0 && columnA % indentSize != 0))) {
        const QColor misaligned = schemeEntry(BraceMisalignedEntry).color;
        if (misaligned.isValid())
            braceTie.colour = misaligned;
    }
}
