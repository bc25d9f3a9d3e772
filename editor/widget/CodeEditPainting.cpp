// How an editor draws its rows into a view, and the geometry between display columns and pixels.
#include "CodeEdit.h"
#include "StyledRuns.h"

#include <buffer/CodeEditLineAnnotation.h>
#include <icons/CodeEditPixmaps.h>
#include <parsers/CodeEditParser.h>
#include <view/CodeEditView.h>

#include <paint/FillStyle.h>

#include <algorithm>

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <climits>

// Draws the editor's rows and converts between columns and pixels. A parsed line is a stream of
// characters mixed with style switches; it is split into runs, which are then measured and drawn.
// Painting a view first updates the parse, then goes down the visible rows, steps over collapsed
// lines and builds up each row in layers. Fixed-width lines are placed by multiplication, others
// by adding up run widths. Widths, links, code lines and the colours of one very long line are
// cached, so a change to what they depend on has to invalidate them.
QVector<StyledRun> splitRuns(const ushort *styled, QString &text)
{
    QVector<StyledRun> runs;
    StyledRun run;
    // One allocation for the text instead of one per doubling; a switch is always followed by its code.
    int length = 0;
    for (const ushort *p = styled; p && *p; ++p) {
        if (*p == CodeEditParser::Switch)
            ++p;
        else
            ++length;
    }
    text.reserve(text.size() + length);
    for (const ushort *p = styled; p && *p; ++p) {
        if (*p != CodeEditParser::Switch) {
            text.append(QChar(*p));
            ++run.length;
            continue;
        }
        // The code after a switch may be 0 (style 0); only a 0 elsewhere ends the line.
        const ushort code = *++p;
        // A switch ends the current run, and a run without characters is dropped, so two switches
        // in a row leave nothing empty behind. Switch 5 i f Switch 0 x gives the text "ifx" and
        // two runs: start 0, length 2, style 5, and start 2, length 1, style 0.
        if (run.length > 0)
            runs.append(run);
        run.start = text.size();
        run.length = 0;
        // Codes below 74 are styles. The others hold on or off in the low byte and a mask of
        // attributes in the high byte. The run is changed in place, so attributes stay in force
        // across a change of style until they are switched off.
        if (code < 74)
            run.style = code;
        else if ((code & 0xFF) == CodeEditParser::AttributesOn)
            run.attributes |= code >> 8;
        else if ((code & 0xFF) == CodeEditParser::AttributesOff)
            run.attributes &= ~(code >> 8);
    }
    if (run.length > 0)
        runs.append(run);
    return runs;
}

namespace {

// Characters that a glyph run draws one per cell: no surrogate pairs or combining marks.
int glyphCount(const QString &text)
{
    int count = 0;
    for (const QChar c : text)
        if (!c.isLowSurrogate() && c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing)
            ++count;
    // Callers compare this with text.size(). The letter e followed by a combining accent gives 1
    // against 2, and such text is left to ordinary drawing and measuring.
    return count;
}

constexpr ushort Switch = CodeEditParser::Switch;


// True for empty text as well. Only U+0020 counts, so a tab or a no-break space makes the text not
// blank.
bool isBlank(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == QLatin1Char(' '); });
}

bool startsShaded(const ushort *styled)
{
    return styled && styled[0] == Switch && styled[1] == CodeEditParser::attributesOn(CodeEditParser::Shaded);
}

} // namespace

int CodeEditPainting::lineNumberWidth() const
{
    if (lineNumberMode == NoNumbers)
        return 0;
    if (lineNumberMode == AddressNumbers)
        return numberCharWidth * codeEdit().addressDigits() + 5;
    const int count = lines.lineCount();
    // The width grows in steps, so the text moves sideways only when the line count reaches 100,
    // 1000 or 10000. A document of 250 lines gets 5 cells for its 3 digits; the spare ones leave
    // room for the gap that paintLineNumber() keeps on the right.
    const int digits = count < 100 ? 4 : count < 1000 ? 5 : count <= 9999 ? 6 : 7;
    return numberCharWidth * digits;
}

// From the left come the icon gutter, the line numbers and the fold gutter. A negative gutter
// width counts as 0.
int CodeEditPainting::leftMargin() const
{
    return qMax(0, foldGutterWidth) + qMax(0, iconGutterWidth) + lineNumberWidth();
}

// Builds the index into the style fonts: 1 is bold, 2 italic and 4 underline. Underline comes from
// the scheme alone, and a parser attribute can add bold or italic but not take them away. A scheme
// style of 4 with the Bold attribute gives 5.
int CodeEditPainting::runVariant(int style, int attributes) const
{
    int variant = schemeEntry(style).style & 7;
    if (attributes & CodeEditParser::Bold)
        variant |= 1;
    if (attributes & CodeEditParser::Italic)
        variant |= 2;
    return variant;
}

// Draws text on a fixed grid straight from glyph indexes, without shaping. False means that
// nothing was drawn and the caller has to draw the text itself. True also covers the case where no
// character falls into the visible span.
bool CodeEditPainting::drawCells(QPainter &painter, const QPointF &baseline, const QString &text, const QRawFont &font,
                         double cell, double fromX, double toX) const
{
    // Cuts the text to the visible cells with a little to spare at both ends. With the baseline at
    // 0, cells of 8 and a span from 80 to 160, first is 9 and end is 22, so cells 9 to 21 are
    // drawn.
    const int first = qMax(0, int((fromX - baseline.x()) / cell) - 1);
    const int end = qMin(int(text.size()), int((toX - baseline.x()) / cell) + 2);
    if (first >= end)
        return true;
    const QVector<quint32> glyphs = font.glyphIndexesForString(text.mid(first, end - first));
    // A character the font lacks needs the fallback fonts of ordinary text drawing.
    if (glyphs.size() != end - first || glyphs.contains(0))
        return false;
    QVector<QPointF> positions(glyphs.size());
    // Positions are relative to the baseline point and use the index in the whole text, so the cut
    // does not shift what is left.
    for (int i = 0; i < glyphs.size(); ++i)
        positions[i] = QPointF((first + i) * cell, 0);
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(baseline, run);
    return true;
}

CodeEditPixmaps *CodeEdit::pixmaps() const
{
    return CodeEditPixmaps::pixmapsFor(lineHeight, fontSetExplicitly, ownPixmaps);
}

QPixmap CodeEdit::gutterPixmap(int number) const
{
    // A number that the set lacks gives an empty pixmap, which drawGutterPixmap() skips.
    const QPixmap *pixmap = pixmaps()->pixmap(number);
    return pixmap ? *pixmap : QPixmap();
}

// paintLines() calls this before its first row, so that the rows are painted from an up-to-date
// parse.
void CodeEditPainting::prepareStyles()
{
    lines.reparse(parseMode);
}

