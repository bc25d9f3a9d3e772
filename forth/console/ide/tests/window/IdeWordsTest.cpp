// The IDE words run through the engine against the main window: EDIT-INSERT on the current code
// editor, .LOCALS, and an action word.
#include <ide/mainwindow/tests/window/MainWindowFixture.h>

#include <editor/find/CodeEditFindIncrementalDialog.h>
#include <editor/widget/CodeEdit.h>
#include <forth/core/ForthException.h>
#include <forth/core/PCFA.h>
#include <forth/console/engine/ForthEngine.h>
#include <gui/actions/ActionWrapper.h>
#include <gui/actions/CorvelAction.h>
#include <ide/mainwindow/WindowLookups.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <WindowScreenshot.h>

namespace {

// An engine with the IDE words beside a shown main window, which the words reach through
// corvelWindow. gtest builds the fixture anew for each test, so words, stack and files do not
// carry over.
struct IdeWordsTest : MainWindowTest {
    QTemporaryDir dir;
    ForthEngine engine;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Comes after the base SetUp, which makes the window and its actions: the action words
        // look theirs up at this call and would otherwise be bound to none.
        engine.registerIdeWords();
        showWindow();
    }

    // An editor over the text with the caret at the position.
    CodeEdit *openText(const char *name, const QByteArray &text, CodeEditBufferPosition caret)
    {
        CodeEdit *edit = window->openTextFile(Path(writeTestFile(dir, name, text)));
        EXPECT_NE(edit, nullptr);
        // EXPECT_NE does not stop the helper, so null is guarded here and returned; callers assert
        // on it.
        if (edit)
            edit->setCaretPosition(caret);
        return edit;
    }
    // "ab\n" with the caret between the two letters.
    CodeEdit *openEditor() { return openText("edit.txt", "ab\n", {0, 1}); }
    // Three lines, the caret inside "three".
    CodeEdit *openLines() { return openText("lines.txt", "one two\n  three four\nfive\n", {1, 4}); }

