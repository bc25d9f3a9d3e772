// The file dialog: its filters and what it learns from a choice, the chooser it runs driven by
// keys, and folders it cannot show (loops of symbolic links, no right to read) said so.
#include <base/core/tests/AsUser.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/dialogs/FileDialog.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <FileDialogAnswer.h>
#include <ModalSteps.h>
#include <WindowScreenshot.h>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

// Enters a name as a user would and confirms it with Return. The edit is looked up by the object
// name it has in Qt's own file dialog, so this needs that dialog and not a native one. A failed
// assertion leaves this helper but not the test that called it.
void typeName(QWidget *chooser, const QString &name)
{
    auto *edit = chooser->findChild<QLineEdit *>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->clear();
    QTest::keyClicks(edit, name);
    // The completer's popup would take the Return.
    if (QCompleter *completer = edit->completer())
        completer->popup()->hide();
    QTest::keyClick(edit, Qt::Key_Return);
}

// Creates an empty file, or empties an existing one; the file is closed when the local object
// goes.
void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

// Filter indexes count from 1, and 0 means not found. The default starts at 2, past the single
// built-in filter, so the first filter added becomes the default without a further call.
TEST(FileDialog, FiltersAndTheirDefault)
{
    FileDialog dialog(nullptr, "files");
    ASSERT_EQ(dialog.filters().size(), 1);
    EXPECT_EQ(dialog.filters().first().description, "All Files (*)");
    EXPECT_EQ(dialog.defaultFilterIndex(), 2);
    EXPECT_EQ(dialog.defaultFilter(), QString()) << "index 2 is past the list";
    dialog.addFilter("*.c;*.h", "C Files");
    dialog.addFilter("*.cpp;;*.hpp", "C++ Files");
    EXPECT_EQ(dialog.defaultFilter(), "*.c;*.h");
    EXPECT_EQ(dialog.findFilter("*.h"), 2);
    // A search matches either the complete pattern string or one of its parts between semicolons.
    EXPECT_EQ(dialog.findFilter("*.c;*.h"), 2);
    EXPECT_EQ(dialog.findFilter("*.hpp"), 3) << "empty parts are skipped";
    EXPECT_EQ(dialog.findFilter("*.C"), 0) << "case counts";
    EXPECT_EQ(dialog.findFilter("*.cp"), 0) << "whole patterns only";
    EXPECT_EQ(dialog.findFilter(""), 0);
    // A pattern that is not found returns 0 and leaves the default where it was, so 0 does not
    // become the index.
    EXPECT_EQ(dialog.setDefaultFilter("*.nothing"), 0);
    EXPECT_EQ(dialog.defaultFilterIndex(), 2);
    EXPECT_EQ(dialog.setDefaultFilter("*.cpp"), 3);
    EXPECT_EQ(dialog.defaultFilter(), "*.cpp;;*.hpp");
    // The directory is stored in cleaned form, without doubled slashes, "." parts or a trailing
    // slash.
    dialog.setLastDirectory("/tmp//boards/./");
    EXPECT_EQ(dialog.lastDirectory(), "/tmp/boards");
}

// The list here is 1 for all files, 2 for C and 3 for assembler. A choice is matched first by the
// filter the chooser reported, then by the file's extension, and an unknown extension adds a
// filter of its own.
TEST(FileDialog, LearningFromAChoice)
{
    FileDialog dialog(nullptr, nullptr);
    dialog.addFilter("*.c;*.h", "C Files");
    dialog.addFilter("*.s", "Assembler Files (*.s)");
    // The reported text carries the patterns in brackets although the filter was added as plain "C
    // Files"; it still has to be recognised as index 2.
    dialog.learnChoice({"/work/src/startup.s"}, "C Files (*.c *.h)");
    EXPECT_EQ(dialog.defaultFilterIndex(), 2) << "the reported filter wins over the extension";
    EXPECT_EQ(dialog.lastDirectory(), "/work/src");
    // No filter has this name, so the extension decides: ".s" matches "*.s" at index 3.
    dialog.learnChoice({"/work/src/startup.s"}, "Other (*)");
    EXPECT_EQ(dialog.defaultFilterIndex(), 3);
    dialog.learnChoice({"/work/map/board.ld"}, QString());
    ASSERT_EQ(dialog.filters().size(), 4) << "a filter for the new extension";
    EXPECT_EQ(dialog.filters().last().patterns, "*.ld");
    EXPECT_EQ(dialog.filters().last().description, "ld Files");
    EXPECT_EQ(dialog.defaultFilterIndex(), 4);
    dialog.learnChoice({"/work/v1.2/Makefile"}, QString());
    EXPECT_EQ(dialog.filters().size(), 4) << "no extension, no filter (a dot in a folder name is none)";
    EXPECT_EQ(dialog.lastDirectory(), "/work/v1.2");
}

