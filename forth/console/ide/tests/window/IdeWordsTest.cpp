// The IDE words run through the engine against the main window: EDIT-INSERT on the current code
// editor, .LOCALS, and an action word.
#include <ide/mainwindow/tests/window/MainWindowFixture.h>

#include <editor/widget/CodeEdit.h>
#include <forth/core/ForthException.h>
#include <forth/core/PCFA.h>
#include <forth/console/engine/ForthEngine.h>
#include <gui/actions/ActionWrapper.h>
#include <gui/actions/CorvelAction.h>

#include <QSignalSpy>
#include <WindowScreenshot.h>

namespace {

struct IdeWordsTest : MainWindowTest {
    QTemporaryDir dir;
    ForthEngine engine;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        engine.registerIdeWords();
        showWindow();
    }

    // An editor over "ab\n" with the caret between the two letters.
    CodeEdit *openEditor()
    {
        CodeEdit *edit = window->openTextFile(Path(writeTestFile(dir, "edit.txt", "ab\n")));
        EXPECT_NE(edit, nullptr);
        if (edit)
            edit->setCaretPosition(CodeEditBufferPosition(0, 1));
        return edit;
    }

    // The throw code of running the word, found as the console finds it; 0 when it succeeds.
    qint64 run(const char *word, QString *text = nullptr)
    {
        try {
            PCFA *entry = engine.interpreter.findWord(QString::fromLatin1(word).toUpper());
            if (!entry)
                throw ForthException(ForthException::UndefinedWord, QLatin1String(word));
            engine.interpreter.runCode(entry);
        } catch (const ForthException &e) {
            if (text)
                *text = e.text();
            return e.code;
        }
        return 0;
    }
};

} // namespace

TEST_F(IdeWordsTest, EditInsertPutsTheStringAtTheCaretAndConsumesIt)
{
    CodeEdit *edit = openEditor();
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(window->currentCodeEdit(1), edit);
    engine.pushInteger(7);
    engine.pushString(QStringLiteral("hello"));
    EXPECT_EQ(run("edit-insert"), 0);
    EXPECT_EQ(edit->text(), QStringLiteral("ahellob\n"));
    EXPECT_EQ(edit->caretPosition(), CodeEditBufferPosition(0, 6));
    saveWindowScreenshot(window.get());
    ASSERT_EQ(engine.interpreter.dataStack.depth(), 1) << "the stack is as it was before the string was pushed";
    EXPECT_EQ(engine.popInteger(), 7);
    edit->markSaved();
}

TEST_F(IdeWordsTest, EditInsertErrorsAreForthErrorsAndLeaveTheEditorAlone)
{
    CodeEdit *edit = openEditor();
    ASSERT_NE(edit, nullptr);
    QString text;
    engine.pushInteger(5);
    EXPECT_EQ(run("EDIT-INSERT", &text), -24);
    EXPECT_EQ(text, QStringLiteral("invalid argument: string required"));
    EXPECT_EQ(engine.interpreter.dataStack.depth(), 0) << "the bad argument is consumed";
    EXPECT_EQ(run("EDIT-INSERT", &text), -3);
    EXPECT_EQ(text, QStringLiteral("stack underflow"));
    EXPECT_EQ(edit->text(), QStringLiteral("ab\n"));
    EXPECT_FALSE(edit->isModified());
}

TEST_F(IdeWordsTest, EditInsertOnAReadOnlyEditorRaisesItsNotificationAndChangesNothing)
{
    CodeEdit *edit = openEditor();
    ASSERT_NE(edit, nullptr);
    edit->setReadOnly(CodeEdit::ReadOnlyFile, false);
    QSignalSpy refused(edit, &CodeEdit::readOnlyFileEdit);
    closeWhenShown();
    engine.pushString(QStringLiteral("hello"));
    EXPECT_EQ(run("EDIT-INSERT"), 0);
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(edit->text(), QStringLiteral("ab\n"));
    EXPECT_EQ(engine.interpreter.dataStack.depth(), 0);
}