    // The throw code of running the word, found as the console finds it; 0 when it succeeds.
    qint64 run(const char *word, QString *text = nullptr)
    {
        try {
            // Entries are stored under upper-case names, so "edit-insert" is folded first. Running
            // the entry directly skips the line interpreter, and errors arrive as exceptions
            // rather than as text.
            PCFA *entry = engine.interpreter.findWord(QString::fromLatin1(word).toUpper());
            if (!entry)
                throw ForthException(ForthException::UndefinedWord, QLatin1String(word));
            engine.interpreter.runCode(entry);
        } catch (const ForthException &e) {
            // The text is written on failure only; after a success it keeps what it held.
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
    // A cell below the argument, to show that the word takes one cell and no more.
    engine.pushInteger(7);
    engine.pushString(QStringLiteral("hello"));
    EXPECT_EQ(run("edit-insert"), 0);
    EXPECT_EQ(edit->text(), QStringLiteral("ahellob\n"));
    // The caret ends behind the inserted text: column 1 plus the 5 letters of hello.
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
    // The 5 was consumed by the failed run, so this one meets an empty stack and the code changes
    // from -24 to -3.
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
    // Arranged before the run, since the notification comes up while the word is running.
    closeWhenShown();
    engine.pushString(QStringLiteral("hello"));
    // The refusal is no Forth error: the word succeeds and its text is consumed.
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
    // Declared before go, so go is destroyed first and takes itself off owner's children;
    // otherwise owner would delete an object that lives on the stack.
    QObject owner;
    CorvelAction go("Go", "&Go", QKeySequence(), &owner, "Debug.Go");
    QSignalSpy activated(&go, &Q3Action::activated);
    // Replaces the DEBUG-GO from SetUp, so the word activates the local action the spy watches and
    // not one of the window's.
    engine.addWord(QStringLiteral("DEBUG-GO"), new ActionWrapper(&go));
    engine.pushInteger(1);
    EXPECT_EQ(run("DEBUG-GO"), 0);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(engine.interpreter.dataStack.depth(), 1);
    // A word whose action was deleted since it was defined, or that found none, does nothing.
    auto *gone = new CorvelAction("Stop", "&Stop", QKeySequence(), &owner, "Debug.Stop");
    engine.addWord(QStringLiteral("DEBUG-STOP"), new ActionWrapper(gone));
    // Deleting it here also removes it from owner's children, so it is not deleted twice; the
    // wrapper is left to notice that its action is gone.
    delete gone;
    engine.addWord(QStringLiteral("HELP-FAQ"), new ActionWrapper(nullptr));
    EXPECT_EQ(run("DEBUG-STOP"), 0);
    EXPECT_EQ(run("HELP-FAQ"), 0);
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
    // The new definition pushes 5 and leaves the editor alone, which is why the caret stays at
    // column 1 and one cell is on the stack afterwards.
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
    // Popped in reverse: the runs were in modes 0, 2, 3 and 0 and pushed 0, 1, 1 and 0.
    EXPECT_EQ(engine.popInteger(), 0);
    EXPECT_EQ(engine.popInteger(), 1);
    EXPECT_EQ(engine.popInteger(), 1);
    EXPECT_EQ(engine.popInteger(), 0);
}

TEST_F(IdeWordsTest, AllIdeWordsAreDefinedAndBrowserWordsWantAString)
{
    // Only the definitions are looked at, for a sample of the words; an action word is found even
    // when its action does not exist.
    for (const char *name : {"EDIT-SCROLL-UP", "EDIT-PASTE", "EDIT-FIND-DIALOG", "DEBUG-SHOW-NEXT", "HELP-FAQ",
                             "LAUNCH-BROWSER", "DEBUGGING?", ".LOCALS"})
        EXPECT_NE(engine.interpreter.findWord(QLatin1String(name)), nullptr) << name;
    QString text;
    engine.pushInteger(5);
    EXPECT_EQ(run("LAUNCH-BROWSER", &text), -24);
    EXPECT_EQ(text, QStringLiteral("invalid argument: string required"));
    EXPECT_EQ(run("EDIT-UNDO"), 0) << "an editor word without an editor does nothing";
}

TEST_F(IdeWordsTest, EachEditorWordRunsItsOwnCommandOnTheCurrentEditor)
{
    struct Case {
        const char *word;
        CodeEditBufferPosition caret;
        bool selects;
    };
    // From (1, 4), inside "three" of "  three four".
    const Case cases[] = {
        {"EDIT-CHAR-LEFT", {1, 3}, false},
        {"EDIT-CHAR-LEFT-EXTEND", {1, 3}, true},
        {"EDIT-CHAR-RIGHT", {1, 5}, false},
        {"EDIT-CHAR-RIGHT-EXTEND", {1, 5}, true},
        {"EDIT-WORD-LEFT", {1, 2}, false},
        {"EDIT-WORD-LEFT-EXTEND", {1, 2}, true},
        {"EDIT-WORD-RIGHT", {1, 8}, false},
        {"EDIT-WORD-RIGHT-EXTEND", {1, 8}, true},
        {"EDIT-LINE-START-TOGGLE", {1, 2}, false},
        {"EDIT-LINE-START-TOGGLE-EXTEND", {1, 2}, true},
        {"EDIT-LINE-END", {1, 12}, false},
        {"EDIT-LINE-END-EXTEND", {1, 12}, true},
        {"EDIT-PAGE-UP", {0, 4}, false},
        {"EDIT-PAGE-UP-EXTEND", {0, 4}, true},
        {"EDIT-PAGE-DOWN", {3, 0}, false},
        {"EDIT-PAGE-DOWN-EXTEND", {3, 0}, true},
    };
    CodeEdit *edit = openLines();
    ASSERT_NE(edit, nullptr);
    for (const Case &c : cases) {
        // An extending case leaves a selection behind, which would spoil the next case's check of
        // selects.
        edit->clearSelection();
        edit->setCaretPosition(CodeEditBufferPosition(1, 4));
        ASSERT_FALSE(edit->hasSelection());
        EXPECT_EQ(run(c.word), 0) << c.word;
        EXPECT_EQ(edit->caretPosition(), c.caret) << c.word << " at " << edit->caretPosition().line << ","
                                                  << edit->caretPosition().column;
        EXPECT_EQ(edit->hasSelection(), c.selects) << c.word;
    }
    EXPECT_EQ(engine.interpreter.dataStack.depth(), 0) << "editor words use no cells";
}

TEST_F(IdeWordsTest, EditorWordsScrollByALineAndOpenTheFindBarAndDialog)
{
    // 300 lines are more than the view shows, so there is room to scroll.
    CodeEdit *edit = openText("long.txt", QByteArray("line\n").repeated(300), {0, 0});
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->topLine(), 0);
    // The rows move up: the view shows later lines.
    EXPECT_EQ(run("EDIT-SCROLL-UP"), 0);
    EXPECT_EQ(edit->topLine(), 1);
    EXPECT_EQ(run("EDIT-SCROLL-DOWN"), 0);
    EXPECT_EQ(edit->topLine(), 0);
    EXPECT_EQ(edit->caretPosition(), CodeEditBufferPosition(0, 0)) << "scrolling leaves the caret";

    EXPECT_EQ(run("EDIT-FIND-INCREMENTAL"), 0);
    EXPECT_NE(edit->findChild<CodeEditFindIncrementalDialog *>(), nullptr);
    QString dialogClass;
    // Arranged before the word runs, because the dialog is shown during the run; the callback
    // notes the class of what appeared.
    closeWhenShown([&dialogClass](QWidget *shown) { dialogClass = QLatin1String(shown->metaObject()->className()); });
    EXPECT_EQ(run("EDIT-FIND-DIALOG"), 0);
    EXPECT_EQ(dialogClass, QStringLiteral("CodeEditFindDialog"));
}

TEST_F(IdeWordsTest, EditorWordsUndoRedoAndUseTheClipboard)
{
    CodeEdit *edit = openLines();
    ASSERT_NE(edit, nullptr);
    const QString original = edit->bufferText();
    edit->setCaretPosition(CodeEditBufferPosition(0, 0));
    // S" takes the text up to the next quote, so the two insertions put a and then b before "one".
    EXPECT_EQ(engine.interpretLine("S\" a\" EDIT-INSERT S\" b\" EDIT-INSERT"), QString());
    ASSERT_TRUE(edit->bufferText().startsWith(QStringLiteral("abone")));
    // Each EDIT-INSERT is an undo step of its own, so one undo removes just the b.
    EXPECT_EQ(run("EDIT-UNDO"), 0);
    EXPECT_TRUE(edit->bufferText().startsWith(QStringLiteral("aone")));
    EXPECT_EQ(run("EDIT-REDO"), 0);
    EXPECT_TRUE(edit->bufferText().startsWith(QStringLiteral("abone")));
    EXPECT_EQ(run("EDIT-UNDO-ALL"), 0);
    EXPECT_EQ(edit->bufferText(), original);
    EXPECT_EQ(run("EDIT-REDO-ALL"), 0);
    EXPECT_TRUE(edit->bufferText().startsWith(QStringLiteral("abone")));

    // Select "abone" and cut it, then paste it back at the end of the line.
    edit->setCaretPosition(CodeEditBufferPosition(0, 0));
    // "abone" has five letters, hence five extending steps from column 0.
    for (int i = 0; i < 5; ++i)
        run("EDIT-CHAR-RIGHT-EXTEND");
    EXPECT_EQ(run("EDIT-COPY"), 0);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abone"));
    EXPECT_EQ(run("EDIT-CUT"), 0);
    EXPECT_TRUE(edit->bufferText().startsWith(QStringLiteral(" two\n")));
    // The cut left " two" with the caret at column 0, so it is moved to the end for the paste to
    // give " twoabone".
    run("EDIT-LINE-END");
    EXPECT_EQ(run("EDIT-PASTE"), 0);
    EXPECT_TRUE(edit->bufferText().startsWith(QStringLiteral(" twoabone\n")));
}

TEST_F(IdeWordsTest, TheDebugAndHelpWordsActivateTheMainWindowsOwnActions)
{
    // Registered by the fixture's engine after the window made its actions.
    for (const char *name : {"Debug.FrameUp", "Debug.FrameDown", "Debug.ShowNextStatement"}) {
        Q3Action *action = registeredAction(name);
        ASSERT_NE(action, nullptr) << name;
        // No debug session runs here, so the actions are enabled by hand before their words are
        // run.
        action->setEnabled(true);
    }
    const std::pair<const char *, const char *> words[] = {
        {"DEBUG-FRAME-UP", "Debug.FrameUp"},
        {"DEBUG-FRAME-DOWN", "Debug.FrameDown"},
        {"DEBUG-SHOW-NEXT", "Debug.ShowNextStatement"},
    };
    for (const auto &[word, name] : words) {
        // A new spy for each word counts this word's activation alone.
        QSignalSpy activated(registeredAction(name), &Q3Action::activated);
        EXPECT_EQ(run(word), 0) << word;
        EXPECT_EQ(activated.count(), 1) << word;
    }
}

TEST_F(IdeWordsTest, LaunchBrowserHandsTheAddressToTheExternalBrowser)
{
    const QString seen = dir.filePath(QStringLiteral("seen.txt"));
    // The script writes its first argument to a .part file and then renames it, so seen.txt exists
    // only once it is complete and the wait below cannot lead to reading half of it.
    const QString browser = writeTestFile(dir, "browser.sh", "#!/bin/sh\necho \"$1\" > \"" + seen.toUtf8() + ".part\"\nmv \"" +
                                                                 seen.toUtf8() + ".part\" \"" + seen.toUtf8() + "\"\n");
    QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setSetting("Environment/External Web Browser", browser);
    engine.pushInteger(7);
    EXPECT_EQ(engine.interpretLine("S\" https://example.org/a\" LAUNCH-BROWSER"), QString());
    QFile in(seen);
    // The browser is a separate process, so its file is awaited: at most 5000 ms in steps of 20,
    // with events still processed in between.
    for (int waited = 0; !in.exists() && waited < 5000; waited += 20)
        QTest::qWait(20);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The trimming drops the newline that echo adds.
    EXPECT_EQ(in.readAll().trimmed(), QByteArray("https://example.org/a"));
    EXPECT_EQ(engine.interpreter.dataStack.depth(), 1) << "only the address is taken";
}
