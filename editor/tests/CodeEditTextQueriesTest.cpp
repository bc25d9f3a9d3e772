// Column, word, position and selection queries over the line model, with hostile positions and a
// 10 MB line whose queries must cost what they touch.
#include <buffer/CodeEditLine.h>
#include <buffer/CodeEditLineAnnotation.h>
#include <text/CodeEditTextQueries.h>

#include <gtest/gtest.h>

#include <climits>

namespace {
// It takes two QChars, so a caret column can fall between its halves and its length is 2.
const QString pair = QString::fromUtf8("\xF0\x9D\x91\xA5"); // a letter outside the basic plane
// Two letters of one QChar each, so column 2 is the first one behind them.
const QString cjk = QString::fromUtf8("\xE6\xBC\xA2\xE5\xAD\x97");
} // namespace

TEST(CodeEditTextQueriesTest, ColumnsAndIndentation)
{
    CodeEditColumns columns;
    CodeEditLine tabbed("\tab"), plain("abc");
    EXPECT_EQ(columns.visualColumn(&tabbed, 1), 4);
    // The line has three characters and ends at visual column 6. Index 5 lies two past its end,
    // and each step there counts as one column: 6 + 2 = 8.
    EXPECT_EQ(columns.visualColumn(&tabbed, 5), 8);
    EXPECT_EQ(columns.visualColumn(&tabbed, -3), 0);
    // Visual column 2 lies within the tab, which covers 0 to 4. The lenient form answers with the
    // index behind the tab, the exact form with -1.
    EXPECT_EQ(columns.bufferColumn(&tabbed, 2, false), 1);
    EXPECT_EQ(columns.bufferColumn(&tabbed, 2, true), -1);
    EXPECT_EQ(columns.bufferColumn(&tabbed, 4, true), 1);
    // Past the end the mapping runs backwards in the same way: 9 is three columns beyond 6, so the
    // index is 3 + 3 = 6.
    EXPECT_EQ(columns.bufferColumn(&tabbed, 9, true), 6);
    EXPECT_EQ(columns.visualColumn(&plain, 7), 7);
    EXPECT_EQ(columns.bufferColumn(&plain, 7, true), 7);
    EXPECT_EQ(columns.visualColumn(nullptr, 3), 3);

    // The last argument is the column where the indent starts. Ten columns from column 1 end at
    // 11: one tab reaches 4, the next 8, and three spaces fill the rest. Two columns from 1 reach
    // no tab stop, so the third case needs spaces even with tabs on.
    EXPECT_EQ(columns.indentText(true, 4, 10, 1), "\t\t   ");
    EXPECT_EQ(columns.indentText(false, 4, 3, 1), "   ");
    EXPECT_EQ(columns.indentText(true, 4, 2, 1), "  ");
    EXPECT_EQ(CodeEditColumns::spaces(-2), "");
    EXPECT_EQ(CodeEditColumns::firstNonSpaceIndex(" \t x"), 3);
    EXPECT_EQ(CodeEditColumns::firstNonSpaceIndex("  "), 2);
    // The width depends on the start column: from 1 the blank leads to 2 and the tab to 4, which
    // makes 3. The next check goes from 2 to 3, 4 and 5 in the same way.
    EXPECT_EQ(columns.leadingWidth(" \tx", 1), 3);
    EXPECT_EQ(columns.endColumn("a\tb", 2), 5);
    EXPECT_EQ(CodeEditColumns::leadingBlankCount(" \t\vx"), 2);
    // Counting stops at the first other character, so the tab behind the x adds nothing.
    EXPECT_EQ(columns.indentWidth("  \tx\t"), 4);
}

