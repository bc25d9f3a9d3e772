// The editor's document road in the widget: loading with its signals and states, saving, save as,
// save a copy, inserting a file, the auto-recovery copy, recovery after a killed editor, and
// compare to disk.
#include "CodeEditWidgetSupport.h"

#include <documents/AutoRecoveryFilePath.h>
#include <documents/CodeEditDocument.h>
#include <documents/CodeEditDocumentPrompt.h>

#include <base/core/LockFile.h>
#include <base/core/Path.h>
#include <base/core/UserDirectories.h>
#include <editor/tests/RecordingPrompt.h>
#include <base/core/ProductInformation.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/dialogs/DiffDialog.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/textlog/DiffDisplayWidget.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the editor against real files in a temporary folder, with its backups under a second one.
// Questions and errors go to the recording prompt, which answers from preset values, so a test can
// check what was asked and in which order without a box opening.
class CodeEditDocumentRoadTest : public CodeEditWidgetTest
{
protected:
    void SetUp() override
    {
        CodeEditWidgetTest::SetUp();
        setRootUserDirectory(userRoot.path());
        edit->setDocumentPrompt(&prompt);
    }
    void TearDown() override { setRootUserDirectory(QString()); }

    // Writes the bytes as given, so marks and line endings reach the disk exactly as the test
    // spells them, and returns the full path.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        writeAll(path, bytes);
        return path;
    }
    // A text that ends with a line break yields a last empty string, as the editor keeps an empty
    // line after it.
    QStringList lines(CodeEdit &e) const
    {
        QStringList texts;
        for (int i = 0; i < e.lines.lineCount(); ++i)
            texts.append(e.lines.lineText(i));
        return texts;
    }
    // Inserts at the caret as one edit group, so a single undo() takes back the whole text.
    void type(const QString &text)
    {
        edit->beginEdit();
        edit->insertTextAtCaret(text);
        edit->endEdit();
    }

    QTemporaryDir userRoot, dir;
    RecordingPrompt prompt;
};

} // namespace

TEST_F(CodeEditDocumentRoadTest, LoadingSetsTheDocumentAndSignals)
{
    const QString path = file("f.c", "a\r\nb\r\n");
    QSignalSpy loaded(edit.get(), &CodeEdit::loaded);
    QSignalSpy finished(edit.get(), &CodeEdit::finished);
    // Gives the editor a modified text and an undo history first; the load has to replace both.
    type("old text");
    ASSERT_TRUE(edit->load(Path(path)));
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_GE(finished.count(), 1);
    EXPECT_EQ(lines(*edit), QStringList({"a", "b", ""}));
    EXPECT_EQ(edit->filePath().toString(), path);
    EXPECT_EQ(edit->fileName, path);
    // "a" and "b" with two bytes of line ending each: 1 + 2 + 1 + 2 = 6. The size counts the bytes
    // on disk, not the characters of the split lines.
    EXPECT_EQ(edit->fileSize(), 6);
    EXPECT_EQ(edit->modificationTime, QFileInfo(path).lastModified());
    EXPECT_FALSE(edit->isModified());
    EXPECT_TRUE(edit->undoStack.empty()) << "a load starts a new undo history";
    EXPECT_TRUE(prompt.asked.isEmpty());

    QSignalSpy messages(edit.get(), &CodeEdit::message);
    // A failed load reports twice, once as a status message and once through the prompt, and it
    // must leave the text from the load before untouched.
    const QString missing = dir.filePath("missing.c");
    EXPECT_FALSE(edit->load(Path(missing)));
    EXPECT_EQ(messages.value(0).value(0).toString(), "Can't open " + missing + " for reading");
    EXPECT_EQ(prompt.reported, QStringList({"Can't read file: Can't open " + missing + " for reading"}));
    EXPECT_EQ(lines(*edit), QStringList({"a", "b", ""})) << "the editor keeps its text";
}

