// Dragging explorer rows and dropping files, folders and solution files on the explorer, with the
// drag and drop events a window system would send.
#include <mainwindow/tests/window/MessageBoxAnswer.h>

#include <ToolRun.h>
#include <WindowScreenshot.h>

#include <projectexplorer/DecoratedIcon.h>
#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectItemDrag.h>
#include <projectexplorer/ProjectListView.h>
#include <projectexplorer/ProjectWindow.h>

#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace {

// Drives the explorer's tree over a temporary solution that links a second one, by sending drag
// and drop events to the tree's viewport itself. SetUp writes the files, opens the solution and
// leaves explorer and system ready. find turns row texts into a row, drag gets its data from the
// tree's own dragObject, and dropOn delivers enter, move and drop in that order. The tests then
// compare the rows with the project elements, the messages, the undo state or the saved files. A
// test that opens another solution must fetch the project system and its rows again.
const char kSolution[] = R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Demo" target="0" version="2">
  <configuration Name="Common"/>
  <project Name="App">
    <configuration Name="Common" project_directory="app" project_type="Executable"/>
    <folder Name="src">
      <file file_name="main.c"/>
      <folder Name="inner">
        <file file_name="inner.c"/>
      </folder>
    </folder>
    <folder Name="lib">
      <file file_name="util.c"/>
    </folder>
    <folder Name="gen" path="gen" filter="*.c"/>
  </project>
  <project Name="Other">
    <configuration Name="Common" project_directory="app"/>
    <file file_name="main.c"/>
  </project>
  <import file_name="part/part.duz"/>
</solution>
)";

// kSolution imports this as part/part.duz, so SetUp has to write it under exactly that path.
const char kLinkedSolution[] = R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Part" target="0" version="2">
  <configuration Name="Common"/>
  <project Name="Piece">
    <configuration Name="Common" project_directory="."/>
    <file file_name="piece.c"/>
  </project>
</solution>
)";

class ExplorerDragAndDropTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // Comes first because the explorer is built on the window.
        MainWindowTest::SetUp();
        explorer = new ProjectWindow(window.get());
        explorer->resize(400, 600);
        // The folders must exist before files are written into them. app/gen is the directory
        // behind the folder "gen", whose rows come from its path and filter, not from file
        // entries.
        for (const char *folder : {"app", "app/gen", "drop/sub", "drop/sub/deeper", "part"})
            QDir(dir.path()).mkpath(folder);
        for (const char *name : {"app/main.c", "app/inner.c", "app/util.c", "app/gen/made.c", "drop/b.c", "drop/a.c",
                                 "drop/sub/s.c", "drop/sub/deeper/d.c", "part/piece.c"})
            writeTestFile(dir, name, "int x;\n");
        // Must be on disk before demo.duz is opened, since that file imports it.
        writeTestFile(dir, "part/part.duz", kLinkedSolution);
        window->openSolution(writeTestFile(dir, "demo.duz", kSolution), false);
        system = window->projectSystem();
        ASSERT_NE(system, nullptr);
        // Rows under a closed parent have no rectangle in the viewport, and dropOn aims at the
        // centre of a row's rectangle.
        explorer->listView()->expandAll();
        explorer->show();
        QApplication::processEvents();
    }

    ProjectListView *list() { return explorer->listView(); }
    ProjectElementItem *linkedSolution() { return find({"Solution 'Part'"}); }
    // Walks down from the solution row, which is not part of the path: {"Project 'App'", "src",
    // "main.c"} takes three steps and an empty path gives the solution row itself. The result is
    // null when the last step finds no row, so tests use it to show that a row is gone too.
    ProjectElementItem *find(const QStringList &path)
    {
        Q3ListViewItem *item = list()->firstChild();
        for (const QString &text : path)
            item = ProjectElementItem::childByText(item, text);
        return dynamic_cast<ProjectElementItem *>(item);
    }
    ProjectElementItem *app() { return find({"Project 'App'"}); }
    // Lists the direct children in the order the tree shows them. A null parent gives an empty
    // list, the same as a row without children.
    QStringList childTexts(Q3ListViewItem *parent)
    {
        QStringList texts;
        for (Q3ListViewItem *item = parent ? parent->firstChild() : nullptr; item; item = item->nextSibling())
            texts.append(item->text(0));
        return texts;
    }
    // Drops the data on the row (on the empty viewport without one) as the window system delivers it.
    void dropOn(Q3ListViewItem *row, QMimeData *data)
    {
        // itemRect is in viewport coordinates, so the row has to be scrolled into view before its
        // centre is taken.
        list()->ensureItemVisible(row);
        // The point without a row is 5 pixels above the viewport's lower edge. It is empty space
        // only while the rows end above it, so a much longer solution or a smaller explorer would
        // put a row there.
        const QPoint at = row ? list()->itemRect(row).center() : QPoint(5, list()->viewport()->height() - 5);
        // The three events share one data pointer and none of them owns it, so the caller keeps
        // the data alive until dropOn returns.
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list()->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list()->viewport(), &move);
        // Holds for refused moves too: dragging "src" onto its own "inner" is accepted here and
        // changes nothing at the drop. The refusal tests rely on the drop being delivered.
        EXPECT_TRUE(move.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list()->viewport(), &drop);
    }
    // Picks the row up as a user's press and pull does and drops it on the target.
    void drag(ProjectElementItem *row, ProjectElementItem *target)
    {
        // dragObject takes no row, so the tree has to learn from its current and selected row what
        // is being dragged.
        list()->setCurrentItem(row);
        list()->setSelected(row, true);
        std::unique_ptr<Q3DragObject> data(list()->dragObject());
        // A failure here leaves only this helper, not the test that called it; the checks after
        // the call still run.
        ASSERT_NE(data, nullptr);
        dropOn(target, data.get());
    }
    // The caller owns the returned data; the tests hold it in a unique_ptr.
    QMimeData *urls(const QStringList &paths)
    {
        auto *data = new QMimeData;
        QList<QUrl> list;
        for (const QString &path : paths)
            list.append(path.contains("://") ? QUrl(path) : QUrl::fromLocalFile(path));
        data->setUrls(list);
        return data;
    }

    QTemporaryDir dir;
    // The fixture deletes neither pointer. system is read from the window after opening, so it
    // must be read again after another openSolution.
    ProjectWindow *explorer = nullptr;
    StandardProjectSystem *system = nullptr;
};

} // namespace

