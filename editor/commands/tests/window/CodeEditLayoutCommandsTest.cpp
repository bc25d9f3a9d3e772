// Text layout commands over selected lines and blocks, each one undo step.
#include "CommandTable.h"

#include <commands/CodeEditTransaction.h>

namespace {

using P = CodeEditBufferPosition;
// Fills the places in a table row where no anchor or no selection is meant.
const P none{-1, -1};

class CodeEditLayoutCommandsTest : public CommandTableTest
{
};

TEST_F(CodeEditLayoutCommandsTest, LayoutTable)
{
    // A row gives the slot, the text, caret and anchor before, then the text, caret and selection
    // after. Sorting goes by code unit: "B" (66), "a" (97), "b" (98). A selection ending in column
    // 0 leaves that last row out, so "z" stays put in the sort from (3,0) to (6,0). alignLeft uses
    // the smallest indent, and an empty row counts as 0, which takes all four blanks off its
    // neighbours. center puts "ab" in a width of 6 behind (6 - 2) / 2 = 2 blanks.
    runAll({
        {"sortAscending", "b\nB\na", {2, 1}, {0, 0}, "B\na\nb", {2, 1}, {0, 0}, {2, 1}},
        {"sortDescending", "b\nB\na", {2, 1}, {0, 0}, "b\na\nB", {2, 1}, {0, 0}, {2, 1}},
        {"sortAscending", "x\nx\nx\nc\nb\na\nz", {6, 0}, {3, 0}, "x\nx\nx\na\nb\nc\nz", {6, 0}, {3, 0}, {6, 0}},
        {"sortAscending", "x\nx\nx\nc\nb\na\nz", {5, 1}, {3, 0}, "x\nx\nx\na\nb\nc\nz", {6, 0}, {3, 0}, {6, 0}},
        {"alignLeft", "    a\n  b\n      c", {2, 7}, {0, 0}, "  a\n  b\n  c", {2, 3}, {0, 0}, {2, 3}},
        {"alignLeft", "    a\n\n    b", {2, 5}, {0, 0}, "a\n\nb", {2, 1}, {0, 0}, {2, 1}},
        {"alignRight", "ab\nabcd", {1, 4}, {0, 0}, "  ab\nabcd", {1, 4}, {0, 0}, {1, 4}},
        {"center", "ab\nabcdef", {1, 6}, {0, 0}, "  ab\nabcdef", {1, 6}, {0, 0}, {1, 6}},
        {"columnize", "int a = 1;\nlong bb = 22;", {1, 3}, {0, 0}, "int  a  = 1;  \nlong bb = 22; ", {1, 14}, none, none},
        {"columnTidy", "  x = \"a b\"; // c\n  yy = 1;", {1, 2}, {0, 0}, "  x  = \"a b\"; // c\n  yy = 1;", {1, 0}},
        {"columnTidy", "x = 1;//c\nyy = 2;", {1, 2}, {0, 0}, "x  = 1; //c\nyy = 2;", {1, 0}},
        {"deleteTrailingWhitespace", "a  \nb\t\nc", {1, 2}, none, "a\nb\nc", {1, 1}},
        {"deleteTrailingWhitespace", "a  \nb \nc ", {1, 1}, {0, 0}, "a\nb\nc ", {1, 1}},
    });
}

TEST_F(CodeEditLayoutCommandsTest, BlocksArePaddedToTheirWidth)
{
    const struct {
        const char *slot;
        QString after;
    } cases[] = {
        {"center", "[  ab   ]\n[ cdef  ]"},
        {"alignRight", "[     ab]\n[   cdef]"},
        // Rows compare by code units: the row with more leading blanks sorts first.
        {"sortAscending", "[ cdef  ]\n[ab     ]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slot);
        load("[ab     ]\n[ cdef  ]");
        edit->setCaretPosition({0, 1}, true);
        edit->lineDownBlockExtend();
        // Widens the block from column 1 to column 8, exactly the seven columns between the
        // brackets.
        for (int i = 0; i < 7; ++i)
            edit->charRightBlockExtend();
        ASSERT_TRUE(QMetaObject::invokeMethod(edit.get(), c.slot));
        // Centred in seven columns, "ab" gets (7 - 2) / 2 = 2 blanks on the left and the other 3
        // on the right; "cdef" gets 1 and 2. The closing brackets therefore stay in their column.
        EXPECT_EQ(edit->text(), c.after);
        // The rows are written over the block as any overwrite of several rows leaves them: the
        // caret moved right by their width, the written rows selected from its column, not the
        // old block.
        EXPECT_EQ(edit->caretPosition(), P(1, 15));
        EXPECT_EQ(edit->anchor[1], P(1, 15));
        EXPECT_EQ(edit->anchorView[0], (CodeEditViewPosition{0, 15}));
        edit->undo();
        EXPECT_EQ(edit->text(), "[ab     ]\n[ cdef  ]");
    }
}

// The undo and redo menus name the last step after the command that made it.
TEST_F(CodeEditLayoutCommandsTest, UndoNamesEachCommand)
{
    const struct {
        const char *slot;
        const char *name;
        // The leading blanks, the two words in each row and the unsorted rows give the commands
        // something to change, since a command without effect would leave no step to name.
        // untabify brings its own text because it needs tabs.
        const char *text = "        b x\n    a y";
    } cases[] = {
        {"sortAscending", "Sort Ascending"}, {"sortDescending", "Sort Descending"},
        {"alignRight", "Align"},             {"center", "Align"},
        {"uppercase", "Make Uppercase"},     {"lowercase", "Make Lowercase"},
        {"switchcase", "Switch Case"},       {"commentSelection", "Comment"},
        {"lineOutdent", "Outdent"},          {"lineIndent", "Indent"},
        {"tabify", "Tabify"},                {"untabify", "Untabify", "\tb x\n\ta y"},
        {"transposeLines", "Transpose Lines"}, {"transposeWords", "Transpose Words"},
        {"horizontalLine", "Paste"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slot);
        load(c.text);
        const P end(1, int(edit->lines.lineText(1).size()));
        edit->selectRange({0, 0}, end, true);
        edit->setCaretPosition(end, true);
        ASSERT_TRUE(QMetaObject::invokeMethod(edit.get(), c.slot));
        // Calling back() on an empty stack is undefined, so the test has to stop here and not just
        // record a failure.
        ASSERT_FALSE(edit->undoStack.empty());
        // The name belongs to the kind of edit rather than to the slot: alignRight and center
        // share "Align", and horizontalLine counts as "Paste".
        EXPECT_EQ(CodeEditTransaction::name(*edit->undoStack.back()).toStdString(), c.name);
    }
    // Uncommenting needs rows that already start with "//", so it cannot share the text of the
    // loop.
    load("//        b x\n//    a y");
    edit->selectRange({0, 0}, {1, 11}, true);
    edit->setCaretPosition({1, 11}, true);
    edit->uncommentSelection();
    ASSERT_FALSE(edit->undoStack.empty());
    EXPECT_EQ(CodeEditTransaction::name(*edit->undoStack.back()).toStdString(), "Uncomment");
}

} // namespace