TEST_F(CodeEditDocumentRoadTest, MixedLineEndingsCountAsModifiedUntilSaved)
{
    // One CR LF and one LF in the same file. Saving writes a single kind, so the text in the
    // editor already differs from the file and the document counts as modified without any typing.
    const QString path = file("mixed.txt", "a\r\nb\nc");
    ASSERT_TRUE(edit->loadWithEncoding(path, QString()));
    EXPECT_EQ(prompt.asked, QStringList({"Inconsistent line endings"}));
    EXPECT_TRUE(edit->isModified());
    const auto keep = Edit::askToSave;
    Edit::askToSave = [](const QString &, const QString &) { return 0; };
    EXPECT_EQ(edit->maybeSave(), 1) << "the question's \"&Yes\" saves";
    Edit::askToSave = keep;
    EXPECT_FALSE(edit->isModified());
    EXPECT_EQ(readAll(path), "a\nb\nc");
}

TEST_F(CodeEditDocumentRoadTest, SaveAsRenamesAndSaveCopyLeavesTheDocument)
{
    QSignalSpy saved(edit.get(), &CodeEdit::saved);
    QSignalSpy renamed(edit.get(), &CodeEdit::renamed);
    type("text");
    // Unnamed: the save goes to Save As; cancelling leaves it unnamed and modified.
    EXPECT_FALSE(edit->save());
    // No name is preset in the prompt yet, so the name question ends as if cancelled.
    EXPECT_EQ(prompt.asked, QStringList({"Save As"}));
    EXPECT_TRUE(edit->isModified());
    EXPECT_FALSE(edit->textDocument().isNamed());

    prompt.chosenName = dir.filePath("first.c");
    ASSERT_TRUE(edit->save());
    EXPECT_EQ(readAll(prompt.chosenName), "text");
    EXPECT_EQ(edit->filePath().toString(), prompt.chosenName);
    EXPECT_EQ(edit->fileName, prompt.chosenName);
    EXPECT_FALSE(edit->isModified());
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(renamed.count(), 1);
    // Written as its own file again, after the user agreed to replace it, it is still a rename.
    QTimer::singleShot(0, [] {
        if (auto *box = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget()))
            box->button(CorvelDialog::Yes)->click();
    });
    ASSERT_TRUE(edit->writeAs(prompt.chosenName));
    EXPECT_EQ(saved.count(), 2);
    EXPECT_EQ(renamed.count(), 2);

    type(" more");
    const QString copy = dir.filePath("copy.c");
    prompt.chosenName = copy;
    ASSERT_TRUE(edit->saveCopyAs());
    EXPECT_EQ(readAll(copy), "text more");
    EXPECT_EQ(edit->filePath().toString(), dir.filePath("first.c"));
    EXPECT_TRUE(edit->isModified()) << "a copy does not save the document";
    // The copy was written later than first.c. Taking over the copy's time would make the editor
    // compare its own file with the wrong moment.
    EXPECT_EQ(edit->modificationTime, QFileInfo(dir.filePath("first.c")).lastModified());
    // Writing a copy sends both signals too, although the document keeps its name and its modified
    // state.
    EXPECT_EQ(saved.count(), 3);
    EXPECT_EQ(renamed.count(), 3);
}

// Answered with "Save &As", the question about a write-protected file saves elsewhere, once.
TEST_F(CodeEditDocumentRoadTest, SaveAsFromTheWriteProtectedQuestionFinishesOnce)
{
    const QString path = file("protected.c", "old");
    ASSERT_TRUE(edit->load(Path(path)));
    // The file becomes read-only after the load, so the protection is met by the save and not by
    // loading.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    type("new ");
    prompt.answer = "Save &As";
    prompt.chosenName = dir.filePath("elsewhere.c");
    QStringList order;
    QObject::connect(edit.get(), &CodeEdit::saved, [&] { order << "saved"; });
    QObject::connect(edit.get(), &CodeEdit::finished, [&] { order << "finished"; });
    ASSERT_TRUE(edit->save());
    EXPECT_EQ(prompt.asked, QStringList({"File is write protected", "Save As"}));
    EXPECT_EQ(readAll(prompt.chosenName), "new old");
    EXPECT_EQ(readAll(path), "old");
    EXPECT_EQ(edit->filePath().toString(), prompt.chosenName);
    // The state changes before it may signal too; the save itself ends once.
    EXPECT_EQ(order.mid(order.indexOf("saved")), QStringList({"saved", "finished"}));
}

