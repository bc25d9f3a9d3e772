// The editor's backup cycle: the copy of a modified document, its replacement, its removal when
// the document matches its file again, and the expiry of old copies.
#include "CodeEditWidgetSupport.h"

#include <documents/AutoRecoveryFilePath.h>
#include <documents/CodeEditDocument.h>

#include <base/core/UserDirectories.h>

#include <QDateTime>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <unistd.h>

namespace {
// The marker keeps a file that cannot be opened apart from one that is empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void age(const QString &path, int days)
{
    // QFile sets a file time only on an open file; ReadWrite opens it without truncating, so the
    // copy's contents stay as they were.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Noon of the day that many calendar days back: copies expire by whole days, so a time near
    // midnight would move the copy into the day before.
    const QDateTime then(QDate::currentDate().addDays(-days), QTime(12, 0));
    ASSERT_TRUE(file.setFileTime(then, QFileDevice::FileModificationTime));
}

// Starts each test with an editor whose text equals its file and counts as saved, under a user
// directory of its own. The first edit therefore arms the backup, and undoing every edit comes
// back to the saved state.
class CodeEditBackupTest : public CodeEditWidgetTest
{
protected:
    void SetUp() override
    {
        setRootUserDirectory(userRoot.path());
        CodeEditWidgetTest::SetUp();
        source = work.filePath("main.c");
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("int x;");
        file.close();
        edit->setPath(Path(source), true);
        // The text is set by hand to what was just written to disk; markSaved() then makes it the
        // state that undo can return to.
        edit->setLines(QStringList{"int x;"});
        edit->markSaved();
    }
    void TearDown() override
    {
        // The editor goes while the temporary root is still in force; in the other order it would
        // outlive the root its backup paths were made under.
        edit.reset();
        setRootUserDirectory(QString());
    }
    QTemporaryDir userRoot, work;
    QString source;
};
} // namespace

TEST_F(CodeEditBackupTest, AModifiedDocumentIsCopiedThroughANewFileAndTheCopyGoesWhenItIsUndone)
{
    const QString backup = autoRecoveryFilePath(Path(source));
    EXPECT_FALSE(edit->isBackupArmed());
    // Column 6 is the end of "int x;", so the insertion adds a second line.
    edit->insertText({0, 6}, "\nint y;", true);
    EXPECT_TRUE(edit->isBackupArmed());
    EXPECT_TRUE(edit->autoRecoveryTimer.isActive());
    // The first copy within seconds, so a crash soon after the first change loses nothing; the
    // next ones at the setting's five minutes.
    EXPECT_TRUE(edit->autoRecoveryTimer.isSingleShot());
    EXPECT_EQ(edit->autoRecoveryTimer.interval(), CodeEdit::kFirstBackupDelay);
    EXPECT_LE(CodeEdit::kFirstBackupDelay, 10000);

    // The timer's handler is called directly, so the test does not wait for the interval to pass.
    edit->autoRecoveryTimeout();
    EXPECT_EQ(contents(backup), "int x;\nint y;");
    EXPECT_NE(edit->textDocument().recoveryFile(), nullptr);
    EXPECT_EQ(edit->autoRecoveryTimer.interval(), 5 * 60000);

    // A copy written in place would change what a second name of the old file shows.
    const QString second = work.filePath("second-name");
    // A hard link shares the file's data, not its name. If the next copy is a new file put in the
    // old one's place, this name keeps showing the first copy; a write in place would change both.
    ASSERT_EQ(::link(QFile::encodeName(backup).constData(), QFile::encodeName(second).constData()), 0);
    edit->insertText({1, 6}, " // z", true);
    edit->autoRecoveryTimeout();
    EXPECT_EQ(contents(backup), "int x;\nint y; // z");
    EXPECT_EQ(contents(second), "int x;\nint y;");

    // A tick without changes leaves the copy as it is.
    age(backup, 1);
    const QDateTime before = QFileInfo(backup).lastModified();
    edit->autoRecoveryTimeout();
    EXPECT_EQ(QFileInfo(backup).lastModified(), before);

    // Two insertions were made, so it takes two undos to reach the saved text.
    edit->undo();
    edit->undo();
    EXPECT_FALSE(edit->isBackupArmed()) << "back at the saved text";
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(backup).path())) << "the emptied directory goes too";
    EXPECT_FALSE(edit->autoRecoveryTimer.isActive());
}