bool CodeEditPainting::lineHasCode(int lineIndex, CodeEditLine *line)
{
    // The debugger is asked once per line. One flag holds the answer and a second one says that it
    // is valid, so a line without code is not asked about again either.
    if (line->flags & CodeEditLine::CodeLineValid)
        return line->flags & CodeEditLine::CodeLine;
    const bool code = !codeEdit().debuggerFileName().isEmpty() && codeEdit().debuggerHasAddress(lineIndex + 1);
    line->flags = (line->flags & ~quint32(CodeEditLine::CodeLine)) | CodeEditLine::CodeLineValid |
                  (code ? quint32(CodeEditLine::CodeLine) : 0);
    if (code && CodeEditProgramWide::inactiveDimmingAllowed && inactiveShading && (line->flags & CodeEditLine::InactiveCode)) {
        // The debugger contradicts what the language server said about this code.
        inactiveShading = false;
        // Rows painted earlier may already be dimmed, so this flag makes paintLines() go over them
        // a second time.
        codeEdit().inactiveShadingChanged = true;
    }
    return code;
}

bool CodeEditPainting::isMonospacedLine(int, CodeEditLine *line)
{
    // Settings 1 and 2 fix the answer and leave the cached flags alone; other values measure the
    // line.
    if (fontRendering == 1)
        return true;
    if (fontRendering == 2)
        return false;
    // The cached answer holds until WidthValid is cleared, as setTabSize() and viewWhitespace()
    // do, since both change the displayed text that is measured here.
    if (!(line->flags & CodeEditLine::WidthValid)) {
        const QString text = line->displayText(columns.tabSize, showWhitespace);
        // The raw font's advances answer without shaping; text they cannot tell about (a character
        // the font lacks, combining marks) is measured in real pixels.
        bool mono = false;
        const QVector<quint32> glyphs = rawStyleFonts[0].glyphIndexesForString(text);
        if (rawStyleFonts[0].isValid() && glyphs.size() == text.size() && !glyphs.contains(0) &&
            glyphCount(text) == text.size()) {
            mono = true;
            // Each advance has to match by itself, so a wide glyph and a narrow one cannot cancel
            // out.
            for (const QPointF &advance : rawStyleFonts[0].advancesForGlyphIndexes(glyphs))
                mono = mono && qAbs(advance.x() - averageCharWidth) < 0.01;
        } else {
            // Here the total is compared instead: ten characters with an average of 8 pixels have
            // to measure between 79.5 and 80.5. Otherwise the line is laid out run by run.
            mono = qAbs(QFontMetricsF(editorFont).horizontalAdvance(text) - text.size() * averageCharWidth) < 0.5;
        }
        line->flags = (line->flags & ~quint32(CodeEditLine::MonospacedWidth)) | CodeEditLine::WidthValid |
                      (mono ? quint32(CodeEditLine::MonospacedWidth) : 0);
    }
    return line->flags & CodeEditLine::MonospacedWidth;
}

// Hands the runs to the visitor from left to right, with their start in visual columns and the
// metrics of their style's font. The visitor returns false to stop once it has what it needs.
template <typename RunVisitor> void CodeEditPainting::forEachRun(CodeEditLine *line, RunVisitor visit)
{
    QString text;
    const QVector<StyledRun> runs = splitRuns(lines.styledText(line, columns.tabSize, showWhitespace, parseMode), text);
    for (const StyledRun &run : runs) {
        const QFont font = runFont(run.style, 0);
        if (!visit(text.mid(run.start, run.length), run.start, QFontMetricsF(font)))
            return;
    }
}

// Gives the x of a visual column relative to the start of the text area, so callers add
// leftMargin(). On a fixed-width line with cells of 8, column 12 with left 4 lies at 64. A column
// before left gives a negative x. A null line is treated as fixed-width.
double CodeEditPainting::columnX(CodeEditLine *line, int column, double *width, int left)
{
    if (!line || isMonospacedLine(0, line)) {
        if (width)
            *width = averageCharWidth;
        return (column - left) * averageCharWidth;
    }
    double x = 0, cell = QFontMetricsF(editorFont).horizontalAdvance(QLatin1Char(' '));
    int reached = 0;
    bool found = false;
    forEachRun(line, [&](const QString &run, int start, const QFontMetricsF &metrics) {
        // The column lies in this run: the part before it is added to x, and its own character
        // sets the cell width, which block and underline carets take as theirs.
        if (column < start + run.size()) {
            x += metrics.horizontalAdvance(run.left(column - start));
            cell = metrics.horizontalAdvance(run.at(column - start));
            found = true;
            return false;
        }
        x += metrics.horizontalAdvance(run);
        reached = start + run.size();
        return true;
    });
    // Past the text a column is as wide as a blank. When the runs end at column 5, column 8 lies
    // three blanks further on.
    if (!found)
        x += (column - reached) * QFontMetricsF(editorFont).horizontalAdvance(QLatin1Char(' '));
    if (width)
        *width = cell;
    // Scrolling counts in average character widths on proportional lines too, so that all rows
    // shift by the same distance.
    return x - left * averageCharWidth;
}

// Adds the active view's offset within the editor, which matters when the editor is split. The
// gutters are still left out; viewPositionX() adds them.
double CodeEditPainting::viewColumnX(CodeEditLine *line, int column, double *width)
{
    const int offset = activeView ? activeView->mapTo(&codeEdit(), QPoint(0, 0)).x() : 0;
    return columnX(line, column, width, leftColumn()) + offset;
}

double CodeEditPainting::viewPositionX(const CodeEditViewPosition &position, double *width)
{
    return viewColumnX(lines.line(lineOfRow(position.row)), position.column, width) + leftMargin();
}

CodeEditViewGeometry CodeEdit::viewGeometry() const
{
    // The cell width is cut to whole pixels and kept at 1 or more, so 7.8 becomes 7 and a tiny
    // font does not give 0.
    return {lineHeight, qMax(1, int(averageCharWidth)), leftMargin(), topLine(), leftColumn()};
}

CodeEditBufferPosition CodeEditPainting::positionAtPoint(const QPoint &point, int firstRow, int left, bool virtual_)
{
    const int y = point.y(), x = point.x();
    const int row = firstRow + (y < 0 ? (y - 16) : y) / lineHeight;
    // Points above the document count as its first row.
    const int lineIndex = lineOfRow(qMax(row, 0));
    CodeEditLine *line = lines.line(lineIndex);
    int column = 0;
    if (!line || isMonospacedLine(lineIndex, line)) {
        // Rounds to the nearer character edge. With a margin of 40, cells of 8 and left 0, x = 43
        // gives (3 + 4 - 1) / 8 = 0 after truncation, and x = 45 gives 8 / 8 = 1.
        column = qMax(0, int((x - leftMargin() + averageCharWidth / 2 - 1) / averageCharWidth) + left);
    } else {
        // Goes through the characters by their own widths; a point in the right half of one means
        // the column after it.
        double start = leftMargin() - left * averageCharWidth;
        bool found = false;
        forEachRun(line, [&](const QString &run, int runStart, const QFontMetricsF &metrics) {
            for (int i = 0; i < run.size(); ++i) {
                const double w = metrics.horizontalAdvance(run.at(i));
                if (x < start + w) {
                    column = runStart + i + (x >= start + w / 2 ? 1 : 0);
                    found = true;
                    return false;
                }
                start += w;
            }
            column = runStart + run.size();
            return true;
        });
        // To the right of the text the remaining distance is counted in whole average cells and
        // added to the end column.
        if (!found)
            column += qMax(0, int((x - start) / averageCharWidth));
    }
    // Below the last line is its end; on a line, virtual space may leave the column past the text.
    if (!line)
        return lines.clampToDocument({lineIndex, column});
    // The column found so far is a visual one, in which a tab can take several places, so it is
    // turned into a buffer column last.
    return {lineIndex, qMax(0, viewToBufferColumn(column, lineIndex, virtual_))};
}