TEST(CodeEditTextQueriesTest, CharactersAndWords)
{
    struct Case {
        QString line;
        int caret;
        QString word;
        int expression;
    };
    // The word is the one around or starting at the caret, and a caret on punctuation gives that
    // single character. The expression looks backwards instead: it runs through names and dots, so
    // a.b gives 3, and stops at an opening bracket, so f(ab gives 2.
    const Case cases[] = {
        {"foo_bar(x)", 4, "foo_bar", 4},
        {"foo_bar(x)", 7, "(", 7},
        {"a b", 1, "", 1},
        {"a.b", 3, "", 3},
        {"#if", 3, "", 3},
        {"x>y", 3, "", 1},
        {"f(ab", 4, "", 2},
        {"p->q", 4, "", 2},
        {"p->", 3, "", 1},
        {"ab", 0, "ab", 0},
        {"ab", 9, "", 0},
        {"x" + pair + "y+", 1, "x" + pair + "y", 1},
        {"x" + pair + "y+", 2, "x" + pair + "y", 0}, // between the halves: the whole word, no expression
        {"x" + pair + "y+", 3, "x" + pair + "y", 3},
        {"+" + pair + "y", 4, "", 3},
        {cjk + "=1", 1, cjk, 1},
        {cjk + "=1", 2, "=", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString() + " @" + std::to_string(c.caret));
        CodeEditTextQueries q;
        q.lines.setLines({c.line});
        // placeCaret keeps the column as given, unlike setCaret, which clamps it. The row with
        // column 9 relies on this: clamped to 2, its expression length would be 2 and not 0.
        q.placeCaret({0, c.caret});
        EXPECT_EQ(q.wordAtCaret(), c.word);
        EXPECT_EQ(q.expressionLengthBeforeCaret(), c.expression);
    }

    CodeEditTextQueries q;
    q.lines.setLines({"call(name_x) + " + pair});
    // The caret is inside name_x, yet the whole word comes back, with the end index exclusive. A
    // caret just behind a word, as at column 4 below, still finds it.
    q.setCaret({0, 9});
    int start = -1, end = -1;
    EXPECT_EQ(q.wordBeforeCaret(start, end), "name_x");
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 11);
    q.setCaret({0, 4});
    EXPECT_EQ(q.wordBeforeCaret(start, end), "call");
    q.setCaret({0, 5});
    // The marker values show that the outputs are left untouched when no word is found.
    start = end = -7;
    EXPECT_EQ(q.wordBeforeCaret(start, end), "");
    EXPECT_EQ(start, -7);
    q.setCaret({0, 17});
    EXPECT_EQ(q.wordBeforeCaret(start, end), pair);
    // Character queries return a single QChar, here just the second half of the letter, while the
    // word query keeps both halves together. QChar(0) stands for no character at either end of the
    // line.
    EXPECT_EQ(q.charBeforeCaret(), pair.at(1));
    EXPECT_EQ(q.charAtCaret(), QChar(0));
    q.setCaret({0, 0});
    EXPECT_EQ(q.charBeforeCaret(), QChar(0));
    EXPECT_EQ(q.charAtCaret(), QChar('c'));

    bool fromWord = false;
    EXPECT_EQ(q.searchText(fromWord), "call");
    EXPECT_TRUE(fromWord);
    // With a selection its text wins over the word at the caret, and the flag tells the two
    // sources apart.
    q.setAnchor(0, {0, 5});
    q.setAnchor(1, {0, 9});
    EXPECT_EQ(q.searchText(fromWord), "name");
    EXPECT_FALSE(fromWord);
}