TEST_F(ExplorerDragAndDropTest, TheDragCarriesOnlyItsFormat)
{
    ProjectItemDrag drag(list(), "drag");
    EXPECT_STREQ(drag.format(0), "x-tavisk/tavisk-project-item");
    // Formats are counted from 0 and a null ends them, so the drag has exactly one.
    EXPECT_EQ(drag.format(1), nullptr);
    EXPECT_TRUE(drag.encodedData("text/plain").isEmpty());
    EXPECT_EQ(drag.formats(), QStringList({"x-tavisk/tavisk-project-item"}));
    EXPECT_EQ(drag.source(), list());

    EXPECT_FALSE(list()->firstChild()->dragEnabled()) << "the solution row";
    EXPECT_TRUE(list()->firstChild()->dropEnabled());
    EXPECT_TRUE(app()->dragEnabled());
    EXPECT_TRUE(find({"Project 'App'", "src", "main.c"})->dragEnabled());
    ASSERT_NE(find({"Project 'App'", "gen", "made.c"}), nullptr);
    EXPECT_FALSE(find({"Project 'App'", "gen", "made.c"})->dragEnabled()) << "made by a dynamic folder";
    // The answer is yes even without data; whether a move can be made is decided at the drop.
    EXPECT_TRUE(app()->acceptDrop(nullptr));
}

TEST_F(ExplorerDragAndDropTest, RowsMoveIntoFoldersAndFilesIntoTheFolderOfTheFileTheyAreDroppedOn)
{
    ProjectElementItem *main = find({"Project 'App'", "src", "main.c"});
    drag(main, find({"Project 'App'", "lib", "util.c"}));
    // The target was util.c, a file, so main.c lands beside it in "lib".
    EXPECT_EQ(childTexts(find({"Project 'App'", "lib"})), QStringList({"main.c", "util.c"}));
    EXPECT_EQ(childTexts(find({"Project 'App'", "src"})), QStringList({"inner"}));
    ProjectElement *lib = system->findFolder(system->findProject(system->solution, "App"), "lib");
    // Checks the project elements as well as the rows: main.c and util.c make 2.
    EXPECT_EQ(StandardProjectSystem::countFileChildren(lib), 2);
    saveWindowScreenshot(explorer);

    drag(find({"Project 'App'", "src"}), find({"Project 'App'", "lib"}));
    // A plain folder stands before the files, so "src" precedes "main.c" although it sorts after
    // it by name.
    EXPECT_EQ(childTexts(find({"Project 'App'", "lib"})), QStringList({"src", "main.c", "util.c"}));
    EXPECT_TRUE(explorer->canUndo());
}