CodeEditBufferPosition CodeEditPainting::positionAt(const QPoint &point, bool virtual_)
{
    // The point comes in editor coordinates, while positionAtPoint() expects those of the view.
    const QPoint inView = activeView ? activeView->mapFrom(&codeEdit(), point) : point;
    return positionAtPoint(inView, topLine(), leftColumn(), virtual_);
}

QRect CodeEditPainting::wordRect(const CodeEditBufferPosition &position)
{
    const QChar c = charAt(position);
    // An empty rectangle tells the caller that the position is not on a word.
    if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
        return QRect();
    const QString text = lines.lineText(position.line);
    static const QRegExp nonWord(QStringLiteral("[^\\w_]"));
    // With no separator to the left, lastIndexOf() gives -1 and the added 1 makes that column 0.
    // In "a = foo+1" column 5 gives start 4 and end 7.
    const int start = text.lastIndexOf(nonWord, position.column) + 1;
    int end = text.indexOf(nonWord, position.column);
    if (end < 0)
        end = text.size();
    const CodeEditViewPosition a = bufferToViewPosition({position.line, start});
    const CodeEditViewPosition b = bufferToViewPosition({position.line, end});
    const int x1 = int(viewPositionX(a, nullptr)), x2 = int(viewPositionX(b, nullptr));
    return QRect(x1, rowY(a.row), x2 - x1, lineHeight);
}

// Centres the pixmap in the icon gutter and the row. Several calls for one row stack up, with the
// last on top.
void CodeEditPainting::drawGutterPixmap(QPainter &painter, int y, const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return;
    painter.drawPixmap((iconGutterWidth - pixmap.width()) / 2, y + (lineHeight - pixmap.height()) / 2, pixmap);
}

void CodeEditPainting::drawCaret(QPainter &painter, int shape, const QBrush &brush, int y, int x, int width)
{
    if (shape == BlockCaret)
        painter.fillRect(QRect(x, y, width, lineHeight), brush);
    else if (shape == BarCaret)
        painter.fillRect(QRect(x, y, 2, lineHeight), brush);
    else
        painter.fillRect(QRect(x, y + lineHeight - 2, width, 2), brush);
}

// Fills one row's share of the selection. When the view is scrolled the rectangle may begin left
// of the text, and the clip set in paintLine() keeps it off the gutters.
void CodeEditPainting::fillSelection(QPainter &painter, int lineIndex, CodeEditLine *line, const QColor &colour, int y)
{
    double x1 = 0, x2 = 0;
    const int left = leftColumn();
    if (selectionMode == BlockSelection) {
        // A block covers the same columns on each of its rows, whichever corner it was started
        // from, hence the minimum and maximum of the two.
        const int a = qMin(anchorView[0].column, anchorView[1].column), b = qMax(anchorView[0].column, anchorView[1].column);
        x1 = columnX(line, a, nullptr, left);
        x2 = columnX(line, b, nullptr, left);
    } else {
        CodeEditBufferPosition first = anchor[0], last = anchor[1];
        if (last < first)
            std::swap(first, last);
        const int width = activeView ? activeView->width() : codeEdit().width();
        // The first and last rows are cut at the ends of the selection. A row in between begins at
        // column 0 and runs on by the view's width, so the empty space after its text is filled
        // too.
        x1 = lineIndex == first.line ? columnX(line, viewColumn(first), nullptr, left) : -left * averageCharWidth;
        x2 = lineIndex == last.line ? columnX(line, qMax(0, viewColumn(last)), nullptr, left) : width;
    }
    painter.fillRect(QRectF(leftMargin() + x1, y, x2 - x1, lineHeight), colour);
}

void CodeEditPainting::paintBraceBoxes(QPainter &painter, int lineIndex, CodeEditLine *line, bool outline, bool fill, int y)
{
    if (!braceTie.active)
        return;
    const QColor fillColour = schemeEntry(BraceFillEntry).color;
    const int left = leftColumn();
    // Boxes the brace between two neighbouring entries, 0 and 1 for the first or 2 and 3 for the
    // second, and returns the centre, where the tick is drawn.
    const auto box = [&](int startIndex) {
        const double x1 = leftMargin() + columnX(line, braceTie.view[startIndex].column, nullptr, left);
        const double x2 = leftMargin() + columnX(line, braceTie.view[startIndex + 1].column, nullptr, left);
        const QRectF r(x1, y, x2 - x1, lineHeight);
        if (fill && fillColour.isValid())
            painter.fillRect(r, fillColour);
        if (outline && braceTie.colour.isValid()) {
            painter.setPen(braceTie.colour);
            painter.drawRect(r.adjusted(0, 0, -1, -1));
        }
        return (x1 + x2) / 2;
    };
    const bool second = braceTie.buffer[2].line >= 0;
    if (lineIndex == braceTie.buffer[0].line) {
        // A brace without a partner is boxed wherever the caret is. With a pair, the first brace
        // stays unboxed while the caret stands directly before it.
        if (!second) {
            box(0);
        } else if (!(caretPosition() == braceTie.buffer[0])) {
            const double middle = box(0);
            if (outline && braceTie.colour.isValid()) {
                const bool below = braceTie.buffer[2].line > lineIndex;
                const int tickY = below ? y + lineHeight - 3 : y;
                painter.drawLine(QPointF(middle, tickY), QPointF(middle, tickY + 2));
            }
        }
    }
    // A second brace right after the first, as in (), gets no box of its own, since the two boxes
    // would touch.
    if (second && lineIndex == braceTie.buffer[2].line && !(caretPosition() == braceTie.buffer[2]) &&
        !(braceTie.buffer[2].line == braceTie.buffer[0].line && braceTie.buffer[2].column == braceTie.buffer[0].column + 1)) {
        const double middle = box(2);
        if (outline && braceTie.colour.isValid())
            painter.drawLine(QPointF(middle, y), QPointF(middle, y + 2));
    }
}

// Takes one brace or a pair; another count ends the highlight. Entries 0 and 1 hold the ends of
// the first brace, 2 and 3 those of the second, with line -1 when there is none. The view
// positions are worked out once here and then just read while painting.
void CodeEdit::tieBraces(const QList<CodeEditSelection> &braces)
{
    if (braces.size() == 1 || braces.size() == 2) {
        braceTie.active = true;
        braceTie.colour = schemeEntry(BraceConnectorEntry).color;
        braceTie.firstLine = braces[0].anchor0.line;
        braceTie.firstColumn = braces[0].anchor0.column;
        braceTie.buffer[0] = braces[0].earlier();
        braceTie.buffer[1] = braces[0].later();
        braceTie.buffer[2] = braces.size() == 2 ? braces[1].earlier() : CodeEditBufferPosition(-1, -1);
        braceTie.buffer[3] = braces.size() == 2 ? braces[1].later() : CodeEditBufferPosition(-1, -1);
        for (int i = 0; i < 4; ++i)
            braceTie.view[i] = braceTie.buffer[i].line >= 0 ? bufferToViewPosition(braceTie.buffer[i]) : CodeEditViewPosition();
    } else {
        braceTie.active = false;
    }
    pendingTieRepaint = true;
    requestRepaint();
}