TEST(CodeEditTextQueriesTest, HostilePositionsAreClampedToTheDocument)
{
    CodeEditTextQueries q;
    q.lines.setLines({"abc", "de"});
    const CodeEditBufferPosition hostile[] = {{INT_MAX, INT_MAX}, {INT_MIN, 5}, {1, INT_MIN}, {0, INT_MAX}, {-1, -1}};
    // The expected carets, in the order of the hostile positions. The line is clamped first and
    // the column then to that line's length, so {INT_MIN, 5} becomes {0, 3}.
    const CodeEditBufferPosition caret[] = {{1, 2}, {0, 3}, {1, 0}, {0, 3}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        q.setCaret(hostile[i]);
        EXPECT_EQ(q.caretPosition(), caret[i]);
        // charAt does not clamp: {-1, -1} would otherwise return the a at the start of the
        // document.
        EXPECT_EQ(q.charAt(hostile[i]), QChar(0));
        // Six is the whole document, line break included. textAfter stays within one line, so its
        // bound is the longer line's three characters, even when asked for INT_MAX of them.
        EXPECT_LE(q.textRange(hostile[i], {INT_MAX, 0}).size(), 6);
        EXPECT_LE(q.textAfter(hostile[i], INT_MAX).size(), 3);
        const QPair<int, int> range = q.selectedLineRange(hostile[i], {0, 0});
        EXPECT_GE(range.first, 0);
        // The end of the range is exclusive, so it may equal the number of lines.
        EXPECT_LE(range.second, 2);
    }
    // A saved selection from a longer version of the file.
    q.setAnchor(0, {7, 40});
    q.setAnchor(1, {0, 99});
    EXPECT_EQ(q.anchor[0], (CodeEditBufferPosition{1, 2}));
    EXPECT_EQ(q.anchor[1], (CodeEditBufferPosition{0, 3}));
    // The first anchor lies behind the second, so the text is put in document order before it is
    // copied.
    EXPECT_EQ(q.selectedText(), "\nde");
    // A negative anchor is not clamped to the start; it means that nothing is selected.
    q.setAnchor(1, {-1, -1});
    EXPECT_FALSE(q.hasSelection());
    EXPECT_EQ(q.viewToBufferPosition({-1, 4}), (CodeEditBufferPosition{-1, -1}));
    EXPECT_EQ(q.viewToBufferPosition({50, 50}), (CodeEditBufferPosition{1, 2}));
    EXPECT_EQ(q.nextMarkedLine(INT_MAX, 1), -1);
    q.lines.setLineText(0, "\t\t");
    // Two tabs turn two characters into eight columns, so the true result would be INT_MAX + 6; it
    // is held at INT_MAX. The way back subtracts the same 6 when columns past the end are allowed,
    // and stops at the line's length of 2 when they are not.
    EXPECT_EQ(q.viewColumn({0, INT_MAX}), INT_MAX);
    EXPECT_EQ(q.viewToBufferColumn(INT_MAX, 0, true), INT_MAX - 6);
    EXPECT_EQ(q.viewToBufferColumn(INT_MAX, 0, false), 2);
    EXPECT_EQ(q.nextPosition({0, INT_MAX}, false).column, INT_MAX);
    EXPECT_EQ(q.lineIndentWidth(-4), 0);
}

namespace {
// Lines 1-3 form a fold started at line 1 and collapsed in view 0; line 2 opens a nested one.
void foldedDocument(CodeEditTextQueries &q)
{
    q.lines.setLines({"top", "f {", "  g {", "  }", "}", "\tx", "end"});
    const int levels[] = {0, 0, 1, 2, 1, 0, 0};
    for (int i = 0; i < 7; ++i)
        q.lines.line(i)->foldLevel = levels[i];
    q.lines.line(1)->setFoldKind(CodeEditLine::FoldStart);
    q.lines.line(2)->setFoldKind(CodeEditLine::FoldStart);
    q.lines.setCollapsed(1, 0, true);
    q.lines.setCollapsed(2, 0, true);
}
} // namespace