TEST_F(IdeWordsTest, EditInsertWithoutACurrentEditorDropsTheText)
{
    ASSERT_EQ(window->currentCodeEdit(1), nullptr);
    engine.pushString(QStringLiteral("lost"));
    EXPECT_EQ(run("EDIT-INSERT"), 0);
    EXPECT_EQ(engine.interpreter.dataStack.depth(), 0);
}

TEST_F(IdeWordsTest, AnActionWordActivatesItsActionAndLeavesTheStack)
{
    QObject owner;
    CorvelAction go("Go", "&Go", QKeySequence(), &owner, "Debug.Go");
    QSignalSpy activated(&go, &Q3Action::activated);
    engine.addWord(QStringLiteral("DEBUG-GO"), new ActionWrapper(&go));
    engine.pushInteger(1);
    EXPECT_EQ(run("DEBUG-GO"), 0);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(engine.interpreter.dataStack.depth(), 1);
}

TEST_F(IdeWordsTest, LocalsWithoutADebugSessionPrintNothingAndLeaveTheStack)
{
    engine.pushInteger(3);
    EXPECT_EQ(run(".LOCALS"), 0) << "the word is defined";
    EXPECT_EQ(engine.interpreter.dataStack.depth(), 1);
}

TEST_F(IdeWordsTest, EditorWordsMoveTheCaretAndUserWordsReplaceThem)
{
    CodeEdit *edit = openEditor();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(run("EDIT-CHAR-RIGHT"), 0);
    EXPECT_EQ(edit->caretPosition().column, 2);
    EXPECT_EQ(run("EDIT-CHAR-LEFT-EXTEND"), 0);
    EXPECT_EQ(edit->caretPosition().column, 1);
    EXPECT_TRUE(edit->hasSelection());
    EXPECT_EQ(engine.interpretLine(": EDIT-CHAR-RIGHT 5 ;"), QString());
    EXPECT_EQ(run("EDIT-CHAR-RIGHT"), 0);
    EXPECT_EQ(edit->caretPosition().column, 1) << "the user's word replaces the IDE word";
    EXPECT_EQ(engine.interpreter.dataStack.depth(), 1);
}

TEST_F(IdeWordsTest, DebuggingPushesOneOnlyDuringASession)
{
    EXPECT_EQ(run("DEBUGGING?"), 0);
    window->setMode(2);
    EXPECT_EQ(run("DEBUGGING?"), 0);
    window->setMode(3);
    EXPECT_EQ(run("DEBUGGING?"), 0);
    window->setMode(0);
    EXPECT_EQ(engine.interpretLine("DEBUGGING?"), QString());
    EXPECT_EQ(engine.interpreter.dataStack.depth(), 4);
    EXPECT_EQ(engine.popInteger(), 0);
    EXPECT_EQ(engine.popInteger(), 1);
    EXPECT_EQ(engine.popInteger(), 1);
    EXPECT_EQ(engine.popInteger(), 0);
}

TEST_F(IdeWordsTest, AllIdeWordsAreDefinedAndBrowserWordsWantAString)
{
    for (const char *name : {"EDIT-SCROLL-UP", "EDIT-PASTE", "EDIT-FIND-DIALOG", "DEBUG-SHOW-NEXT", "HELP-FAQ",
                             "LAUNCH-BROWSER", "DEBUGGING?", ".LOCALS"})
        EXPECT_NE(engine.interpreter.findWord(QLatin1String(name)), nullptr) << name;
    QString text;
    engine.pushInteger(5);
    EXPECT_EQ(run("LAUNCH-BROWSER", &text), -24);
    EXPECT_EQ(text, QStringLiteral("invalid argument: string required"));
    EXPECT_EQ(run("EDIT-UNDO"), 0) << "an editor word without an editor does nothing";
}