void CodeEditPainting::paintLines(QPainter &painter, const QRect &update, const QRect &geometry, int view, bool viewHasFocus,
                          int left, int firstRow, int rowCount)
{
    if (displayRowCount(view) < firstRow + rowCount)
        codeEdit().visibleLinesHook();
    prepareStyles();
    const int margin = leftMargin();
    // Every row paints its own gutter and background; only the band below the last row is left.
    const int rowsBottom = (rowCount + 1) * lineHeight;
    if (rowsBottom < geometry.height()) {
        painter.fillRect(QRect(0, rowsBottom, margin - 2, geometry.height() - rowsBottom).intersected(geometry),
                         codeEdit().palette().color(QPalette::Button));
        painter.fillRect(QRect(margin - 2, rowsBottom, 2, geometry.height() - rowsBottom), codeEdit().palette().color(QPalette::Base));
    }
    const bool selectionExists = anchor[0].line >= 0 && anchor[0].column >= 0 && anchor[1].line >= 0 && anchor[1].column >= 0;
    const bool debuggerMarkers = codeEdit().debuggerMarkersOn();
    // Row tops start at 0, so -1 matches no row and no caret is drawn unless the block below sets
    // a position.
    int caretY = -1;
    CodeEditViewPosition caretView;
    const CodeEditBufferPosition shownCaret = codeEdit().dragCaretShown ? codeEdit().dropPosition : caretPosition();
    if (((codeEdit().caretEnabled && codeEdit().caretPhase) || codeEdit().dragCaretShown) && views[view] == activeView) {
        // Looked up through the list, so that the buffer's cursor stays near the rows painted last.
        caretView = {rowOfLine(shownCaret.line, view),
                     columns.visualColumn(lines.lines.line(shownCaret.line), shownCaret.column)};
        caretY = (caretView.row - firstRow) * lineHeight;
    }
    const QVector<qint32> &collapsed = lines.collapsed[view];
    // The second pass runs only if lineHasCode() turned the dimming off during the first. With
    // inactiveShading then false, the repeated rows come out undimmed.
    for (int pass = 0; pass < 2; ++pass) {
        codeEdit().inactiveShadingChanged = false;
        int index = lineOfRow(firstRow);
        CodeEditLine *line = lines.line(index);
        int y = 0;
        // The bound is inclusive: one row beyond rowCount is painted for the partly visible one at
        // the bottom, which is why rowsBottom above counts rowCount + 1 rows.
        for (int row = 0; row <= rowCount; ++row, y += lineHeight) {
            paintLine(painter, update, geometry, index, y, line, caretView, selectionExists, debuggerMarkers, view,
                      viewHasFocus, caretY, left, firstRow);
            // Rows past the end still get their background and gutters, but there is no line to
            // step on from.
            if (!line) {
                ++index;
                continue;
            }
            // Painting a line may have walked the buffer; find the line's node again.
            lines.line(index);
            // The binary search relies on the collapsed list being sorted by line index.
            const bool folded = line->foldKind() == CodeEditLine::FoldStart &&
                                std::binary_search(collapsed.cbegin(), collapsed.cend(), index);
            const int level = line->foldLevel;
            ++index;
            line = lines.nextLine();
            // Steps over the body of a collapsed fold, which is deeper than its start. With a
            // collapsed start at index 10 of level 1 and indexes 11 to 14 at level 2, the next row
            // shows index 15.
            while (folded && line && line->foldLevel > level) {
                ++index;
                line = lines.nextLine();
            }
        }
        if (!codeEdit().inactiveShadingChanged)
            break;
    }
    const QColor guide = schemeEntry(GuideEntry).color;
    if (guide.isValid())
        for (int column : columnGuides) {
            const int x = int(margin + (column - left) * averageCharWidth);
            painter.setPen(guide);
            painter.drawLine(x, update.bottom(), x, 0);
        }
    if (viewHasFocus && braceTie.active && braceTie.colour.isValid() && braceTie.buffer[2].line >= 0 &&
        !isLineHidden(braceTie.buffer[2].line, view)) {
        CodeEditLine *first = lines.line(braceTie.buffer[0].line);
        CodeEditLine *second = lines.line(braceTie.buffer[2].line);
        const double xa = margin + (columnX(first, braceTie.view[0].column, nullptr, left) +
                                    columnX(first, braceTie.view[1].column, nullptr, left)) / 2;
        const double xb = margin + (columnX(second, braceTie.view[2].column, nullptr, left) +
                                    columnX(second, braceTie.view[3].column, nullptr, left)) / 2;
        const int rowA = braceTie.view[0].row - firstRow, rowB = braceTie.view[2].row - firstRow;
        // The connector runs from the bottom of the first brace's row to the top of the second's.
        // With rows of 16 pixels, rows 2 and 5 give 48 and 80. Braces on a shared row are joined
        // along its bottom edge.
        const int ya = rowA * lineHeight + lineHeight, yb = rowB == rowA ? ya : rowB * lineHeight;
        painter.save();
        // A brace scrolled out to the left has an x inside the gutters, so the lines are clipped
        // to the text area.
        painter.setClipRect(QRect(margin, 0, geometry.width() - margin, geometry.height()));
        painter.setPen(braceTie.colour);
        // The upright stroke stands at the brace further left: the line goes down first if that is
        // the first brace, and across first otherwise.
        if (xa < xb) {
            painter.drawLine(QPointF(xa, ya), QPointF(xa, yb));
            painter.drawLine(QPointF(xa, yb), QPointF(xb, yb));
        } else {
            painter.drawLine(QPointF(xa, ya), QPointF(xb, ya));
            painter.drawLine(QPointF(xb, ya), QPointF(xb, yb));
        }
        painter.restore();
    }
}

