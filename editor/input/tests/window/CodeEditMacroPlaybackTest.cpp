// Keyboard macros recorded from real key presses and played back into editors.
#include "InputTestSupport.h"

#include <commands/CodeEditCommandIds.h>
#include <commands/CodeEditMacroRecorder.h>

#include <QSignalSpy>

namespace {

using P = CodeEditBufferPosition;

// The recording belongs to no single editor: a macro recorded in `edit` can be played by another
// one. It would also outlast a test, so it is cancelled both before and after each.
class CodeEditMacroPlaybackTest : public CodeEditWidgetTest
{
protected:
    void SetUp() override
    {
        CodeEditWidgetTest::SetUp();
        cancelRecording();
    }
    void TearDown() override
    {
        cancelRecording();
        // The replay-mode test ends with overwrite switched on.
        edit->setOverwrite(false);
    }
    // "// " typed at the start of the line, then down to the next line's start.
    void recordCommentLine()
    {
        startRecording();
        // Home makes the macro independent of the column it starts in, here 2.
        press(edit.get(), {Qt::Key_Home});
        type(edit.get(), "// ");
        press(edit.get(), {Qt::Key_Down});
        stopRecording();
    }
};

TEST_F(CodeEditMacroPlaybackTest, ARecordedMacroPlayedNTimesGivesTheExactText)
{
    edit->setLines({"one", "two", "three", "four", "five"});
    edit->setCaretPosition({0, 2});
    recordCommentLine();
    EXPECT_EQ(edit->text(), "// one\ntwo\nthree\nfour\nfive");
    for (int i = 0; i < 3; ++i)
        edit->playRecording();
    EXPECT_EQ(edit->text(), "// one\n// two\n// three\n// four\nfive");
    EXPECT_EQ(edit->caretPosition(), P(4, 3)) << "down keeps the column typed to";
    // Into another editor, step by step undoable.
    auto other = makeEditor();
    other->setLines({"a", "b"});
    // Cleared so that the size checked below counts only the steps made by playback.
    other->undoStack.clear();
    other->playRecording();
    EXPECT_EQ(other->text(), "// a\nb");
    EXPECT_EQ(other->undoStack.size(), 2u) << "replayed typing merges as typing does: \"//\", then the space";
    while (other->canUndo())
        other->undo();
    EXPECT_EQ(other->text(), "a\nb");
}

TEST_F(CodeEditMacroPlaybackTest, TypedTextReplaysInTheModeItWasTypedIn)
{
    edit->setLines({"abcd"});
    edit->setCaretPosition({0, 0});
    edit->setOverwrite(true);
    startRecording();
    type(edit.get(), "XY");
    stopRecording();
    EXPECT_EQ(edit->text(), "XYcd");
    edit->setOverwrite(false);
    edit->playRecording();
    // Typing "XY" left the caret at column 2, so the replay replaces "cd".
    EXPECT_EQ(edit->text(), "XYXY") << "overwritten, though the editor now inserts";

    cancelRecording();
    edit->setLines({"abcd"});
    edit->setCaretPosition({0, 0});
    startRecording();
    type(edit.get(), "Z");
    stopRecording();
    edit->setOverwrite(true);
    edit->playRecording();
    EXPECT_EQ(edit->text(), "ZZabcd") << "inserted, though the editor now overwrites";
}

TEST_F(CodeEditMacroPlaybackTest, NothingPlaysWhileRecordingOrWithoutAMacro)
{
    edit->setLines({"abc"});
    edit->playRecording();
    EXPECT_EQ(edit->text(), "abc") << "an empty recording";
    startRecording();
    type(edit.get(), "x");
    edit->playRecording();
    EXPECT_EQ(edit->text(), "xabc") << "while recording";
    pauseRecording();
    edit->playRecording();
    EXPECT_EQ(edit->text(), "xabc") << "while paused";
    resumeRecording();
    stopRecording();
    // The caret stands behind the typed "x", and the macro holds that one key. The refused
    // playbacks added nothing to it, so one more "x" appears.
    edit->playRecording();
    EXPECT_EQ(edit->text(), "xxabc");
}

TEST_F(CodeEditMacroPlaybackTest, PlaybackIntoADocumentThatRefusesEditsRunsEveryStepAsItsKeyWould)
{
    edit->setLines({"one", "two"});
    edit->setCaretPosition({0, 0});
    recordCommentLine();
    // Counted from the records themselves, because how many typing steps "// " is stored as is the
    // recorder's affair.
    int typingSteps = 0;
    for (const CodeEditMacroRecord &record : recordedCommands())
        typingSteps += record.id == CodeEditCommand::TypedText;
    ASSERT_GT(typingSteps, 0);
    edit->setLines({"one", "two"});
    edit->setCaretPosition({0, 1});

    QSignalSpy asked(edit.get(), &CodeEdit::readOnlyFileEdit);
    QSignalSpy errors(edit.get(), &CodeEdit::error);
    edit->readOnly = CodeEdit::ReadOnlyFile;
    // With both flags off, an edit is refused after asking.
    edit->editAnyway = false;
    edit->editReadOnly = false;
    edit->playRecording();
    EXPECT_EQ(edit->text(), "one\ntwo");
    EXPECT_EQ(asked.count(), typingSteps) << "each refused edit asks, as its key does";
    // Home goes from column 1 to 0, the refused typing leaves it there, and Down reaches (1, 0).
    EXPECT_EQ(edit->caretPosition(), P(1, 0)) << "the moves after a refused edit still run";
    EXPECT_EQ(errors.count(), 0);

    // Allowed to edit, the same macro plays through, from where the refused run left the caret.
    edit->editAnyway = true;
    // The caret starts on the last line, so "two" gets the comment and the final Down changes no
    // text.
    edit->playRecording();
    EXPECT_EQ(edit->text(), "one\n// two");
    edit->readOnly = CodeEdit::Writable;
}

} // namespace