// Save Copy As onto a read-only file asks for another name, as Save As does.
TEST_F(CodeEditDocumentRoadTest, SaveCopyAsOntoAReadOnlyFileAsksForAnotherName)
{
    const QString readOnly = file("kept.c", "kept");
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    type("text");
    prompt.chosenName = readOnly;
    prompt.answer = "Cancel";
    // Not a question about replacing the file: that one would be answered "No".
    QString replacing;
    // The timer is tied to this object. If no box opens, the callback is still pending when the
    // test ends, and destroying the object cancels it before it can touch the local string.
    QObject scope;
    QTimer::singleShot(0, &scope, [&] {
        if (auto *box = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget())) {
            replacing = box->headerLabel()->text();
            box->button(CorvelDialog::No)->click();
        }
    });
    EXPECT_FALSE(edit->saveCopyAs());
    // Still empty, so no box appeared: the read-only question came before any about replacing the
    // file.
    EXPECT_EQ(replacing, QString());
    EXPECT_EQ(prompt.asked, QStringList({"Save Copy As", "Write to read-only file"}));
    EXPECT_TRUE(prompt.reported.isEmpty()) << prompt.reported.join(", ").toStdString();
    EXPECT_EQ(readAll(readOnly), "kept");

    prompt.asked.clear();
    prompt.answer = "OK";
    // The first name question takes its answer from this list and the next one falls back to
    // chosenName. "OK" therefore leads from the read-only file back to the name question and on to
    // copy.c, where "Cancel" ended the whole save.
    prompt.chosenNames = QStringList({readOnly});
    prompt.chosenName = dir.filePath("copy.c");
    EXPECT_TRUE(edit->saveCopyAs());
    EXPECT_EQ(prompt.asked, QStringList({"Save Copy As", "Write to read-only file", "Save Copy As"}));
    EXPECT_EQ(readAll(prompt.chosenName), "text");
    EXPECT_EQ(readAll(readOnly), "kept");
}

TEST_F(CodeEditDocumentRoadTest, InsertFileReplacesTheSelectionAsOneUndoStep)
{
    edit->setText("ab");
    prompt.chosenName = file("in.txt", "\nx\n");
    // Selects the "b" of "ab". The inserted text starts with a line break, so "a" stays alone on
    // its line and "x" follows on the second.
    edit->setSelection({{0, 1}, {0, 2}, CodeEditSelection::Stream});
    QSignalSpy messages(edit.get(), &CodeEdit::message);
    edit->insertFile();
    EXPECT_EQ(lines(*edit), QStringList({"a", "x"})) << "the first empty line comes in, the final break does not";
    EXPECT_EQ(messages.value(0).value(0).toString(), "Inserted from file '" + prompt.chosenName + "'");
    // One undo restores "ab", so removing the selection and inserting the file form one step.
    edit->undo();
    EXPECT_EQ(lines(*edit), QStringList({"ab"}));
    // Inside an open edit group the status message is dropped, like every message of the editor's.
    edit->beginEdit();
    edit->insertFile();
    edit->endEdit();
    EXPECT_EQ(messages.count(), 1);

    edit->setReadOnly(Edit::LockedReadOnly, true);
    prompt.asked.clear();
    edit->insertFile();
    EXPECT_TRUE(prompt.asked.isEmpty()) << "a locked editor does not even ask for the file";
}