void CodeEditPainting::paintLineNumber(QPainter &painter, int lineIndex, CodeEditLine *line, int y, bool viewHasFocus,
                               bool selectionExists)
{
    const int gutterRight = leftMargin() - foldGutterWidth;
    if (lineNumberMode == AddressNumbers) {
        painter.setFont(smallFont);
        // An address once found is kept on the line. -1 means that none is known, and such a line
        // is asked about again at each paint.
        if (line->address == -1)
            line->address = codeEdit().lineAddress(lineIndex);
        if (line->address == -1)
            return;
        const int digits = codeEdit().addressDigits();
        painter.setPen(schemeColor(AddressEntry, schemeColor(DisassemblyEntry, codeEdit().palette().color(QPalette::Text))));
        painter.drawText(gutterRight - (digits + 1) * numberCharWidth, y + ascent,
                         QString::asprintf("%0*llx", digits, (unsigned long long)line->address));
        return;
    }
    bool highlighted = false;
    if (viewHasFocus) {
        highlighted = lineIndex == caretLine;
        if (selectionExists) {
            int anchorLine = anchor[0].line;
            // A selection that reaches down to column 0 of a line does not take in that line. With
            // the caret at index 3 and the anchor at column 0 of index 6, indexes 3 and 5 are
            // highlighted.
            if (anchor[0].column == 0 && anchorLine > caretLine)
                --anchorLine;
            highlighted = highlighted || lineIndex == anchorLine;
        }
    }
    static const int steps[] = {0, 0, 1, 5, 10};
    const bool numbered = highlighted || (lineNumberMode >= AllNumbers && (lineIndex + 1) % steps[lineNumberMode] == 0);
    if (!numbered)
        return;
    const QString number = QString::number(lineIndex + 1);
    painter.setPen(highlighted ? schemeColor(LineNumberHighlightEntry, codeEdit().palette().color(QPalette::Shadow))
                               : schemeColor(LineNumberEntry, codeEdit().palette().color(QPalette::Dark)));
    const QPointF baseline(gutterRight - number.size() * numberCharWidth - 7, y + ascent);
    // The digits take the quick grid path. If the raw font is not valid or lacks a glyph,
    // drawText() puts the number at the same baseline.
    if (!rawSmallFont.isValid() || !drawCells(painter, baseline, number, rawSmallFont, numberCharWidth, baseline.x(), gutterRight)) {
        painter.setFont(smallFont);
        painter.drawText(baseline, number);
    }
}

void CodeEditPainting::paintFoldMarker(QPainter &painter, int lineIndex, CodeEditLine *line, int y, int view)
{
    const int kind = line->foldKind();
    if (foldGutterWidth <= 0 || kind == CodeEditLine::NoFold)
        return;
    // The side of the box is made even so that it lies evenly around its centre. A gutter of 17
    // pixels and rows of 16 give 34 / 3 = 11, cut to s = 10 and h = 5.
    const int s = qMin(lineHeight, 2 * foldGutterWidth / 3) & ~1, h = s / 2;
    const int c = leftMargin() - foldGutterWidth / 2 - 1, bottom = y + lineHeight - 1;
    const bool inHighlight = highlightedFoldView == view && lineIndex >= highlightedFold[0] && lineIndex <= highlightedFold[1];
    const QColor rule = schemeColor(FoldRuleEntry, codeEdit().palette().color(QPalette::Dark));
    painter.setPen(inHighlight ? schemeColor(FoldRuleHighlightEntry, codeEdit().palette().color(QPalette::Highlight)) : rule);
    if (kind == CodeEditLine::FoldStart) {
        const int top = y + lineHeight / 2 - h;
        const bool collapsed = lines.isCollapsed(lineIndex, view);
        painter.drawRect(c - h, top, s, s);
        // q is half the length of the sign inside the box, short enough to leave a gap to the
        // edge: for s = 10 it is (10 - 4) / 2 = 3.
        const int q = (s - qMax(4, s / 4 * 2)) / 2;
        const int cy = top + h;
        painter.drawLine(c - q, cy, c + q, cy);
        // A second stroke turns the minus into a plus. An open fold instead gets a line from the
        // box down towards its body.
        if (collapsed)
            painter.drawLine(c, cy - q, c, cy + q);
        else
            painter.drawLine(c, top + s, c, bottom);
        // A nested start interrupts the line of the fold around it, so that line is carried on
        // above the box. If this row starts the highlighted fold, the upper part belongs to the
        // outer one and takes the plain colour.
        if (line->foldLevel > 0) {
            const QPen pen = painter.pen();
            if (lineIndex == highlightedFold[0] && inHighlight)
                painter.setPen(rule);
            painter.drawLine(c, y, c, top - 1);
            painter.setPen(pen);
            if (collapsed)
                painter.drawLine(c, top + s + 1, c, bottom);
        }
    } else if (kind == CodeEditLine::FoldEnd) {
        painter.drawLine(c, y, c, bottom);
        painter.drawLine(c, bottom, c + h, bottom);
    } else {
        painter.drawLine(c, y, c, bottom);
    }
}

void CodeEditPainting::findLinks(CodeEditLine *line, const ushort *styled)
{
    QString text;
    QList<CodeEditLineAnnotation *> links;
    for (const StyledRun &run : splitRuns(styled, text))
        if (run.style == LinkStyle && run.length > 0) {
            // Runs count in visual columns and annotations in buffer columns. With a tab before
            // the link the two differ, so the start is converted.
            const int start = columns.bufferColumn(line, run.start, false);
            links.append(new CodeEditLineParserLinkAnnotation(start, run.length, QUrl(text.mid(run.start, run.length))));
        }
    line->setAnnotations(CodeEditLineAnnotation::ParserLink, links);
    // Set even when no link was found, so that the line is not searched again at each repaint.
    line->flags |= CodeEditLine::LinksFound;
}

