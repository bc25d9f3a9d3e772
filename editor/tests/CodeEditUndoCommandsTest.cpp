// The undo commands, the undo lists, the transaction names, the block deletions and the macro
// recorder, on an editor without a window.
#include <commands/CodeEditCommandIds.h>
#include <commands/CodeEditEditing.h>
#include <commands/CodeEditMacroRecorder.h>

#include <gtest/gtest.h>

namespace {
using P = CodeEditBufferPosition;

// An editor over the given text that keeps the messages it sends, so that a test can check both
// their wording and that none came.
struct Editor : CodeEditEditing {
    explicit Editor(const QString &text)
    {
        lines.setLines(text.split(QLatin1Char('\n')));
        message = [this](const QString &m) { messages.append(m); };
    }
    // Three steps: each its own outermost group.
    void typeThree()
    {
        // On "xy\n\tz" the steps give "axy\n\tz", then "ab\ncxy\n\tz", then "b\ncxy\n\tz". They
        // cover an insertion within a line, one that splits a line, and a deletion.
        insertText({0, 0}, "a", true);
        insertText({0, 1}, "b\nc", true);
        deleteText({0, 0}, {0, 1}, true);
    }
    QStringList messages;
};

// The recorder is reached through free functions, so its state outlives a test. Cancelling on
// entry and on exit gives the test an idle recorder with an empty list, and leaves one behind even
// when an ASSERT returns early.
struct RecordingGuard {
    RecordingGuard() { cancelRecording(); }
    ~RecordingGuard() { cancelRecording(); }
};

// The ids of the recorded commands in the order they were recorded, without their texts.
QList<int> recordedIds()
{
    QList<int> ids;
    for (const CodeEditMacroRecord &r : recordedCommands())
        ids.append(r.id);
    return ids;
}
} // namespace

TEST(CodeEditTransaction, KindsAreNamedAndUnknownKindsAreMacros)
{
    // Kinds 8 and 9 share one name. 23 is the first number past the named kinds, and it falls back
    // to the name of kind 0, as -1 does.
    const std::pair<int, const char *> names[] = {{0, "Macro"},  {1, "Cut"},     {2, "Paste"},          {8, "Typing"},
                                                  {9, "Typing"}, {15, "Sort Ascending"}, {22, "Align"}, {23, "Macro"},
                                                  {99, "Macro"}, {-1, "Macro"}};
    for (const auto &n : names)
        EXPECT_EQ(CodeEditTransaction::name(n.first), QString::fromLatin1(n.second)) << n.first;
}

TEST(CodeEditUndoCommands, UndoAllAndRedoAllWalkEveryStepBackToTheExactText)
{
    Editor e("xy\n\tz");
    const QString original = e.text();
    EXPECT_FALSE(e.canUndo());
    e.typeThree();
    const QString edited = e.text();
    ASSERT_EQ(e.undoList().size(), 3);
    // The undo list has its newest step first, so the oldest is last. The pointer is kept to show
    // below that undoing moves the same transaction object to the redo list instead of making a
    // new one.
    const CodeEditTransaction *oldest = e.undoList().last();

    e.undoAll();
    EXPECT_EQ(e.text(), original);
    EXPECT_FALSE(e.canUndo());
    ASSERT_EQ(e.redoList().size(), 3);
    EXPECT_EQ(e.redoList().first(), oldest) << "the oldest step is redone first";
    EXPECT_EQ(e.messages, QStringList{"Undone 3 actions"});

    e.redoAll();
    EXPECT_EQ(e.text(), edited);
    EXPECT_EQ(e.undoList().size(), 3);
    EXPECT_FALSE(e.canRedo());
    EXPECT_EQ(e.messages.last(), "Redone 3 actions");

    e.redoAll();
    EXPECT_EQ(e.messages.last(), "Redone 0 actions") << "the message comes also when nothing was redone";
}

TEST(CodeEditUndoCommands, SingleStepsMoveBetweenTheListsAndANewEditDropsTheRedoList)
{
    Editor e("one");
    e.insertText({0, 3}, " two", true);
    e.insertText({0, 7}, " three", true);
    e.undo();
    EXPECT_EQ(e.text(), "one two");
    EXPECT_TRUE(e.canUndo());
    EXPECT_TRUE(e.canRedo());
    e.undo();
    EXPECT_FALSE(e.canUndo());
    e.redo();
    EXPECT_EQ(e.text(), "one two");
    // At this point the undone " three" still waits in the redo list. It was recorded against a
    // text that this insertion changes, so the list has to go.
    e.insertText({0, 0}, ">", true);
    EXPECT_FALSE(e.canRedo());
    e.clearUndoHistory();
    EXPECT_FALSE(e.canUndo());
    EXPECT_FALSE(e.canRedo());
    // The history is empty but the text is not reset with it: undo finds nothing and ">one two"
    // stays.
    e.undo();
    EXPECT_EQ(e.text(), ">one two");
    EXPECT_TRUE(e.messages.isEmpty()) << "undo with an empty list sends nothing";
}

