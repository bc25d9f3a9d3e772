// The main window's editor windows: files opened in text and binary editors and found again,
// split, closed after the save question, and reloaded after a change on disk.
#include "ExampleWindowTest.h"
#include "RecordingProgram.h"

#include <base/core/ProductInformation.h>
#include <editor/binary/BinaryEdit.h>
#include <base/core/DisassemblyLineMap.h>
#include <editor/disassembly/DisassemblyCodeEdit.h>
#include <editor/disassembly/FileDisassemblyCodeEdit.h>
#include <gui/actions/CorvelAction.h>
#include <gui/bars/CorvelStatusBar.h>
#include <editor/commands/CodeEditSelection.h>
#include <editor/documents/CodeEditDocumentPrompt.h>
#include <editor/view/CodeEditView.h>
#include <editor/widget/CodeEdit.h>
#include <ide/debug/DebugTerminalWidget.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/groups/WindowGroup.h>
#include <gui/help/HistoryManager.h>
#include <gui/shell/ProxyAction.h>
#include <QTest>
#include <mainwindow/MainWindowGlobals.h>
#include <gui/actions/Actions.h>
#include <gui/q3/Q3Action.h>
#include <gui/windows/WindowSelector.h>
#include <project/StandardProjectSystem.h>
#include <settings/FileType.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <WindowScreenshot.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Records the editor's file errors instead of showing them.
struct RecordingPrompt : CodeEditDocumentPrompt {
    // Holds the heading of each reported error, while the detail text in the second argument is
    // dropped. Tests use it to tell whether a failure was reported at all.
    QStringList errors;
    // Returns at once with 0 whatever is asked, so a question from the editor cannot block the
    // test on a modal box.
    int ask(const QString &, const QString &, const QStringList &, int) override { return 0; }
    QString saveFileName(const QString &, const QString &, bool) override { return QString(); }
    void reportFileError(const QString &heading, const QString &) override { errors.append(heading); }
};

// Answers the save-as question with one path.
struct SaveAsPrompt : RecordingPrompt {
    // Set this before calling saveAs(); it is handed back unchanged whatever name or folder the
    // editor suggests.
    QString path;
    QString saveFileName(const QString &, const QString &, bool) override { return path; }
};

// Fixture whose helpers write files into a temporary folder of their own and answer the boxes the
// window raises. GoogleTest builds a new fixture object for each test, so two tests can both use a
// name such as "first.txt" without meeting.
struct EditorWindowsTest : MainWindowTest {
    QTemporaryDir dir;
    // Copied while the fixture is constructed, before a test body can replace the static hook.
    std::function<int(QWidget *, const QStringList &)> keptAsk = CorvelWindow::askSaveFiles;

    // GoogleTest runs this even after a failed ASSERT has left the test body early, which is why
    // the hook is restored here and not at the end of the tests that replace it.
    void TearDown() override
    {
        // Goes before the base teardown: a replacement may hold references to locals of a test
        // body that has already returned, so it must not be called from here on.
        CorvelWindow::askSaveFiles = keptAsk;
        MainWindowTest::TearDown();
    }