TEST(CodeEditTextQueriesTest, ViewPositionsAcrossCollapsedFolds)
{
    CodeEditTextQueries q;
    foldedDocument(q);
    EXPECT_EQ(q.foldSize(1), 3);
    EXPECT_EQ(q.foldSize(2), 1);
    EXPECT_EQ(q.foldSize(0), 0);
    EXPECT_EQ(q.foldSize(99), 0);
    EXPECT_TRUE(q.isLineHidden(4, 0));
    EXPECT_FALSE(q.isLineHidden(5, 0));
    EXPECT_FALSE(q.isLineHidden(4, 1));
    EXPECT_EQ(q.bufferToViewPosition({5, 1}), (CodeEditViewPosition{2, 4}));
    EXPECT_EQ(q.bufferToViewPosition({5, -1}).row, -1);
    EXPECT_EQ(q.viewToBufferPosition({2, 2}), (CodeEditBufferPosition{5, 1}));
    // Column 9 is cut to the three characters of the last line here, while the call below, which
    // allows columns past the end, keeps it.
    EXPECT_EQ(q.viewToBufferPosition({3, 9}), (CodeEditBufferPosition{6, 3}));
    EXPECT_EQ(q.viewToBufferColumn(9, 6, true), 9);
    EXPECT_EQ(q.nextPosition({1, 3}, true), (CodeEditBufferPosition{5, 0}));
    EXPECT_EQ(q.previousPosition({5, 0}, true), (CodeEditBufferPosition{1, 3}));
    // With the flag set the caret stops at the document's start; without it the column is just
    // decremented, even to -1.
    EXPECT_EQ(q.previousPosition({0, 0}, true), (CodeEditBufferPosition{0, 0}));
    EXPECT_EQ(q.previousPosition({0, 0}, false), (CodeEditBufferPosition{0, -1}));
    q.viewIndex = 1;
    EXPECT_EQ(q.bufferToViewPosition({5, 1}).row, 5);

    q.viewIndex = 0;
    EXPECT_EQ(q.selectedLineRange({3, 4}, {6, 0}), qMakePair(3, 7));
    EXPECT_EQ(q.selectedLineRange({3, 0}, {6, 0}), qMakePair(3, 6));
    EXPECT_EQ(q.selectedLineRange({0, 0}, {1, 2}), qMakePair(0, 5)); // the collapsed fold comes along
    q.setAnchor(0, {1, 2});
    q.setAnchor(1, {0, 1});
    q.selectWholeLines();
    EXPECT_EQ(q.selectedText(), "top\nf {\n  g {\n  }\n}\n");
}

TEST(CodeEditTextQueriesTest, SelectionStateAndBlockText)
{
    CodeEditTextQueries q;
    q.lines.setLines({"abcdef", "\tx", "ghijkl"});
    q.setAnchor(0, {0, 2});
    q.setAnchor(1, {0, 2});
    EXPECT_TRUE(q.hasSelection()); // stream selections may be empty
    q.setSelectionMode(CodeEditTextQueries::BlockSelection);
    EXPECT_FALSE(q.hasSelection()); // a block of no width is none
    // The block now covers columns 2 to 4 on three lines, its right edge being exclusive.
    q.setAnchor(1, {2, 5});
    EXPECT_TRUE(q.isMultiLineBlock());
    // The tab spans columns 0 to 4: the block's columns 2 and 3 of it come as spaces.
    EXPECT_EQ(q.selectedText(), "cde\n  x\nijk");
    // The tab starts left of the block but reaches into it, so its position counts as selected.
    // Column 5 on the last line is the exclusive edge.
    EXPECT_TRUE(q.isInSelection({1, 0}));
    EXPECT_FALSE(q.isInSelection({2, 5}));
    q.clearMultiLineBlock();
    EXPECT_FALSE(q.hasSelection());
    EXPECT_EQ(q.selectionMode, CodeEditTextQueries::StreamSelection);

    q.lines.setLineFlags(2, CodeEditLine::Bookmark);
    EXPECT_EQ(q.nextMarkedLine(0, 1), 2);
    EXPECT_EQ(q.nextMarkedLine(2, -1), 2);
    EXPECT_EQ(q.nextMarkedLine(1, -1), -1);
    EXPECT_EQ(q.lineEndPosition(), (CodeEditBufferPosition{2, 6}));
    EXPECT_EQ(q.orderedText({2, 1}, {1, 1}), "x\ng");
    EXPECT_EQ(q.lineIndentWidth(1), 4);
    q.lines.line(1)->addAnnotation(new CodeEditLineDiagnosticAnnotation(1, 1, "d", 0));
    QList<CodeEditLineAnnotation *> found;
    // Matches are appended to the same list over three calls, and just the first hits. The column
    // before the annotation and a line outside the document add nothing.
    q.appendAnnotationsAt({1, 1}, found);
    q.appendAnnotationsAt({1, 0}, found);
    q.appendAnnotationsAt({9, 1}, found);
    EXPECT_EQ(found.size(), 1);
    CodeEditLineDiagnosticAnnotation warning(0, 1, "w", 1), odd(0, 1, "o", 7);
    EXPECT_EQ(CodeEditTextQueries::severityName(warning), "Warning");
    // An unknown severity gives a null string, which isNull tells apart from an empty one.
    EXPECT_TRUE(CodeEditTextQueries::severityName(odd).isNull());
}