TEST_F(ExplorerDragAndDropTest, MovesThatCannotBeMadeAreRefusedAndChangeNothing)
{
    // Set up before the first drag, so that the indexes below count every message of the test:
    // none after the silent refusals, 3 after the next group, 4 at the end.
    QSignalSpy messages(explorer, &ProjectWindow::message);
    // Joins the children of "src", of "lib" and of App into one text, starting as
    // "inner,main.c|util.c|", so that one comparison shows a change in any of the three.
    auto shape = [this] {
        return childTexts(find({"Project 'App'", "src"})).join(',') + "|" +
               childTexts(find({"Project 'App'", "lib"})).join(',') + "|" + childTexts(app()).join(',');
    };
    const QString before = shape();
    // Onto itself and into its own subfolder: nothing, silently.
    drag(find({"Project 'App'", "src"}), find({"Project 'App'", "src", "inner"}));
    drag(find({"Project 'App'", "src"}), find({"Project 'App'", "src"}));
    EXPECT_EQ(shape(), before);
    EXPECT_TRUE(messages.isEmpty());

    // A folder into the solution, a project into a folder, a file the other project holds already.
    drag(find({"Project 'App'", "lib"}), dynamic_cast<ProjectElementItem *>(list()->firstChild()));
    drag(find({"Project 'Other'"}), find({"Project 'App'", "lib"}));
    // Both projects have "app" as their directory, so their two main.c entries name the same file.
    drag(find({"Project 'App'", "src", "main.c"}), find({"Project 'Other'"}));
    EXPECT_EQ(shape(), before);
    // Stops the test here if a message is missing, since at(2) needs three of them.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages.at(2).at(0).toString(), "File already in project");

    // A solution that cannot be changed takes nothing.
    system->solution->canModify = false;
    drag(find({"Project 'App'", "src", "main.c"}), find({"Project 'App'", "lib"}));
    EXPECT_EQ(shape(), before);
    ASSERT_EQ(messages.size(), 4);
    EXPECT_TRUE(messages.at(3).at(0).toString().contains("can't be changed"));
    system->solution->canModify = true;
    // None of the refused moves has left an undo step.
    EXPECT_FALSE(explorer->canUndo());
}

// The user presses on a row and pulls it past the drag distance: the row is picked up and the
// drag carries the explorer's format; where the window system drops it, the row moves.
TEST_F(ExplorerDragAndDropTest, AMousePullStartsTheDragOfThePressedRow)
{
    ProjectElementItem *util = find({"Project 'App'", "lib", "util.c"});
    list()->ensureItemVisible(util);
    QWidget *viewport = list()->viewport();
    const QPoint start = list()->itemRect(util).center();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_EQ(list()->selectedItem(), util);
    // The pull, with the button held, as the window system reports it.
    const auto pullTo = [&](const QPoint &to) {
        // A move reports no button of its own; the held left button is in the second button
        // argument, and without it this would be a plain hover.
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    };
    // One pixel each way is a distance of 2, below the usual drag distance.
    pullTo(start + QPoint(1, 1));
    EXPECT_EQ(list()->findChild<QDrag *>(), nullptr) << "a move within the drag distance drags nothing";
    pullTo(start + QPoint(0, QApplication::startDragDistance() + 2));
    // A QDrag is a child of its source widget, which is how it is found here. The QPointer turns
    // null if the drag is deleted meanwhile.
    const QPointer<QDrag> drag = list()->findChild<QDrag *>();
    ASSERT_FALSE(drag.isNull()) << "the pull started a drag";
    ASSERT_NE(drag->mimeData(), nullptr);
    EXPECT_EQ(drag->mimeData()->formats(), QStringList({"x-tavisk/tavisk-project-item"}));
    EXPECT_EQ(drag->source(), list());
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, start);

    // The drop is sent by hand with the data the pull produced. That data belongs to the QDrag,
    // which must still exist here.
    dropOn(find({"Project 'App'", "src"}), drag->mimeData());
    EXPECT_EQ(childTexts(find({"Project 'App'", "src"})), QStringList({"inner", "main.c", "util.c"}));
    EXPECT_TRUE(childTexts(find({"Project 'App'", "lib"})).isEmpty());
    saveWindowScreenshot(explorer);
}