    // Creates the file in the test's folder, or overwrites it, and returns its full path. The
    // QFile closes as the function returns, so the bytes are on disk before the caller opens the
    // path.
    QString file(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QLatin1String(name));
        QFile out(path);
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns a string.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        return path;
    }
    // Rewrites the file with a modification time that surely differs from the one the editor read.
    void changeOnDisk(const QString &path, const QByteArray &bytes)
    {
        // Only the file name is passed on, and file() puts the test's folder in front again, so
        // the path must lie directly in that folder.
        file(QFileInfo(path).fileName().toLatin1().constData(), bytes);
        QFile touched(path);
        // Setting the time needs an open file, and ReadWrite without Truncate leaves the new
        // contents in place.
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    }
    // Clicks the button of the next message box whose text holds the word.
    static void answerNextBox(const QString &button, QString *seenText = nullptr)
    {
        // The button name is captured by value since the callback runs after this function has
        // returned.
        closeWhenShown([button, seenText](QWidget *shown) {
            if (auto *box = qobject_cast<CorvelMessageBox *>(shown)) {
                if (seenText)
                    *seenText = box->text();
                // The ampersand that marks a keyboard mnemonic is taken out of a copy of the
                // label, so "&Yes" matches "Yes". If no label matches, nothing is clicked.
                for (QPushButton *b : box->findChildren<QPushButton *>())
                    if (b->text().remove(QLatin1Char('&')) == button) {
                        b->click();
                        // The click may close the box, so the list of its buttons is not walked
                        // any further.
                        return;
                    }
            }
        });
    }
    static QString text(CodeEdit *edit) { return edit->text(); }
    // Lets closed editors go, as the event loop does.
    static void settle()
    {
        // Posted events such as layout requests and focus changes are delivered first.
        QApplication::processEvents();
        // processEvents() can leave deleteLater() requests queued when no event loop is running,
        // so they are sent explicitly. A null receiver means every object waiting for deletion.
        // Pointers to editors closed before this call dangle after it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

// Identity is checked by pointer: opening a file a second time, through its own path or through a
// link, must give back the editor that already shows it.
TEST_F(EditorWindowsTest, FilesOpenInTheirEditorOnceAndAreFoundThroughLinks)
{
    showWindow();
    const QString notes = file("notes.txt", "alpha\nbeta\n");
    const QString data = file("image.bin", QByteArray("\x01\x02\x03\x04", 4));
    const QString source = file("main.c", "int main(void) { return 0; }\n");
    ASSERT_TRUE(QFile::link(notes, dir.filePath(QStringLiteral("link.txt"))));

    // The cast checks the kind of editor as well as converting the pointer: it gives null if the
    // file was opened in another kind.
    auto *text = dynamic_cast<CodeEdit *>(window->openFile(Path(notes)));
    ASSERT_NE(text, nullptr);
    // The line break after "beta" starts a third, empty line, which counts.
    EXPECT_EQ(text->lineCount(), 3);
    EXPECT_EQ(window->editLeftGroup->currentWidget(), text);
    auto *binary = dynamic_cast<BinaryEdit *>(window->openFile(Path(data)));
    ASSERT_NE(binary, nullptr) << "a binary file type opens the binary editor";
    EXPECT_EQ(binary->data()->size(), 4u);
    auto *c = dynamic_cast<CodeEdit *>(window->openFile(Path(source)));
    ASSERT_NE(c, nullptr) << "a C file's type edits it as text";
    EXPECT_FALSE(c->windowIcon().isNull());

    EXPECT_EQ(window->openFile(Path(notes)), text);
    // The link has a different path but leads to the same file, so comparing the path strings
    // alone would open a second editor here.
    EXPECT_EQ(window->openFile(Path(dir.filePath(QStringLiteral("link.txt")))), text);
    EXPECT_EQ(window->openBinaryFile(Path(data)), binary);
    EXPECT_EQ(window->findCodeEdit(Path(source), 0), c);
    EXPECT_EQ(window->codeEditors.size(), 2);
    EXPECT_EQ(window->binaryEditors.size(), 1);
    // Text editors come before binary ones in this list, whatever the order of opening: the binary
    // file was opened before main.c but stands last.
    EXPECT_EQ(window->edits(), (QList<Edit *>{text, c, binary}));
    saveWindowScreenshot(window.get());

    // A file opens in one kind of editor at a time.
    QString warning;
    // The open call below waits on the warning box, so the answer has to be arranged first.
    answerNextBox(QStringLiteral("OK"), &warning);
    EXPECT_EQ(window->openTextFile(Path(data)), nullptr);
    EXPECT_EQ(window->currentWindow(true), binary) << "the binary editor is focused";
    EXPECT_TRUE(warning.contains(QStringLiteral("open in another type of editor"))) << warning.toStdString();
    answerNextBox(QStringLiteral("OK"));
    // Focus goes to the C editor, which is neither the binary editor nor the one for notes.txt, so
    // the check below can tell whether the refused request moved it.
    window->focusEdit(c);
    EXPECT_EQ(window->openBinaryFile(Path(notes)), nullptr);
    EXPECT_EQ(window->currentWindow(true), c) << "asking for a binary editor focuses nothing";
    // Neither refused request added an editor or closed one.
    EXPECT_EQ(window->edits().size(), 3);
}

TEST_F(EditorWindowsTest, AFileThatCannotBeReadOpensNoEditor)
{
    QString error;
    // Takes the text of the box's title label, not of its body.
    closeWhenShown([&](QWidget *shown) {
        if (auto *box = qobject_cast<CorvelMessageBox *>(shown))
            error = box->headerLabel()->text();
    });
    EXPECT_EQ(window->openTextFile(Path(dir.filePath(QStringLiteral("missing.txt")))), nullptr);
    EXPECT_EQ(error, QStringLiteral("Can't read file"));
    EXPECT_EQ(window->openBinaryFile(Path(dir.filePath(QStringLiteral("missing.bin")))), nullptr);
    // An editor that was created and then dropped through deleteLater() would still be counted
    // without this.
    settle();
    EXPECT_TRUE(window->edits().isEmpty());
}

TEST_F(EditorWindowsTest, AnOpenedEditorSplitsIntoTwoViews)
{
    showWindow();
    CodeEdit *edit = window->openTextFile(Path(file("split.txt", "one\ntwo\nthree\n")));
    ASSERT_NE(edit, nullptr);
    edit->splitWindow();
    // Gives the layout and show events of the new view a chance to arrive before visibility is
    // checked.
    settle();
    // Must stop the test on failure, since the second view is dereferenced below.
    ASSERT_NE(edit->view(1), nullptr);
    EXPECT_TRUE(edit->view(0)->isVisible());
    EXPECT_TRUE(edit->view(1)->isVisible());
    saveWindowScreenshot(window.get());
}

// Runs three ways of closing over the same two editors: a cancelled close-all, a close of unedited
// windows, and a close-all that discards. Each step relies on the state the one before it left.
TEST_F(EditorWindowsTest, ClosingAllAsksAboutModifiedEditorsFirst)
{
    showWindow();
    CodeEdit *edited = window->openTextFile(Path(file("edited.txt", "old\n")));
    CodeEdit *clean = window->openTextFile(Path(file("clean.txt", "same\n")));
    ASSERT_TRUE(edited && clean);
    edited->insertTextAtCaret(QStringLiteral("new "));
    ASSERT_TRUE(edited->isModified());
    // Set directly, so that the close at the end has a last focused editor to forget and to
    // announce.
    window->lastFocusedCodeEdit = edited;
    // QSignalSpy stores signal arguments as QVariant, which needs the pointer type to be
    // registered before the spy is made.
    qRegisterMetaType<CodeEdit *>();
    QSignalSpy focusCleared(window.get(), &CorvelWindow::currentCodeEditChanged);

    QStringList asked;
    int answer = 0;
    // The comma expression stores the list and then returns the answer. Both are captured by
    // reference, so changing the answer further down changes what this same hook replies: 0
    // cancels and 2 discards.
    CorvelWindow::askSaveFiles = [&](QWidget *, const QStringList &files) { return asked = files, answer; };
    window->windowCloseAllClicked();
    settle();
    EXPECT_EQ(asked, QStringList{edited->filePath().toString()}) << "only the modified editor is named";
    EXPECT_EQ(window->edits().size(), 2) << "cancelling closes nothing";

    // Closes the clean editor without touching the modified one, so just one editor is left for
    // the next step.
    window->closeAllUneditedWindows();
    settle();
    EXPECT_EQ(window->edits(), QList<Edit *>{edited}) << "the modified editor stays";

    answer = 2;
    window->windowCloseAllClicked();
    // From here on the pointers to both editors are dangling, and the checks below look at the
    // window, the signal and the file instead.
    settle();
    EXPECT_TRUE(window->edits().isEmpty()) << "discarding closes every editor";
    EXPECT_TRUE(window->codeEditors.isEmpty());
    EXPECT_EQ(window->lastFocusedCodeEdit, nullptr);
    ASSERT_FALSE(focusCleared.isEmpty()) << "the last focused editor's death is told";
    // The last emission is the one that counts, because earlier focus changes may have been
    // recorded too.
    EXPECT_EQ(focusCleared.last().first().value<CodeEdit *>(), nullptr);
    QFile kept(dir.filePath(QStringLiteral("edited.txt")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old\n")) << "discarded changes are not written";
}

// A true result from querySaveEdits() means the close may go on. The second half shows that a
// failed save has to stop it, or the user's text would be lost.
TEST_F(EditorWindowsTest, SavingFromTheSaveQuestionWritesAndAFailedSaveStopsTheClose)
{
    CodeEdit *edit = window->openTextFile(Path(file("save.txt", "text\n")));
    ASSERT_NE(edit, nullptr);
    edit->insertTextAtCaret(QStringLiteral("more "));
    QSignalSpy saved(window.get(), &CorvelWindow::fileSaved);
    // Answer 1 means save, so both the direct query here and the close-all further down try to
    // write the file.
    CorvelWindow::askSaveFiles = [](QWidget *, const QStringList &) { return 1; };
    EXPECT_TRUE(window->querySaveEdits(window->edits()));
    EXPECT_FALSE(edit->isModified());
    ASSERT_EQ(saved.size(), 1);
    // The signal carries the saved path, which must equal the editor's own path and not merely
    // name the same file.
    EXPECT_EQ(saved.first().first().value<Path>(), edit->filePath());

    // The folder is gone: the save fails and the close-all closes nothing.
    RecordingPrompt prompt;
    // The editor keeps a pointer to this local object, so the pointer has to be taken back before
    // the test returns.
    edit->setDocumentPrompt(&prompt);
    edit->insertTextAtCaret(QStringLiteral("again "));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("save.txt"))));
    // Removing the file alone would let the save create it again. With the folder gone as well,
    // there is nowhere to write.
    ASSERT_TRUE(QDir(dir.path()).removeRecursively());
    EXPECT_FALSE(window->closeAllEditors());
    settle();
    EXPECT_EQ(window->edits(), QList<Edit *>{edit});
    EXPECT_TRUE(edit->isModified());
    edit->setDocumentPrompt(nullptr);
    // Leaves no modified editor behind for the teardown of the window.
    edit->markSaved();
}

