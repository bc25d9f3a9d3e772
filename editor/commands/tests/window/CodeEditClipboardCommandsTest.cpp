// Cut and paste commands, the paste-as and convert commands, and the clipboard ring.
#include "CommandTable.h"

#include <commands/CodeEditMacroRecorder.h>
#include <text/CodeEditLiterals.h>

#include <gui/clipboard/ClipboardRingWindow.h>
#include <gui/clipboard/CorvelClipboard.h>

#include <QSignalSpy>

namespace {

using P = CodeEditBufferPosition;

// Drives the editor's cut, copy, paste and convert commands and compares three results: the text
// left behind, the clipboard, and the signals sent. The clipboard is one instance shared by the
// process, so its content carries over from step to step and load() does not reset it; several
// expectations build on what an earlier step put there. The later tests add a clipboard ring
// window, which the ring commands reach through a global pointer.
class CodeEditClipboardCommandsTest : public CommandTableTest
{
protected:
    QString clipboard() const { return CorvelClipboard::instance()->text(); }
    void setClipboard(const QString &text) { CorvelClipboard::instance()->setText(text, 0); }
};

TEST_F(CodeEditClipboardCommandsTest, CutsTakeSelectionsLinesWordsAndMarkedLines)
{
    // The spies are made before the first command and keep all emissions, so last()[0] is the
    // first argument of the newest one.
    QSignalSpy messages(edit.get(), &CodeEdit::message), cuts(edit.get(), &CodeEdit::textCut);
    load("one\ntwo\nthree");
    // The range runs from after the o of "one" to after the t of "two"; cutting "ne\nt" joins the
    // rests to "owo".
    edit->selectRange({0, 1}, {1, 1}, true);
    edit->cut();
    EXPECT_EQ(edit->text(), "owo\nthree");
    EXPECT_EQ(clipboard(), "ne\nt");
    EXPECT_EQ(messages.last()[0].toString(), "Selection cut to clipboard");
    EXPECT_EQ(cuts.last()[0].toString(), "ne\nt");
    edit->undo();
    EXPECT_EQ(edit->text(), "one\ntwo\nthree");

    // The undo restored the text but not the clipboard, which still holds "ne\nt". Appending adds
    // no separator, so "one\n" follows the t directly. The first cut leaves the caret on "two",
    // which the second one takes.
    edit->setCaretPosition({0, 0});
    edit->cutLinesAppend();
    edit->cutLinesAppend();
    EXPECT_EQ(clipboard(), "ne\ntone\ntwo\n");
    EXPECT_EQ(edit->text(), "three");
    EXPECT_EQ(messages.last()[0].toString(), "Line cut and appended to clipboard");

    {
        // With nothing selected, this setting decides what a cut takes. The word includes the
        // underscore and digit of foo_1, and the spaces on both sides stay.
        ScopedSetting word("Text Editor/Cut Action", "Current Word");
        load("a foo_1 b");
        edit->setCaretPosition({0, 3});
        edit->cut();
        EXPECT_EQ(edit->text(), "a  b");
        EXPECT_EQ(clipboard(), "foo_1");
    }
    {
        // The blank line is still removed, but it does not reach the clipboard, which keeps foo_1
        // from the block above.
        ScopedSetting blank("Text Editor/Cut Blank Lines", "No");
        load("x\n   \ny");
        edit->setCaretPosition({1, 0});
        edit->cutLines();
        EXPECT_EQ(edit->text(), "x\ny");
        EXPECT_EQ(clipboard(), "foo_1");
    }

    load("0\n1\n2\n3\n4\n5\n6");
    edit->lines.setLineFlags(2, 1);
    edit->lines.setLineFlags(5, 1);
    edit->cutMarked();
    EXPECT_EQ(edit->text(), "0\n1\n3\n4\n6");
    EXPECT_EQ(clipboard(), "2\n5\n");
    EXPECT_EQ(edit->nextMarkedLine(0, 1), -1);
    EXPECT_EQ(messages.last()[0].toString(), "Marked lines cut to clipboard");
    edit->undo();
    EXPECT_EQ(edit->text(), "0\n1\n2\n3\n4\n5\n6");
}

TEST_F(CodeEditClipboardCommandsTest, CopiesLeaveTheTextAndAnnounceOnlyTheNewText)
{
    QSignalSpy messages(edit.get(), &CodeEdit::message), copies(edit.get(), &CodeEdit::textCopied);
    load("one\ntwo\nthree");
    edit->selectRange({0, 1}, {1, 1}, true);
    edit->copy();
    EXPECT_EQ(clipboard(), "ne\nt");
    EXPECT_EQ(messages.last()[0].toString(), "Selection copied to clipboard");
    // The "th" is added straight after "ne\nt", giving "ne\ntth"; the signal, unlike the
    // clipboard, carries just the new part.
    edit->selectRange({2, 0}, {2, 2}, true);
    edit->copyAppend();
    EXPECT_EQ(clipboard(), "ne\ntth");
    EXPECT_EQ(copies.last()[0].toString(), "th") << "the ring gets only the appended text";
    EXPECT_EQ(messages.last()[0].toString(), "Selection appended to clipboard");
    // A selection grows to whole lines; without one the caret's line is copied.
    edit->selectRange({0, 1}, {1, 1}, true);
    edit->copyLines();
    EXPECT_EQ(clipboard(), "one\ntwo\n");
    load("one\ntwo\nthree");
    edit->setCaretPosition({2, 1});
    edit->copyLinesAppend();
    EXPECT_EQ(clipboard(), "one\ntwo\nthree\n");
    EXPECT_EQ(messages.last()[0].toString(), "Line appended to clipboard");
    EXPECT_EQ(edit->text(), "one\ntwo\nthree");
    EXPECT_FALSE(edit->isModified());

    // Nothing selected: the copy action decides; a blank line has no word, so nothing is copied.
    edit->setCaretPosition({1, 0});
    edit->copy();
    EXPECT_EQ(clipboard(), "two\n");
    {
        ScopedSetting word("Text Editor/Copy Action", "Current Word");
        load("a foo_1 b");
        edit->setCaretPosition({0, 3});
        edit->copy();
        EXPECT_EQ(clipboard(), "foo_1");
        // Counting the signals tells a copy that did nothing from one that copied the same text
        // again, which comparing the clipboard could not.
        const int announced = copies.count();
        load("x\n   ");
        edit->setCaretPosition({1, 1});
        edit->copy();
        EXPECT_EQ(copies.count(), announced);
    }

    // Marked lines in line order; none still gives the message and an empty text.
    load("0\n1\n2\n3");
    edit->lines.setLineFlags(3, 1);
    edit->lines.setLineFlags(1, 1);
    edit->copyMarked();
    EXPECT_EQ(clipboard(), "1\n3\n");
    EXPECT_EQ(edit->nextMarkedLine(0, 1), 1) << "the marks stay";
    load("0\n1");
    edit->copyMarked();
    EXPECT_EQ(copies.last()[0].toString(), "");
    EXPECT_EQ(messages.last()[0].toString(), "Marked lines copied to clipboard");
}

TEST_F(CodeEditClipboardCommandsTest, CopyAppendOfABlockAppendsItsText)
{
    QSignalSpy copies(edit.get(), &CodeEdit::textCopied);
    load("abcd\nefgh\nijkl");
    setClipboard("X");
    // One step down and one to the right select column 1 of rows 0 and 1, "b" and "f". The rows
    // are joined by a line break, with none after the last.
    edit->setCaretPosition({0, 1});
    edit->lineDownBlockExtend();
    edit->charRightBlockExtend();
    edit->copyAppend();
    EXPECT_EQ(clipboard(), "X" + copies.last()[0].toString());
    EXPECT_EQ(copies.last()[0].toString(), "b\nf");
}

TEST_F(CodeEditClipboardCommandsTest, PastesNormaliseLineEndsAndBlocksGoInAsColumns)
{
    QSignalSpy messages(edit.get(), &CodeEdit::message);
    load("ab");
    // Both "\r\n" and a lone "\r" count as one line break, so the three pieces give three lines,
    // not four.
    setClipboard("x\r\ny\rz");
    edit->setCaretPosition({0, 1});
    edit->paste();
    EXPECT_EQ(edit->text(), "ax\ny\nzb");
    EXPECT_EQ(messages.last()[0].toString(), "Inserted from the clipboard");
    edit->undo();
    // An empty clipboard still replaces the selection: the a is deleted, but no insertion is
    // reported.
    setClipboard("");
    const int before = messages.size();
    edit->selectRange({0, 0}, {0, 1}, true);
    edit->paste();
    EXPECT_EQ(edit->text(), "b");
    EXPECT_EQ(messages.size(), before);

    // A copied block goes in column by column, padding the short rows.
    load("abc\nd\nefg");
    // The block is column 1 of three rows: "b", nothing from the short "d", and "f".
    edit->setCaretPosition({0, 1});
    edit->lineDownBlockExtend();
    edit->lineDownBlockExtend();
    edit->charRightBlockExtend();
    edit->cut();
    EXPECT_EQ(edit->text(), "ac\nd\neg");
    EXPECT_TRUE(CorvelClipboard::instance()->isColumnBlock());
    load("12\n34");
    // Row 1 receives the empty piece and gets no padding. Row 2 does not exist yet, so it is
    // created and filled with two spaces to bring the f to column 2.
    edit->setCaretPosition({0, 2});
    edit->paste();
    EXPECT_EQ(edit->text(), "12b\n34\n  f");

    // A cut block takes from every row exactly the columns it removes: a tab's share as spaces.
    load("\tab\nxyzw\nq");
    edit->setCaretPosition({0, 1});
    edit->setSelectionMode(CodeEdit::BlockSelection);
    // The corners are set by hand because anchor counts characters while anchorView counts screen
    // columns. The block spans view columns 2 to 5. In row 0 the tab reaches to column 4, so the
    // cut takes two of its columns and the a, and leaves two spaces before the b. Row 1 loses
    // "zw", and row 2 is too short to lose anything.
    edit->anchor[0] = {0, 1};
    edit->anchorView[0] = {0, 2};
    edit->anchor[1] = {2, 1};
    edit->anchorView[1] = {2, 5};
    edit->cut();
    EXPECT_EQ(clipboard(), "  a\nzw\n");
    EXPECT_EQ(edit->text(), "  b\nxy\nq");
    edit->undo();
    EXPECT_EQ(edit->text(), "\tab\nxyzw\nq");

    setClipboard("a\"b\\*/");
    load("");
    edit->pasteAsString();
    EXPECT_EQ(edit->text(), "\"a\\\"b\\\\*/\"");
    load("");
    edit->pasteAsComment();
    EXPECT_EQ(edit->text(), "/*a\"b\\***/");
    load("");
    edit->pasteAsHTML();
    EXPECT_EQ(edit->text(), "a&quot;b\\*/");

    load("x <y> z");
    edit->selectRange({0, 2}, {0, 5}, true);
    edit->convertToHTML();
    EXPECT_EQ(edit->text(), "x &lt;y&gt; z");
    EXPECT_FALSE(edit->hasSelection());
    load("a\nb");
    edit->selectRange({0, 0}, {1, 1}, true);
    // The line break becomes the two characters \n inside the quotes, so two lines turn into one.
    edit->convertToString();
    EXPECT_EQ(edit->text(), "\"a\\nb\"");
    edit->undo();
    EXPECT_EQ(edit->text(), "a\nb");
}

TEST_F(CodeEditClipboardCommandsTest, APasteIntoAReadOnlyEditorChangesAndReportsNothing)
{
    QSignalSpy messages(edit.get(), &CodeEdit::message);
    load("ab");
    setClipboard("x");
    edit->readOnly = CodeEdit::SilentReadOnly;
    // A macro holds the paste even where it was refused, as it holds any other step.
    startRecording();
    edit->paste();
    stopRecording();
    EXPECT_EQ(edit->text(), "ab");
    EXPECT_EQ(messages.size(), 0);
    ASSERT_EQ(recordedCommands().size(), 1);
    EXPECT_EQ(recordedCommands().first().id, 31);
    edit->readOnly = CodeEdit::Writable;
}

TEST_F(CodeEditClipboardCommandsTest, ARepeatedPasteIsOneUndoStepPerPaste)
{
    QSignalSpy messages(edit.get(), &CodeEdit::message);
    load("");
    setClipboard("ab");
    // The argument makes the next command run three times. The undo afterwards takes back the last
    // run alone, leaving "abab".
    edit->setArgument3();
    edit->paste();
    EXPECT_EQ(edit->text(), "ababab");
    int inserted = 0;
    // Other messages may arrive in between, so the matching ones are counted; a comparison adds 0
    // or 1.
    for (const QList<QVariant> &message : messages)
        inserted += message[0].toString() == "Inserted from the clipboard";
    EXPECT_EQ(inserted, 3) << "each paste reports itself";
    edit->undo();
    EXPECT_EQ(edit->text(), "abab");
}

TEST_F(CodeEditClipboardCommandsTest, ABlockOverwriteWritesEachRowAndKeepsTheLineBreaks)
{
    // One piece goes on every row; a short row is extended, never joined to the next one.
    load("abcd\nab\nabcd");
    edit->setCaretPosition({0, 1});
    // Two characters are written from column 1 on three rows: "abcd" loses b and c, while "ab"
    // loses its b and grows by one. The block left selected has no width, as both its corners lie
    // in column 3.
    edit->overwriteBlock({0, 1}, 3, QStringLiteral("XY"), true);
    EXPECT_EQ(edit->text(), "aXYd\naXY\naXYd");
    EXPECT_EQ(edit->caretPosition(), P(0, 3));
    EXPECT_EQ(edit->selectionMode, CodeEdit::BlockSelection);
    EXPECT_EQ(edit->anchor[0], P(0, 3));
    EXPECT_EQ(edit->anchor[1], P(2, 3));
    edit->undo();
    EXPECT_EQ(edit->text(), "abcd\nab\nabcd");

    // Several pieces go one a row; the caret moves by the longest.
    load("abc\nabc");
    edit->setCaretPosition({0, 0});
    // The row count of -1 leaves the number of rows to the pieces, here two. "12" covers "ab",
    // while "3" covers just the a, and the caret lands at column 2, the length of the longer
    // piece.
    edit->overwriteBlock({0, 0}, -1, QStringLiteral("12\n3"), true);
    EXPECT_EQ(edit->text(), "12c\n3bc");
    EXPECT_EQ(edit->caretPosition(), P(0, 2));
}

// The process's ring window while the test runs, as the IDE makes it at start-up.
class CodeEditClipboardRingTest : public CommandTableTest
{
protected:
    // This runs before each test on a new fixture object, so the global points to that test's own
    // ring even after another test has set it to null.
    void SetUp() override
    {
        CommandTableTest::SetUp();
        clipboardRingWindow = &ring;
    }