TEST(CodeEditUndoCommands, TheGateStopsUndoInAReadOnlyDocument)
{
    Editor e("abc");
    e.insertText({0, 3}, "d", true);
    int asked = 0;
    e.readOnlyFileEdit = [&] { ++asked; };
    // In this mode the edit is refused without calling the handler, so the count stays 0.
    e.readOnly = CodeEditEditing::SilentReadOnly;
    e.undo();
    EXPECT_EQ(e.text(), "abcd");
    EXPECT_EQ(asked, 0);

    e.readOnly = CodeEditEditing::ReadOnlyFile;
    // With both permissions off, a read-only file calls the handler once. This handler changes
    // nothing, so the undo is still refused.
    e.editAnyway = false;
    e.editReadOnly = false;
    e.undo();
    EXPECT_EQ(e.text(), "abcd");
    EXPECT_EQ(asked, 1);
    // The handler may make the file writable; the command then goes on.
    e.readOnlyFileEdit = [&] { e.readOnly = CodeEditEditing::Writable; };
    e.undo();
    EXPECT_EQ(e.text(), "abc");
}

TEST(CodeEditUndoCommands, RestorePointsPutCaretAndSelectionBackOnUndo)
{
    Editor e("alpha\nbeta");
    e.setCaretPosition({1, 2});
    e.setSelection({{1, 0}, {1, 4}, CodeEditSelection::Stream});
    // The group makes one transaction of the restore points and the insertion. The points must be
    // added before the selection is cleared and the text changes, since they hold the positions of
    // that moment.
    e.beginEdit();
    e.addCaretRestorePoint();
    e.addSelectionRestorePoint();
    e.clearSelection();
    e.insertText({0, 0}, "x", true);
    e.endEdit();
    ASSERT_EQ(e.undoList().size(), 1);
    e.undo();
    EXPECT_EQ(e.text(), "alpha\nbeta");
    EXPECT_EQ(e.caretPosition(), P(1, 2));
    EXPECT_EQ(e.selection().anchor0, P(1, 0));
    EXPECT_EQ(e.selection().anchor1, P(1, 4));
}

TEST(CodeEditUndoCommands, LineReplacedFlagIsTakenOnce)
{
    Editor e("a\nb");
    e.setLines({"a", "c"}, true);
    // Reading the flag also resets it, so a second reader gets false until lines are replaced
    // again.
    EXPECT_TRUE(e.takeLineReplacedFlag());
    EXPECT_FALSE(e.takeLineReplacedFlag());
}

TEST(CodeEditBlockDeletion, BlankColumnsGoOnlyWhereEveryLineIsBlank)
{
    // count is the width of the range and its sign the direction from start; result is the number
    // of columns removed.
    struct Case {
        const char *name;
        QString text;
        P start;
        int count;
        int lines;
        int result;
        QString after;
    };
    // The columns that go are the blank run at the right edge of the range. In the first row the
    // range is columns 1 to 4: columns 3 and 4 are blank on all three lines, but column 2 holds a
    // b, so two go. In the second row the z in column 4 ends the run at once.
    const Case cases[] = {
        {"two blank columns on every line", "xab  y\nxc   y\nx    y", {0, 1}, 4, 3, 2, "xaby\nxc y\nx  y"},
        {"a character in the last column", "xab  y\nxc  zy\nx    y", {0, 1}, 4, 3, 0, "xab  y\nxc  zy\nx    y"},
        {"towards the left", "ab  |\ncd  |", {0, 4}, -3, 2, 2, "ab|\ncd|"},
        {"line count past the end", "a   \nb   ", {0, 0}, 4, 9, 3, "a\nb"},
        {"short lines count as blank", "a\nbc   d", {0, 2}, 3, 2, 3, "a\nbcd"},
    };
    for (const Case &c : cases) {
        Editor e(c.text);
        EXPECT_EQ(e.deleteBlankColumns(c.start, c.count, c.lines, true), c.result) << c.name;
        EXPECT_EQ(e.text(), c.after) << c.name;
        EXPECT_EQ(e.undoList().size(), c.result ? 1 : 0) << c.name << ": no group opens for nothing";
        // For a row with result 0 the undo list is empty, so this also shows that undoing then
        // leaves the text alone.
        e.undoAll();
        EXPECT_EQ(e.text(), c.text) << c.name;
    }
}

