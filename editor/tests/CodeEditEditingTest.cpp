// The editing primitives and their undo records: each change leaves the expected text, caret and
// selection, and every sequence undone and redone returns the text byte for byte.
#include <buffer/CodeEditChangeListener.h>
#include <commands/CodeEditCaretRestorePointAction.h>
#include <commands/CodeEditDeleteAction.h>
#include <commands/CodeEditEditing.h>
#include <commands/CodeEditInsertAction.h>
#include <commands/CodeEditMoveLinesAction.h>
#include <commands/CodeEditReplaceAction.h>
#include <commands/CodeEditSelectionRestorePointAction.h>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {
// Columns count UTF-16 units, so the position after this character is column 2, and an edit must
// not split it.
const QString pair = QString::fromUtf8("\xF0\x9D\x91\xA5"); // two UTF-16 units
// One UTF-16 unit that takes two cells on screen, which keeps buffer columns and view columns
// apart.
const QString wide = QString::fromUtf8("\xE6\xBC\xA2");

struct Recorder : CodeEditChangeListener {
    void textChanged(const CodeEditBufferPosition &from, const CodeEditBufferPosition &to, const QString &text) override
    {
        changes.append(QString("%1,%2-%3,%4:%5").arg(from.line).arg(from.column).arg(to.line).arg(to.column).arg(text));
    }
    QStringList changes;
};

// Fills the lines directly, past the editing commands, so nothing lands on the undo stack and a
// test can count steps from zero. Empty text still gives one empty line.
void load(CodeEditEditing &edit, const QString &text)
{
    edit.lines.setLines(text.split(QLatin1Char('\n')));
}

// One command with the state it must leave. The caret and the anchors are compared exactly, the
// selection's mode is not.
struct Case {
    const char *name;
    QString before;
    std::function<void(CodeEditEditing &)> command;
    QString after;
    CodeEditBufferPosition caret;
    CodeEditSelection selection;
};

// Anchors at -1, -1 stand for no selection, since real positions start at 0.
const CodeEditSelection none{{-1, -1}, {-1, -1}, 0};

using P = CodeEditBufferPosition;