    // host must stay declared before ring. Members are built in this order and destroyed in
    // reverse, so the parent exists when ring is made and ring is gone before the parent would
    // delete its children.
    QWidget host;
    ClipboardRingWindow ring{&host, "$ide_clipboard_ring"};
};

TEST_F(CodeEditClipboardRingTest, TheRingCyclesFromTheNewestToTheOldestAndRound)
{
    QSignalSpy messages(edit.get(), &CodeEdit::message);
    // Six items leave three entries: the repeated C, the lone line break and the empty text are
    // not added.
    for (const char *text : {"A", "B", "C", "C", "\n", ""})
        ring.addClipboardItem(text);
    EXPECT_EQ(ring.fragmentButtons().size(), 3);

    load("[]");
    edit->setCaretPosition({0, 1});
    edit->pasteAll();
    EXPECT_EQ(edit->text(), "[ABC]");
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last()[0].toString(), "Inserted from the clipboard ring");
    load("[]");
    edit->setCaretPosition({0, 1});
    QStringList seen, current;
    // Four steps over three entries show the wrap back to C. The pasted fragment stays selected,
    // so the next step replaces it rather than adding to it.
    for (int i = 0; i < 4; ++i) {
        edit->cycleClipboardRing();
        seen << edit->text();
        current << ring.currentFragmentText();
        EXPECT_EQ(edit->selectedText(), seen.last().mid(1, 1));
    }
    EXPECT_EQ(seen, QStringList({"[C]", "[B]", "[A]", "[C]"}));
    EXPECT_EQ(current, QStringList({"C", "B", "A", "C"})) << "the window's checked entry follows";
    EXPECT_EQ(CorvelClipboard::instance()->text(), "C");