TEST_F(CodeEditDocumentRoadTest, RecoveryCopyIsWrittenWhileModifiedAndRemovedWhenNot)
{
    // The file starts with a UTF-8 mark and uses CR LF, both of which have to turn up again in the
    // copy.
    const QString path = file("f.c", "\xEF\xBB\xBFone\r\ntwo");
    const QString sibling = file("g.c", "g");
    ASSERT_TRUE(edit->load(Path(path)));
    EXPECT_FALSE(edit->isBackupArmed());
    edit->setCaret({1, 3});
    type("!");
    EXPECT_TRUE(edit->isBackupArmed());
    EXPECT_TRUE(edit->autoRecoveryTimer.isActive());
    EXPECT_EQ(edit->autoRecoveryTimer.interval(), CodeEdit::kFirstBackupDelay);

    edit->autoRecoveryTimeout();
    const QString copy = autoRecoveryFilePath(Path(path));
    EXPECT_EQ(readAll(copy), "\xEF\xBB\xBFone\r\ntwo!") << "the copy is written as a save would write it";
    EXPECT_TRUE(edit->autoRecoveryTimer.isActive()) << "and the next period starts";
    EXPECT_EQ(edit->autoRecoveryTimer.interval(), 5 * 60000);
    // Nothing changed since the copy: it is not written again.
    writeAll(copy, "kept");
    edit->autoRecoveryTimeout();
    EXPECT_EQ(readAll(copy), "kept");

    // A second document of the folder shares the copies' folder.
    auto other = makeEditor();
    other->setDocumentPrompt(&prompt);
    ASSERT_TRUE(other->load(Path(sibling)));
    other->beginEdit();
    other->insertTextAtCaret("x");
    other->endEdit();
    other->autoRecoveryTimeout();
    const QString otherCopy = autoRecoveryFilePath(Path(sibling));
    EXPECT_EQ(QFileInfo(otherCopy).path(), QFileInfo(copy).path());

    edit->undo();
    EXPECT_FALSE(edit->isModified());
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(QFileInfo::exists(otherCopy)) << "the shared folder stays while it holds a copy";
    other->undo();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(copy).path()));

    // The redo leaves the saved state once more and arms the backup; markSaved() then declares the
    // new text saved, which stops the timer without an undo.
    edit->redo();
    EXPECT_TRUE(edit->isBackupArmed()) << "modified again: a new period";
    edit->markSaved();
    EXPECT_FALSE(edit->autoRecoveryTimer.isActive());
}

TEST_F(CodeEditDocumentRoadTest, DisabledBackupTimeWritesNoCopy)
{
    // Set before the load and the edit, so the time of 0 is already in force when the first change
    // would start the timer.
    ScopedSetting disabled("Text Editor/Auto Recovery Backup Time", "0");
    ASSERT_TRUE(edit->load(Path(file("f.c", "x"))));
    type("y");
    EXPECT_TRUE(edit->isModified());
    EXPECT_FALSE(edit->autoRecoveryTimer.isActive());
    EXPECT_FALSE(QFileInfo::exists(autoRecoveryFilePath(Path(dir.filePath("f.c")))));
}