TEST(CodeEditTextQueriesTest, QueriesOnATenMegabyteLineCostWhatTheyTouch)
{
    // A minified file: one 10 MB line, one short word in its middle.
    const int size = 10 * 1024 * 1024, middle = size / 2;
    QString text(size, QLatin1Char('+'));
    // Five characters replace five, so the line keeps its size.
    text.replace(middle, 5, "alpha");
    CodeEditTextQueries q;
    q.lines.setLines({text});
    EXPECT_EQ(q.viewColumn({0, size}), size); // the first query scans the line for tabs once

    // The counter is shared by all lines and keeps running, so the cost is taken as a difference.
    const quint64 before = CodeEditLine::charactersScanned;
    for (int i = 0; i < 1000; ++i) {
        q.setCaret({0, middle + 2});
        EXPECT_EQ(q.wordAtCaret(), "alpha");
        q.lines.insertText(q.caretPosition(), "x"); // typing keeps the tab scan
        // Edits through the line model leave the caret where it was, so this removes exactly the x
        // just inserted and the line is whole again for the next round.
        q.lines.deleteChars(q.caretPosition(), 1);
        EXPECT_EQ(q.expressionLengthBeforeCaret(), 2);
        EXPECT_EQ(q.bufferToViewPosition({0, size - 1}).column, size - 1);
        EXPECT_EQ(q.viewToBufferPosition({0, size - 3}).column, size - 3);
        EXPECT_EQ(q.charAt({0, size - 1}), QChar('+'));
        EXPECT_EQ(q.textAfter({0, middle}, 5), "alpha");
    }
    // The budget is 32 characters per round, 32,000 in total. A single scan of the line, or even
    // of the half before the caret, would exceed it by far.
    EXPECT_LT(CodeEditLine::charactersScanned - before, 1000u * 32);
}

TEST(CodeEditTextQueriesTest, OneLineSelectionsAreHighlightedEverywhere)
{
    CodeEditTextQueries q;
    q.lines.setLines({"a.b axb a.b", "next"});
    q.setAnchor(0, {0, 0});
    q.setAnchor(1, {0, 3});
    q.refreshSelectionHighlight();
    EXPECT_TRUE(q.highlightPattern.isEmpty()); // the setting is off

    q.highlightAllSelectedText = true;
    q.refreshSelectionHighlight();
    // As a pattern, a.b would already match axb at 0; the result 4 shows that the dot is taken
    // literally.
    EXPECT_EQ(q.highlightPattern.indexIn("axb a.b"), 4); // literal, not a pattern
    EXPECT_EQ(q.highlightPattern.indexIn("A.B"), -1);
    q.setAnchor(1, {1, 2});
    q.refreshSelectionHighlight();
    EXPECT_TRUE(q.highlightPattern.isEmpty());
    q.setAnchor(1, {0, 3});
    q.refreshSelectionHighlight();
    // Clearing the selection drops the highlight by itself, without another refresh.
    q.clearSelection();
    EXPECT_TRUE(q.highlightPattern.isEmpty());
}

namespace {
struct ScrolledView : CodeEditTextQueries {
    // As the expectations below use them, these are a line height of 16, a character width of 8, a
    // text area starting at x 40, and a view scrolled to row 1 and column 2.
    CodeEditViewGeometry viewGeometry() const override { return {16, 8, 40, 1, 2}; }
};
} // namespace

TEST(CodeEditTextQueriesTest, PixelsMapThroughTheScrolledViewAndItsFolds)
{
    ScrolledView q;
    foldedDocument(q);
    // Row 1 of a view scrolled to row 1 is display row 2, line 5 behind the fold; screen column
    // 2 + 3 = 5 falls after its tab.
    EXPECT_EQ(q.pixelToBufferPosition(40 + 1 + 3 * 8, 16 + 5), (CodeEditBufferPosition{5, 2}));
    EXPECT_EQ(q.pixelToBufferPosition(41, -1), (CodeEditBufferPosition{0, 2}));
    EXPECT_EQ(q.pixelToBufferPosition(41, 16 * 50), (CodeEditBufferPosition{6, 2}));
}