// Solution rows are not dragged, but a project dropped onto one moves into that solution.
TEST_F(ExplorerDragAndDropTest, AProjectDroppedOntoASolutionRowMovesIntoThatSolution)
{
    ASSERT_NE(linkedSolution(), nullptr) << childTexts(list()->firstChild()).join('|').toStdString();
    EXPECT_FALSE(linkedSolution()->dragEnabled());
    EXPECT_TRUE(linkedSolution()->dropEnabled());
    EXPECT_EQ(linkedSolution()->overlayFlags(), ShortcutArrow) << "a linked solution's icon";
    EXPECT_EQ(dynamic_cast<ProjectElementItem *>(list()->firstChild())->overlayFlags(), 0u);
    // Keeps the element, not the row, across the move; the checks afterwards look their rows up
    // anew.
    ProjectElement *part = linkedSolution()->element();
    drag(find({"Project 'Other'"}), linkedSolution());
    EXPECT_EQ(StandardProjectSystem::solutionOf(system->findProject(part, "Other")), part);
    // find looks only at the root solution's direct children here, so null means that the project
    // has left the root, and the next check finds it under the linked one.
    EXPECT_EQ(find({"Project 'Other'"}), nullptr);
    EXPECT_NE(find({"Solution 'Part'", "Project 'Other'"}), nullptr);

    drag(find({"Solution 'Part'", "Project 'Piece'"}), dynamic_cast<ProjectElementItem *>(list()->firstChild()));
    ProjectElement *piece = system->findProject(system->solution, "Piece");
    ASSERT_NE(piece, nullptr);
    // Being found is not enough: the parent shows that the project now sits directly in the root
    // solution.
    EXPECT_EQ(StandardProjectSystem::parentElement(piece), system->solution);
    EXPECT_NE(find({"Project 'Piece'"}), nullptr);
    EXPECT_TRUE(system->isSolutionModified());
    saveWindowScreenshot(explorer);
}

// A project moved into a linked solution is saved in that solution's own file: the root's file only
// names it, so writing the root alone would lose the move.
TEST_F(ExplorerDragAndDropTest, SavingWritesEveryModifiedSolutionFileTheLinkedOnesToo)
{
    drag(find({"Project 'Other'"}), linkedSolution());
    ASSERT_NE(find({"Solution 'Part'", "Project 'Other'"}), nullptr);
    QSignalSpy said(explorer, SIGNAL(message(QString)));
    EXPECT_TRUE(explorer->saveSolution());
    EXPECT_FALSE(system->isSolutionModified());
    const QString root = QString::fromUtf8(readWholeFile(dir.filePath("demo.duz")));
    const QString part = QString::fromUtf8(readWholeFile(dir.filePath("part/part.duz")));
    // The root file must lose the project but keep the import, or the project would be in both
    // files or in neither after reopening.
    EXPECT_FALSE(root.contains("Name=\"Other\"")) << root.toStdString();
    EXPECT_TRUE(root.contains("<import file_name=\"part/part.duz\"")) << root.toStdString();
    EXPECT_TRUE(part.contains("Name=\"Other\"")) << part.toStdString();
    EXPECT_TRUE(part.contains("Name=\"Piece\"")) << part.toStdString();
    // Two files are written, yet there is one message and it names the root file.
    ASSERT_EQ(said.count(), 1);
    EXPECT_EQ(said.front().front().toString(), "demo.duz saved");

    window->openSolution(dir.filePath("demo.duz"), false);
    // The pointer from SetUp belongs to the solution opened before, so it is replaced before any
    // lookup.
    system = window->projectSystem();
    ProjectElementItem *linked = find({"Solution 'Part'"});
    ASSERT_NE(linked, nullptr);
    EXPECT_NE(system->findProject(linked->element(), "Other"), nullptr) << "the move survives reopening";
}

