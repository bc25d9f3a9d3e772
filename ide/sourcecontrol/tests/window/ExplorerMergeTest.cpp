// Merging an explorer file with its repository copy through the merge program the settings name:
// what is saved first, what the program is given and what a merge may overwrite.
#include "SourceControlWindowFixture.h"

#include <mainwindow/tests/window/RecordingProgram.h>

#include <editor/widget/CodeEdit.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <ModalSteps.h>

#include <QAbstractButton>
#include <QMessageBox>

namespace {

using ExplorerMergeTest = SourceControlWindowTest;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The file's unsaved editor changes reach the disk before the merge program starts; a merged
// result replaces a read-only working file once the user agrees in the "Save Merge" box.
TEST_F(ExplorerMergeTest, TheEditorIsSavedFirstAndAReadOnlyFileTakesTheMergeOnYes)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    ProjectElementItem *main = fileRows("main.c").front();
    explorer->listView()->setCurrentItem(main);
    const QString path = main->sourceControlPath();

    auto *editor = dynamic_cast<CodeEdit *>(window->openFile(Path(path)));
    ASSERT_NE(editor, nullptr);
    editor->insertTextAtCaret(QStringLiteral("// edited\n"));
    ASSERT_TRUE(editor->isModified());
    setSetting("Environment/Source Code Control/MergeCommand", "true");
    closeWhenShown([](QWidget *box) { ADD_FAILURE() << "asked: " << box->windowTitle().toStdString(); });
    explorer->vcsMerge();
    EXPECT_FALSE(editor->isModified());
    EXPECT_TRUE(contents(path).startsWith("// edited\n"));
    for (QTimer *watch : pendingWatches())
        delete watch;
    pendingWatches().clear();

    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    setSetting("Environment/Source Code Control/MergeCommand",
               "sh;-c;cp \"$1\" \"$2\" && touch -d @4102444800 \"$2\";merge;$(remotefile);$(commonfile)");
    QStringList titles;
    const auto yes = [&titles](QWidget *box) {
        titles << box->windowTitle();
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
            if (QString(button->text()).remove('&') == "Yes")
                return button->click();
    };
    {
        // The open editor may ask whether to load the merged file.
        ModalSteps steps({yes, yes});
        explorer->vcsMerge();
    }
    EXPECT_EQ(titles.value(0), "Save Merge");
    EXPECT_EQ(contents(path), "int main(void) { return 0; }\n") << "the repository's text replaced the file";
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    setSetting("Environment/Source Code Control/MergeCommand", QString());
}

// The program is the setting's first word as written, even when it looks like a macro; the words
// after it have the merge's macros expanded.
TEST_F(ExplorerMergeTest, TheFirstWordIsTheProgramAsWrittenAndTheOthersAreExpanded)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    ProjectElementItem *main = fileRows("main.c").front();
    explorer->listView()->setCurrentItem(main);

    QTemporaryDir bin;
    const QString record = bin.filePath("arguments.txt");
    writeRecordingProgram(bin, "$(localfile)", record);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    setSetting("Environment/Source Code Control/MergeCommand", "$(localfile);$(localfile);$(commonname)");
    explorer->vcsMerge();
    qputenv("PATH", path);
    setSetting("Environment/Source Code Control/MergeCommand", QString());
    EXPECT_EQ(recordedArguments(record), (QStringList{main->sourceControlPath(), "[merged]"}));
}

// Merging the solution row first writes the solution's unsaved changes to its file.
TEST_F(ExplorerMergeTest, TheSolutionRowsUnsavedChangesAreWrittenBeforeItsMerge)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    StandardProjectSystem *system = window->projectSystem();
    ASSERT_NE(system, nullptr);
    ProjectElement *app = system->findProject(system->solution, QStringLiteral("App"));
    app->setAttribute(QStringLiteral("merge_marker"), QStringLiteral("kept"));
    ASSERT_TRUE(StandardProjectSystem::isModified(system->solution, true));
    explorer->listView()->setCurrentItem(explorer->itemForElement(system->solution));
    setSetting("Environment/Source Code Control/MergeCommand", "true");
    explorer->vcsMerge();
    setSetting("Environment/Source Code Control/MergeCommand", QString());
    EXPECT_TRUE(contents(solution).contains("merge_marker=\"kept\""));
}

// A merged result that cannot take the working file's place leaves the working file as it was:
// the provider is not told of a merge and both temporary copies still go.
TEST_F(ExplorerMergeTest, AMergeThatCannotReplaceTheWorkingFileChangesNothing)
{
    window->openSolution(solution, false);
    waitForTheStatusRefresh();
    ProjectElementItem *main = fileRows("main.c").front();
    explorer->listView()->setCurrentItem(main);
    const QString path = main->sourceControlPath();
    // A folder stands where the working file was: no file can be put in its place.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    const QString record = dir.filePath("copies.txt");
    setSetting("Environment/Source Code Control/MergeCommand",
               "sh;-c;echo \"$1\" > \"$3\" && echo \"$2\" >> \"$3\" && cp \"$1\" \"$2\" && touch -d @4102444800 \"$2\";"
               "merge;"
               "$(remotefile);$(commonfile);" + record);
    const QString callsBefore = providerCalls();
    QStringList titles;
    closeWhenShown([&titles](QWidget *box) {
        titles << box->windowTitle();
        clickButton(box, "Yes");
    });
    explorer->vcsMerge();
    setSetting("Environment/Source Code Control/MergeCommand", QString());
    EXPECT_EQ(titles, QStringList{"Save Merge"});
    EXPECT_TRUE(QFileInfo(path).isDir()) << "the working place is untouched";
    EXPECT_FALSE(providerCalls().mid(callsBefore.size()).contains("merged")) << providerCalls().toStdString();
    const QStringList copies = QString::fromLocal8Bit(contents(record)).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(copies.size(), 2);
    for (const QString &copy : copies)
        EXPECT_FALSE(QFileInfo::exists(copy)) << copy.toStdString();
    // Named after the file, in a folder only the user can enter, never loose in the shared temporary
    // directory, where another user could have put a link under those names first.
    EXPECT_EQ(QFileInfo(copies.value(0)).fileName(), "main.c_remote");
    EXPECT_EQ(QFileInfo(copies.value(1)).fileName(), "main.c_common");
    const QFileInfo folder(QFileInfo(copies.value(0)).path());
    EXPECT_EQ(folder.filePath(), QFileInfo(copies.value(1)).path());
    EXPECT_TRUE(folder.isDir());
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions()) << folder.filePath().toStdString();
    QDir().rmdir(path);
}