TEST(CodeEditBlockDeletion, BlockCornersInEitherOrderDeleteTheSameTextAcrossTabs)
{
    const QString text = "0123456789\n\tabcdef\nxy\n0123456789";
    Editor forward(text), backward(text);
    forward.deleteBlock({0, 2}, {5, 9}, true);
    backward.deleteBlock({5, 9}, {0, 2}, true);
    // With tab stops of 4 the tab reaches two columns into the rectangle: those two go, the rest stays as spaces.
    EXPECT_EQ(forward.text(), "019\n  f\nxy\n019");
    EXPECT_EQ(backward.text(), forward.text());
    forward.undoAll();
    EXPECT_EQ(forward.text(), text);
}

TEST(CodeEditBlockDeletion, BlockEdgesInsideATabOrACharacterCutEveryLineAtTheSameColumn)
{
    // The pair fills columns 1 and 2 of its line, so the block's left edge at column 2 falls
    // between its two units.
    const QString pair = QString::fromUtf8("\xF0\x9D\x91\xA5"); // two UTF-16 units
    const QString text = "\tabc\nx" + pair + "yz\n0123456";
    Editor e(text);
    // The block covers columns 2 to 4. On the first line that is half of the tab and the a, on the
    // second the y and z, on the third the digits 2 to 4.
    e.deleteBlock({0, 2}, {2, 5}, true);
    // The tab's share of the rectangle goes and its rest stays as spaces; the pair is never halved.
    EXPECT_EQ(e.text(), "  bc\nx" + pair + "\n0156");
    e.undoAll();
    EXPECT_EQ(e.text(), text);
}

TEST(CodeEditBlockDeletion, LinesFoldedAwayUnderTheBlockKeepTheirText)
{
    Editor e("abcd\n{abc\nabcd\nabcd");
    e.lines.line(1)->setFoldKind(CodeEditLine::FoldStart);
    e.lines.line(2)->foldLevel = 1;
    e.lines.setCollapsed(1, 0, true);
    e.deleteBlock({0, 1}, {3, 3}, true);
    EXPECT_EQ(e.text(), "ad\n{c\nabcd\nad");
}

TEST(CodeEditMacroRecorder, StatesFollowTheirTableAndCommandsRecordOnlyWhileRecording)
{
    RecordingGuard guard;
    // Nothing records yet, so this 42 must not show up in the list checked below.
    recordCommand(42);
    pauseRecording();
    EXPECT_EQ(recordingState(), RecordingIdle) << "pausing while idle";
    startRecording();
    resumeRecording();
    EXPECT_EQ(recordingState(), Recording) << "resuming while recording";
    Editor e("abc");
    // A direct call of insertText leaves no record; the undo commands record themselves.
    e.insertText({0, 0}, "x", true);
    e.undo();
    e.undoAll();
    pauseRecording();
    e.redo();
    startRecording();
    EXPECT_EQ(recordingState(), RecordingPaused) << "starting while paused changes nothing";
    resumeRecording();
    recordCommand(CodeEditCommand::TypedText, "hi");
    // 42 is the undo and 44 the undoAll, recorded although no step was left to undo. The redo fell
    // into the pause and is absent, and 134 is the typed text.
    EXPECT_EQ(recordedIds(), (QList<int>{42, 44, 134}));
    EXPECT_EQ(recordedCommands().last().text, "hi");
    stopRecording();
    EXPECT_EQ(recordedIds().size(), 3) << "stopping keeps the list";
    startRecording();
    EXPECT_TRUE(recordedCommands().isEmpty()) << "a new recording starts empty";
    recordCommand(43);
    // Cancelling drops the list as well, unlike stopping.
    cancelRecording();
    EXPECT_EQ(recordingState(), RecordingIdle);
    EXPECT_TRUE(recordedCommands().isEmpty());
}

TEST(CodeEditMacroRecorder, EveryCommandIdHasItsSlotAndUnusedIdsNone)
{
    EXPECT_EQ(CodeEditCommand::slotName(42), "undo");
    EXPECT_EQ(CodeEditCommand::slotName(97), "switchcase");
    EXPECT_EQ(CodeEditCommand::slotName(119), "transposeWords");
    // 134 is recorded for typed text, yet it names no slot: such a record carries its text
    // instead.
    for (int unused : {0, 1, 6, 23, 24, 30, 117, 120, 133, 134, 135})
        EXPECT_TRUE(CodeEditCommand::slotName(unused).isEmpty()) << unused;
}