// Builds the row in layers, where later ones cover earlier ones: backgrounds and number, row
// tints, icons and fold marker, find and reference marks, selection and text, squiggles, and
// finally the caret and the inline message. Moving a step changes what hides what.
void CodeEditPainting::paintLine(QPainter &painter, const QRect &update, const QRect &geometry, int lineIndex, int y,
                         CodeEditLine *line, const CodeEditViewPosition &, bool selectionExists, bool debuggerMarkers,
                         int view, bool viewHasFocus, int caretY, int left, int)
{
    if (y + lineHeight <= update.top() || y > update.bottom())
        return;
    const bool dimmed = line && (line->flags & CodeEditLine::InactiveCode) && CodeEditProgramWide::inactiveDimmingAllowed && inactiveShading;
    const bool hasDiagnostics = line && (line->flags & CodeEditLine::DiagnosticBits);
    const int margin = leftMargin();
    const int gutterRight = margin - foldGutterWidth;
    // The editor background begins at the fold gutter, which so looks like part of the text area,
    // while icons and numbers get the button colour below.
    painter.fillRect(QRect(gutterRight, y, update.width() + update.x(), lineHeight),
                     schemeEntry(EditorBackgroundEntry).color.isValid() ? schemeEntry(EditorBackgroundEntry).color
                                                                        : codeEdit().palette().color(QPalette::Base));
    painter.fillRect(QRect(0, y, gutterRight, lineHeight), codeEdit().palette().color(QPalette::Button));
    if (line && lineNumberMode != NoNumbers)
        paintLineNumber(painter, lineIndex, line, y, viewHasFocus, selectionExists);

    // The parse output is shared and overwritten by the next parse: keep a copy for this row.
    ParseLineInfo record;
    record.flags = quint32(parseMode);
    QVector<ushort> styled;
    int textLeft = left;
    // A part of the line can be cut out by column only where columns have one width, so a long
    // proportional line takes the full path.
    const bool windowed = line && line->text.size() > LongLineLength && isMonospacedLine(lineIndex, line);
    if (windowed) {
        // A very long line is coloured once per text version; each repaint copies only the part shown.
        const int first = qMax(0, left - 1);
        // The window begins one column before the visible part, and textLeft says how many of its
        // columns lie left of the margin: left 300 gives first 299 and textLeft 1, while left 0
        // gives 0 for both.
        styled = longLineWindow(line, first, int(geometry.width() / averageCharWidth) + 3);
        textLeft = left - first;
    } else {
        const ushort *parsed = parseEditLine(lines.parser, line, record, columns.tabSize, showWhitespace);
        // The code after a switch is copied together with it; taken by itself, style 0 would look
        // like the end of the line.
        for (const ushort *p = parsed; *p; ++p) {
            styled.append(*p);
            if (*p == Switch)
                styled.append(*++p);
        }
        styled.append(0);
    }
    // A long line's links are looked for when its colours are cached, from the whole line.
    if (line && !windowed && !(line->flags & CodeEditLine::LinksFound))
        findLinks(line, styled.constData());

    const QRect textRow(margin, y, geometry.width() - margin, lineHeight);
    if (!selectionExists && lineIndex == caretLine && highlightCursorLine && schemeEntry(CursorLineEntry).color.isValid())
        painter.fillRect(textRow, schemeEntry(CursorLineEntry).color);
    if (startsShaded(styled.constData()))
        painter.fillRect(textRow, QColor(224, 224, 255));

    // The breakpoints window keeps the breakpoints; the line's flags only cache its answer.
    bool variant = false;
    const int breakpointKind = line ? codeEdit().breakpointState(lineIndex, line, variant) : 0;
    const bool isExecution = line && debuggerMarkers && lineIndex == codeEdit().locatedLine();
    const bool hasCode = line && debuggerMarkers && lineHasCode(lineIndex, line);
    // With the icon gutter hidden, the tint of the row is what shows a bookmark, so it is drawn
    // then even if the option is off. The breakpoint tint below follows the same rule.
    if (line && (line->flags & CodeEditLine::Bookmark) && (iconGutterWidth == 0 || bookmarkedLineOption))
        painter.fillRect(textRow, CodeEditProgramWide::markedLineColour);
    if (breakpointKind == 1 && (iconGutterWidth == 0 || breakpointLineOption))
        painter.fillRect(textRow, CodeEditProgramWide::breakpointLineColour);
    if (isExecution) {
        const QColor fill = schemeEntry(codeEdit().hasFocus() ? FocusedExecutionEntry : NonFocusedExecutionEntry).color;
        if (fill.isValid())
            painter.fillRect(textRow, fill);
    }
    if (iconGutterWidth > 0 && line) {
        if (line->flags & CodeEditLine::Bookmark) {
            const int x = (iconGutterWidth - lineHeight) / 2;
            const FillStyle fill(int((line->flags & CodeEditLine::BookmarkColour) >> 5) + 0xF00);
            fill.paint(&painter, QRectF(x, y, lineHeight, lineHeight), false, lineHeight / 4);
        }
        QPixmap breakpoint, mark;
        // Kinds 1 to 3 use pixmaps 0 to 2, or 3 to 5 for the variant, so kind 2 with the variant
        // is pixmap 4. Pixmap 6 marks a line that has code and is left out beside addresses and on
        // the execution line.
        if (breakpointKind >= 1 && breakpointKind <= 3)
            breakpoint = codeEdit().gutterPixmap(breakpointKind - 1 + (variant ? 3 : 0));
        else if (hasCode && lineNumberMode != AddressNumbers && !isExecution)
            breakpoint = codeEdit().gutterPixmap(6);
        // One mark is shown per line, and the gravest wins: an error hides a warning, and a
        // warning hides a note.
        if (diagnosticIcons) {
            if (line->flags & CodeEditLine::ErrorMark)
                mark = codeEdit().gutterPixmap(8);
            else if (line->flags & CodeEditLine::WarningMark)
                mark = codeEdit().gutterPixmap(9);
            else if (line->flags & CodeEditLine::NoteMark)
                mark = codeEdit().gutterPixmap(10);
        }
        // The pixmap drawn last lies on top: the breakpoint while the debugger's markers are on,
        // the diagnostic mark otherwise.
        if (debuggerMarkers) {
            drawGutterPixmap(painter, y, mark);
            drawGutterPixmap(painter, y, breakpoint);
        } else {
            drawGutterPixmap(painter, y, breakpoint);
            drawGutterPixmap(painter, y, mark);
        }
        if (isExecution)
            drawGutterPixmap(painter, y, codeEdit().gutterPixmap(7));
    }
    if (line)
        paintFoldMarker(painter, lineIndex, line, y, view);

    // Clipping alone, not a saved state: this runs for every row and each draw sets its own pen.
    painter.setClipRect(QRect(margin, 0, update.width() + update.x() - margin, geometry.height()));
    const QColor findColour = schemeEntry(FindHighlightEntry).color;
    if (line && findColour.isValid() && highlightPattern.isValid() && !highlightPattern.isEmpty()) {
        // The search goes on one character after the start of each match, so overlapping matches
        // are tinted too: "aa" in "aaa" is found at 0 and 1. A match of length 0 ends the loop.
        for (int at = highlightPattern.indexIn(line->text, 0); at >= 0 && highlightPattern.matchedLength() > 0;
             at = highlightPattern.indexIn(line->text, at + 1)) {
            const double x1 = columnX(line, columns.visualColumn(line, at), nullptr, left);
            const double x2 = columnX(line, columns.visualColumn(line, at + highlightPattern.matchedLength()), nullptr, left);
            painter.fillRect(QRectF(margin + x1, y, x2 - x1, lineHeight), findColour);
        }
    }
    if (line && line->hasAnnotations()) {
        QList<CodeEditLineAnnotation *> all;
        line->annotationsOf(all);
        const QColor selection = schemeColor(EditorSelectionEntry, codeEdit().palette().color(QPalette::Highlight));
        QColor snippet = schemeEntry(SnippetHighlightEntry).color;
        if (!snippet.isValid()) {
            snippet = selection;
            snippet.setAlpha(128);
        }
        const QColor reference = schemeEntry(ReferenceHighlightEntry).color;
        for (CodeEditLineAnnotation *a : all) {
            QColor colour;
            // Reference marks are hidden while text is selected, and a snippet with the value
            // INT_MAX gets no tint. Other kinds leave the colour invalid and are skipped.
            if (a->kind == CodeEditLineAnnotation::Snippet && a->value != INT_MAX)
                colour = snippet;
            else if (a->kind == CodeEditLineAnnotation::Reference && !selectionExists)
                colour = reference;
            if (!colour.isValid())
                continue;
            const double x1 = columnX(line, columns.visualColumn(line, a->start), nullptr, left);
            const double x2 = columnX(line, columns.visualColumn(line, a->end()), nullptr, left);
            painter.fillRect(QRectF(margin + x1, y, x2 - x1, lineHeight), colour);
        }
    }

    // The anchors may be in either order, depending on how the selection was made, so they are
    // sorted before rows are compared with them.
    CodeEditBufferPosition first = anchor[0], last = anchor[1];
    if (last < first)
        std::swap(first, last);
    const bool selected = selectionExists && line && lineIndex >= first.line && lineIndex <= last.line;
    const ushort *text = styled.constData();
    // A view without the focus takes the plain path below and shows no selection.
    if (selected && viewHasFocus) {
        const QColor selectionColour = schemeEntry(EditorSelectionEntry).color;
        // If the scheme sets no selection colour, the finished row is inverted: XOR with white
        // turns black into white and back. The brace outlines follow afterwards so that they keep
        // their own colour.
        if (!selectionColour.isValid()) {
            paintStyledText(painter, geometry, lineIndex, line, text, y, dimmed, true, true, textLeft);
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            fillSelection(painter, lineIndex, line, Qt::white, y);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            paintBraceBoxes(painter, lineIndex, line, true, false, y);
        } else if (selectionOpacity < 1) {
            paintBraceBoxes(painter, lineIndex, line, true, true, y);
            paintStyledText(painter, geometry, lineIndex, line, text, y, dimmed, true, true, textLeft);
            // A translucent selection can lie over the finished text, so one call paints both text
            // and backgrounds beforehand.
            QColor translucent = selectionColour;
            translucent.setAlphaF(selectionOpacity);
            fillSelection(painter, lineIndex, line, translucent, y);
        } else {
            // An opaque fill would hide the text. The style backgrounds therefore go below it in
            // one call, and the text is painted above it in a second, with the two flags swapped.
            paintBraceBoxes(painter, lineIndex, line, false, true, y);
            paintStyledText(painter, geometry, lineIndex, line, text, y, dimmed, false, true, textLeft);
            fillSelection(painter, lineIndex, line, selectionColour, y);
            paintBraceBoxes(painter, lineIndex, line, true, false, y);
            paintStyledText(painter, geometry, lineIndex, line, text, y, dimmed, true, false, textLeft);
        }
    } else {
        if (viewHasFocus && line)
            paintBraceBoxes(painter, lineIndex, line, true, true, y);
        paintStyledText(painter, geometry, lineIndex, line, text, y, dimmed, true, true, textLeft);
    }
    if (hasDiagnostics)
        paintSquiggles(painter, line, y);
    // A block selection over several lines shows a caret on each of its rows, at the column of
    // anchorView[1], and not just on the caret's own row.
    const bool blockRows = selectionMode == BlockSelection && selected && first.line != last.line;
    if (caretY == y || blockRows) {
        const int style = codeEdit().dragCaretShown ? BarCaret : codeEdit().currentCaretStyle() & 3;
        const CodeEditBufferPosition at = codeEdit().dragCaretShown ? codeEdit().dropPosition : caretPosition();
        const int column = blockRows ? anchorView[1].column : viewColumn(at);
        double cell = averageCharWidth;
        const double x = margin + columnX(line, column, &cell, left);
        QBrush brush(CodeEdit::caretColor(&codeEdit(), style != BlockCaret));
        if (codeEdit().dragCaretShown || (blockRows && caretY != y) || (blockRows && first.line != last.line))
            brush.setStyle(Qt::Dense4Pattern);
        if (caretY == y || blockRows)
            drawCaret(painter, style, brush, y, int(x), qMax(1, int(cell)));
    }
    if (line && hasDiagnostics && showInlineDiagnostics && lineIndex == caretLine && !selectionExists)
        paintInlineDiagnostic(painter, line, y);
    // The next row begins with its gutters, which lie outside this clip.
    painter.setClipping(false);
}

