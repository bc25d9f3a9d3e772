// The editor's undo, clipboard and macro slots on a shown editor.
#include "CodeEditWidgetSupport.h"

#include <buffer/CodeEditLineAnnotation.h>
#include <commands/CodeEditCommandIds.h>
#include <commands/CodeEditMacroRecorder.h>

#include <QClipboard>
#include <QSignalSpy>

TEST_F(CodeEditWidgetTest, ARecordedMacroReplaysItsCommandsAndTextOnAnotherLine)
{
    // Recording is not tied to one editor, so one left running by an earlier test is dropped
    // first.
    cancelRecording();
    edit->setLines(QStringList{"first word", "second word"});
    edit->setCaretPosition({0, 1});
    startRecording();
    // The command records itself as it runs. The "!" below is only recorded, not typed, which is
    // why it shows up in the replayed line and not in the first.
    edit->uppercase();
    recordCommand(CodeEditCommand::TypedText, "!");
    recordCommand(CodeEditCommand::CopyLink);  // no command to replay: passed over
    recordCommand(CodeEditCommand::None);
    stopRecording();
    // Without this, a selection left by the first run could be what the replay converts, not the
    // word at the new caret.
    edit->clearSelection();
    edit->setCaretPosition({1, 2});
    edit->playRecording();
    EXPECT_EQ(edit->text(), "FIRST word\nSECOND! word");

    // While recording, playback does nothing.
    startRecording();
    edit->playRecording();
    EXPECT_EQ(edit->text(), "FIRST word\nSECOND! word");
    cancelRecording();
}

TEST_F(CodeEditWidgetTest, UndoAllSignalsItsCountAndClearEmptiesEverything)
{
    QSignalSpy messages(edit.get(), &CodeEdit::message);
    edit->setLines(QStringList{"a"});
    // Two insertions make two undo steps, the count the message must give.
    edit->insertText({0, 1}, "b", true);
    edit->insertText({0, 2}, "c", true);
    edit->lines.line(0)->flags |= CodeEditLine::Bookmark;
    // The slot is called by name through the meta-object, so a rename would still compile and fail
    // only at run time. The same goes for the canUndo and canRedo properties.
    QMetaObject::invokeMethod(edit.get(), "undoAll");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0).at(0).toString(), "Undone 2 actions") << "loading the text is no step";
    EXPECT_TRUE(edit->property("canRedo").toBool());
    EXPECT_FALSE(edit->property("canUndo").toBool());

    edit->bookmarkClearAll();
    EXPECT_FALSE(edit->lines.line(0)->flags & CodeEditLine::Bookmark);

    // The flag is set by hand so that finding it false afterwards shows that clear() resets it.
    edit->modified = true;
    edit->clear();
    EXPECT_EQ(edit->text(), "");
    // An empty document still has one line, not none.
    EXPECT_EQ(edit->lines.lineCount(), 1);
    EXPECT_FALSE(edit->canRedo());
    EXPECT_FALSE(edit->modified);
}

TEST_F(CodeEditWidgetTest, CopyLinkPutsTheLinkAtTheCaretOnTheClipboard)
{
    QSignalSpy copied(edit.get(), &CodeEdit::textCopied);
    QSignalSpy messages(edit.get(), &CodeEdit::message);
    edit->setLines(QStringList{"see https://example.org/x here"});
    edit->setCaretPosition({0, 1});
    edit->copyLink();
    EXPECT_EQ(copied.count(), 0) << "no link at the caret";
    // The link starts at column 4 and is 21 characters long, so it ends before column 25 and
    // column 10 lies within it.
    edit->lines.line(0)->addAnnotation(new CodeEditLineParserLinkAnnotation(4, 21, QUrl("https://example.org/x")));
    edit->setCaretPosition({0, 10});
    edit->copyLink();
    ASSERT_EQ(copied.count(), 1);
    EXPECT_EQ(copied.at(0).at(0).toString(), "https://example.org/x");
    EXPECT_EQ(QApplication::clipboard()->text(), "https://example.org/x");
    // This is the first message caught, so the earlier try without a link announced nothing.
    EXPECT_EQ(messages.at(0).at(0).toString(), "Link copied to clipboard");
}