TEST_F(EditorWindowsTest, AChangeOnDiskReloadsAnUnmodifiedEditorWithoutAsking)
{
    // Turns the confirmation off, so the refresh has to reload without raising a box.
    setSetting("Text Editor/Confirm Modified File Reload", "No");
    const QString path = file("outside.txt", "before\n");
    CodeEdit *edit = window->openTextFile(Path(path));
    ASSERT_NE(edit, nullptr);
    changeOnDisk(path, "after\n");
    window->refreshEditors();
    EXPECT_EQ(text(edit), QStringLiteral("after\n"));
    // The editor must take over the new time as well as the new text, otherwise the same change
    // would look new at the next refresh.
    EXPECT_EQ(edit->modificationTime, QFileInfo(path).lastModified());
}

TEST_F(EditorWindowsTest, NoToTheReloadQuestionKeepsTheTextAndAsksAgainOnlyAfterTheNextChange)
{
    setSetting("Text Editor/Confirm Modified File Reload", "Yes");
    const QString path = file("asked.txt", "mine\n");
    CodeEdit *edit = window->openTextFile(Path(path));
    ASSERT_NE(edit, nullptr);
    // Modifying the editor before the file changes makes this a conflict between two versions,
    // with the user's text at stake.
    edit->insertTextAtCaret(QStringLiteral("edited "));
    changeOnDisk(path, "theirs\n");

    QString question;
    answerNextBox(QStringLiteral("No"), &question);
    window->refreshEditors();
    // "edited " was typed at the start of "mine", and the "theirs" on disk has not come in.
    EXPECT_EQ(text(edit), QStringLiteral("edited mine\n"));
    EXPECT_TRUE(edit->isModified());
    const QString product = QString::fromLatin1(corvelName());
    EXPECT_TRUE(question.startsWith(path)) << question.toStdString();
    EXPECT_EQ(question.count(product), 2) << "the modified editor's question names the product twice";

    bool askedAgain = false;
    // Any widget reported as shown sets the flag, not just a message box, so the check fails on an
    // unexpected window of another kind too.
    closeWhenShown([&](QWidget *) { askedAgain = true; });
    // Nothing on disk has changed since the refusal, so this refresh must remember the time it was
    // refused for, even though the text still differs from the file.
    window->refreshEditors();
    EXPECT_FALSE(askedAgain);
}

// A reload that cannot read the file kept no trace of the user's changes before: they must survive it.
TEST_F(EditorWindowsTest, AFailedReloadKeepsTheEditsAndShowsTheFailure)
{
    const QString path = file("fragile.txt", "mine\n");
    CodeEdit *edit = window->openTextFile(Path(path));
    ASSERT_NE(edit, nullptr);
    RecordingPrompt prompt;
    edit->setDocumentPrompt(&prompt);
    edit->insertTextAtCaret(QStringLiteral("unsaved "));
    // A folder in the file's place exists and has a new time, but cannot be read as a file.
    ASSERT_TRUE(QFile::remove(path));
    // Takes the place of the removed file under the same path, which keeps the editor looking at
    // something that exists.
    ASSERT_TRUE(QDir().mkdir(path));
    // Made within the file's own clock tick, the folder could carry the very same time.
    struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 10, 0}};
    // The first entry is the access time, which UTIME_OMIT leaves alone. The second moves the
    // modification time ten seconds ahead.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);

    // Yes accepts the reload, so the read is really attempted and fails, where No would have
    // skipped it.
    answerNextBox(QStringLiteral("Yes"));
    window->refreshEditors();
    settle();
    ASSERT_EQ(window->edits(), QList<Edit *>{edit}) << "the editor stays open";
    // Both the typed "unsaved " and the "mine" read earlier must survive, which means the old text
    // may not be cleared before the new one has been read.
    EXPECT_EQ(text(edit), QStringLiteral("unsaved mine\n"));
    EXPECT_TRUE(edit->isModified());
    // The failure is reported twice: to the document's prompt, checked here, and in the status
    // bar, checked next.
    EXPECT_FALSE(prompt.errors.isEmpty());
    EXPECT_TRUE(window->corvelStatusBar->message().contains(QStringLiteral("Cannot re-load")))
        << window->corvelStatusBar->message().toStdString();
    // The prompt is a local object and the editor outlives it, so it is detached before the scope
    // ends.
    edit->setDocumentPrompt(nullptr);
    edit->markSaved();
}