// A killed editor leaves its copy, unlocked by its death; the next load offers it. The copy is
// decoded and split as the document's own file, so its mark and CR LF endings do not come in as text.
TEST_F(CodeEditDocumentRoadTest, CopyOfAKilledEditorIsRecoveredAsUndoableEdits)
{
    const QString path = file("f.c", "\xEF\xBB\xBFon disk\r\n");
    const QString copy = autoRecoveryFilePath(Path(path));
    // No editor has made a copy for this file yet, so its directory has to be created before the
    // child can open the file.
    QDir().mkpath(QFileInfo(copy).path());
    // The lock has to belong to another process, one that dies without tidying up, so a child
    // plays the killed editor.
    const pid_t child = fork();
    if (child == 0) {
        QFile held(copy);
        if (held.open(QIODevice::ReadWrite) && QTx::tryLockFile(held, true))
            held.write("\xEF\xBB\xBFunsaved\r\nedit\r\n");
        // QFile buffers its writes and SIGKILL leaves no time to empty the buffer, so the text is
        // flushed first. The _exit() after it keeps the child from ever running on into the test.
        held.flush();
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    // Waits until the child is really gone. Its lock ends with it, and a load before that would
    // find the copy still held.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    prompt.answer = "&Recover";
    ASSERT_TRUE(edit->load(Path(path)));
    EXPECT_EQ(prompt.asked, QStringList({"Recover File"}));
    // The mark and the CR LF pairs are gone from the lines: the copy went through the same
    // decoding as the file. The save below puts both back.
    EXPECT_EQ(lines(*edit), QStringList({"unsaved", "edit", ""}));
    EXPECT_TRUE(edit->isModified());
    // The recovered text counts as already backed up, since the copy on disk holds just that.
    EXPECT_EQ(edit->backupPosition(), edit->undoPosition());
    ASSERT_TRUE(edit->save());
    EXPECT_EQ(readAll(path), "\xEF\xBB\xBFunsaved\r\nedit\r\n");
    EXPECT_FALSE(QFileInfo::exists(copy)) << "saved: the copy has done its job";
}

TEST_F(CodeEditDocumentRoadTest, CopyLockedByARunningEditorIsNotOffered)
{
    const QString path = file("f.c", "on disk");
    const QString copy = autoRecoveryFilePath(Path(path));
    QDir().mkpath(QFileInfo(copy).path());
    writeAll(copy, "theirs");
    // The child reports through this pipe when it holds the lock. The read() below blocks until
    // then, so the load cannot run ahead of the lock.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        QFile held(copy);
        const bool locked = held.open(QIODevice::ReadWrite) && QTx::tryLockFile(held, true);
        if (write(ready[1], locked ? "1" : "0", 1) != 1)
            _exit(1);
        // Keeps the process, and with it the lock, alive until the parent kills it after the load.
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, '1');
    ASSERT_TRUE(edit->load(Path(path)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(prompt.asked.isEmpty());
    EXPECT_EQ(lines(*edit), QStringList({"on disk"}));
    // The copy belongs to the other process, so it has to be neither offered nor overwritten nor
    // removed.
    EXPECT_EQ(readAll(copy), "theirs");
}

TEST_F(CodeEditDocumentRoadTest, DroppedChangesAreNotOfferedAgain)
{
    const QString path = file("f.c", "x");
    ASSERT_TRUE(edit->load(Path(path)));
    type("y");
    edit->autoRecoveryTimeout();
    const QString copy = autoRecoveryFilePath(Path(path));
    ASSERT_TRUE(QFileInfo::exists(copy));
    const auto keep = Edit::askToSave;
    // Here 1 stands for dropping the changes: close() succeeds without saving, and the copy has to
    // go too, or the next load would offer the text the user gave up.
    Edit::askToSave = [](const QString &, const QString &) { return 1; };
    EXPECT_TRUE(edit->close(false));
    Edit::askToSave = keep;
    EXPECT_FALSE(QFileInfo::exists(copy));
}

// The disk copy is read in the document's own encoding.
TEST_F(CodeEditDocumentRoadTest, CompareToDiskShowsBothCopiesInTheDocumentsEncoding)
{
    const QString text = QString::fromUtf8("gr\xC3\xBC\xC3\x9F\n\xE2\x82\xAC");
    // The length is given since these are raw bytes, the mark of little-endian UTF-16.
    QByteArray bytes("\xFF\xFE", 2);
    // Writes each character low byte first, to match the mark: the euro sign, 0x20AC, becomes AC
    // 20.
    for (QChar c : text)
        bytes += char(c.unicode() & 0xFF), bytes += char(c.unicode() >> 8);
    const QString path = file("wide.txt", bytes);
    ASSERT_TRUE(edit->load(Path(path)));
    edit->setCaret({1, 1});
    type("1");
    QStringList left, right;
    QString caption, heading;
    QList<int> differences;
    // compareToDisk() returns only when its dialog closes, so everything is read from inside the
    // dialog's loop and reject() then lets the call go on.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<DiffDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        caption = dialog->windowTitle();
        heading = dialog->headerLabel()->text();
        left = dialog->display()->leftLines;
        right = dialog->display()->rightLines;
        for (const DiffDisplayWidget::DiffSpan &span : dialog->display()->spans)
            differences.append(span.first);
        dialog->reject();
    });
    edit->compareToDisk();
    EXPECT_EQ(caption, "File Difference");
    EXPECT_EQ(heading, "Comparing editor copy of wide.txt and disk copy");
    EXPECT_EQ(left, QStringList({QString::fromUtf8("gr\xC3\xBC\xC3\x9F"), QString::fromUtf8("\xE2\x82\xAC") + "1"}));
    EXPECT_EQ(right, QStringList({QString::fromUtf8("gr\xC3\xBC\xC3\x9F"), QString::fromUtf8("\xE2\x82\xAC")}));
    EXPECT_EQ(differences, QList<int>({1}));
}