TEST_F(CodeEditBackupTest, SavingEndsTheCycleAndABackupTimeOfZeroRunsNoTimer)
{
    // Armed and timed are separate states: with a backup time of 0 the change is still noted, but
    // no timer starts. Calling the handler by hand below still writes the copy, which gives
    // markSaved() something to remove.
    ScopedSetting never("Text Editor/Auto Recovery Backup Time", "0");
    edit->insertText({0, 0}, "/* */", true);
    EXPECT_TRUE(edit->isBackupArmed());
    EXPECT_FALSE(edit->autoRecoveryTimer.isActive());
    edit->autoRecoveryTimeout();
    EXPECT_TRUE(QFileInfo::exists(autoRecoveryFilePath(Path(source))));
    edit->markSaved();
    EXPECT_FALSE(edit->isBackupArmed());
    EXPECT_FALSE(QFileInfo::exists(autoRecoveryFilePath(Path(source))));
}

TEST_F(CodeEditBackupTest, TheFirstChangeAfterASaveIsNotedOnceAndTellsTheIde)
{
    // The signals add up: the first insertion gives 2, the second adds only its group's end and
    // makes 3. After markSaved() the next change is a first change again, and NoFinished silences
    // that one too.
    QSignalSpy finished(edit.get(), &CodeEdit::finished);
    EXPECT_FALSE(edit->modified);
    edit->insertText({0, 0}, "a", true);
    EXPECT_TRUE(edit->modified);
    EXPECT_TRUE(edit->isBackupArmed());
    EXPECT_EQ(finished.count(), 2) << "the first change is told, then the group's own end";
    edit->insertText({0, 0}, "b", true);
    EXPECT_EQ(finished.count(), 3) << "later changes end their group only";
    edit->markSaved();
    EXPECT_FALSE(edit->modified);
    finished.clear();
    edit->beginEdit(NoFinished);
    edit->insertText({0, 0}, "c", true);
    edit->endEdit();
    EXPECT_TRUE(edit->modified);
    EXPECT_EQ(finished.count(), 0) << "a group that asks for no signal gets none";
}

// The copies lie on both sides of the 28-day keep time: 29 days goes, 28 and 27 stay. The folder
// "old" loses its only copy and is removed with it, while "mixed" remains for the two that stay.
TEST_F(CodeEditBackupTest, CopiesOlderThanTheKeepTimeExpire)
{
    const QString backups = corvelUserDirectory() + "/backups";
    QDir().mkpath(backups + "/old");
    QDir().mkpath(backups + "/mixed");
    const auto make = [](const QString &path, int days) {
        QFile file(path);
        // A failed ASSERT leaves only this lambda, not the test around it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        age(path, days);
    };
    make(backups + "/old/a.c", 29);
    make(backups + "/mixed/b.c", 29);
    make(backups + "/mixed/c.c", 27);
    make(backups + "/mixed/d.c", 28);
    CodeEdit::removeExpiredAutoRecoveryFiles();
    EXPECT_FALSE(QFileInfo::exists(backups + "/old"));
    EXPECT_FALSE(QFileInfo::exists(backups + "/mixed/b.c"));
    EXPECT_TRUE(QFileInfo::exists(backups + "/mixed/c.c"));
    EXPECT_TRUE(QFileInfo::exists(backups + "/mixed/d.c")) << "exactly the keep time stays";

    // A keep time of 0 turns expiry off, so even a copy of 400 days stays.
    ScopedSetting keepAll("Text Editor/Auto Recovery Keep Time", "0");
    make(backups + "/mixed/e.c", 400);
    CodeEdit::removeExpiredAutoRecoveryFiles();
    EXPECT_TRUE(QFileInfo::exists(backups + "/mixed/e.c"));
}

namespace {
// The save query answered by the test: 0 discard, -1 cancel.
struct AnsweringEditor : CodeEdit {
    AnsweringEditor() : CodeEdit(nullptr, Qt::WindowFlags(), 0, false) {}
    // Replaces the question with a fixed answer, so close() can be driven through both outcomes
    // without a box.
    int maybeSave() override { return answer; }
    int answer = 0;
};
} // namespace

TEST_F(CodeEditBackupTest, ClosingWithDiscardRemovesTheBackupAndCancelKeepsEditorAndBackup)
{
    AnsweringEditor editor;
    editor.setPath(Path(source), true);
    editor.setLines(QStringList{"int x;"});
    editor.markSaved();
    editor.show();
    editor.insertText({0, 0}, "static ", true);
    // Writes the backup now, so that both ways of closing have a copy to keep or to remove.
    editor.autoRecoveryTimeout();
    const QString backup = autoRecoveryFilePath(Path(source));
    ASSERT_TRUE(QFileInfo::exists(backup));

    // Cancel has to leave everything usable: the editor stays visible and is not marked as
    // closing, and the second close() below starts from that state.
    editor.answer = -1;
    EXPECT_FALSE(editor.close(false));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_FALSE(editor.isClosing());
    EXPECT_TRUE(QFileInfo::exists(backup));

    editor.answer = 0;
    EXPECT_TRUE(editor.close(false));
    EXPECT_TRUE(editor.isClosing());
    EXPECT_FALSE(editor.isVisible());
    EXPECT_FALSE(QFileInfo::exists(backup));
}
