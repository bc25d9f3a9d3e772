// Indentation, tabs and comments: text, caret and selection after each command, and one undo step
// back to the exact text.
#include "CommandTable.h"

#include <QTest>

namespace {

using P = CodeEditBufferPosition;
const P none{-1, -1};

class CodeEditIndentCommandsTest : public CommandTableTest
{
};

const auto tabs = [](CodeEdit &e) { e.columns.useTabs = true; };
const auto noDirectives = [](CodeEdit &e) { e.tabIndentsDirectives = false; };

TEST_F(CodeEditIndentCommandsTest, IndentingTable)
{
    runAll({
        {"tab", "abcde", {0, 5}, none, "abcde   ", {0, 8}},
        {"tab", "abcde", {0, 5}, none, "abcde\t", {0, 6}, none, none, tabs},
        {"tab", "ab", {0, 0}, none, "    ab", {0, 4}},
        {"tab", "a\n\nb", {2, 1}, {0, 0}, "    a\n\n    b", {2, 5}, {0, 0}, {2, 5}},
        {"tab", "#include\nint x;", {1, 1}, {0, 0}, "#include\n    int x;", {1, 10}, {0, 0}, {1, 10}, noDirectives},
        {"tab", "#include\nint x;", {1, 1}, {0, 0}, "    #include\n    int x;", {1, 10}, {0, 0}, {1, 10}},
        {"backtab", "      x", {0, 7}, none, "  x", {0, 3}},
        {"backtab", "x", {0, 1}, none, "x", {0, 1}},
        {"backtab", "\t\tx\n  y", {1, 2}, {0, 0}, "    x\ny", {1, 1}, {0, 0}, {1, 1}},
        {"lineIndent", "ab", {0, 1}, none, "    ab", {0, 5}},
        {"lineIndent", "  ", {0, 1}, none, "  ", {0, 2}},
        {"lineOutdent", "     ab", {0, 6}, none, " ab", {0, 2}},
        {"insertHardTab", "ab", {0, 1}, none, "a\tb", {0, 2}},
        {"tabify", "a   b    ", {0, 0}, none, "a\tb\t ", {0, 0}, none, none, tabs},
        {"untabify", "a\tb\t\t", {0, 4}, none, "a   b       ", {0, 8}},
        {"commentSelection", "    a\n\n  b", {2, 3}, {0, 0}, "  //  a\n\n  //b", {2, 5}, {0, 0}, {2, 5}},
        {"commentSelection", "  x", {0, 3}, none, "  //x", {0, 4}},
        {"commentSelection", "a\nb\nc\nd\ne\nf\ng", {6, 0}, {3, 0}, "a\nb\nc\n//d\n//e\n//f\ng", {6, 0}, {3, 0}, {6, 0}},
        {"commentSelection", "a\nb\nc\nd\ne\nf\ng", {6, 1}, {3, 0}, "a\nb\nc\n//d\n//e\n//f\n//g", {6, 3}, {3, 0}, {6, 3}},
        {"uncommentSelection", "    // x", {0, 8}, none, "     x", {0, 6}},
        {"uncommentSelection", "x // y", {0, 0}, none, "x // y", {0, 0}},
        {"toggleCommentSelection", "//a\n  \n//b", {2, 1}, {0, 0}, "a\n  \nb", {2, 1}, {0, 0}, {2, 1}},
        {"toggleCommentSelection", "//a\nb", {1, 1}, {0, 0}, "////a\n//b", {1, 3}, {0, 0}, {1, 3}},
        {"toggleCommentSelection", "  a", {0, 3}, none, "  //a", {0, 4}},
    });
}

TEST_F(CodeEditIndentCommandsTest, RetabbingKeepsTheLayout)
{
    edit->columns.tabSize = 4;
    load("a   b");
    edit->retabLine(0, edit->lines.line(0), true);
    EXPECT_EQ(edit->text(), "a\tb");
    edit->retabLine(0, edit->lines.line(0), false);
    EXPECT_EQ(edit->text(), "a   b");
    edit->tabify(1, 0);
    EXPECT_EQ(edit->text(), "a   b");
}

TEST_F(CodeEditIndentCommandsTest, BlockIndentsMoveEveryRowByTheSameColumns)
{
    load("ab\n\tcd\nx");
    edit->setCaretPosition({0, 2});
    edit->lineDownBlockExtend();
    edit->lineDownBlockExtend();
    ASSERT_TRUE(edit->isMultiLineBlock());
    edit->tab();
    // Column 2 to the next stop: the tab spanning it on the middle row is cut into spaces first.
    EXPECT_EQ(edit->text(), "ab  \n      cd\nx   ");
    EXPECT_EQ(edit->anchorView[0].column, 4);
    EXPECT_EQ(edit->anchorView[1].column, 4);
    // Back by what every row has blank left of the block: two columns.
    edit->backtab();
    EXPECT_EQ(edit->text(), "ab\n    cd\nx ");
    EXPECT_EQ(edit->anchorView[0].column, 2);
    edit->undo();
    edit->undo();
    EXPECT_EQ(edit->text(), "ab\n\tcd\nx");
}

TEST_F(CodeEditIndentCommandsTest, ShiftTabOnABlockDeletesOnlyTheBlankColumnsEveryRowShares)
{
    struct Case
    {
        const char *text;
        int column;
        const char *after;
        int shift;
    };
    const Case cases[] = {
        {"      a\n     bb\n        c", 4, "  a\n bb\n    c", 4},
        // One row's letter inside the step keeps the columns up to it on every row.
        {"    a\n  x bb\n    c", 4, "   a\n  xbb\n   c", 1},
        // A letter right at the block's left edge leaves every row and the undo list as they were.
        {"    a\n   xb\n    c", 4, "    a\n   xb\n    c", 0},
    };
    for (const Case &c : cases) {
        load(QString::fromLatin1(c.text));
        edit->setCaretPosition({0, c.column});
        edit->lineDownBlockExtend();
        edit->lineDownBlockExtend();
        ASSERT_TRUE(edit->isMultiLineBlock()) << c.text;
        QTest::keyClick(edit.get(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.after)) << c.text;
        EXPECT_EQ(edit->anchorView[0].column, c.column - c.shift) << c.text;
        EXPECT_EQ(edit->undoStack.size(), c.shift ? 1 : 0) << c.text;
    }
}

} // namespace