TEST_F(CodeEditDocumentRoadTest, BytesThatAreNotUtf8SurviveAnEditAndASave)
{
    // A Latin-1 source, and bytes of every value (but a carriage return, which would make the line
    // endings inconsistent) as in a binary file opened by mistake.
    QByteArray binary;
    // Four rounds of 255 values, 1020 bytes in all, with zero bytes and lone line feeds among
    // them.
    for (int round = 0; round < 4; ++round)
        for (int value = 0; value < 256; ++value)
            if (value != '\r')
                binary += char(value);
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {{"latin.c", "// caf\xE9, M\xFCller\nint x;\n"}, {"blob.bin", binary}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.name, c.bytes);
        prompt.asked.clear();
        ASSERT_TRUE(edit->load(Path(path)));
        EXPECT_TRUE(prompt.asked.isEmpty()) << "an 8-bit encoding reads every byte, so nothing is in doubt";
        // ISO-8859-1 maps every byte to the character of the same number and back, so a save can
        // return bytes that are not valid UTF-8 unchanged. Only the typed "A" may be added.
        EXPECT_EQ(edit->textDocument().encodingName(), "ISO-8859-1");
        edit->setCaret({0, 0});
        type("A");
        ASSERT_TRUE(edit->save());
        EXPECT_EQ(readAll(path), "A" + c.bytes);
    }
    EXPECT_EQ(lines(*edit).value(0).left(1), "A");
}

namespace {

// What the next of the suite's message boxes showed; it is answered with a key, as a user would.
struct SeenBox {
    bool shown = false;
    QString caption, heading, defaultButton, escapeButton;
    QWidget *parent = nullptr;
};

// Looks every 10 ms for the next message box, since the action under test may do other work before
// it opens one. The caller's record is filled through a reference, so it has to live until the box
// has been answered.
void answerNextBox(SeenBox &seen, Qt::Key key = Qt::Key_Return)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &seen, key] {
        auto *box = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped before the key is sent, so that a further box is left alone. The timer is
        // deleted later because its own signal is still being handled.
        poll->stop();
        poll->deleteLater();
        seen.shown = true;
        seen.caption = box->windowTitle();
        seen.heading = box->headerLabel()->text();
        seen.parent = box->parentWidget();
        // A negative index means the box has no default button; the caption then stays empty.
        if (box->defaultButtonIndex() >= 0)
            seen.defaultButton = box->buttonAt(box->defaultButtonIndex())->text();
        if (box->escapeButton())
            seen.escapeButton = box->escapeButton()->text();
        // Comes last, because the key closes the box and nothing could be read from it afterwards.
        QTest::keyClick(box, key);
    });
    poll->start(10);
}

} // namespace