// Returns a stream for count columns from first, in the form that splitRuns() reads. The whole
// line is parsed again only when the line, the change count, the line count or a display setting
// differs from the cached one. The cache holds one line, so two long lines in view replace each
// other's entry.
QVector<ushort> CodeEditPainting::longLineWindow(CodeEditLine *line, int first, int count)
{
    LongLineColours &cache = longLineColours;
    if (cache.line != line || cache.changes != lines.changeCount || cache.tabWidth != columns.tabSize ||
        cache.whitespace != showWhitespace || cache.lineCount != lines.lineCount()) {
        ParseLineInfo record;
        record.flags = quint32(parseMode);
        const ushort *parsed = parseEditLine(lines.parser, line, record, columns.tabSize, showWhitespace);
        if (!(line->flags & CodeEditLine::LinksFound))
            findLinks(line, parsed);
        cache = LongLineColours();
        cache.line = line;
        cache.changes = lines.changeCount;
        cache.tabWidth = columns.tabSize;
        cache.whitespace = showWhitespace;
        cache.lineCount = lines.lineCount();
        int column = 0, style = 0, attributes = 0;
        for (const ushort *p = parsed; *p; ++p) {
            if (*p != Switch) {
                cache.styled.append(*p);
                ++column;
                continue;
            }
            const ushort code = *++p;
            if (code < 74)
                style = code;
            else if ((code & 0xFF) == CodeEditParser::AttributesOn)
                attributes |= code >> 8;
            else if ((code & 0xFF) == CodeEditParser::AttributesOff)
                attributes &= ~(code >> 8);
            // Each entry holds the full style and attributes from its column on, so a window can
            // begin in the middle without going through what came before.
            cache.switches.append({column, style, attributes});
        }
    }
    // The text only, with the style and attributes in force at each switch.
    QVector<ushort> window;
    const auto &switches = cache.switches;
    // Finds the first switch beyond first; the entry before it holds the state in force there.
    // With switches at columns 0, 10 and 25 and first at 12, next is the one at 25 and the window
    // opens with the state from column 10.
    auto next = std::upper_bound(switches.cbegin(), switches.cend(), first,
                                 [](int column, const LongLineColours::Switch &s) { return column < s.column; });
    int style = 0, attributes = 0;
    if (next != switches.cbegin()) {
        style = std::prev(next)->style;
        attributes = std::prev(next)->attributes;
    }
    window << Switch << ushort(style);
    if (attributes)
        window << Switch << CodeEditParser::attributesOn(attributes);
    const int end = qMin(int(cache.styled.size()), first + count);
    for (int column = first; column < end; ++column) {
        for (; next != switches.cend() && next->column == column; ++next) {
            window << Switch << ushort(next->style);
            // An on code only adds bits, so the attributes are first cleared together and then set
            // to the new mask.
            if (next->attributes != attributes) {
                window << Switch << CodeEditParser::attributesOff(0xFF) << Switch
                       << CodeEditParser::attributesOn(next->attributes);
                attributes = next->attributes;
            }
        }
        window << cache.styled[column];
    }
    window << 0;
    return window;
}

