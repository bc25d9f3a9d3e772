// Line editing commands: text, caret and selection after each, and one undo step back to the
// exact text.
#include "CommandTable.h"

#include <buffer/CodeEditLine.h>
#include <buffer/CodeEditLineAnnotation.h>
#include <commands/CodeEditMacroRecorder.h>

namespace {

using P = CodeEditBufferPosition;
// Fills the places in a table row where no anchor or no selection is meant.
const P none{-1, -1};
// One character that takes two UTF-16 units, and so two columns in the caret positions below.
// Deleting must remove both units, or half a character would be left in the text.
const QString pair = QString::fromUtf8("\xF0\x9D\x91\xA5");

class CodeEditLineCommandsTest : public CommandTableTest
{
};

const auto repeat3 = [](CodeEdit &e) { e.repeatCount = 3; };
const auto indenting = [](CodeEdit &e) { e.indentMode = 1; };

TEST_F(CodeEditLineCommandsTest, DeletingTable)
{
    // With indentMode 1, deleting back inside leading blanks goes to the previous stop of four:
    // column 8 to 4, but 6 also to 4. With the caret at column 5 of "ab", past its end, the row is
    // filled up to the new caret: "ab  " and column 4. A repeat count of 3 takes "bcd" out of
    // "abcdef" in one command. The sentence cases run to the next empty row, which stays.
    runAll({
        {"deleteBack", "        x", {0, 8}, none, "    x", {0, 4}, none, none, indenting},
        {"deleteBack", "      x", {0, 6}, none, "    x", {0, 4}, none, none, indenting},
        {"deleteBack", " x", {0, 1}, none, "x", {0, 0}, none, none, indenting},
        {"deleteBack", "\t\tx", {0, 2}, none, "\tx", {0, 1}, none, none, [](CodeEdit &e) {
             // With tabs in use one step back is one whole tab, so two tabs become one.
             e.indentMode = 1;
             e.columns.useTabs = true;
         }},
        {"deleteBack", "  ab", {0, 3}, none, "  b", {0, 2}},
        {"deleteBack", "ab\ncd", {1, 0}, none, "abcd", {0, 2}},
        {"deleteBack", "ab", {0, 0}, none, "ab", {0, 0}},
        {"deleteBack", "a" + pair + "b", {0, 3}, none, "ab", {0, 1}},
        {"deleteBack", "ab", {0, 5}, none, "ab  ", {0, 4}},
        {"deleteBack", "abcd", {0, 3}, {0, 1}, "ad", {0, 1}},
        {"deleteForward", "abcdef", {0, 1}, none, "aef", {0, 1}, none, none, repeat3},
        {"deleteForward", "ab\ncd", {0, 2}, none, "abcd", {0, 2}},
        {"deleteForward", "ab\n", {1, 0}, none, "ab\n", {1, 0}},
        {"deleteForward", pair + "b", {0, 0}, none, "b", {0, 0}},
        {"del", "abc", {0, 0}, none, "bc", {0, 0}},
        {"deleteWordLeft", "foo bar", {0, 7}, none, "foo ", {0, 4}},
        {"deleteWordLeft", "foo", {0, 0}, none, "foo", {0, 0}},
        {"deleteWordLeft", "ab\ncd", {1, 0}, none, "cd", {0, 0}},
        {"deleteWordRight", "foo bar", {0, 0}, none, "bar", {0, 0}},
        {"deleteWordRight", "foo", {0, 3}, none, "foo", {0, 3}},
        {"deleteWord", "foo bar", {0, 1}, none, " bar", {0, 0}},
        {"deleteLine", "a\nb\nc", {1, 0}, none, "a\nc", {1, 0}},
        {"deleteLine", "a\nb\nc\nd", {0, 0}, none, "c\nd", {0, 0}, none, none, [](CodeEdit &e) { e.repeatCount = 2; }},
        {"deleteStartOfLine", "abcd", {0, 2}, none, "cd", {0, 0}},
        {"deleteEndOfLine", "ab\ncd", {0, 1}, none, "a\ncd", {0, 1}},
        {"deleteSentence", "x\na\nb\n\nc", {1, 0}, none, "x\n\nc", {1, 0}},
        {"deleteSentence", "x\n  \na\nb", {0, 1}, none, "x  \na\nb", {0, 1}},
        {"deleteSentence", "x\n  \na\nb", {1, 0}, none, "x\n", {1, 0}},
    });
}

TEST_F(CodeEditLineCommandsTest, JoiningSwappingAndDuplicatingTable)
{
    // joinLines drops the next row's indent and puts in one space, but none after a trailing blank
    // or an empty row. The selection from (3,2) to (6,0) joins rows 3 to 5; row 6 is touched only
    // at column 0 and stays apart. On the first row transposeLines swaps with the row below,
    // having none above. duplicateLine copies just the selected text when there is some, and line
    // moves past either end of the text change nothing.
    runAll({
        {"joinLines", "int a;\n    b = 2;", {0, 0}, none, "int a; b = 2;", {0, 0}},
        {"joinLines", "x \ny", {0, 0}, none, "x y", {0, 0}},
        {"joinLines", "\n\tb", {0, 0}, none, "b", {0, 0}},
        {"joinLines", "last", {0, 2}, none, "last", {0, 2}},
        {"joinLinesWithoutSpace", "int a;\n    b = 2;", {0, 3}, none, "int a;b = 2;", {0, 3}},
        {"joinLines", "0\n1\n2\nab3\n4\n5\n6", {6, 0}, {3, 2}, "0\n1\n2\nab3 4 5\n6", {3, 2}},
        {"transposeLines", "a\nb\nc", {1, 0}, none, "b\na\nc", {1, 0}},
        {"transposeLines", "a\nb\nc", {0, 0}, none, "b\na\nc", {1, 0}},
        {"transposeLines", "a\nbc", {1, 1}, none, "bc\na", {0, 1}},
        {"transposeWords", "alpha beta", {0, 8}, none, "beta alpha", {0, 5}},
        {"transposeWords", "one", {0, 1}, none, "one", {0, 1}},
        {"duplicateLine", "x\nabcdefgh", {1, 7}, none, "x\nabcdefgh\nabcdefgh", {2, 7}},
        {"duplicateLine", "last", {0, 2}, none, "last\nlast", {1, 2}},
        {"duplicateLine", "abc", {0, 2}, {0, 0}, "ababc", {0, 4}, {0, 2}, {0, 4}},
        {"duplicateLine", "abc", {0, 0}, {0, 2}, "ababc", {0, 2}, {0, 2}, {0, 4}},
        {"insertLineAbove", "  ab", {0, 3}, none, "\n  ab", {0, 0}},
        {"breakLine", "abcd", {0, 2}, none, "ab\ncd", {0, 2}},
        {"moveSelectedLineUp", "a\nb\nc", {2, 1}, none, "a\nc\nb", {1, 1}},
        {"moveSelectedLineUp", "a\nb", {0, 1}, none, "a\nb", {0, 1}},
        {"moveSelectedLineDown", "a\nb\nc", {0, 0}, none, "b\na\nc", {1, 0}},
        {"moveSelectedLineDown", "a\nb\nc", {2, 0}, none, "a\nb\nc", {2, 0}},
        {"moveSelectedLineDown", "a\nb\nc\nd", {1, 0}, {0, 1}, "c\na\nb\nd", {2, 0}, {1, 1}, {2, 0}},
    });
}

TEST_F(CodeEditLineCommandsTest, BlockCaretDeletesAColumnOnEveryRowAndDuplicatesItsLines)
{
    load("abc\nd\n\tef");
    edit->setCaretPosition({0, 1});
    edit->lineDownBlockExtend();
    edit->lineDownBlockExtend();
    ASSERT_TRUE(edit->isMultiLineBlock());
    // Column 1 of every row goes: "d" has none, the tab line loses one column of its tab.
    edit->deleteForward();
    // The tab covers columns 0 to 4, so losing one column leaves three blanks in its place.
    EXPECT_EQ(edit->text(), "ac\nd\n   ef");
    EXPECT_TRUE(edit->isMultiLineBlock());
    edit->undo();
    EXPECT_EQ(edit->text(), "abc\nd\n\tef");

    load("a\nb\nc");
    edit->setCaretPosition({0, 0});
    edit->lineDownBlockExtend();
    edit->duplicateLine();
    // Each row of the block is copied right below itself rather than the pair as a whole, and the
    // caret ends on the last copy, row 3.
    EXPECT_EQ(edit->text(), "a\na\nb\nb\nc");
    EXPECT_TRUE(edit->isMultiLineBlock());
    EXPECT_EQ(edit->caretLine, 3);
    edit->undo();
    EXPECT_EQ(edit->text(), "a\nb\nc");
}

TEST_F(CodeEditLineCommandsTest, FoldsMoveAndDeleteWhole)
{
    edit->setParser(&parser);
    load("a\nb {\n c\n}\nd");
    // The region on row 1 has to be known before it can be collapsed, so parsing comes before
    // setCollapsed, and the check on row 2 proves that the fold took.
    edit->lines.reparse(edit->parseMode);
    edit->lines.setCollapsed(1, 0, true);
    ASSERT_TRUE(edit->isLineHidden(2, 0));
    edit->setCaretPosition({0, 0});
    // "a" steps over all three rows of the fold, 1 to 3, and not just over its header; otherwise
    // it would land among the hidden rows.
    edit->moveSelectedLineDown();
    EXPECT_EQ(edit->text(), "b {\n c\n}\na\nd");
    edit->undo();
    EXPECT_EQ(edit->text(), "a\nb {\n c\n}\nd");
    // Collapsed again so that the deletion below does not depend on whether undo brought the fold
    // back.
    edit->lines.setCollapsed(1, 0, true);
    edit->setCaretPosition({4, 0});
    // The visible row above "d" is the header, so the deletion runs from the end of "b {" through
    // the hidden rows to the caret.
    edit->deleteBack();
    EXPECT_EQ(edit->text(), "a\nb {d");
}

TEST_F(CodeEditLineCommandsTest, UndoOfALineMovePutsCaretAndSelectionBack)
{
    load("a\nb\nc\nd");
    edit->selectRange({2, 0}, {3, 1}, true);
    edit->moveSelectedLineUp();
    EXPECT_EQ(edit->text(), "a\nc\nd\nb");
    // Rows 2 and 3 moved up together, so the selection now starts on row 1. Undo has to bring back
    // the old selection as well as the text.
    EXPECT_EQ(edit->selection().earlier(), P(1, 0));
    edit->undo();
    EXPECT_EQ(edit->text(), "a\nb\nc\nd");
    EXPECT_EQ(edit->caretPosition(), P(3, 1));
    EXPECT_EQ(edit->selection().earlier(), P(2, 0));
    EXPECT_EQ(edit->selection().later(), P(3, 1));
}

TEST_F(CodeEditLineCommandsTest, ADeletionAcrossLinesEndsTheSnippetFields)
{
    load("for (;;)\nbody\nend");
    // Looks at row 0 only, while the deletions below happen on rows 1 and 2.
    const auto fields = [this] { return edit->lines.line(0)->hasAnnotation(CodeEditLineAnnotation::Snippet); };
    edit->setSnippetAnnotations(edit->lines.line(0), {new CodeEditLineSnippetAnnotation(5, 1, 1)});
    edit->setCaretPosition({1, 2});
    edit->deleteForward();
    EXPECT_TRUE(fields()) << "a deletion within a line keeps them";
    edit->setCaretPosition({1, 3});
    // At the end of "boy" this removes the line break before "end", which makes it a deletion
    // across lines.
    edit->joinLines();
    EXPECT_EQ(edit->text(), "for (;;)\nboy end");
    EXPECT_FALSE(fields()) << "even on a line the deletion left alone";
}

TEST_F(CodeEditLineCommandsTest, ReadOnlyEditorsRefuseEveryCommand)
{
    load("ab\ncd");
    edit->readOnly = CodeEdit::SilentReadOnly;
    // In the middle of the last row, where these deletions and the move up would have something to
    // change if they were let through.
    edit->setCaretPosition({1, 1});
    for (const char *slot : {"deleteBack", "deleteForward", "deleteWordLeft", "deleteLine", "joinLines",
                             "transposeLines", "duplicateLine", "breakLine", "moveSelectedLineUp"})
        QMetaObject::invokeMethod(edit.get(), slot);
    EXPECT_EQ(edit->text(), "ab\ncd");
    EXPECT_TRUE(edit->undoStack.empty());
    // A count typed for a refused command goes with it rather than repeating the next one, and
    // refused commands are still recorded, as a macro replayed in a writable editor does them.
    startRecording();
    edit->repeatCount = 3;
    edit->deleteLine();
    // -1 means that no count is pending.
    EXPECT_EQ(edit->repeatCount, -1);
    edit->deleteWordLeft();
    edit->deleteWordRight();
    stopRecording();
    QList<int> ids;
    for (const CodeEditMacroRecord &step : recordedCommands())
        ids << step.id;
    // In the order of the calls, and deleteLine only once despite its count of 3.
    EXPECT_EQ(ids, QList<int>({112, 9, 10}));
    cancelRecording();
    edit->readOnly = CodeEdit::Writable;
}

} // namespace