// A file that is not open is read from disk into the list with a null result. For an open one the
// editor itself is returned and the list is left empty, so callers have to look at the result
// first.
TEST_F(EditorWindowsTest, FileLinesSplitAtEveryBreakAndComeFromAnOpenEditorInstead)
{
    const QString path = file("lines.txt", "one\r\ntwo\rthree\n");
    // The old entry shows that the list is replaced and not appended to.
    QStringList lines{QStringLiteral("stale")};
    EXPECT_EQ(window->fileLines(Path(path), lines), nullptr);
    // CR LF counts as one break, a lone CR and a lone LF as one each. The break at the end of the
    // file adds the empty last entry, giving four from three words.
    EXPECT_EQ(lines, (QStringList{"one", "two", "three", ""}));
    closeWhenShown(); // the editor's own notice of mixed line ends
    CodeEdit *edit = window->openTextFile(Path(path));
    EXPECT_EQ(window->fileLines(Path(path), lines), edit);
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(EditorWindowsTest, DisassemblingAnObjectFileOpensItsListing)
{
    // The host toolchain's own object file, listed by its objdump.
    QTemporaryDir folder;
    QFile source(folder.filePath("answer.c"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("int answer(void) { return 42; }\n");
    // Closing flushes the source text; the compiler runs as another process and would not see
    // buffered bytes.
    source.close();
    const QString object = folder.filePath("answer.o");
    // Waits for the compiler to finish and gives its exit code. A negative value means it could
    // not be started or crashed, so a machine without gcc fails at this line.
    ASSERT_EQ(QProcess::execute("gcc", {"-c", "-o", object, source.fileName()}), 0);
    showWindow();
    FileType type(QStringLiteral("Object File"), true, FileType::Disassemble, FileType::Disassemble, 0, window.get(),
                  nullptr, 0, QString());
    auto *view = static_cast<FileDisassemblyCodeEdit *>(type.disassemble(Path(object), nullptr));
    ASSERT_NE(view, nullptr);
    // objdump labels the start of a function with its symbol name in angle brackets.
    EXPECT_TRUE(view->text().contains("<answer>")) << view->text().toStdString();
    // The map is dereferenced on the next line, so a null one must end the test here.
    ASSERT_NE(view->map(), nullptr);
    EXPECT_FALSE(view->map()->isEmpty()) << "the instruction lines have their addresses";
    // The listing carries the time of the object file it was made from, not the time it was made.
    EXPECT_EQ(view->modificationTime, QFileInfo(object).lastModified());
}

// The counters run on for the whole process, so the first number depends on the tests that ran
// before. It is read from the first title and the others are expected relative to it.
TEST_F(EditorWindowsTest, UntitledEditorsAreNumberedByTwoRunWideCounters)
{
    showWindow();
    window->newBlankFile();
    const QString first = window->codeEditors.last()->filePath().toString();
    ASSERT_TRUE(first.startsWith(QStringLiteral("File")) && first.endsWith(QStringLiteral(".txt")));
    // "File" and ".txt" take four characters each, so "File12.txt" with its ten characters leaves
    // the two from index 4 on, which gives 12.
    const int number = first.mid(4, first.size() - 8).toInt();
    window->newBlankFile();
    // Opened between two text files on purpose: if the binary editor drew from the same counter,
    // the last text editor would be numbered one higher than expected below.
    BinaryEdit *binary = window->openBinaryInEditor();
    window->newBlankFile();
    QStringList titles;
    for (CodeEdit *edit : window->codeEditors)
        titles.append(edit->windowTitle());
    EXPECT_EQ(titles, (QStringList{first, QStringLiteral("File%1.txt").arg(number + 1),
                                   QStringLiteral("File%1.txt").arg(number + 2)}));
    EXPECT_TRUE(binary->filePath().toString().startsWith(QStringLiteral("Binary")));
    EXPECT_TRUE(binary->windowTitle().endsWith(QStringLiteral(".bin")));
    EXPECT_FALSE(QFileInfo::exists(first)) << "an untitled editor has no file on disk";
    EXPECT_EQ(window->currentWindow(true), window->codeEditors.last());
    // Three text editors and one binary editor.
    EXPECT_EQ(window->edits().size(), 4);
}

// Files written from scratch used the other platform's CR LF; a file that has its own line end keeps it.
TEST_F(EditorWindowsTest, NewFilesGetTheUnixLineEndAndAFileKeepsItsOwn)
{
    const struct {
        const char *name;
        const char *before; // null: an untitled editor saved under the name
        // The bytes expected on disk. The text is inserted at the start, so "x\r\n" becomes
        // "one\r\ntwox\r\n": the plain break that was typed takes on the file's own line end. An
        // empty or new file has none to follow and gets LF.
        QByteArray after;
    } cases[] = {
        {"untitled.txt", nullptr, "one\ntwo"},
        {"empty.c", "", "one\ntwo"},
        {"windows.c", "x\r\n", "one\r\ntwox\r\n"},
        {"unix.c", "x\n", "one\ntwox\n"},
    };
    for (const auto &c : cases) {
        // Adds the file name to any failure message, since all four cases run through the same
        // checks.
        SCOPED_TRACE(c.name);
        SaveAsPrompt prompt;
        // For the untitled case this is the answer to the save-as question. For the others it
        // equals the path of the opened file, so the result can be read back from it in either
        // case.
        prompt.path = dir.filePath(QLatin1String(c.name));
        CodeEdit *edit = c.before ? window->openTextFile(Path(file(c.name, c.before)))
                                  : window->newUntitledEditor(QStringLiteral("File%1.txt"));
        ASSERT_NE(edit, nullptr);
        edit->setDocumentPrompt(&prompt);
        edit->insertTextAtCaret(QStringLiteral("one\ntwo"));
        // An untitled editor has no file to save to, so it goes through saveAs() and the prompt's
        // path.
        ASSERT_TRUE(c.before ? edit->save() : edit->saveAs());
        QFile written(prompt.path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), c.after);
        EXPECT_TRUE(prompt.errors.isEmpty()) << prompt.errors.join(", ").toStdString();
        // The prompt dies at the end of each round while the editor stays open in the window.
        edit->setDocumentPrompt(nullptr);
    }
}

TEST_F(EditorWindowsTest, ExportedTextGoesIntoAnUntitledEditorNamedByLabelAndTime)
{
    // Matches an ending such as "05-Mar-24 at 09h41.txt". It is anchored at the end alone, so a
    // label may stand in front; the unlabelled name is checked with a start anchor added.
    const QRegularExpression stamp(QStringLiteral("\\d\\d-\\w{3}-\\d\\d at \\d\\dh\\d\\d\\.txt$"));
    window->openTextInEditor(QString(), {QStringLiteral("a"), QStringLiteral("b")});
    window->openTextInEditor(QStringLiteral("Debug Terminal"), {QStringLiteral("out")});
    ASSERT_EQ(window->codeEditors.size(), 2);
    CodeEdit *plain = window->codeEditors.first();
    CodeEdit *labelled = window->codeEditors.last();
    const QString plainName = plain->filePath().toString();
    EXPECT_TRUE(QRegularExpression(QLatin1Char('^') + stamp.pattern()).match(plainName).hasMatch())
        << plainName.toStdString();
    const QString labelledName = labelled->filePath().toString();
    EXPECT_TRUE(labelledName.startsWith(QStringLiteral("Debug Terminal - "))) << labelledName.toStdString();
    EXPECT_TRUE(stamp.match(labelledName).hasMatch()) << labelledName.toStdString();
    // The lines are joined by breaks, with none after the last.
    EXPECT_EQ(text(plain), QStringLiteral("a\nb"));
    EXPECT_EQ(text(labelled), QStringLiteral("out"));
    // Exported text counts as saved, so closing the editor raises no question about it.
    EXPECT_FALSE(labelled->isModified());

    // An export takes a number of the untitled editors' counter, as a blank file does.
    const auto number = [this] { return window->codeEditors.last()->windowTitle().mid(4).section('.', 0, 0).toInt(); };
    // Blank files are opened around the export because their titles show the number, while the
    // export's own name is built from the time.
    window->newBlankFile();
    const int before = number();
    window->openTextInEditor(QString(), {});
    window->newBlankFile();
    // If the first blank file was number 12, the export takes 13 unseen and the next blank file
    // gets 14.
    EXPECT_EQ(number(), before + 2);
}

TEST_F(EditorWindowsTest, TheDebugTerminalsExportOpensItsLinesInAnEditor)
{
    // Lives on the stack although it has a parent. That works because it is destroyed at the end
    // of the test, before the window, and takes itself off its parent's list of children.
    DebugTerminalWidget terminal(window.get());
    terminal.writeText(QStringLiteral("hello\nworld"));
    const int before = window->codeEditors.size();
    terminal.exportToTextEditor();
    ASSERT_EQ(window->codeEditors.size(), before + 1);
    CodeEdit *exported = window->codeEditors.last();
    EXPECT_TRUE(exported->filePath().toString().startsWith(QStringLiteral("Debug Terminal - ")));
    EXPECT_EQ(text(exported), QStringLiteral("hello\nworld"));
}

TEST_F(EditorWindowsTest, TheCurrentEditorCopiesItsPathShowsItsFolderAndTakesPastedText)
{
    showWindow();
    const QString path = file("current.txt", "end\n");
    CodeEdit *edit = window->openTextFile(Path(path));
    ASSERT_NE(edit, nullptr);
    window->copyFullPath();
    EXPECT_EQ(QApplication::clipboard()->text(), edit->filePath().toString());
    // The caret is still at the start of the file, so the pasted text goes in front of "end".
    window->pasteText(QStringLiteral("start "));
    EXPECT_EQ(text(edit), QStringLiteral("start end\n"));
    // Selects columns 0 to 5 of the first line, the word "start" without the space after it. That
    // space is why the second line of the result begins with a blank.
    edit->setSelection({{0, 0}, {0, 5}, CodeEditSelection::Stream});
    window->pasteText(QStringLiteral("begin\r\n"));
    EXPECT_EQ(text(edit), QStringLiteral("begin\n end\n"))
        << "a paste replaces the selection, its line ends made plain";
    EXPECT_EQ(window->corvelStatusBar->currentMessage(), QStringLiteral("Inserted from the clipboard"));
    window->clearClipboard();
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    edit->markSaved();

    // The desktop's opener shows the folder that holds the file.
    QTemporaryDir bin;
    const QString record = bin.filePath("opened.txt");
    writeRecordingProgram(bin, "xdg-open", record);
    const QByteArray searchPath = qgetenv("PATH");
    // The new folder goes first, so its opener is found before the system's. The rest of the
    // search path stays, for any other program that has to be found.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + searchPath);
    window->selectInFileExplorer();
    EXPECT_EQ(recordedArguments(record), QStringList{QFileInfo(path).absolutePath()});
    // The environment belongs to the whole process, and the folder put in front is deleted at the
    // end of this test.
    qputenv("PATH", searchPath);
}

// "Paste As New Document" pastes as the paste command does: plain line ends, one undo step, the
// caret back at the start.
TEST_F(EditorWindowsTest, PastingAsANewDocumentPastesAsThePasteCommandDoes)
{
    showWindow();
    // The connections are made first because the paste is driven through its menu action and not
    // by calling the window.
    window->makeConnections();
    QApplication::clipboard()->setText(QStringLiteral("one\r\ntwo\r\n"), QClipboard::Clipboard);
    qobject_cast<Q3Action *>(ideActions->actionByName(QStringLiteral("EditPasteAsNewDocument")))->activate();
    ASSERT_EQ(window->codeEditors.size(), 1);
    CodeEdit *edit = window->codeEditors.first();
    EXPECT_EQ(text(edit), QStringLiteral("one\ntwo\n"));
    EXPECT_EQ(edit->caretPosition().line, 0);
    EXPECT_EQ(edit->caretPosition().column, 0);
    ASSERT_TRUE(edit->canUndo());
    // A single undo has to empty the editor. Had the paste been recorded line by line, some of the
    // text would remain.
    edit->undo();
    EXPECT_TRUE(text(edit).isEmpty()) << "the paste is one undo step";
}

TEST_F(EditorWindowsTest, NumberedActionsTabsAndEditorNamesChooseTheEditor)
{
    showWindow();
    const QString first = file("first.txt", "1\n");
    const QString second = file("second.dat", QByteArray("\x07\x08", 2));
    CodeEdit *text = window->openTextFile(Path(first));
    // Naming an editor overrides the choice by file type; the names are the ones used in the open
    // calls here.
    Edit *binary = window->openFile(Path(second), QStringLiteral("Binary Editor"));
    ASSERT_TRUE(text && dynamic_cast<BinaryEdit *>(binary));
    EXPECT_EQ(window->openFile(Path(first), QStringLiteral("Text Editor")), text);

    CorvelAction numbered(window.get(), "WindowList0");
    // The slot takes no argument, so the number travels in the action's tag.
    numbered.setTag(0);
    // The string form of connect is resolved at run time, so renaming the slot would still compile
    // and show up as a failed check.
    QObject::connect(&numbered, SIGNAL(activated()), window.get(), SLOT(selectEditorByIndex()));
    numbered.activate();
    EXPECT_EQ(window->currentWindow(true), text) << "action 0 stands for the first editor";
    // With two editors open the valid numbers are 0 and 1, so 7 must leave the current editor as
    // it is.
    numbered.setTag(7);
    numbered.activate();
    EXPECT_EQ(window->currentWindow(true), text) << "a number past the list selects nothing";

    // Tab switching starts from the focused editor. With two tabs, one step forward reaches the
    // binary editor and one step back returns.
    text->setFocus();
    window->editorNextTabClicked();
    EXPECT_EQ(window->currentWindow(true), dynamic_cast<QWidget *>(binary));
    window->editorPrevTabClicked();
    EXPECT_EQ(window->currentWindow(true), text);

    // Next and previous editor go by tab unless the switching key is held with the selector on.
    const struct {
        bool keyHeld;
        const char *showSelector;
        // True in one case alone, when the key is held and the setting is on together; either one
        // by itself falls back to the tab order.
        bool selects;
    } switches[] = {{false, "Yes", false}, {true, "No", false}, {true, "Yes", true}};
    for (const auto &c : switches) {
        SCOPED_TRACE(std::to_string(c.keyHeld) + c.showSelector);
        setSetting("Environment/Show Selector", QLatin1String(c.showSelector));
        window->editorSwitchKeyHeld = c.keyHeld;
        text->setFocus();
        bool selectorShown = false;
        closeWhenShown([&selectorShown, this](QWidget *shown) {
            if (auto *selector = qobject_cast<WindowSelector *>(shown)) {
                selectorShown = true;
                EXPECT_EQ(selector->parentWidget(), window.get()) << "centred on the main window";
                // Ends the selector without choosing another editor, which is why the text editor
                // is still current in that case.
                selector->done();
            }
        });
        window->editorNextClicked();
        // Where no selector appears, the watch armed above is still waiting. Left alive it would
        // carry a reference to this round's flag into the next one.
        for (QTimer *watch : pendingWatches())
            delete watch;
        // The list still holds the deleted pointers, so it is emptied to keep them from being used
        // or deleted again.
        pendingWatches().clear();
        EXPECT_EQ(selectorShown, c.selects);
        EXPECT_EQ(window->currentWindow(true), c.selects ? static_cast<QWidget *>(text) : dynamic_cast<QWidget *>(binary));
        // The tab switch left the binary editor current, so this steps back to the text editor.
        // When the selector was shown, nothing moved.
        if (!c.selects)
            window->editorPrevClicked();
    }
    window->editorSwitchKeyHeld = false;
}

// The macro commands follow the one recorder: what is typed in one editor replays in another, and
// the start shortcut passes to Stop while recording and back.
TEST_F(EditorWindowsTest, AMacroRecordedInOneEditorPlaysInAnother)
{
    showWindow();
    // Qt gives keyboard focus to widgets of the active window, and the focus checks below depend
    // on it.
    QApplication::setActiveWindow(window.get());
    CodeEdit *first = window->openTextFile(Path(file("first.txt", "")));
    CodeEdit *second = window->openTextFile(Path(file("second.txt", "")));
    ASSERT_TRUE(first && second);
    const auto action = [](const char *name) {
        return qobject_cast<Q3Action *>(ideActions->actionByName(QLatin1String(name)));
    };
    // Gives one digit per command in the order start, pause, stop, cancel, play. "10001" is the
    // idle state and "01110" the state while recording.
    const auto enabled = [&] {
        QString states;
        for (const char *name : {"MacroStartRecording", "MacroPauseRecording", "MacroStopRecording",
                                 "MacroCancelRecording", "MacroPlayRecording"})
            states += action(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    };
    // Read before recording starts, because by then the shortcut has moved to the stop command.
    const QKeySequence startKey = action("MacroStartRecording")->accel();

    // Takes the focus away from the editor opened last, so the first attempt to record has no
    // target.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    window->startRecording();
    EXPECT_EQ(enabled(), "10001") << "nothing starts without a focused editor";
    window->focusEdit(first);
    QApplication::processEvents();
    // The keystrokes below are recorded from the focused editor, so a wrong focus must end the
    // test here instead of failing in a confusing way later.
    ASSERT_EQ(QApplication::focusWidget(), first);
    window->startRecording();
    EXPECT_EQ(enabled(), "01110");
    EXPECT_EQ(action("MacroStopRecording")->accel(), startKey);
    // The start command has to give the key up, since Qt treats a shortcut shared by two enabled
    // actions as ambiguous and triggers neither.
    EXPECT_TRUE(action("MacroStartRecording")->accel().isEmpty());
    QTest::keyClicks(first, QStringLiteral("ab"));
    window->pauseRecording(true);
    // Typed while paused: the letter reaches the editor but not the macro. Hence "abxc" in this
    // editor and "abc" when it is replayed in the other.
    QTest::keyClicks(first, QStringLiteral("x"));
    window->pauseRecording(false);
    QTest::keyClicks(first, QStringLiteral("c"));
    window->stopRecording();
    EXPECT_EQ(enabled(), "10001");
    EXPECT_EQ(action("MacroStartRecording")->accel(), startKey);
    EXPECT_EQ(text(first), QStringLiteral("abxc"));

    window->focusEdit(second);
    QApplication::processEvents();
    window->playRecording();
    EXPECT_EQ(text(second), QStringLiteral("abc")) << "the paused keystroke was not recorded";

    // A cancelled recording is gone: playing it again replays nothing new.
    window->startRecording();
    QTest::keyClicks(second, QStringLiteral("z"));
    window->cancelRecording();
    EXPECT_EQ(enabled(), "10001");
    window->focusEdit(first);
    QApplication::processEvents();
    window->playRecording();
    // Unchanged from before: neither the cancelled "z" nor the earlier "abc" was played.
    EXPECT_EQ(text(first), QStringLiteral("abxc"));
    first->markSaved();
    second->markSaved();
}

TEST_F(EditorWindowsTest, SaveAllWritesModifiedEditorsAndCloseOthersKeepsTheCurrentOne)
{
    showWindow();
    // No editor is open yet, and callers that go on only after a successful save must not be held
    // up by that.
    EXPECT_TRUE(window->saveAll()) << "nothing to save is a success";
    CodeEdit *a = window->openTextFile(Path(file("a.txt", "a\n")));
    CodeEdit *b = window->openTextFile(Path(file("b.txt", "b\n")));
    CodeEdit *c = window->openTextFile(Path(file("c.txt", "c\n")));
    ASSERT_TRUE(a && b && c);
    a->insertTextAtCaret(QStringLiteral("x"));
    EXPECT_TRUE(window->saveAll());
    EXPECT_FALSE(a->isModified());
    QFile written(dir.filePath(QStringLiteral("a.txt")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The letter was typed at the start of the file, in front of its "a".
    EXPECT_EQ(written.readAll(), QByteArray("xa\n"));

    window->focusEdit(b);
    window->closeOtherWindows();
    // The other two editors are deleted here, so their pointers may not be used below.
    settle();
    EXPECT_EQ(window->edits(), QList<Edit *>{b});
    window->fileCloseClicked();
    settle();
    EXPECT_TRUE(window->edits().isEmpty());
}

TEST_F(EditorWindowsTest, ClosingTheFocusedWindowClosesOnlyADocumentOfAGroup)
{
    showWindow();
    CodeEdit *document = window->openTextFile(Path(file("a.txt", "a\n")));
    CodeEdit *inner = window->openTextFile(Path(file("b.txt", "b\n")));
    ASSERT_TRUE(document && inner);
    // An editor that is part of another window in the group, as a view inside a document.
    auto *holder = new QWidget;
    // Moves the editor out of the group and into a plain widget, so it is no longer a document
    // there itself.
    inner->setParent(holder);
    // Changing the parent hides a widget, so it has to be shown again or the check below would
    // fail for the wrong reason.
    inner->show();
    window->windowGroupOf(document)->addWidget(holder, 2);
    // The target is held outside the window object, so it stands in for the window the user
    // clicked and has to be reset by hand after each close.
    ProxyAction::setContextMenuTarget(inner);
    window->windowCloseFocused();
    ProxyAction::setContextMenuTarget(nullptr);
    settle();
    // Asks whether the editor itself was hidden, which does not depend on its parents being on
    // screen.
    EXPECT_FALSE(inner->isHidden()) << "the editor inside the window stays";
    EXPECT_TRUE(holder->isVisible());

    ProxyAction::setContextMenuTarget(document);
    window->windowCloseFocused();
    // The document is about to be deleted, and a target left in place would point to freed memory.
    ProxyAction::setContextMenuTarget(nullptr);
    settle();
    EXPECT_FALSE(window->edits().contains(document));
}

TEST_F(EditorWindowsTest, TheOpenInEditorShortcutExpandsItsArgumentsMacros)
{
    const QString path = file("tools.xml", "<tools/>\n");
    // The macro expands to the test's folder, so "$(ToolsDir)/tools.xml" becomes the path of the
    // file written above.
    macros.setMacro(QStringLiteral("ToolsDir"), dir.path(), QString());
    CorvelAction shortcut(window.get(), "OpenToolsFile");
    // The slot gets no argument of its own and takes the path from the action that triggered it.
    shortcut.setMenuTextArgument(QStringLiteral("$(ToolsDir)/tools.xml"));
    QObject::connect(&shortcut, SIGNAL(activated()), window.get(), SLOT(openInFileEditor()));
    shortcut.activate();
    ASSERT_EQ(window->codeEditors.size(), 1);
    EXPECT_EQ(window->codeEditors.first()->filePath(), Path(path));
}

using FolderCommandTest = ExampleWindowTest;

// "Open Project Directory" and its kin hand the desktop's opener the folder their argument names,
// with the active project's macros.
TEST_F(FolderCommandTest, TheFolderCommandsOpenTheActiveProjectsFolder)
{
    openExampleIn(work.path() + QStringLiteral("/hello"));
    // The macro for the project folder has a value only through the active project, so a missing
    // one ends the test here.
    ASSERT_FALSE(arm->activeProjectName().isEmpty());
    QTemporaryDir bin;
    const QString record = bin.filePath("opened.txt");
    writeRecordingProgram(bin, "xdg-open", record);
    const QByteArray searchPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + searchPath);
    CorvelAction command(arm.get(), "OpenProjectDirectory");
    command.setMenuTextArgument(QStringLiteral("$(ProjectDir)"));
    QObject::connect(&command, SIGNAL(activated()), arm.get(), SLOT(openInFileExplorer()));
    command.activate();
    // The expected folder is the project's own "app" below the solution's "hello", so a command
    // that used the solution's folder would be caught.
    EXPECT_EQ(recordedArguments(record), QStringList{work.path() + QStringLiteral("/hello/app")});
    qputenv("PATH", searchPath);
}

using SolutionFileEncodingTest = ExampleWindowTest;

// A file of the solution reads in the encoding its project gives it; any other file in the default.
TEST_F(SolutionFileEncodingTest, ASolutionFileReadsInItsOwnEncoding)
{
    openExampleIn(work.path() + QStringLiteral("/hello"));
    StandardProjectSystem *system = arm->projectSystem();
    const QString configuration = arm->buildConfiguration();
    ProjectElement *main = system->findFileByName(system->solution, configuration, QStringLiteral("main.c"));
    ASSERT_NE(main, nullptr);
    // Sets the encoding on the one file element, so no other file of the project is affected.
    system->setElementPropertyValue(main, system->fileCodecClass, QStringLiteral("Common"), QStringLiteral("ISO-8859-1"));
    const QString inSolution = system->elementPath(main, configuration).toString();
    const QString outside = work.filePath(QStringLiteral("outside.c"));
    for (const QString &path : {inSolution, outside}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The byte 0xE9 is "é" in ISO-8859-1 but not valid UTF-8 when a line break follows it, so
        // reading with the wrong encoding shows up in the text.
        file.write("caf\xe9\n");
    }
    EXPECT_EQ(arm->fileCodecName(Path(inSolution)), QStringLiteral("ISO-8859-1"));
    EXPECT_EQ(arm->fileCodecName(Path(outside)), QStringLiteral("Default"));
    QStringList lines;
    // The lines read without an editor and the text of the editor below must agree, so both ways
    // of reading have to ask for the file's encoding.
    arm->fileLines(Path(inSolution), lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("caf\u00e9"), QString()}));
    CodeEdit *edit = arm->openTextFile(Path(inSolution));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("caf\u00e9\n"));
}

// Editors that had the focus leave the focus history as they are deleted, without the history
// reaching into an editor whose parts are already destroyed.
TEST_F(EditorWindowsTest, ClosingEditorsThatHadTheFocusLeavesAnEmptyHistory)
{
    showWindow();
    CodeEdit *first = window->openTextFile(Path(file("first.txt", "one\n")));
    CodeEdit *second = window->openTextFile(Path(file("second.txt", "two\n")));
    ASSERT_TRUE(first && second);
    // Each editor is focused in turn, so both have an entry in the history when they are deleted.
    window->focusEdit(first);
    window->focusEdit(second);
    settle();
    ASSERT_EQ(window->editorActivationList().size(), 2);
    // Neither editor was modified, so the close goes through without a save question.
    window->windowCloseAllClicked();
    // The deletions happen here, and this is where an entry that outlived its editor would be
    // reached.
    settle();
    EXPECT_TRUE(window->edits().isEmpty());
    EXPECT_TRUE(window->editorActivationList().isEmpty());
}

TEST_F(EditorWindowsTest, AnEditorsErrorsAndNotesShowInTheStatusBar)
{
    CodeEdit *edit = window->openTextFile(Path(file("check.xml", "<a>\n")));
    ASSERT_NE(edit, nullptr);
    // Emitted from outside the editor, which checks the connection made when the file was opened
    // without needing a real syntax error.
    emit edit->error(QStringLiteral("Syntax error: unclosed element"));
    EXPECT_EQ(window->corvelStatusBar->currentMessage(), QStringLiteral("Syntax error: unclosed element"));
    EXPECT_EQ(window->corvelStatusBar->messageKind(), int(CorvelStatusBar::Error));
    emit edit->note(QStringLiteral("Search wrapped"));
    EXPECT_EQ(window->corvelStatusBar->currentMessage(), QStringLiteral("Search wrapped"));
    // The note must reset the kind as well as the text, or it would be shown as an error.
    EXPECT_EQ(window->corvelStatusBar->messageKind(), int(CorvelStatusBar::Plain));
}

namespace {
// Notes which debug session the window is asked to make current.
struct SessionSwitchWindow : GCCHostCorvelWindow {
    using GCCHostCorvelWindow::GCCHostCorvelWindow;
    QStringList switches;
    void switchToDebugProject(ProjectElement *project, const QString &configuration) override
    {
        // Writes the pointer as a decimal number followed by the configuration. The base method is
        // not called, so no session is actually switched.
        switches.append(QString::number(quintptr(project)) + QLatin1Char(' ') + configuration);
    }
};
} // namespace

TEST_F(EditorWindowsTest, FocusingASourceWhileDebuggingSwitchesToTheSessionThatResolvedIt)
{
    auto owned = std::make_unique<SessionSwitchWindow>(&macros, QString());
    // Kept as a plain pointer of the derived type, because ownership passes to the fixture on the
    // next line and the recorded list has to be read later.
    SessionSwitchWindow *recording = owned.get();
    // Replaces the window the fixture had, which is destroyed by this assignment.
    window = std::move(owned);
    window->displayUpdatesEnabled = true;
    CodeEdit *edit = window->openTextFile(Path(file("main.c", "int main(void);\n")));
    ASSERT_NE(edit, nullptr);
    // The project pointer is a made-up address that serves as a label and must not be
    // dereferenced. It comes back as "16", the decimal form of 0x10.
    window->sourceFileCache.insert(edit->filePath(), {reinterpret_cast<ProjectElement *>(0x10), "Debug"});
    struct Case {
        int mode;
        const char *follow;
        bool focusUpdates;
        bool switches;
    };
    // A switch needs all three conditions: mode 2 or 3, the setting at "Yes", and focus updates
    // on. Each case expected to stay quiet breaks exactly one of them.
    for (const Case &c : {Case{0, "Yes", true, false}, Case{3, "Yes", true, true}, Case{2, "Yes", true, true},
                          Case{3, "No", true, false}, Case{3, "Yes", false, false}}) {
        recording->switches.clear();
        window->mode = c.mode;
        setSetting("Environment/Debugger/Switch Project", c.follow);
        window->editorFocusUpdates = c.focusUpdates;
        // Called directly, so the result does not depend on whether the window system gives the
        // editor real focus.
        window->editorFocused(edit);
        EXPECT_EQ(recording->switches, c.switches ? QStringList{"16 Debug"} : QStringList())
            << "mode " << c.mode << ", switch setting " << c.follow << ", focus updates " << c.focusUpdates;
    }
    // Puts the window back in the mode that does not switch before the fixture takes it down.
    window->mode = 0;
}

TEST_F(EditorWindowsTest, ClosingAllSparesTheDebuggersDisassemblyViewButNotAFilesListing)
{
    showWindow();
    // A plain disassembly view stands for the debugger's, and the derived class used below for the
    // listing of a file. The closing commands have to tell the two apart by type.
    auto *debuggerView = new DisassemblyCodeEdit(nullptr);
    // Without this attribute a closed editor would merely be hidden and would not be destroyed.
    debuggerView->setAttribute(Qt::WA_DeleteOnClose);
    window->addEditorWindow(debuggerView, nullptr);
    // A function, because the first close destroys the listing and the second one needs a new one.
    const auto addListing = [this] {
        auto *listing =
            new FileDisassemblyCodeEdit(nullptr, "/tmp/none.elf", new DisassemblyLineMap, Qt::WindowFlags());
        listing->setAttribute(Qt::WA_DeleteOnClose);
        window->addEditorWindow(listing, nullptr);
    };
    addListing();
    window->closeAllUneditedWindows();
    settle();
    EXPECT_EQ(window->edits(), QList<Edit *>{debuggerView}) << "closing the unedited windows";
    addListing();
    window->windowCloseAllClicked();
    settle();
    EXPECT_EQ(window->edits(), QList<Edit *>{debuggerView}) << "closing all windows";
    // Unlike the two commands above, this one makes no exception for the debugger's view.
    window->closeAllEditors();
    settle();
    EXPECT_TRUE(window->edits().isEmpty()) << "closing the solution takes the disassembly view too";
}

TEST_F(EditorWindowsTest, AnOpenedFileIsAVisitOfTheFileHistoryAtItsCaretLine)
{
    HistoryManager *files = window->fileHistoryList();
    // The history is switched on and emptied first, so the single entry counted below must come
    // from this one open call.
    files->setEnabled(true);
    files->clear();
    CodeEdit *edit = window->openTextFile(Path(file("visited.c", "  int first;\nint second;\n")));
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(files->count(), 1);
    // Copied, so it stays valid even if the list it came from is a temporary.
    const Bookmark visit = files->entries().first();
    // Lines count from 1 in the history, while caret positions in the editor count from 0.
    EXPECT_EQ(visit.line(), 1);
    // The title is the text of the caret's line without its leading blanks: "  int first;" gives
    // "int first;".
    EXPECT_EQ(visit.title(), QStringLiteral("int first;")) << "the editor's own history entry";
}