    // Without the window the ring is empty: nothing is pasted from it.
    clipboardRingWindow = nullptr;
    load("[]");
    edit->pasteAll();
    edit->cycleClipboardRing();
    EXPECT_EQ(edit->text(), "[]");
}

TEST_F(CodeEditClipboardRingTest, TheRingKeepsAtMostItsEntriesAndIsSavedWhenAsked)
{
    ScopedSetting most("Environment/Clipboard Ring/Max Entries", "5");
    // Seven items exceed the limit, and the oldest, 0, is the one dropped.
    for (int i = 0; i < 7; ++i)
        ring.addClipboardItem(QString::number(i));
    EXPECT_EQ(ring.allFragmentsText(), "123456");
    {
        // A window built while this is on starts with the entries of the existing ring, the newest
        // one current. The one built after the scope has ended starts empty.
        ScopedSetting save("Environment/Clipboard Ring/Save", "Yes");
        ClipboardRingWindow restarted(&host, "$ide_clipboard_ring_restarted");
        EXPECT_EQ(restarted.allFragmentsText(), "123456");
        EXPECT_EQ(restarted.currentFragmentText(), "6");
    }
    ClipboardRingWindow unsaved(&host, "$ide_clipboard_ring_unsaved");
    EXPECT_EQ(unsaved.allFragmentsText(), "");
}

} // namespace