TEST_F(ExplorerDragAndDropTest, FilesFromTheFileManagerJoinTheProjectSorted)
{
    std::unique_ptr<QMimeData> data(
        urls({dir.filePath("drop/sub"), dir.filePath("drop/b.c"), dir.filePath("drop/a.c"), "https://example.org/x.c"}));
    dropOn(find({"Project 'App'", "lib", "util.c"}), data.get());
    ProjectElementItem *lib = find({"Project 'App'", "lib"});
    // Given as sub, b.c, a.c and a web address, the drop ends up sorted, and the web address adds
    // no row. The dynamic folder "sub" is placed by name among the files, unlike a plain folder,
    // which comes first.
    EXPECT_EQ(childTexts(lib), QStringList({"a.c", "b.c", "sub", "util.c"}));
    ProjectElement *sub = system->findFolder(lib->element(), "sub");
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(system->isDynamicFolder(sub));
    EXPECT_EQ(sub->attribute("filter"), "*.*");
    EXPECT_EQ(sub->attribute("recurse"), "No");
    // drop/sub holds s.c and, one level down, deeper/d.c; only s.c becomes a file element.
    EXPECT_EQ(StandardProjectSystem::fileElements(sub).size(), 1u) << "a dropped directory is not recursed";
    EXPECT_EQ(StandardProjectSystem::elementName(StandardProjectSystem::fileElements(sub).value(0)), "s.c");

    // Files already there are skipped without a question; the additions undo one by one.
    QString shown;
    answer("&Yes", &shown);
    std::unique_ptr<QMimeData> again(urls({dir.filePath("drop/a.c")}));
    dropOn(find({"Project 'App'", "lib"}), again.get());
    // The prepared answer would have noted the text of a message box, so an empty text means that
    // none was shown.
    EXPECT_EQ(shown, "");
    EXPECT_EQ(childTexts(lib), QStringList({"a.c", "b.c", "sub", "util.c"}));
    explorer->undo();
    // The repeated a.c left no undo step, so undo takes back "sub": it was added last although it
    // came first in the dropped list.
    EXPECT_EQ(childTexts(lib), QStringList({"a.c", "b.c", "util.c"}));
}

TEST_F(ExplorerDragAndDropTest, TheFirstExistingSolutionFileDroppedOnEmptySpaceOpens)
{
    // The solutions have different names so that the name of the open one tells which file was
    // taken.
    writeTestFile(dir, "second.duz",
                  "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"Second\" target=\"0\" version=\"2\">"
                  "<project Name=\"Two\"/></solution>\n");
    writeTestFile(dir, "third.duz",
                  "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"Third\" target=\"0\" version=\"2\"/>\n");
    writeTestFile(dir, "CAPS.DUZ", kSolution);
    std::unique_ptr<QMimeData> ignored(urls({dir.filePath("CAPS.DUZ"), dir.filePath("missing.duz")}));
    dropOn(nullptr, ignored.get());
    EXPECT_EQ(StandardProjectSystem::elementName(window->projectSystem()->solution), "Demo");

    // The solution row takes nothing from outside: neither a solution to open nor a file to add.
    std::unique_ptr<QMimeData> data(urls({"https://example.org/a.duz", dir.filePath("missing.duz"),
                                          dir.filePath("second.duz"), dir.filePath("third.duz")}));
    // The rows are noted first, to show that the drop on the solution row adds nothing either.
    const QStringList rows = childTexts(list()->firstChild());
    dropOn(list()->firstChild(), data.get());
    EXPECT_EQ(StandardProjectSystem::elementName(window->projectSystem()->solution), "Demo");
    EXPECT_EQ(childTexts(list()->firstChild()), rows);

    dropOn(nullptr, data.get());
    ASSERT_NE(window->projectSystem(), nullptr);
    // The web address and the missing file are passed over, second.duz is taken and third.duz
    // after it is ignored.
    EXPECT_EQ(StandardProjectSystem::elementName(window->projectSystem()->solution), "Second");
}