// Three runs of the chooser on one dialog object, each building on what the run before left as
// last directory and default filter. The first argument decides whether the file must exist: true
// gives an existing-file mode, false accepts a new name.
TEST(FileDialog, ChooserIsConfiguredAndDrivenByKeys)
{
    QTemporaryDir dir;
    touch(dir.filePath("main.c"));
    touch(dir.filePath("notes.txt"));
    touch(dir.filePath("a.c"));
    QWidget window;
    FileDialog dialog(&window, "files");
    dialog.addFilter("*.c;*.h", "C Files");
    dialog.addFilter("*.txt", "Text Files (*.txt)");
    dialog.setDefaultFilter("*.txt");

    QStringList filters;
    QString preselected, title;
    // The steps have to be set up before chooseFile, which does not return until the chooser is
    // closed.
    ModalSteps steps({[&](QWidget *w) {
        auto *chooser = qobject_cast<QFileDialog *>(w);
        filters = chooser->nameFilters();
        preselected = chooser->selectedNameFilter();
        title = chooser->windowTitle();
        EXPECT_EQ(chooser->labelText(QFileDialog::Accept), "Load");
        EXPECT_EQ(chooser->fileMode(), QFileDialog::ExistingFile);
        // Canonical paths are compared because the temporary folder may itself be reached through
        // a symbolic link.
        EXPECT_EQ(QDir(chooser->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        saveWindowScreenshot(chooser);
        typeName(chooser, "notes.txt");
    }});
    const QString chosen = dialog.chooseFile(true, dir.path(), "main.c", "Load a source", "Load");
    EXPECT_EQ(QFileInfo(chosen).fileName(), "notes.txt");
    // Patterns are added to a description that lacks them, as for "C Files"; one that already ends
    // in them, as "Text Files (*.txt)" does, is not given a second set.
    EXPECT_EQ(filters, (QStringList{"All Files (*)", "C Files (*.c *.h)", "Text Files (*.txt)"}));
    EXPECT_EQ(preselected, "C Files (*.c *.h)") << "the selection's extension beats the default";
    EXPECT_EQ(title, "Load a source");
    EXPECT_EQ(dialog.defaultFilterIndex(), 2) << "the filter shown when choosing, whatever the file";
    EXPECT_EQ(QDir(dialog.lastDirectory()).canonicalPath(), QDir(dir.path()).canonicalPath());

    // No directory: the last one; no selection: the default filter; several files.
    ModalSteps several({[&](QWidget *w) {
        auto *chooser = qobject_cast<QFileDialog *>(w);
        preselected = chooser->selectedNameFilter();
        EXPECT_EQ(chooser->fileMode(), QFileDialog::ExistingFiles);
        // Quoted names separated by a blank are how Qt's file dialog takes several files in one
        // line.
        typeName(chooser, "\"a.c\" \"main.c\"");
    }});
    // The empty directory falls back to the folder learned in the first run; the typed names carry
    // no path and are found there.
    const QStringList files = dialog.chooseFiles(true, QString(), QString(), "Add", QString());
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(preselected, "C Files (*.c *.h)");

    // Cancelling changes nothing.
    dialog.setLastDirectory("/tmp");
    ModalSteps cancel({[&](QWidget *w) {
        EXPECT_EQ(qobject_cast<QFileDialog *>(w)->fileMode(), QFileDialog::AnyFile);
        QTest::keyClick(w, Qt::Key_Escape);
    }});
    EXPECT_EQ(dialog.chooseFile(false, dir.path(), "x.txt", "Save", "Save"), QString());
    EXPECT_EQ(dialog.lastDirectory(), "/tmp");
    EXPECT_EQ(dialog.defaultFilterIndex(), 2);
}

// Checks the test for a problem folder on its own, then a whole run that meets the loop twice: as
// the starting folder and as a typed name.
TEST(FileDialog, LoopsOfSymbolicLinksAreSaidAndNotFollowed)
{
    QTemporaryDir dir;
    const QString loop = dir.filePath("loopA");
    // The first link is made before its target exists, which is allowed. The second closes the
    // circle: loopA leads to loopB and loopB back to loopA.
    ASSERT_TRUE(QFile::link(dir.filePath("loopB"), loop));
    ASSERT_TRUE(QFile::link(loop, dir.filePath("loopB")));
    touch(dir.filePath("real.c"));
    EXPECT_TRUE(FileDialog::folderProblem(loop).contains("loop of symbolic links"));
    EXPECT_TRUE(FileDialog::folderProblem(dir.path()).isEmpty());
    // A missing folder and a plain file count as no problem, so an empty answer does not mean that
    // the path is a readable folder.
    EXPECT_TRUE(FileDialog::folderProblem(dir.filePath("not-made-yet")).isEmpty());
    EXPECT_TRUE(FileDialog::folderProblem(dir.filePath("real.c")).isEmpty());

    FileDialog dialog(nullptr, nullptr);
    QStringList messages;
    QString startedIn;
    auto answerMessage = [&](QWidget *w) {
        auto *box = qobject_cast<CorvelMessageBox *>(w);
        ASSERT_NE(box, nullptr) << w->metaObject()->className();
        messages << box->text();
        QTest::keyClick(box, Qt::Key_Return);
    };
    // Four windows are expected in this order: the message about the starting folder, the chooser
    // in the folder above it, the message about the typed loopA, and the chooser again, which now
    // takes real.c.
    ModalSteps steps({answerMessage,
                      [&](QWidget *w) {
                          startedIn = qobject_cast<QFileDialog *>(w)->directory().absolutePath();
                          typeName(w, "loopA"); // looks like a file to the chooser
                      },
                      answerMessage,
                      [&](QWidget *w) {
                          auto *chooser = qobject_cast<QFileDialog *>(w);
                          enterFileName(chooser, dir.filePath("real.c"));
                          // accept() is protected in QFileDialog, so it is called by name through
                          // the meta object.
                          QMetaObject::invokeMethod(chooser, "accept");
                      }});
    const QString chosen = dialog.chooseFile(false, loop, QString(), "Open", QString());
    // Fewer than four steps would mean that an expected window did not appear.
    EXPECT_EQ(steps.done, 4);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0), QString("The folder \"%1\" is a loop of symbolic links.").arg(loop));
    EXPECT_TRUE(messages.at(1).contains("loopA\" is a loop of symbolic links"));
    EXPECT_EQ(QDir(startedIn).canonicalPath(), QDir(dir.path()).canonicalPath()) << "the nearest usable folder above";
    EXPECT_EQ(QFileInfo(chosen).fileName(), "real.c") << "the chooser stayed open after the message";
}

// Permission bits do not stop root, so the check has to run as an unprivileged user to get the
// same answer whoever starts the tests.
TEST(FileDialog, UnreadableFolderIsSaid)
{
    QTemporaryDir dir;
    // QTemporaryDir makes its folder accessible to the owner alone. Without this the other user
    // could not get in at all, and the parent would be reported as unreadable too.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString locked = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0), 0);
    // Both answers are joined into one bool: the locked folder gives the full message, its
    // readable parent gives none.
    EXPECT_TRUE(checkAsUnprivilegedUser([&] {
        return FileDialog::folderProblem(locked) ==
                   QString("The folder \"%1\" cannot be read: Permission denied.").arg(locked) &&
               FileDialog::folderProblem(dir.path()).isEmpty();
    }));
    // The rights are given back so that QTemporaryDir can list and remove the folder at the end.
    chmod(QFile::encodeName(locked).constData(), 0755);
}