// Every question of the document road is the suite's warning box, over the window the user works
// in, with its own caption and the buttons Return and Escape take.
TEST_F(CodeEditDocumentRoadTest, EachQuestionIsAskedOverItsWindowWithItsCaptionAndButtons)
{
    // Without the recording prompt the questions reach the real boxes, whose captions and parents
    // are what this test compares.
    edit->setDocumentPrompt(nullptr);
    ScopedSetting verify("Text Editor/Verify Decode", "Yes");
    // A second window makes the two possible parents differ; with the editor alone, "active
    // window" and "editor" could not be told apart.
    QWidget elsewhere;
    elsewhere.show();
    const QString product = QString::fromUtf8(corvelBrandingName());
    enum Over { Editor, ActiveWindow, NoWindow };
    struct Case {
        const char *name;
        std::function<void()> act;
        QString caption, heading, defaultButton, escapeButton;
        Over parent;
        // Escape where Return would go on to a save.
        Qt::Key key = Qt::Key_Return;
    };
    const QString latin = file("latin.c", "caf\xE9\n");
    const QString mixed = file("mixed.c", "a\r\nb\nc");
    const QString plain = file("plain.c", "x");
    const QString recovered = file("recovered.c", "x");
    const QString copy = autoRecoveryFilePath(Path(recovered));
    QDir().mkpath(QFileInfo(copy).path());
    // Written by no running editor and therefore not locked, so the load offers this copy for
    // recovery.
    writeAll(copy, "left by another session");
    const Case cases[] = {
        {"decoding", [&] { edit->loadWithEncoding(latin, "UTF-8"); }, product, "Error Decoding File", "&No", "&No",
         ActiveWindow},
        {"line endings", [&] { edit->load(Path(mixed)); }, "Code Editor", "Inconsistent line endings", "OK", "OK",
         NoWindow},
        {"recovery", [&] { edit->load(Path(recovered)); }, product, "Recover File", "&Recover", "", Editor},
        {"encoding loss",
         [&] {
             // ISO-8859-1 has no euro sign, so saving after the insertion cannot keep every
             // character and has to ask.
             edit->loadWithEncoding(plain, "ISO-8859-1");
             type(QString::fromUtf8("\u20AC"));
             edit->save();
         },
         product, "Possible loss when encoding document", "Cancel", "Cancel", Editor},
        {"write protection",
         [&] {
             edit->load(Path(plain));
             type("y");
             QFile::setPermissions(plain, QFileDevice::ReadOwner);
             edit->save();
             // Makes the file writable again, since the next case loads the same one and expects
             // the question about changes, not the one about protection.
             QFile::setPermissions(plain, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
         },
         product, "File is write protected", "Save &As", "Cancel", Editor, Qt::Key_Escape},
        {"saving changes",
         [&] {
             edit->load(Path(plain));
             type("z");
             edit->maybeSave();
         },
         product, "File plain.c is modified", "&Yes", "Cancel", ActiveWindow, Qt::Key_Escape},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew in each round, because the box of the round before may have moved the
        // activation.
        QApplication::setActiveWindow(&elsewhere);
        SeenBox seen;
        answerNextBox(seen, c.key);
        c.act();
        // Without a box the remaining comparisons would only look at the record's empty defaults.
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.heading, c.heading);
        EXPECT_EQ(seen.defaultButton, c.defaultButton);
        EXPECT_EQ(seen.escapeButton, c.escapeButton);
        QWidget *parent = c.parent == Editor ? edit.get() : c.parent == ActiveWindow ? &elsewhere : nullptr;
        EXPECT_EQ(seen.parent, parent);
    }
}

TEST_F(CodeEditDocumentRoadTest, ReturnOnTheDecodingQuestionKeepsTheEditorAsItWas)
{
    const QString path = file("latin.c", "caf\xE9\n");
    edit->setDocumentPrompt(nullptr);
    SeenBox seen;
    answerNextBox(seen);
    // Puts a text into the editor that a half-finished load would have replaced.
    type("kept");
    EXPECT_FALSE(edit->loadWithEncoding(path, "UTF-8")) << "Return answers \"&No\"";
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(lines(*edit), QStringList({"kept"}));
    EXPECT_EQ(readAll(path), "caf\xE9\n");
}

TEST_F(CodeEditDocumentRoadTest, ClearingShowAgainOnTheDecodingQuestionTurnsVerifyDecodeOff)
{
    const QString path = file("latin.c", "caf\xE9\n");
    edit->setDocumentPrompt(nullptr);
    ScopedSetting verify("Text Editor/Verify Decode", "Yes");
    bool offered = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        QCheckBox *showAgain = box->showAgainBox();
        // The box has to be offered and ticked at first; clearing it and then answering Yes is
        // what changes the setting.
        offered = showAgain && showAgain->text() == "&Show this dialog next time" && showAgain->isChecked();
        if (showAgain)
            showAgain->setChecked(false);
        if (QPushButton *yes = box->button(CorvelDialog::Yes))
            yes->click();
    });
    // Yes accepts the decoding, so the load succeeds although the byte E9 is no valid UTF-8 here.
    EXPECT_TRUE(edit->loadWithEncoding(path, "UTF-8"));
    EXPECT_TRUE(offered);
    EXPECT_FALSE(EnvironmentSettings::current()->builtinValue("Text Editor/Verify Decode")->boolValue());
    // Off, the next load of the same file asks nothing.
    bool askedAgain = false;
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            askedAgain = true;
            // Should a box appear after all, it is closed, so the test fails on askedAgain instead
            // of hanging in the box's loop.
            box->reject();
        }
    });
    EXPECT_TRUE(edit->loadWithEncoding(path, "UTF-8"));
    EXPECT_FALSE(askedAgain);
}
