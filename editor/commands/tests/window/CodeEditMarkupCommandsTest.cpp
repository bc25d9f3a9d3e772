// Wrapping the selection or the word at the caret: tags, casts and any two texts.
#include "CommandTable.h"
#include <commands/CodeEditMacroRecorder.h>

namespace {

using P = CodeEditBufferPosition;
// Fills the places in a table row where no anchor or no selection is meant.
const P none{-1, -1};

class CodeEditMarkupCommandsTest : public CommandTableTest
{
};

TEST_F(CodeEditMarkupCommandsTest, WrappingTable)
{
    // Without a selection the word at the caret is wrapped, and the caret moves by the length of
    // the opening tag: 2 + 4 = 6 in the heading. horizontalLine wraps nothing; it goes in at the
    // caret and leaves the selected "ab" in the text.
    runAll({
        {"bold", "a word b", {0, 6}, {0, 2}, "a <b>word</b> b", {0, 9}},
        {"heading2", "Title", {0, 2}, none, "<h2>Title</h2>", {0, 6}},
        {"italic", "", {0, 0}, none, "<i></i>", {0, 3}},
        {"horizontalLine", "abc", {0, 2}, {0, 0}, "ab<hr/>c", {0, 7}},
    });
}

TEST_F(CodeEditMarkupCommandsTest, SurroundAndCastOverSelections)
{
    load("0\n1\n    x + 1 y\n3\n4\n5");
    edit->selectRange({2, 4}, {2, 9}, true);
    edit->surround("(", ")");
    EXPECT_EQ(edit->lines.lineText(2), "    (x + 1) y");
    EXPECT_FALSE(edit->hasSelection());
    edit->undo();
    edit->selectRange({2, 4}, {5, 1}, true);
    edit->surround("[[", "]]");
    EXPECT_EQ(edit->lines.lineText(2), "    [[x + 1 y");
    EXPECT_EQ(edit->lines.lineText(5), "5]]");
    edit->undo();
    EXPECT_EQ(edit->text(), "0\n1\n    x + 1 y\n3\n4\n5");

    edit->selectRange({2, 4}, {2, 9}, true);
    edit->cast("int");
    EXPECT_EQ(edit->lines.lineText(2), "    (int)(x + 1) y");
    // Just behind the closing bracket: 4 blanks, 5 for "(int)" and 7 for "(x + 1)" make 16.
    EXPECT_EQ(edit->caretPosition(), P(2, 16));
    load("a");
    edit->cast("int");
    EXPECT_EQ(edit->text(), "int a");

    // While recording, neither call changes the text.
    startRecording();
    edit->surround("(", ")");
    edit->cast("long");
    cancelRecording();
    EXPECT_EQ(edit->text(), "int a");
}

} // namespace