void CodeEditPainting::paintSquiggles(QPainter &painter, CodeEditLine *line, int y)
{
    QList<CodeEditLineAnnotation *> diagnostics;
    line->annotationsOfKind(CodeEditLineAnnotation::Diagnostic, diagnostics);
    const int band = lineHeight - ascent;
    // The wave fills the band below the baseline. With rows of 16 and an ascent of 12 the band is
    // 4, the amplitude 2 and a stroke 1.618 * 2 = 3.2 pixels long. The lower bound of 1 keeps step
    // above 0, without which the loop below would not end.
    const double amplitude = band / 2.0, step = 1.618 * qMax(amplitude, 1.0);
    const int left = leftColumn();
    for (CodeEditLineAnnotation *a : diagnostics) {
        const int severity = static_cast<CodeEditLineDiagnosticAnnotation *>(a)->severity;
        // A scheme that leaves the severity's colour unset draws no wave for it.
        const QColor colour = schemeEntry(severity == 0   ? ErrorEntry
                                          : severity == 1 ? WarningHighlightEntry
                                                          : SuggestionHighlightEntry).color;
        if (!colour.isValid())
            continue;
        // Cut at 0, so that a mark beginning far to the left does not cost strokes outside the
        // view.
        const double x1 = qMax(0.0, leftMargin() + columnX(line, columns.visualColumn(line, a->start), nullptr, left));
        const double x2 = leftMargin() + columnX(line, columns.visualColumn(line, a->end()), nullptr, left);
        // Drops empty ranges and those scrolled out to the left.
        if (x2 <= x1)
            continue;
        const double top = y + ascent, middle = top + amplitude;
        QPainterPath wave(QPointF(x1, middle));
        bool up = true;
        // The strokes bend up and down in turn. The last one may run past x2, and the clip below
        // cuts it off there.
        for (double x = x1; x < x2; x += step, up = !up)
            wave.quadTo(QPointF(x + step / 2, up ? top : top + band), QPointF(x + step, middle));
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // Intersected with the clip that paintLine() has set, so the wave also stays out of the
        // gutters.
        painter.setClipRect(QRectF(x1, top, x2 - x1, band), Qt::IntersectClip);
        QPen pen(colour, qMax(1.0, amplitude / 2));
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.drawPath(wave);
        painter.restore();
    }
}

void CodeEditPainting::paintInlineDiagnostic(QPainter &painter, CodeEditLine *line, int y)
{
    // caretColumn fits this line because paintLine() calls the method for the caret's line only.
    // Moving the caret off the marked range therefore hides the message.
    auto *diagnostic = static_cast<CodeEditLineDiagnosticAnnotation *>(
        line->findAnnotationTouching(CodeEditLineAnnotation::Diagnostic, caretColumn));
    if (!diagnostic)
        return;
    // The message begins two columns after the end of the text.
    const double x = leftMargin() + columnX(line, columns.visualColumn(line, line->text.size()) + 2, nullptr, leftColumn());
    const QString text = QChar(0x25A0) + QLatin1Char(' ') + diagnostic->message;
    const QColor colour = schemeEntry(diagnostic->severity == 0 ? ErrorEntry : WarningHighlightEntry).color;
    if (!colour.isValid())
        return;
    painter.setFont(editorFont);
    const double width = QFontMetricsF(editorFont).horizontalAdvance(text);
    QColor background = colour;
    background.setAlpha(16);
    // The tinted box is 7 pixels wider than the text, which leaves 4 before it and 3 after it.
    painter.fillRect(QRectF(x, y, width + 7, lineHeight), background);
    painter.setPen(colour);
    painter.drawText(QPointF(x + 4, y + ascent), text);
}

// Draws the runs from left to right, as backgrounds, as text or as both. left is the column at the
// margin counted within the stream passed in, which for a window of a long line is not the line's
// own column.
void CodeEditPainting::paintStyledText(QPainter &painter, const QRect &geometry, int, CodeEditLine *line, const ushort *styled,
                               int y, bool dimmed, bool drawText, bool drawBackgrounds, int left)
{
    if (!styled)
        return;
    QString text;
    const QVector<StyledRun> runs = splitRuns(styled, text);
    const bool mono = !line || isMonospacedLine(0, line);
    bool fontChanged = false;
    double x = leftMargin() - left * averageCharWidth;
    const double right = geometry.right();
    const int leftEdge = leftMargin();
    QList<CodeEditLineAnnotation *> tokens;
    if (line && line->hasAnnotation(CodeEditLineAnnotation::SemanticToken))
        line->annotationsOfKind(CodeEditLineAnnotation::SemanticToken, tokens);
    for (const StyledRun &run : runs) {
        if (x > right)
            break;
        int style = run.style;
        // A semantic token replaces the parser's style when it starts at exactly the buffer column
        // where the run does. If several do, the last in the list decides.
        if (!tokens.isEmpty()) {
            const int bufferStart = columns.bufferColumn(line, run.start, false);
            for (CodeEditLineAnnotation *token : tokens)
                if (token->start == bufferStart)
                    style = token->value;
        }
        const QString piece = text.mid(run.start, run.length);
        const double width = mono ? run.length * averageCharWidth
                                  : QFontMetricsF(runFont(style, run.attributes)).horizontalAdvance(piece);
        // A run left of the margin is not painted, but its width is still added below, or the runs
        // after it would land too far left.
        if (x + width >= leftEdge) {
            const ColorSchemeEntry &entry = schemeEntry(style);
            if (drawBackgrounds && entry.background.isValid())
                painter.fillRect(QRectF(x, y, width, lineHeight), entry.background);
            if (drawText) {
                QColor pen = entry.color.isValid() ? entry.color : codeEdit().palette().color(QPalette::Text);
                if (dimmed)
                    pen.setAlpha(inactiveCodeAlpha);
                if (run.attributes & CodeEditParser::Misspelt) {
                    painter.setPen(schemeColor(SpellingErrorEntry, QColor(0xC00000)));
                    // The dots repeat every 4 pixels at 1, 2, 3 and 2 pixels above the row's lower
                    // edge, which makes a small zigzag.
                    static const int offsets[] = {-1, -2, -3, -2};
                    for (int px = 0; px < int(width); ++px)
                        painter.drawPoint(QPointF(x + px, y + lineHeight + offsets[px % 4]));
                }
                const int variant = runVariant(style, run.attributes);
                // Blanks leave no ink, unless the font underlines them; most runs between words are blanks.
                if (!(variant & 4) && isBlank(piece)) {
                    // continue skips the addition at the end of the loop, so x has to move on
                    // here.
                    x += width;
                    continue;
                }
                // Neighbouring runs often share a colour; a new pen costs the engine a state change.
                if (painter.pen().color() != pen || painter.pen().style() != Qt::SolidLine || painter.pen().widthF() > 1)
                    painter.setPen(pen);
                // A glyph run draws no underline; the underlined variants go through the font.
                if (!mono || (variant & 4) || !rawStyleFonts[variant].isValid() || piece.size() != glyphCount(piece) ||
                    !drawCells(painter, QPointF(x, y + ascent), piece, rawStyleFonts[variant], averageCharWidth,
                               leftEdge, right)) {
                    painter.setFont(runFont(style, run.attributes));
                    fontChanged = true;
                    painter.drawText(QPointF(x, y + ascent), piece);
                }
            }
        }
        x += width;
    }
    // The caller's painter gets editorFont back if a run was drawn through drawText() with another
    // font.
    if (fontChanged)
        painter.setFont(editorFont);
}

// Adds a guide at the caret's visual column, or removes the one that is there. The list is then
// saved as text in the order in which the guides were added, so 80 and then 120 become "80,120".
void CodeEdit::toggleColumnGuide()
{
    const int column = viewColumn(caretPosition());
    if (columnGuides.contains(column))
        columnGuides.removeAll(column);
    else
        columnGuides.append(column);
    QStringList parts;
    for (int guide : columnGuides)
        parts.append(QString::number(guide));
    setGuidesSetting(parts.join(QLatin1Char(',')));
    requestRepaint();
}
