// New files from templates: an empty file on its own or added to a project folder first, the
// replacement question for an existing file, and the caller's own template that remembers its file.
#include "ExplorerSolution.h"

#include <projectexplorer/MyNewFileTemplate.h>
#include <projectexplorer/NewFileTemplate.h>
#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectWindow.h>

#include <gui/lists/CorvelListView.h>

namespace {

// createFile() reports through its result whether a project element was made: the new element when
// a project row is given, null when the file stands on its own or is refused. The tests compare
// that result with the bytes on disk and with the open editors.
class NewFileTemplateTest : public MainWindowTest, public ExplorerSolution
{
protected:
    // A missing file reads as "(missing)", so that comparing with "" proves the file exists and is
    // empty.
    QByteArray bytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
};

} // namespace

TEST_F(NewFileTemplateTest, WithoutAProjectTheFileIsMadeEmptyAfterTheQuestionAndOpened)
{
    NewFileTemplate plain(window.get(), "C", "C File", "Creates a C source file.", "c", QPixmap());
    const QString fresh = dir.filePath("fresh.c");
    // Without a row there is no project to add to, hence the null result although the file is made
    // and opened.
    EXPECT_EQ(plain.createFile(nullptr, fresh), nullptr);
    EXPECT_EQ(bytes(fresh), "");
    EXPECT_NE(window->findEdit(Path(fresh)), nullptr);

    // Refusing the replacement keeps the file and still opens it.
    const QString existing = writeTestFile(dir, "kept.c", "int kept;\n");
    QString shown;
    answer("&No", &shown);
    EXPECT_EQ(plain.createFile(nullptr, existing), nullptr);
    EXPECT_TRUE(shown.contains("Do you want to replace it?")) << shown.toStdString();
    EXPECT_EQ(bytes(existing), "int kept;\n");
    EXPECT_NE(window->findEdit(Path(existing)), nullptr);

}

TEST_F(NewFileTemplateTest, InAFolderTheFileIsAddedThenMadeAtItsElementPath)
{
    ProjectWindow explorer(window.get());
    auto *row = new ProjectElementItem(explorer.listView(), nullptr, ProjectItem::Project, "App", app);
    NewFileTemplate plain(window.get(), "C", "C File", "Creates a C source file.", "c", QPixmap());
    // The folder app/src is not there yet; creating the file has to make it first.
    const QString path = dir.filePath("app/src/util.c");

    ProjectElement *created = plain.createFile(row, path);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(system->elementPath(created, QString()).toString(), path);
    EXPECT_EQ(created->attribute("file_name"), "src/util.c") << "relative to the project";
    EXPECT_EQ(bytes(path), "") << "its folder was made";
    EXPECT_NE(window->findEdit(Path(path)), nullptr);
    // The new row has become the current one, and it shows the bare file name without its folder.
    auto *added = dynamic_cast<ProjectElementItem *>(explorer.listView()->currentItem());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->element(), created);
    EXPECT_EQ(added->text(0), "util.c");

    QString shown;
    answer("OK", &shown);
    // The same path a second time is refused with a message: null comes back and the row keeps its
    // single child.
    EXPECT_EQ(plain.createFile(row, path), nullptr);
    EXPECT_TRUE(shown.contains("is already in the project")) << shown.toStdString();
    EXPECT_EQ(row->childCount(), 1);
}

TEST_F(NewFileTemplateTest, TheCallersTemplateAlwaysMakesAFileOnItsOwnAndRemembersIt)
{
    ProjectWindow explorer(window.get());
    auto *row = new ProjectElementItem(explorer.listView(), nullptr, ProjectItem::Project, "App", app);
    MyNewFileTemplate own(window.get(), "C", "C File", "Creates a C source file.", "c", QPixmap());
    EXPECT_TRUE(own.lastFileName().isEmpty());
    const QString path = dir.filePath("CMakeLists.txt");
    // The project row is passed on purpose: this template ignores it, returns null and records the
    // path in lastFileName().
    EXPECT_EQ(own.createFile(row, path), nullptr);
    EXPECT_EQ(own.lastFileName(), path);
    EXPECT_EQ(bytes(path), "");
    EXPECT_EQ(row->childCount(), 0) << "the project is not touched";
    EXPECT_NE(window->findEdit(Path(path)), nullptr);
}