// Each command must leave exactly one undo step, even one that deletes and inserts, such as
// replacing a selection.
TEST(CodeEditEditing, PrimitivesLeaveTextCaretAndSelectionAndUndoRedoExactly)
{
    const P o{0, 0};
    const std::vector<Case> cases = {
        {"insert multi-line in a tab line", "a\tb", [](CodeEditEditing &e) { e.insertText({0, 1}, "x\ny", true); },
         "ax\ny\tb", {1, 1}, none},
        {"insert past the document pads lines and blanks", "abc", [](CodeEditEditing &e) { e.insertText({2, 3}, "z", true); },
         "abc\n\n   z", {2, 4}, none},
        {"insert on the last line without newline", "one\ntwo", [](CodeEditEditing &e) { e.insertText({1, 3}, "\n", true); },
         "one\ntwo\n", {2, 0}, none},
        {"delete across lines with a pair", "a" + pair + "\n\nb", [](CodeEditEditing &e) { e.deleteText({0, 1}, {2, 0}, true); },
         "ab", o, none},
        {"delete from past a tab line's end with insert tabs", "\t \t\nab", [](CodeEditEditing &e) {
             // With tab stops every 4 columns the first line is 8 columns wide in 3 characters.
             // Column 5 lies 2 characters past its end, so the line must grow to width 10, and the
             // whole blank run is remade as two tabs and two spaces before "b" joins it.
             e.columns.useTabs = true;
             e.deleteText({0, 5}, {1, 1}, true);
         }, "\t\t  b", {0, 4}, none},
        {"delete past the line end keeps the document", "ab\ncd", [](CodeEditEditing &e) { e.deleteText({1, 1}, {5, 9}, true); },
         "ab\nc", o, none},
        {"overwrite a wide character", wide + "x", [](CodeEditEditing &e) { e.overwriteCharacter('y'); }, "yx", {0, 1}, none},
        {"stream selection deleted", "abc\ndef", [](CodeEditEditing &e) {
             // The first anchor lies after the second: a selection made backwards must delete the
             // same text.
             e.setSelection({{1, 1}, {0, 1}, 0});
             e.deleteSelection();
         }, "aef", {0, 1}, none},
        {"selection replaced", "abc", [](CodeEditEditing &e) {
             // The caret ends at column 3: one unit for the tab and two for the character outside
             // the basic plane.
             e.setSelection({{0, 0}, {0, 2}, 0});
             e.replaceSelection("\t" + pair);
         }, "\t" + pair + "c", {0, 3}, none},
        {"plain text line breaks", "", [](CodeEditEditing &e) { e.insertPlainText("a\r\nb\rc"); }, "a\nb\nc", {2, 1}, none},
        {"setLines shorter leaves no empty line", "a\nb\nc\nd", [](CodeEditEditing &e) { e.setLines({"a", "B"}, true); },
         "a\nB", o, none},
        {"setLines longer", "a", [](CodeEditEditing &e) { e.setLines({"x", "", "y"}, true); }, "x\n\ny", {2, 1}, none},
        {"setLines empty", "a\nb", [](CodeEditEditing &e) { e.setLines({}, true); }, "", o, none},
        {"move lines up", "0\n1\n2\n3", [](CodeEditEditing &e) { e.moveLines(2, 2, -2, true); }, "2\n3\n0\n1", o, none},
        {"move lines past the end is cut", "0\n1\n2", [](CodeEditEditing &e) { e.moveLines(0, 1, 9, true); }, "1\n2\n0", o, none},
        {"character typed at the caret", pair, [](CodeEditEditing &e) {
             // Column 2 is the end of the line, as its single character fills columns 0 and 1.
             e.setCaretPosition({0, 2});
             e.insertCharacter('!');
         }, pair + "!", {0, 3}, none},
        {"line padded to a column", "ab\ncd", [](CodeEditEditing &e) { e.padLineTo({1, 4}); }, "ab\ncd  ", {1, 4}, none},
        {"whitespace at caret after a blank", "x ", [](CodeEditEditing &e) {
             // Three blanks are added to the one already there, which is kept, so the caret moves
             // from column 2 to 5.
             e.setCaretPosition({0, 2});
             e.insertWhitespaceAtCaret(3);
         }, "x    ", {0, 5}, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CodeEditEditing edit;
        load(edit, c.before);
        c.command(edit);
        EXPECT_EQ(edit.text(), c.after);
        EXPECT_EQ(edit.caretPosition(), c.caret);
        EXPECT_EQ(edit.selection().anchor0, c.selection.anchor0);
        EXPECT_EQ(edit.selection().anchor1, c.selection.anchor1);
        // An ASSERT, because the undo below needs a step to take back.
        ASSERT_EQ(edit.undoStack.size(), 1u);
        edit.undo();
        EXPECT_EQ(edit.text(), c.before);
        edit.redo();
        EXPECT_EQ(edit.text(), c.after);
    }
}

// Builds a block selection from two opposite corners, so tests need not spell out the mode.
CodeEditSelection block(P a, P b)
{
    return {a, b, CodeEditSelection::Block};
}

TEST(CodeEditEditing, BlockEditsPadShortLinesAndKeepTheBlock)
{
    const QString text = "abcd\n\tx\n\nab" + pair + "\nwxyz";
    CodeEditEditing edit;
    load(edit, text);
    // The rows differ on purpose: plain text, a tab that spans the column, an empty line, a
    // two-unit character and plain text again.
    edit.setSelection(block({0, 2}, {4, 2}));
    edit.insertTextAtCaret("|");
    // Every row gets the text at screen column 2: the tab spanning it becomes spaces, the empty
    // line is padded.
    EXPECT_EQ(edit.text(), "ab|cd\n  |  x\n  |\nab|" + pair + "\nwx|yz");
    EXPECT_EQ(edit.caretPosition(), P(0, 3));
    EXPECT_EQ(edit.selection().anchor1, P(0, 3));
    EXPECT_EQ(edit.anchorView[0].row, 4); // the caret spans the rows worked on
    EXPECT_EQ(edit.anchorView[0].column, 3);
    EXPECT_EQ(edit.undoStack.size(), 1u);
    edit.undo();
    EXPECT_EQ(edit.text(), text);
    // Redo and undo once more, so that the next part starts from the original text and a fault in
    // redo shows up there.
    edit.redo();
    edit.undo();

    // The tab covers columns 0 to 3 and loses two of them, which leaves two spaces before "x". On
    // row 3 the "b" goes, and the character starting at column 2 goes whole.
    edit.setSelection(block({0, 1}, {4, 3}));
    edit.deleteSelection();
    // Columns 1 to 3 go on every row that reaches them, a tab's share of them too, a character
    // starting inside them whole; a zero-width block stays over the rows.
    EXPECT_EQ(edit.text(), "ad\n  x\n\na\nwz");
    EXPECT_EQ(edit.selection().mode, int(CodeEditSelection::Block));
    EXPECT_EQ(edit.anchorView[0].row, 0);
    EXPECT_EQ(edit.anchorView[1].row, 4);
    EXPECT_EQ(edit.anchorView[0].column, 1);
    EXPECT_EQ(edit.anchorView[1].column, 1);
    edit.undo();
    EXPECT_EQ(edit.text(), text);

    edit.setCaretPosition({0, 1});
    edit.setSelection(block({0, 1}, {3, 2}));
    // Two pieces meet a block of four rows, so the last two rows stay as they are. "ZZZ" lands on
    // a tab, which is first turned into four blanks, three of which are then covered.
    edit.replaceSelection("XY\nZZZ");
    // Rows overwrite from the block's corner; a short row is padded, the line break is never covered.
    EXPECT_EQ(edit.text(), "aXYd\n ZZZx\n\nab" + pair + "\nwxyz");
    EXPECT_EQ(edit.caretPosition(), P(0, 4));
    edit.undo();
    EXPECT_EQ(edit.text(), text);
    edit.redo();
    edit.undo();

    // Claims that the clipboard holds a block, so pasting takes the column-wise path without a
    // real clipboard.
    struct BlockClipboard : CodeEditEditing {
        bool clipboardHoldsBlock() const override { return true; }
    } columns;
    load(columns, "a\nb");
    columns.setCaretPosition({0, 1});
    // Each piece goes to column 1 of its own row. The third row does not exist, so it is added and
    // padded with one blank.
    columns.insertClipboardText("12\n3\n456"); // a copied block goes in column-wise at the caret
    EXPECT_EQ(columns.text(), "a12\nb3\n 456");
    EXPECT_EQ(columns.caretPosition(), P(0, 3)); // the widest piece's width, kept inside the line
    columns.undo();
    // Here the pieces go to column 3, which lies past the end of every row, so each row is padded
    // up to it first.
    columns.insertBlock({0, 3}, -1, "12\n3\n456", true, true);
    EXPECT_EQ(columns.text(), "a  12\nb  3\n   456");
    columns.undo();
    EXPECT_EQ(columns.text(), "a\nb");
}

TEST(CodeEditEditing, PaddingWithTabsRemakesTheBlankRun)
{
    CodeEditEditing edit;
    edit.columns.useTabs = true;
    // Tab stops lie every 4 columns: two tabs reach column 8 and one space fills the rest.
    edit.insertText({0, 9}, "a", true); // an empty line padded to visual column 9
    EXPECT_EQ(edit.text(), "\t\t a");
    EXPECT_EQ(edit.caretPosition(), P(0, 4));

    CodeEditEditing run;
    run.columns.useTabs = true;
    load(run, "x  ");
    // "x" ends at column 1 and the two spaces at 3. Five more reach column 8, which one tab to
    // column 4 and another to 8 cover exactly, so the old spaces are replaced, not just added to.
    run.fillWhitespace(true, {0, 3}, 5, true); // the two spaces and five more columns reach column 8
    EXPECT_EQ(run.text(), "x\t\t");
    run.undo();
    EXPECT_EQ(run.text(), "x  ");
}

TEST(CodeEditEditing, InsertPastTheEndIsOneUndoStep)
{
    CodeEditEditing edit;
    load(edit, "a\nb\nc");
    // Edits made between beginEdit() and endEdit() join one transaction and are undone together.
    edit.beginEdit();
    edit.insertText({5, 10}, "abc", true);
    edit.endEdit();
    EXPECT_EQ(edit.lines.lineText(5), QString(10, ' ') + "abc");
    ASSERT_EQ(edit.undoStack.size(), 1u);
    EXPECT_EQ(edit.undoStack[0]->actions.size(), 3u);
    edit.undo();
    EXPECT_EQ(edit.text(), "a\nb\nc");
    // Undo moves the step to the redo stack instead of dropping it.
    EXPECT_TRUE(edit.redoStack.size() == 1 && edit.undoStack.empty());

    // Lines added at the end ask the group for the repaint and view follow-up of an insertion.
    edit.beginEdit();
    edit.padToPosition({4, 0});
    EXPECT_EQ(edit.editFlags & 0x82, 0x82);
    edit.endEdit();
    EXPECT_EQ(edit.lines.lineCount(), 5);
}

TEST(CodeEditEditing, RecordsUndoToTheirCaretAndDescribeThemselves)
{
    CodeEditEditing edit;
    load(edit, "\n\n0123foo");
    // The record is applied directly, without a transaction. Redo leaves the caret after the new
    // text, 4 + 6 = 10, and undo puts it back at the start of the replacement.
    CodeEditReplaceAction replace("foo", "barbaz", {2, 4});
    replace.redo(edit);
    EXPECT_EQ(edit.lines.lineText(2), "0123barbaz");
    EXPECT_EQ(edit.caretPosition(), P(2, 10));
    replace.undo(edit);
    EXPECT_EQ(edit.lines.lineText(2), "0123foo");
    EXPECT_EQ(edit.caretPosition(), P(2, 4));

    EXPECT_EQ(CodeEditInsertAction("0123456789", {}, {}).description(), "Insert \"0123456789\"");
    // Text of up to ten characters is shown whole. The eleventh is cut and dots take its place.
    EXPECT_EQ(CodeEditDeleteAction("0123456789A", {}, {}).description(), "Delete \"0123456789...\"");
    EXPECT_EQ(replace.description(), "Replace \"foo\"");
    EXPECT_EQ(CodeEditMoveLinesAction(10, 3, -2).description(), "Move 3lines from 10 up 2 lines");
    EXPECT_EQ(CodeEditMoveLinesAction(1, 2, 4).description(), "Move 2lines from 1 down 4 lines");
    EXPECT_EQ(CodeEditCaretRestorePointAction({7, 3}).description(), "Caret positioned at 3, 7");
    EXPECT_EQ(CodeEditSelectionRestorePointAction({}).description(), "Text Selected");
}

TEST(CodeEditEditing, RestorePointsPutCaretAndSelectionBackOnUndo)
{
    CodeEditEditing edit;
    load(edit, "a\nb\nc");
    edit.setCaretPosition({2, 1});
    edit.setSelection({{2, 0}, {2, 1}, 0});
    edit.beginEdit();
    // Each record takes the value it is given at this moment, so both must be appended before the
    // caret and the selection change below. The transaction to append to is the one that
    // beginEdit() opened.
    edit.transaction->append(std::make_unique<CodeEditCaretRestorePointAction>(edit.caretPosition()));
    edit.transaction->append(std::make_unique<CodeEditSelectionRestorePointAction>(edit.selection()));
    edit.moveLines(2, 1, -2, true);
    // Moves the caret and drops the selection, so that the checks after the undo can only pass if
    // both are really put back.
    edit.setCaretPosition({0, 0});
    edit.clearSelection();
    edit.endEdit();
    EXPECT_EQ(edit.text(), "c\na\nb");
    edit.undo();
    EXPECT_EQ(edit.text(), "a\nb\nc");
    EXPECT_EQ(edit.caretPosition(), P(2, 1));
    EXPECT_EQ(edit.selection().anchor0, P(2, 0));
}

TEST(CodeEditEditing, ReadOnlyEditsAreRefusedUntilTheHandlerAllowsThem)
{
    CodeEditEditing edit;
    load(edit, "abc");
    edit.editReadOnly = false;
    // Counts calls of the handler. The silent state refuses the insertion without a call, while
    // the deletion and the move on a read-only file make one each, giving 2.
    int asked = 0;
    edit.readOnlyFileEdit = [&] { ++asked; };
    edit.readOnly = CodeEditEditing::SilentReadOnly;
    edit.insertText({0, 0}, "x", true);
    edit.readOnly = CodeEditEditing::ReadOnlyFile;
    edit.deleteText({0, 0}, {0, 1}, true);
    edit.moveLines(0, 1, 1, true);
    EXPECT_EQ(edit.text(), "abc");
    EXPECT_TRUE(edit.undoStack.empty());
    EXPECT_FALSE(edit.modified);
    EXPECT_EQ(asked, 2);
    // The handler runs before the edit is decided, so permission it gives lets this same edit
    // through without a second try.
    edit.readOnlyFileEdit = [&] { edit.editAnyway = true; };
    edit.insertText({0, 0}, "x", true);
    EXPECT_EQ(edit.text(), "xabc");
    EXPECT_TRUE(edit.modified);
    // Takes the first permission back, so the deletion below depends only on the handler making
    // the file writable.
    edit.editAnyway = false;
    edit.readOnlyFileEdit = [&] { edit.readOnly = CodeEditEditing::Writable; }; // the file was made writable
    edit.deleteText({0, 0}, {0, 1}, true);
    EXPECT_EQ(edit.text(), "abc");
}

TEST(CodeEditEditing, MovedLinesCarryTheirFoldsAndTellTheListener)
{
    CodeEditEditing edit;
    load(edit, "0\n1\n2\n3\n4");
    Recorder recorder;
    edit.lines.changeListener = &recorder;
    edit.lines.setCollapsed(0, 0, true);
    edit.lines.setCollapsed(3, 0, true);
    edit.moveLines(3, 1, -3, true); // line 3 to the top: the old line 0 becomes 1
    EXPECT_EQ(edit.text(), "3\n0\n1\n2\n4");
    EXPECT_TRUE(edit.lines.isCollapsed(0, 0));
    EXPECT_TRUE(edit.lines.isCollapsed(1, 0));
    EXPECT_FALSE(edit.lines.isCollapsed(3, 0));
    // A move reaches the listener as a removal followed by an insertion, each with positions valid
    // at that moment.
    EXPECT_EQ(recorder.changes, QStringList({"3,0-4,0:", "0,0-0,0:3\n"}));
    edit.moveLines(0, 2, 2, true); // down: the folded lines go to 2 and 3, lines 2 and 3 close up above
    EXPECT_EQ(edit.text(), "1\n2\n3\n0\n4");
    EXPECT_TRUE(edit.lines.isCollapsed(2, 0) && edit.lines.isCollapsed(3, 0));
    EXPECT_FALSE(edit.lines.isCollapsed(0, 0));
    // Two moves were made, so two undo steps bring back the text and the folds together.
    edit.undo();
    edit.undo();
    EXPECT_EQ(edit.text(), "0\n1\n2\n3\n4");
    EXPECT_TRUE(edit.lines.isCollapsed(0, 0) && edit.lines.isCollapsed(3, 0));
    // The recorder is declared after the editor and so is destroyed before it. The pointer must
    // not outlive it.
    edit.lines.changeListener = nullptr;
}

TEST(CodeEditEditing, LineCountChangesAreReportedAndMergedTypingUndoesAsOne)
{
    CodeEditEditing edit;
    load(edit, "ab\ncd");
    QStringList told;
    edit.numberOfLinesChanged = [&](int line, int added) { told << QString("%1:%2").arg(line).arg(added); };
    edit.insertText({0, 1}, "\n\n", true);
    edit.deleteText({0, 1}, {2, 0}, true);
    edit.deleteText({0, 0}, {1, 0}, true);
    EXPECT_EQ(told, QStringList({"1:2", "2:-2", "1:-1"}));

    edit.setCaretPosition({0, 0});
    edit.insertCharacter('x');
    edit.insertCharacter('y');
    // Three edits and two typed characters: typing does not merge by itself, so the test joins the
    // last two steps by hand.
    ASSERT_EQ(edit.undoStack.size(), 5u);
    // The newer step is taken off the stack before its actions go behind those of the older one,
    // so it is not undone twice. The joined step takes over the caret after "xy".
    std::unique_ptr<CodeEditTransaction> newer = std::move(edit.undoStack.back());
    edit.undoStack.pop_back();
    CodeEditTransaction::appendActions(*edit.undoStack.back(), *newer);
    EXPECT_EQ(edit.undoStack.back()->caret, P(0, 2));
    edit.undo();
    EXPECT_EQ(edit.text(), "cd");
    edit.redo();
    EXPECT_EQ(edit.text(), "xycd");
}

TEST(CodeEditEditing, RandomSequenceUndoesToTheStartAndRedoesToTheEnd)
{
    // A fixed seed for the generator, so a step number from a failure message can be looked for
    // again.
    std::mt19937 random(82);
    const QStringList pieces = {"a", "\t", "\n", pair, wide, " \n\t", "xy\n\nz", ""};
    CodeEditEditing edit;
    load(edit, "first\tline\n" + pair + "\n\nlast");
    const QString start = edit.text();
    // Gives 0 to n - 1, and 0 when n is 0 or less, so an empty range cannot cause a division by
    // zero.
    auto any = [&](int n) { return int(random() % unsigned(qMax(n, 1))); };
    // Reaches up to two lines past the last one and two columns past a line's end, so padding is
    // tried as often as plain edits.
    auto position = [&] {
        const int line = any(edit.lines.lineCount() + 2);
        return P(line, any(edit.lines.lineText(line).size() + 3));
    };
    for (int i = 0; i < 10000; ++i) {
        edit.columns.useTabs = any(2);
        const QString before = edit.text();
        const size_t steps = edit.undoStack.size();
        const int kind = any(12);
        edit.beginEdit();
        switch (kind) {
        case 0: edit.insertText(position(), pieces[any(pieces.size())], true); break;
        case 1: {
            // deleteText() is given its start before its end, so the two random positions are put
            // in order first.
            P a = position(), b = position();
            edit.deleteText(std::min(a, b), std::max(a, b), true);
            break;
        }
        case 2: edit.setCaretPosition(position()); edit.overwriteCharacter('o'); break;
        case 3: edit.fillWhitespace(any(2), position(), any(9), true); break;
        // One to three lines move by -3 to 3, which includes no move at all and targets beyond
        // either end.
        case 4: edit.moveLines(any(edit.lines.lineCount()), 1 + any(3), any(7) - 3, true); break;
        case 5: edit.setSelection({position(), position(), 0}); edit.replaceSelection(pieces[any(pieces.size())]); break;
        case 7:
            edit.setSelection({position(), position(), CodeEditSelection::Block});
            edit.insertTextAtCaret(pieces[any(pieces.size())]);
            break;
        case 8:
            edit.setSelection({position(), position(), CodeEditSelection::Block});
            edit.replaceSelection(pieces[any(pieces.size())]);
            break;
        case 10:
            // The second argument runs from -1 to 2, so the special -1 used with insertBlock()
            // above is covered too.
            edit.insertBlock(edit.bufferToViewPosition(position()), any(4) - 1, pieces[any(pieces.size())], any(2), true);
            break;
        case 11: {
            const P at = position();
            edit.deleteBlockColumns({at.line, at.column}, 1 + any(3), any(4), true);
            break;
        }
        case 9:
            edit.setSelection({position(), position(), CodeEditSelection::Block});
            edit.deleteSelection();
            break;
        // Kind 6 has no case of its own and lands here: the text keeps a random number of its
        // first lines and gets a piece appended.
        default: {
            QStringList lines = edit.text().split('\n');
            lines = lines.mid(0, any(lines.size() + 1)) + pieces[any(pieces.size())].split('\n');
            edit.setLines(lines, true);
        }
        }
        edit.endEdit();
        // An edit that changes nothing may leave no step, and undoing then would take back an
        // earlier one. The redo leaves the text and the history ready for the next round.
        if (edit.undoStack.size() > steps) {
            const QString after = edit.text();
            edit.undo();
            ASSERT_EQ(edit.text().toStdString(), before.toStdString()) << "step " << i << " kind " << kind;
            edit.redo();
            ASSERT_EQ(edit.text().toStdString(), after.toStdString()) << "step " << i << " kind " << kind;
        }
        // Keeps the text small over 10,000 rounds. The cut is an undoable edit itself, so the long
        // undo below passes through it as well.
        if (edit.lines.lineCount() > 60)
            edit.setLines(edit.text().split('\n').mid(0, 20), true);
    }
    const QString end = edit.text();
    // Goes back through the whole history and then forward again, which finds steps that work
    // alone but not in sequence.
    while (!edit.undoStack.empty())
        edit.undo();
    EXPECT_EQ(edit.text(), start);
    while (!edit.redoStack.empty())
        edit.redo();
    EXPECT_EQ(edit.text(), end);
}
} // namespace
