// Editing the solution tree from the explorer: every slot of its table exists and every menu entry
// is connected; remove, undo and redo; rename and its refusal; copy and paste with their names and
// file paths; the delete questions; flags and favourites; dynamic folders; dropped solution files;
// an editor's file added to a project; the source-control status properties.
#include "ExplorerMenuTexts.h"

#include <mainwindow/tests/window/ConnectionWarnings.h>
#include <mainwindow/tests/window/MessageBoxAnswer.h>
#include "InstalledTextsExplorerTest.h"

#include <projectexplorer/DecoratedIcon.h>
#include <projectexplorer/DynamicFolderEditor.h>
#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectListView.h>
#include <projectexplorer/ProjectWindow.h>
#include <projectexplorer/SourceControlStatusClasses.h>

#include <base/core/Path.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/qtx/QTxWidgets.h>
#include <mainwindow/WindowLookups.h>
#include <properties/PropertiesWindow.h>
#include <base/core/SystemMacros.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/GUIStringTable.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/StringProvider.h>

#include <QCheckBox>
#include <QDropEvent>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QToolTip>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTest>
#include <QUrl>

namespace {

// The App project of the demo solution.
const char kApp[] = R"(    <configuration Name="Common" project_directory="app" project_type="Executable"/>
    <file file_name="main.c"/>
    <folder Name="src">
      <file file_name="util.c"/>
    </folder>
    <folder Name="empty"/>
    <folder Name="shared" path="../shared" filter="*.c" recurse="No" exclude=""/>
)";

// Fixture that opens the demo solution beside a ProjectWindow of its own. The tests drive the
// explorer through its current row and compare two views of the same thing: the element tree held
// by the project system and the rows of the list. The helpers look elements and rows up when they
// are asked, so a test that expects a rescan or a paste should call them again afterwards instead
// of keeping an older pointer.
class ProjectExplorerEditingTest : public InstalledTextsExplorerTest
{
protected:
    // The order matters: the base class provides the window and the temporary directory, the
    // explorer is built on that window, the files are written to disk, and the solution is opened
    // last. Opening comes after writing because the dynamic folder "shared" lists what it finds on
    // disk at that time.
    void SetUp() override
    {
        InstalledTextsExplorerTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the explorer would be built on a fixture that is only partly set up.
        if (HasFatalFailure())
            return;
        {
            // The block limits the capture to the explorer's construction. The texts are copied to
            // a member so that the first test can check them long after the capturing object is
            // gone.
            ConnectionWarnings warnings;
            explorer = new ProjectWindow(window.get());
            constructionWarnings = warnings.texts();
        }
        // There is no directory "app/src": the folder "src" of the demo project exists in the tree
        // alone, and its util.c lies directly in "app". The paste tests depend on this, as they
        // expect "../app/util.c" and not "../app/src/util.c".
        for (const char *folder : {"app", "lib", "shared"})
            QDir(dir.path()).mkpath(folder);
        // Two .c files in "shared" match the "*.c" filter of the dynamic folder, so it starts with
        // the children common.c and skip.c. Adding another .c file here changes the exact lists
        // that several tests compare.
        for (const char *name : {"app/main.c", "app/util.c", "shared/common.c", "shared/skip.c"})
            writeTestFile(dir, name, "int x;\n");
        ASSERT_NO_FATAL_FAILURE(openDemoSolution(kApp));
        lib = system->findProject(system->solution, QStringLiteral("Lib"));
        ASSERT_TRUE(lib);
    }
    ProjectElementItem *row(ProjectElement *element) { return explorer->itemForElement(element); }
    ProjectElement *child(ProjectElement *parent, const char *name)
    {
        return system->findChildByName(parent, QLatin1String(name));
    }
    // The explorer's commands, such as del(), copy() and rename(), take no row as an argument and
    // act on the current one. A test therefore calls this before the command, and again after any
    // command that may have moved the selection.
    void makeCurrent(ProjectElement *element) { explorer->listView()->setCurrentItem(row(element)); }
    // Names of the direct children in tree order, without the configuration elements. App has a
    // "Common" configuration among its children, so without that filter no list could be compared
    // with just its files and folders, and an emptied project would never give an empty list.
    QStringList childNames(ProjectElement *parent)
    {
        QStringList names;
        for (ProjectElement *each = StandardProjectSystem::firstChildElement(parent); each;
             each = StandardProjectSystem::nextSiblingElement(each))
            if (!StandardProjectSystem::isConfiguration(each))
                names << StandardProjectSystem::elementName(each);
        return names;
    }

    // The dynamic folder "shared" made recursive over a subfolder "sub" holding inner.c; its element.
    ProjectElement *showSubfolder(ProjectElement *shared)
    {
        // The directory and its file must be there before applyDynamicFolder() runs, because the
        // scan reads the disk. The fourth argument turns recursion on, without which "sub" would
        // not become an element. The result is looked up after the scan and is null if the scan
        // made no such folder, so callers assert on it.
        QDir(dir.path()).mkpath("shared/sub");
        writeTestFile(dir, "shared/sub/inner.c", "int z;\n");
        explorer->applyDynamicFolder(row(shared), "../shared", "*.c", true, QString());
        return child(shared, "sub");
    }
    // A registered command's menu text; the main window's commands were made before the definition was read.
    static QString text(const char *action)
    {
        // Besides returning the text, this writes it into the registered action, taken from the
        // string table under the action's name with ".menu" added: "EditCut" is looked up as
        // "EditCut.menu". Some tests call it for that effect alone and drop the result, so that
        // the context menu they open next shows the looked-up text.
        Q3Action *registered = registeredAction(action);
        if (!registered) {
            // ADD_FAILURE is used because the ASSERT macros return without a value and so can't be
            // used in a function that returns a string. The empty text returned here goes on to
            // the caller, whose comparison then most likely fails as well.
            ADD_FAILURE() << action;
            return QString();
        }
        registered->setMenuText(GUIBuilder::lookupString(QLatin1String(action) + QLatin1String(".menu")));
        return registered->menuText();
    }

    QStringList constructionWarnings;
    ProjectElement *lib = nullptr;
};

} // namespace

TEST_F(ProjectExplorerEditingTest, EverySlotOfTheTableExistsAndEveryEntryIsConnected)
{
    // Signatures are written as for Qt's SLOT() macro, with parameter types and no names. An
    // overloaded slot needs one entry for each form, as refresh() and refresh(bool) have.
    const char *const table[] = {
        "settingChanged(QString)", "filterTextChanged(QString)", "filteringChanged()",
        "configurationsChanged(ProjectElement*)", "refresh()", "refresh(bool)", "refreshNext()",
        "currentChanged(Q3ListViewItem*)", "contextMenuRequested(Q3ListViewItem*,QPoint,int)", "open()", "openAll()",
        "edit()", "run()", "view()", "quickView()", "returnPressed(Q3ListViewItem*)", "doubleClicked(Q3ListViewItem*)", "openInExplorer()",
        "copyFullPath()", "runScript()", "setActiveProject()", "projectPropertiesChanged(ProjectElement*)",
        "useForSectionPlacement()", "useForMemoryMap()", "useForLinkerScript()", "useForRegisterDefinitions()",
        "useForTargetScript()", "useForThreadsScript()", "saveProjectFileAs()", "packageSolution()", "vcsMerge()",
        "undo()", "redo()", "cut()", "copy()", "rename()", "setFlag(QString)", "excludeFromBuild(bool)",
        "toggleFavorite()", "projectChanged(ProjectElement*)",
        "propertyChanged(ProjectElement*,QString,const PropertyClass*)", "nextProperty()", "previousProperty()",
        "setPerspective(QString)", "repaintAll()", "removeDynamicFolder()", "reloadDynamicFolder()",
        "dynamicFolderProperties()", "excludeFileFromDynamicFolder()", "nameFilterToggled(bool)",
        "sourceControlFilterToggled(bool)", "startNameFiltering()", "cancelNameFiltering()", "processFiltering()",
        "refreshSourceControlStatus()", "disconnectSourceControl()", "openFileFromProperty()", "editCMakeLists()",
        "editDTSFile()", "collapseToSolutions()", "collapseToProjects()", "collapseToFolders()", "collapseToFiles()",
        "fileSaved(Path)", "paste()", "del()", "remove()", "importSolution()", "configureSourceControl()",
        "vcsCompare()", "vcsShowSourceControlExplorer()", "runSourceControlOperation(int)", "focusProperties()",
        "newFolderClicked()", "itemRenamed(Q3ListViewItem*,int)", "copyFileLocally()", "importPackageFiles()",
        "importDynamicFolder()", "editProjectFileAsText()", "importFileFromProperty()", "vcsSwitchBranch()",
        "editProperty()"};
    // Collecting the absent slots and comparing the whole list at the end makes one run name them
    // all, where an assertion inside the loop would stop at the first or scatter the report.
    QStringList missing;
    // indexOfSlot() compares normalized signatures and gives -1 when nothing matches. Normalizing
    // first keeps a difference in spacing in the table from looking like an absent slot. Slots
    // inherited from base classes are found too.
    for (const char *slot : table)
        if (explorer->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(slot).constData()) < 0)
            missing << slot;
    EXPECT_EQ(missing, QStringList());
    // A string-based connect to a signal or slot that doesn't exist still compiles and shows
    // itself at run time as a warning. An empty list means that the constructor made no such
    // connection.
    EXPECT_EQ(constructionWarnings, QStringList());
    EXPECT_GE(ProjectListView::staticMetaObject.indexOfSlot("listViewDropEvent(QDropEvent*)"), 0);

    // The context menu of each kind of row connects every entry it makes.
    ConnectionWarnings warnings;
    // One row of each kind: the solution, a project, an ordinary folder, a dynamic folder and a
    // file. The capture spans all five menus and is checked once after the loop.
    for (ProjectElement *element :
         {system->solution, app, child(app, "src"), child(app, "shared"), child(child(app, "src"), "util.c")}) {
        // The handler is set before the menu is asked for, since the menu is shown and dealt with
        // inside contextMenuRequested(). It is set anew for each of the five rows.
        closeWhenShown([](QWidget *shown) {
            if (auto *menu = qobject_cast<QMenu *>(shown))
                menu->close();
        });
        makeCurrent(element);
        explorer->contextMenuRequested(row(element), QPoint(10, 10), 0);
    }
    EXPECT_EQ(warnings.texts(), QStringList());
}

TEST_F(ProjectExplorerEditingTest, RemovingAFileCanBeUndoneAndRedone)
{
    ProjectElement *src = child(app, "src");
    ProjectElement *util = child(src, "util.c");
    // The row pointer is kept on purpose. A removed row is not destroyed but held in
    // removedRows(), and the undo below must put this very object back, not a new row made for the
    // same element.
    ProjectElementItem *utilRow = row(util);
    makeCurrent(util);
    EXPECT_TRUE(explorer->canDelete());
    EXPECT_FALSE(explorer->canRename()) << "files are not renamed";
    explorer->del();
    EXPECT_EQ(childNames(src), QStringList());
    EXPECT_EQ(row(src)->firstChild(), nullptr);
    // The row has left the tree but is still alive. Code that destroys removed rows while an undo
    // record can bring them back would leave that record with a dangling pointer.
    EXPECT_TRUE(explorer->removedRows().contains(utilRow));
    EXPECT_TRUE(explorer->canUndo());
    EXPECT_FALSE(explorer->canRedo());

    explorer->undo();
    EXPECT_EQ(childNames(src), QStringList({"util.c"}));
    EXPECT_EQ(row(src)->firstChild(), utilRow);
    EXPECT_FALSE(explorer->canUndo());
    EXPECT_TRUE(explorer->canRedo());
    // Redo moves the change back to the undo list, so after it the state is the same as after the
    // first del(): undo is possible and redo is not.
    explorer->redo();
    EXPECT_EQ(childNames(src), QStringList());
    EXPECT_TRUE(explorer->canUndo());
    EXPECT_FALSE(explorer->canRedo());
}

// Projects are counted through folders of the solution but not through projects.
TEST_F(ProjectExplorerEditingTest, ProjectsAreCountedThroughEverythingButProjects)
{
    // The tree is now App (with Nested inside), Lib and Group (with Inner inside). Counting from
    // the solution goes into Group and finds Inner, but stops at App, so Nested is left out and
    // the result is 3.
    explorer->newFolder(row(system->solution), "Group", QString(), QString(), false, QString());
    ProjectElement *group = child(system->solution, "Group");
    ASSERT_NE(group, nullptr);
    ASSERT_NE(system->createProject(group, "Inner", dir.path(), QString()), nullptr);
    ASSERT_NE(system->createProject(app, "Nested", dir.path(), QString()), nullptr);
    EXPECT_EQ(ProjectWindow::countProjects(system->solution), 3) << "App, Lib and Inner; Nested is in App";
    // Counting covers the given element and the siblings after it. From Lib that is Lib itself and
    // then Group, whose Inner makes 2; App stands before Lib and is not counted. Pass the solution
    // to count everything at the top level.
    EXPECT_EQ(ProjectWindow::countProjects(lib), 2) << "Lib and the group's project after it";
    EXPECT_EQ(ProjectWindow::countProjects(nullptr), 0);
}

TEST_F(ProjectExplorerEditingTest, RemovingTheActiveProjectMakesTheNextOneActive)
{
    explorer->makeActiveItem(row(app));
    makeCurrent(app);
    QString shown;
    // The answer is prepared before del(), because the question is asked and closed inside that
    // call and the code after it runs once the box is gone.
    answer("&Yes", &shown);
    explorer->del();
    // The question quotes the row's caption, not the element's bare name. The caption is already
    // "Project 'App'", which is where the nested quotes come from.
    EXPECT_EQ(shown, "Are you sure you want to remove the project 'Project 'App'' and all its contents?|");
    // The active project must not go on pointing at a removed element: it passes from App to Lib,
    // and to null once Lib is removed too.
    EXPECT_EQ(explorer->activeProjectElement(), lib);
    makeCurrent(lib);
    answer("&Yes", &shown);
    explorer->del();
    EXPECT_EQ(explorer->activeProjectElement(), nullptr) << "no project remains";
    EXPECT_EQ(childNames(system->solution), QStringList());
}

TEST_F(ProjectExplorerEditingTest, DeletingAsksForFoldersWithContentsOnly)
{
    // No answer is prepared here, as the folder has no children and is expected to go without a
    // box. The folder "src" below holds util.c, so it brings the question, and "No" must leave the
    // tree as it was.
    makeCurrent(child(app, "empty"));
    explorer->del();
    EXPECT_FALSE(childNames(app).contains("empty")) << "an empty folder goes without a question";
    makeCurrent(child(app, "src"));
    QString shown;
    answer("&No", &shown);
    explorer->del();
    EXPECT_EQ(shown, "Are you sure you want to remove the folder 'src' and all its contents?|");
    EXPECT_TRUE(childNames(app).contains("src"));
    // With the solution row current, del() changes nothing. canDelete() is false for it, so a
    // command that follows canDelete() is disabled on this row as well.
    makeCurrent(system->solution);
    explorer->del();
    EXPECT_EQ(system->solution->parent, nullptr) << "the root solution stays";
    EXPECT_FALSE(explorer->canDelete());
}

TEST_F(ProjectExplorerEditingTest, RenamingAndItsRefusalAndUndo)
{
    ProjectElementItem *appRow = row(app);
    makeCurrent(app);
    EXPECT_TRUE(explorer->canRename());
    // While a rename is open the row's text is the bare name "App" instead of the caption "Project
    // 'App'". Every way out of the edit has to put the caption back, or the row would go on
    // showing the text of the editor.
    explorer->rename();
    EXPECT_EQ(appRow->text(0), "App") << "the editor starts with the bare name";
    // Escape in the editor cancels the rename.
    if (auto *editor = explorer->listView()->findChild<QLineEdit *>(); editor && explorer->listView()->isRenaming())
        QTest::keyClick(editor, Qt::Key_Escape);
    else
        appRow->cancelRename(0);
    // Both branches above must end with no rename open: Escape through the real line edit when one
    // is shown, cancelRename() on the row otherwise.
    EXPECT_FALSE(explorer->listView()->isRenaming());
    EXPECT_EQ(appRow->text(0), "Project 'App'") << "a cancelled rename shows the caption again";
    // This starts the edit on the row itself and not through the explorer's rename(). The change
    // from caption to bare name therefore has to happen in the row, or this way in would offer
    // "Project 'App'" for editing.
    appRow->startRename(0);
    EXPECT_EQ(appRow->text(0), "App") << "also when the list starts the rename";
    // Setting the text and then calling itemRenamed() stands for the end of an edit: the slot
    // reads the new name from column 0 of the row. "Lib" belongs to the other project, so the name
    // is refused.
    appRow->setText(0, "Lib");
    QString shown;
    answer("OK", &shown);
    explorer->itemRenamed(appRow, 0);
    EXPECT_EQ(shown, "Lib is already in use|");
    EXPECT_EQ(StandardProjectSystem::elementName(app), "App");
    EXPECT_EQ(appRow->text(0), "Project 'App'");
    // A refused rename leaves three things alone: the element's name, the caption and the undo
    // list. A record made before the name is checked would give the user an undo that does
    // nothing.
    EXPECT_FALSE(explorer->canUndo());

    appRow->setText(0, "Main");
    explorer->itemRenamed(appRow, 0);
    EXPECT_EQ(StandardProjectSystem::elementName(app), "Main");
    EXPECT_EQ(appRow->text(0), "Project 'Main'");
    // The project must be found under its new name, so the rename has to go through the project
    // system and not just change the text of the row.
    EXPECT_EQ(system->findProject("Main"), app);
    explorer->undo();
    EXPECT_EQ(StandardProjectSystem::elementName(app), "App");
    EXPECT_TRUE(explorer->canRedo());
    // A second undo on an empty list does nothing. It must not disturb the redo list either, since
    // the redo after it still brings "Main" back.
    explorer->undo();
    EXPECT_EQ(StandardProjectSystem::elementName(app), "App") << "nothing left to undo";
    explorer->redo();
    EXPECT_EQ(StandardProjectSystem::elementName(app), "Main");
}

TEST_F(ProjectExplorerEditingTest, PastedProjectsGetFreeNames)
{
    makeCurrent(app);
    // Nothing has been copied yet. Pasting depends on the explorer having something to paste and
    // not just on the kind of the current row.
    EXPECT_FALSE(explorer->canPaste());
    explorer->copy();
    makeCurrent(system->solution);
    EXPECT_TRUE(explorer->canPaste());
    // The solution is made current again in each round, so that the paste goes there whichever row
    // the previous paste left current.
    for (int paste = 0; paste < 3; ++paste) {
        makeCurrent(system->solution);
        explorer->paste();
    }
    // The first copy is "Copy of App"; from the second on the form is "Copy (n) App" without the
    // "of", and n goes up until the name is free. Three pastes give "Copy of App", "Copy (2) App"
    // and "Copy (3) App", added after the existing projects.
    EXPECT_EQ(childNames(system->solution), QStringList({"App", "Lib", "Copy of App", "Copy (2) App", "Copy (3) App"}));
    ProjectElement *copy = system->findProject("Copy of App");
    ASSERT_NE(copy, nullptr) << "the model knows the pasted project";
    ASSERT_NE(row(copy), nullptr);
    EXPECT_EQ(childNames(copy), childNames(app)) << "a deep copy";
    // The pasted project keeps the project directory "app", so "main.c" still names app/main.c and
    // needs no rewriting. Compare the next test, where the file goes to a project with another
    // directory.
    EXPECT_EQ(child(copy, "main.c")->attribute("file_name"), "main.c") << "the same directory: names kept as written";
    // One undo takes back one paste: five children become four.
    explorer->undo();
    EXPECT_EQ(childNames(system->solution).size(), 4);
}

TEST_F(ProjectExplorerEditingTest, APastedFileNamesTheSameFileFromItsNewProject)
{
    makeCurrent(child(app, "main.c"));
    explorer->copy();
    makeCurrent(lib);
    explorer->paste();
    // A file name is stored relative to its project's directory. In App "main.c" means app/main.c;
    // in Lib, whose directory is "lib", the same file has to be written "../app/main.c". Copied as
    // it stands, the name would mean lib/main.c, which doesn't exist.
    ProjectElement *pasted = child(lib, "main.c");
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->attribute("file_name"), "../app/main.c");
    EXPECT_EQ(system->getAbsoluteFilePath(pasted, "Common"), QDir(dir.path()).filePath("app/main.c"));

    // Pasting where the project has the file asks first; a file row passes the paste to its parent.
    makeCurrent(pasted);
    QString shown;
    answer("&Yes", &shown);
    explorer->paste();
    EXPECT_EQ(shown, "The file 'main.c' exists in the project.\n\nContinue and add the file to the project?|");
    // After "Yes" the project has two entries with the same name, so a lookup by name can't tell
    // them apart. The paste went to Lib although the file row was current, as a file can't hold
    // children.
    EXPECT_EQ(childNames(lib), QStringList({"main.c", "main.c"}));
}

TEST_F(ProjectExplorerEditingTest, CutMovesThroughTheClipboard)
{
    ProjectElement *src = child(app, "src");
    makeCurrent(child(src, "util.c"));
    EXPECT_TRUE(explorer->canCut());
    // By the time of the paste the element has left App. What was cut must therefore carry enough
    // to work out the full path app/util.c, from which the name relative to Lib is made.
    explorer->cut();
    EXPECT_EQ(childNames(src), QStringList());
    makeCurrent(lib);
    explorer->paste();
    EXPECT_EQ(childNames(lib), QStringList({"util.c"}));
    EXPECT_EQ(child(lib, "util.c")->attribute("file_name"), "../app/util.c");
}

TEST_F(ProjectExplorerEditingTest, APastedFolderNamesTheSameFilesFromItsNewProject)
{
    // The rewriting has to reach the files below the pasted folder and not just the top element.
    // The folder itself has no path, so util.c becomes "../app/util.c", with no "src" in it.
    makeCurrent(child(app, "src"));
    explorer->cut();
    makeCurrent(lib);
    explorer->paste();
    ProjectElement *src = child(lib, "src");
    ASSERT_NE(src, nullptr);
    ProjectElement *util = child(src, "util.c");
    ASSERT_NE(util, nullptr);
    EXPECT_EQ(util->attribute("file_name"), "../app/util.c");
    EXPECT_EQ(system->getAbsoluteFilePath(util, "Common"), QDir(dir.path()).filePath("app/util.c"));
}

TEST_F(ProjectExplorerEditingTest, FlagsAndFavourites)
{
    PropertyClass *flag = system->findPropertyClass("file_flag");
    ASSERT_NE(flag, nullptr);
    ProjectElement *main = child(app, "main.c");
    makeCurrent(main);
    // Taking an entry from the property's own enumeration keeps the test from depending on the
    // name of a particular colour.
    const QString colour = flag->enumeration().value(1);
    explorer->setFlag(colour);
    EXPECT_EQ(system->getElementPropertyValue(main, flag, "Common"), colour);
    // "Clear" is not stored as a flag: the value reads back empty afterwards.
    explorer->setFlag("Clear");
    EXPECT_EQ(system->getElementPropertyValue(main, flag, "Common"), QString());

    // A property row: its name joins the favourites, again while favourites are not grouped.
    PropertyClass *type = system->findPropertyClass("project_type");
    ASSERT_NE(type, nullptr);
    // A property row is made by hand under App's row, which owns it as a Q3ListViewItem owns its
    // children. It stands for the property "project_type" of App in the configuration "Common",
    // and carries the element as well as the property class.
    auto *property = new ProjectElementItem(row(app), nullptr, app, type, "Common", "Executable");
    ASSERT_TRUE(propertiesWindow.isNull());
    // The grouping of favourites depends on a properties window being there, so one is made for
    // the first part of the test and deleted near the end to check the other case.
    propertiesWindow = new PropertiesWindow(QStringLiteral("Properties &Window"), QIcon(), "PropertiesWindow",
                                            window.get(), "$ide_properties_window");
    explorer->listView()->setCurrentItem(property);
    // With grouping off, toggling does not look for an existing entry. The list already holds
    // "project_type", and the toggle appends a second one.
    setSetting("Environment/Properties Windows/Favorites Grouped", "No");
    setSetting("Environment/Project Explorer/Favorite Properties", "project_type");
    explorer->toggleFavorite();
    EXPECT_EQ(windowSettingList("Environment/Project Explorer/Favorite Properties"),
              QStringList({"project_type", "project_type"}));
    setSetting("Environment/Properties Windows/Favorites Grouped", "Yes");
    // With grouping on, the same call removes the property from the list, and removes both
    // entries, so the list ends empty and not with one entry left.
    explorer->toggleFavorite();
    EXPECT_EQ(windowSettingList("Environment/Project Explorer/Favorite Properties"), QStringList());
    // The favourites' rows sort first.
    setSetting("Environment/Project Explorer/Favorite Properties", "project_type");
    // The settings are written directly, so the explorer is told by a call to its slot, after
    // which it works out the ranks again. The rank -3 for a favourite is below the -2 of another
    // property row, and lower ranks sort first.
    explorer->settingChanged("Environment/Project Explorer/Favorite Properties");
    EXPECT_EQ(property->sortRank(), -3);
    setSetting("Environment/Project Explorer/Favorite Properties", "");
    explorer->settingChanged("Environment/Project Explorer/Favorite Properties");
    EXPECT_EQ(property->sortRank(), -2);
    EXPECT_TRUE(explorer->canDelete());
    // Favourites are grouped by the properties window; without one no row is a favourite.
    setSetting("Environment/Project Explorer/Favorite Properties", "project_type");
    // The setting still names the property here. The rank falls back to -2 because all of these
    // must hold for a favourite: the name is in the list, grouping is on and there is a properties
    // window.
    delete propertiesWindow.data();
    explorer->settingChanged("Environment/Project Explorer/Favorite Properties");
    EXPECT_EQ(property->sortRank(), -2) << "no properties window";
}

TEST_F(ProjectExplorerEditingTest, DynamicFolderExcludeAndMakingItOrdinary)
{
    ProjectElement *shared = child(app, "shared");
    ASSERT_TRUE(system->isDynamicFolder(shared));
    // The demo folder doesn't recurse and filters on "*.c", which gives exactly the two files the
    // fixture wrote to "shared".
    EXPECT_EQ(childNames(shared), QStringList({"common.c", "skip.c"}));
    setSetting("Environment/Project Explorer/Show Dynamic Overlay", "Yes");
    // The overlay marks both the files shown by a dynamic folder and the folder. The rows are
    // asked right after the setting changes, without a call to refresh in between.
    EXPECT_EQ(row(child(shared, "skip.c"))->overlayFlags(), DynamicOverlay);
    EXPECT_EQ(row(shared)->overlayFlags(), DynamicOverlay) << "the folder itself";
    setSetting("Environment/Project Explorer/Show Dynamic Overlay", "No");
    EXPECT_EQ(row(child(shared, "skip.c"))->overlayFlags(), 0u) << "and no non-local box in its place";
    makeCurrent(child(shared, "skip.c"));
    EXPECT_FALSE(explorer->canDelete()) << "what a dynamic folder shows is not edited";
    // The registered command has to agree with canDelete(): making a row current also brings the
    // command's enabled state up to date, so the menu and the key are blocked and not just this
    // query.
    EXPECT_FALSE(registeredAction("ProjectExplorerDelete")->isEnabled());
    explorer->excludeFileFromDynamicFolder();
    // The new entry is put after a semicolon behind the old value, and the old value was empty,
    // hence the leading semicolon. The path is relative to the project's directory: from "app",
    // the file shared/skip.c is "../shared/skip.c".
    EXPECT_EQ(shared->attribute("exclude"), ";../shared/skip.c");
    EXPECT_EQ(childNames(shared), QStringList({"common.c"}));
    ASSERT_NE(row(child(shared, "common.c")), nullptr);
    EXPECT_EQ(row(child(shared, "common.c"))->parent(), row(shared)) << "the rows follow";

    makeCurrent(shared);
    // The folder keeps its children and loses its dynamic state. They were locked because of the
    // folder that showed them, so the same file common.c can be deleted as soon as the conversion
    // is done.
    explorer->removeDynamicFolder();
    EXPECT_FALSE(system->isDynamicFolder(shared));
    makeCurrent(child(shared, "common.c"));
    EXPECT_TRUE(explorer->canDelete()) << "its files are ordinary files now";
    EXPECT_TRUE(registeredAction("ProjectExplorerDelete")->isEnabled());
}

// A project moved to another directory: its files' paths follow, and a dynamic folder taken
// relative to it shows the files of the folder it names now.
TEST_F(ProjectExplorerEditingTest, ADynamicFolderAndItsFilesOfferTheirOwnCommandsAndNoEditing)
{
    // The expected texts come from the string table and not from literals, and each call also sets
    // the text on the registered action. They must all run before the first menu is opened.
    const QString cut = text("EditCut"), copy = text("EditCopy"), remove = text("EditRemove");
    const QString properties = text("ViewProperties"), analyze = text("AnalyzeSelection");
    const QString exclude = text("ProjectExplorerExcludeFromBuild"), importFolder = text("ImportDynamicFolder");
    const QString exportBuild = text("ExportBuildSelection"), paste = text("EditPaste"), rename = text("EditRename");
    text("BuildCompile");
    // These two settings fix the layout: the properties entry comes first under its own heading
    // and no block of favourites is mixed in. The positions checked below hold for this layout
    // alone.
    setSetting("Environment/Project Explorer/Context Menu Properties Position", "Yes");
    setSetting("Environment/Project Explorer/Context Menu Show Favorites", "No");
    ProjectElement *shared = child(app, "shared");
    const QStringList folder = contextMenuTexts(explorer, row(shared));
    for (const char *entry : {"Setup...", "&Synchronize with Disk", "&Convert to Regular Folder"})
        EXPECT_TRUE(folder.contains(entry)) << entry << " in " << folder.join('|').toStdString();
    EXPECT_TRUE(folder.contains(remove));
    // In order with the headings, and no "Item" block of its own.
    const QStringList blocks = contextMenuTexts(explorer, row(shared), true);
    // Twelve entries: three at positions 0 to 2, the compile entry at 3, and eight from position 4
    // on. The compile entry is compared by its beginning only. The size is asserted first because
    // at(3) must not be reached with a shorter list.
    ASSERT_EQ(blocks.size(), 12) << blocks.join('|').toStdString();
    EXPECT_EQ(blocks.mid(0, 3), QStringList({"#Folder Properties", properties, "#Build"}));
    EXPECT_TRUE(blocks.at(3).startsWith("Co&mpile")) << blocks.at(3).toStdString();
    EXPECT_EQ(blocks.mid(4), QStringList({analyze, "#Dynamic Folder", exclude, "Setup...", "&Synchronize with Disk",
                                          "&Convert to Regular Folder", remove, importFolder}));

    const QStringList file = contextMenuTexts(explorer, row(child(shared, "skip.c")));
    EXPECT_TRUE(file.contains("Exclude File From Dynamic Folder")) << file.join('|').toStdString();
    EXPECT_TRUE(file.contains("Copy Full Path"));
    // Cut, copy and remove would change the folder's contents behind the disk's back, so a scanned
    // file offers excluding in their place.
    for (const QString &editing : {cut, copy, remove})
        EXPECT_FALSE(file.contains(editing)) << editing.toStdString();
    const QStringList fileBlocks = contextMenuTexts(explorer, row(child(shared, "skip.c")), true);
    const int fileHeading = int(fileBlocks.indexOf("#File"));
    // The heading "#File" is at 6 because the properties block takes 0 and 1 and the build block 2
    // to 5: heading, compile, export, analyse. indexOf() gives -1 when the heading is absent, and
    // the assertion stops before the slices below use such a position.
    ASSERT_EQ(fileHeading, 6) << fileBlocks.join('|').toStdString();
    EXPECT_EQ(fileBlocks.mid(0, 3), QStringList({"#File Properties", properties, "#Build"}));
    EXPECT_EQ(fileBlocks.mid(4, 2), QStringList({exportBuild, analyze}));
    EXPECT_EQ(fileBlocks.mid(fileHeading, 6), QStringList({"#File", "Exclude File From Dynamic Folder", "Copy Full Path",
                                                           "Select in File &Explorer", "Fla&g", "#Item"}));
    for (const QString &editing : {paste, rename, exclude})
        EXPECT_FALSE(fileBlocks.contains(editing)) << editing.toStdString();

    // The same menu for a file of an ordinary folder, as the counterpart: what is left out above
    // depends on the dynamic folder and not on the file type, since both are .c files.
    const QStringList ordinary = contextMenuTexts(explorer, row(child(child(app, "src"), "util.c")));
    EXPECT_FALSE(ordinary.contains("Exclude File From Dynamic Folder"));
    for (const QString &editing : {cut, copy, remove})
        EXPECT_TRUE(ordinary.contains(editing)) << editing.toStdString();
}

TEST_F(ProjectExplorerEditingTest, AFolderOutsideProjectsAndADynamicFolderInAnotherOfferNeitherBuildNorFolderCommands)
{
    const QString properties = text("ViewProperties"), analyze = text("AnalyzeSelection");
    const QString newFile = text("ProjectAddNewFileToSelection"), existingFile = text("ProjectAddExistingFileToSelection");
    const QString newFolder = text("ProjectNewFolder"), exclude = text("ProjectExplorerExcludeFromBuild");
    const QString import = text("CopyFileToProject");
    text("BuildCompile");
    setSetting("Environment/Project Explorer/Context Menu Properties Position", "Yes");
    setSetting("Environment/Project Explorer/Context Menu Show Favorites", "No");
    // A folder of the solution itself, holding a file from elsewhere.
    QTemporaryDir elsewhere;
    // The folder hangs directly on the solution, so it has no project above it. Its file is added
    // by an absolute path from a second temporary directory, outside the solution's own.
    explorer->newFolder(row(system->solution), "Docs", QString(), QString(), false, QString());
    ProjectElement *docs = child(system->solution, "Docs");
    ASSERT_NE(docs, nullptr);
    system->addFile(docs, writeTestFile(elsewhere, "notes.c", "int n;\n"));
    const QStringList loose = contextMenuTexts(explorer, row(docs), true);
    // "#Build" is followed at once by "#Folder", so there is no build entry for this folder: what
    // is built belongs to a project, and none is above it.
    EXPECT_EQ(loose.mid(0, 8), QStringList({"#Folder Properties", properties, "#Build", "#Folder", newFile,
                                            existingFile, newFolder, "#Item"}))
        << loose.join('|').toStdString();
    for (const QString &absent : {exclude, import})
        EXPECT_FALSE(loose.contains(absent)) << absent.toStdString();

    // A dynamic folder's own subfolder has only its build and properties entries.
    ProjectElement *shared = child(app, "shared");
    ProjectElement *sub = showSubfolder(shared);
    ASSERT_NE(sub, nullptr);
    const QStringList nested = contextMenuTexts(explorer, row(sub), true);
    // Five entries in all: two headings, properties, compile and analyse. The exact size also
    // shows that neither "#Folder" nor "#Item" follows.
    ASSERT_EQ(nested.size(), 5) << nested.join('|').toStdString();
    EXPECT_EQ(nested.mid(0, 3), QStringList({"#Folder Properties", properties, "#Build"}));
    EXPECT_TRUE(nested.at(3).startsWith("Co&mpile")) << nested.at(3).toStdString();
    EXPECT_EQ(nested.at(4), analyze);
}

TEST_F(ProjectExplorerEditingTest, AFileOfNoKnownTypeCanStillBeOpenedWithAnotherProgram)
{
    writeTestFile(dir, "app/notes.zzq", "x\n");
    ProjectElement *notes = system->addFile(app, "notes.zzq");
    ASSERT_NE(notes, nullptr);
    // The file was added through the project system and not by an explorer command, so the rows
    // are rebuilt before row() is asked for it.
    explorer->refreshAll();
    ASSERT_NE(row(notes), nullptr);
    const QStringList menu = contextMenuTexts(explorer, row(notes), true);
    // Everything after the "#Item" heading. If the heading were absent, indexOf() would give -1
    // and the slice would start at 0, so the first entry would be another heading and the
    // comparison below would fail as it should.
    const QStringList item = menu.mid(int(menu.indexOf("#Item")) + 1);
    EXPECT_EQ(item.value(0), "Open Wit&h") << menu.join('|').toStdString();
    for (const char *entry : {"&Open", "&Edit", "Run", "View"})
        EXPECT_FALSE(item.contains(entry)) << entry;
}

// "Convert to Regular Folder" frees everything a recursive scan made, its nested folders and their
// files too: they can be renamed, copied, dragged and removed like any others.
TEST_F(ProjectExplorerEditingTest, ConvertingADynamicFolderFreesWhatItsScanMadeAtEveryDepth)
{
    ProjectElement *shared = child(app, "shared");
    ProjectElement *sub = showSubfolder(shared);
    ASSERT_NE(sub, nullptr);
    ProjectElement *inner = child(sub, "inner.c");
    ASSERT_NE(inner, nullptr);
    // The handler presses the menu entry itself instead of calling removeDynamicFolder(), so the
    // entry's connection is tested too. The return leaves before ADD_FAILURE, which is reached
    // when the widget is no menu or has no such entry.
    closeWhenShown([](QWidget *shown) {
        if (auto *menu = qobject_cast<QMenu *>(shown))
            for (QAction *entry : menu->actions())
                if (entry->text() == "&Convert to Regular Folder") {
                    // The menu is hidden before the entry is triggered, so the conversion runs
                    // with no popup in the way.
                    menu->hide();
                    return entry->trigger();
                }
        ADD_FAILURE() << "no entry to convert the folder";
    });
    makeCurrent(shared);
    explorer->contextMenuRequested(row(shared), QPoint(10, 10), 0);
    EXPECT_FALSE(system->isDynamicFolder(shared));
    // One element of each depth: the nested folder, the file inside it and a file directly in the
    // converted folder. Freeing just the direct children would leave inner.c locked.
    for (ProjectElement *element : {sub, inner, child(shared, "common.c")})
        EXPECT_TRUE(row(element)->dragEnabled() && row(element)->dropEnabled())
            << StandardProjectSystem::elementName(element).toStdString();
    makeCurrent(sub);
    EXPECT_TRUE(explorer->canRename()) << "the nested folder";
    EXPECT_TRUE(explorer->canDelete());
    makeCurrent(inner);
    EXPECT_TRUE(explorer->canCopy()) << "a file of the nested folder";
    EXPECT_TRUE(explorer->canDelete());
    explorer->del();
    EXPECT_EQ(childNames(sub), QStringList());
}

// A compiled file offers compiling, exporting and analysing; a header the analyser takes as a source
// offers analysing alone; a file neither compiled nor analysable has no build block.
TEST_F(ProjectExplorerEditingTest, TheFileMenusBuildBlockFollowsWhetherTheFileIsCompiledOrOnlyAnalysable)
{
    // Expected texts first, as they also set the texts of the commands; then the layout settings,
    // on which the positions used by the lambda below depend.
    const QString analyze = text("AnalyzeSelection"), exportBuild = text("ExportBuildSelection");
    const QString properties = text("ViewProperties");
    text("BuildCompile");
    setSetting("Environment/Project Explorer/Context Menu Properties Position", "Yes");
    setSetting("Environment/Project Explorer/Context Menu Show Favorites", "No");
    writeTestFile(dir, "app/defs.h", "#define X 1\n");
    writeTestFile(dir, "app/readme.txt", "x\n");
    ProjectElement *header = system->addFile(app, "defs.h");
    ProjectElement *readme = system->addFile(app, "readme.txt");
    ProjectElement *mainFile = child(app, "main.c");
    ASSERT_TRUE(header && readme && mainFile);
    explorer->refreshAll();
    const QString configuration = window->buildConfiguration();
    EXPECT_TRUE(system->isCompiledFile(mainFile, configuration));
    EXPECT_FALSE(system->isCompiledFile(header, configuration));
    EXPECT_TRUE(system->isAnalyzableFile(header, configuration));
    EXPECT_FALSE(system->isAnalyzableFile(readme, configuration));
    EXPECT_FALSE(system->isAnalyzableFile(app, configuration)) << "only files are analysed one by one";

    // Gives what stands between the properties entry and the "#File" heading, which is the build
    // block or nothing. For main.c "#File" is at 6, so four entries from position 2 are returned;
    // for readme.txt it is at 2, the length is 0 and the list is empty. The heading goes with its
    // entries: with nothing to build or analyse, "#Build" is absent too.
    const auto afterProperties = [&](ProjectElement *file) {
        const QStringList menu = contextMenuTexts(explorer, row(file), true);
        EXPECT_EQ(menu.mid(0, 2), QStringList({"#File Properties", properties})) << menu.join('|').toStdString();
        return menu.mid(2, int(menu.indexOf("#File")) - 2);
    };
    const QStringList compiled = afterProperties(mainFile);
    ASSERT_EQ(compiled.size(), 4) << compiled.join('|').toStdString();
    EXPECT_EQ(compiled.at(0), "#Build");
    EXPECT_TRUE(compiled.at(1).startsWith("Co&mpile")) << compiled.at(1).toStdString();
    EXPECT_EQ(compiled.mid(2), QStringList({exportBuild, analyze}));
    EXPECT_EQ(afterProperties(header), QStringList({"#Build", analyze}));
    EXPECT_EQ(afterProperties(readme), QStringList());

    // Excluded from the build, a source still has its compile job, and with it the whole block.
    makeCurrent(mainFile);
    // excludeFromBuild() works on the current row, hence the makeCurrent() before it. The
    // assertion after it makes sure that the exclusion took effect, as otherwise the checks below
    // would pass without testing anything.
    explorer->excludeFromBuild(true);
    ASSERT_EQ(system->buildActionFor(mainFile, configuration, 0), StandardProjectSystem::Excluded);
    // Being excluded and being a compiled file are separate answers. A menu that used the
    // exclusion to decide on the build block would lose its entries for this file.
    EXPECT_TRUE(system->isCompiledFile(mainFile, configuration));
    EXPECT_EQ(afterProperties(mainFile).size(), 4);
}

TEST_F(ProjectExplorerEditingTest, AnAbsoluteDynamicFolderIsStoredByAListedMacroOrRelativeToTheProject)
{
    // The macro is given its value in the map and named in the setting as well. The setting
    // decides which macros may replace the start of a path, as a list separated by semicolons.
    window->systemMacros()->systemMacroMap[QStringLiteral("PackagesDir")] = dir.filePath("pkgs");
    setSetting("Environment/Project Explorer/Filename Replace Macros", "StudioDir;PackagesDir");
    ProjectElement *shared = child(app, "shared");
    // What is entered and what the "path" attribute must hold. A path below the macro's directory
    // keeps its rest: pkgs/board/src becomes "$(PackagesDir)/board/src". The directory itself
    // becomes the bare macro. A path that no listed macro covers is written relative to the
    // project directory "app", so elsewhere becomes "../elsewhere" and app itself ".". A path
    // entered as relative stays as typed.
    const struct
    {
        QString entered;
        const char *stored;
    } cases[] = {{dir.filePath("pkgs/board/src"), "$(PackagesDir)/board/src"},
                 {dir.filePath("pkgs"), "$(PackagesDir)"},
                 {dir.filePath("elsewhere"), "../elsewhere"},
                 {dir.filePath("app"), "."},
                 {"relative/place", "relative/place"}};
    for (const auto &each : cases) {
        explorer->applyDynamicFolderProperties(row(shared), each.entered, "*.c", false, QString());
        EXPECT_EQ(shared->attribute("path"), each.stored) << each.entered.toStdString();
    }
}

// A changed project property may change what a macro names: only dynamic folders whose settings
// name one are read again.
// "Setup..." on a dynamic folder opens its settings dialog: the four settings one below the other
// and nothing else; its OK rewrites the folder and its rows.
TEST_F(ProjectExplorerEditingTest, SetupOpensTheDynamicFolderDialogWhoseOkRewritesTheFolder)
{
    ProjectElement *shared = child(app, "shared");
    // Filled inside the two handlers and checked after the menu call returns, so that a wrong
    // value is reported in the test body. Nine strings are expected: four settings, the order of
    // the widgets, the margin and spacing, the width, the frame and the size policy.
    QStringList seen;
    // Two handlers, one inside the other: the outer one deals with the menu, and sets the inner
    // one for the dialog before triggering "Setup...", because the dialog is shown and closed
    // within that trigger.
    closeWhenShown([&seen](QWidget *shown) {
        auto *menu = qobject_cast<QMenu *>(shown);
        QAction *setup = nullptr;
        for (QAction *entry : menu ? menu->actions() : QList<QAction *>())
            if (entry->text() == "Setup...")
                setup = entry;
        if (!setup) {
            ADD_FAILURE() << "no Setup... entry";
            return;
        }
        closeWhenShown([&seen](QWidget *dialog) {
            auto *editor = qobject_cast<DynamicFolderEditor *>(dialog);
            if (!editor) {
                ADD_FAILURE() << "no dynamic folder dialog";
                return;
            }
            seen << editor->windowTitle() << editor->directoryChooser()->fileName() << editor->filterEdit()->text()
                 << (editor->recurseBox()->isChecked() ? "recurse" : "flat");
            // Records the widgets from top to bottom. A label is given by its text, with ">" added
            // when its buddy is the very next widget, so one string checks both the order and that
            // each label's shortcut leads to the field below it. Other widgets are given by their
            // class name.
            QStringList order;
            auto *layout = qobject_cast<QVBoxLayout *>(editor->mainFrame()->layout());
            for (int i = 0; layout && i < layout->count(); ++i)
                if (QWidget *widget = layout->itemAt(i)->widget()) {
                    auto *label = qobject_cast<QLabel *>(widget);
                    order << (label ? label->text() + (label->buddy() == layout->itemAt(i + 1)->widget() ? ">" : "")
                                    : QString::fromLatin1(widget->metaObject()->className()));
                }
            seen << order.join('|');
            if (layout)
                seen << QString::number(layout->contentsMargins().left()) + "," + QString::number(layout->spacing());
            seen << QString::number(editor->width() == QTx::sizeForCharacters(editor->font(), 90, 2).width());
            // The frame is filled with the base colour, and the dialog may grow but not shrink below its hint.
            QWidget *frame = editor->mainFrame();
            // The frame is painted into an image because the palette role alone doesn't show that
            // the background is filled. The pixel at x = 10 lies inside the left margin of 20, so
            // no child widget covers it.
            const QImage shot = frame->grab().toImage();
            seen << QString::number(frame->autoFillBackground() && frame->backgroundRole() == QPalette::Base &&
                                    shot.pixelColor(10, 10) == frame->palette().color(QPalette::Base))
                 << QString::number(editor->sizePolicy() == QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum));
            // The filter is changed before OK is clicked, and "shared" has no .s file. The
            // attribute must then read "*.s" and the folder must end with no children and no rows,
            // which shows that OK stores the settings and scans again.
            editor->filterEdit()->setText("*.s");
            editor->button(CorvelDialog::Ok)->click();
        });
        menu->hide();
        setup->trigger();
    });
    makeCurrent(shared);
    explorer->contextMenuRequested(row(shared), QPoint(10, 10), 0);
    // The size is asserted before the single values are read by position. A handler that gave up
    // early leaves fewer strings and stops the test here with what was seen.
    ASSERT_EQ(seen.size(), 9) << seen.join('/').toStdString();
    EXPECT_EQ(seen.mid(0, 4), QStringList({"Dynamic Folder", "../shared", "*.c", "flat"}));
    EXPECT_EQ(seen.at(4), "&Source folder:>|FileSelectorComboBox|&Filter specification:>|CorvelLineEdit|"
                          "&Exclude specification:>|CorvelLineEdit|QCheckBox")
        << "no element or configuration rows";
    EXPECT_EQ(seen.at(5), "20,8");
    EXPECT_EQ(seen.at(6), "1") << "90 average characters wide";
    EXPECT_EQ(seen.at(7), "1") << "a base-coloured frame";
    EXPECT_EQ(seen.at(8), "1") << "size policy Minimum both ways";
    EXPECT_EQ(shared->attribute("filter"), "*.s");
    EXPECT_EQ(childNames(shared), QStringList()) << "no such files in the folder";
    EXPECT_EQ(row(shared)->firstChild(), nullptr);
}

TEST_F(ProjectExplorerEditingTest, AChangedProjectPropertyReadsAgainOnlyTheDynamicFoldersThatNameAMacro)
{
    // An ordinary folder is made first and then turned into a dynamic one.
    // "$(ProjectDir)/../shared" leads from app to the same directory that the demo folder names as
    // "../shared", so both folders show the same files and differ in the macro alone.
    explorer->newFolder(row(app), "viaMacro", QString(), QString(), false, QString());
    ProjectElement *viaMacro = child(app, "viaMacro");
    ASSERT_NE(viaMacro, nullptr);
    explorer->applyDynamicFolder(row(viaMacro), "$(ProjectDir)/../shared", "*.c", false, QString());
    ProjectElement *shared = child(app, "shared");
    ASSERT_EQ(childNames(viaMacro), QStringList({"common.c", "skip.c"}));
    // Written after both folders have been scanned, so neither lists it yet. Whichever folder
    // shows fresh.c later has been read again.
    writeTestFile(dir, "shared/fresh.c", "int f;\n");

    // The property has nothing to do with the folders and its value doesn't matter. The explorer
    // doesn't work out whether a macro really changed: a change of a project property is enough to
    // read the folders that name a macro.
    system->setElementPropertyValue(app, system->findPropertyClass("build_exclude_from_build"), "Common", "No");
    EXPECT_EQ(childNames(viaMacro), QStringList({"common.c", "fresh.c", "skip.c"}));
    EXPECT_EQ(childNames(shared), QStringList({"common.c", "skip.c"})) << "a folder without a macro stays";
    ASSERT_NE(row(child(viaMacro, "fresh.c")), nullptr);
    EXPECT_EQ(row(child(viaMacro, "fresh.c"))->parent(), row(viaMacro)) << "the rows follow";
    explorer->reloadDynamicFolder();
    makeCurrent(shared);
    // With "shared" made current, the command reads that folder again, macro or not, and fresh.c
    // appears.
    explorer->reloadDynamicFolder();
    EXPECT_EQ(childNames(shared), QStringList({"common.c", "fresh.c", "skip.c"})) << "until it is synchronised";
}

// A new record leaves the redo list as it is, so a redo after it replays the older undone change;
// a removed open folder hands the selection to the row after its subtree, never to its own child.
TEST_F(ProjectExplorerEditingTest, ANewChangeKeepsTheRedoListAndARemovedFolderSelectsTheRowAfterIt)
{
    ProjectElement *src = child(app, "src");
    makeCurrent(child(src, "util.c"));
    explorer->del();
    explorer->undo();
    ASSERT_TRUE(explorer->canRedo());
    makeCurrent(child(app, "main.c"));
    explorer->del();
    // Removing util.c and undoing it leaves 0 undo and 1 redo record. Removing main.c adds an undo
    // record and keeps the redo one, so each list has 1. The redo then removes util.c again, which
    // is why both files are gone afterwards and two undos bring both back.
    EXPECT_EQ(explorer->undoRecords().size(), 1);
    EXPECT_TRUE(explorer->canRedo()) << "the removal did not empty the redo list";
    explorer->redo();
    EXPECT_EQ(childNames(src), QStringList()) << "the older removal of util.c again";
    EXPECT_FALSE(childNames(app).contains("main.c"));
    explorer->undo();
    explorer->undo();
    EXPECT_EQ(childNames(src), QStringList({"util.c"}));
    EXPECT_TRUE(childNames(app).contains("main.c"));

    // An open folder that is the last row of its parent, with a file of its own inside.
    ProjectElement *empty = child(app, "empty");
    explorer->newFolder(row(empty), "inner", QString(), QString(), false, QString());
    ProjectElement *inner = child(empty, "inner");
    ASSERT_NE(inner, nullptr);
    const QString innerFile = writeTestFile(dir, "app/inner.c", "int i;\n");
    ASSERT_NE(ProjectWindow::addFilesToFolder(row(inner), innerFile, true), nullptr);
    row(empty)->setOpen(true);
    row(inner)->setOpen(true);
    // The setup the selection check needs: the row has no sibling after it but has a child.
    // Looking for the next row by one step down the open list would find that child, which goes
    // away together with its folder.
    ASSERT_EQ(row(inner)->nextSibling(), nullptr);
    ASSERT_NE(row(inner)->firstChild(), nullptr);
    // The first row after the whole subtree is the one that follows the parent "empty". It is
    // taken before the removal so that the comparison uses the very same row object.
    Q3ListViewItem *after = row(empty)->nextSibling();
    ASSERT_NE(after, nullptr);
    makeCurrent(inner);
    QString asked;
    answer("&Yes", &asked);
    explorer->del();
    EXPECT_FALSE(asked.isEmpty()) << "a folder with contents is asked about";
    EXPECT_EQ(explorer->listView()->currentItem(), after);
}

TEST_F(ProjectExplorerEditingTest, AProjectsNewDirectoryIsShownByItsFilesAndRelativeDynamicFolders)
{
    // The new place has a copy of both source files, but its "shared" holds fresh.c in place of
    // common.c and skip.c. The folder's contents therefore tell which directory was scanned.
    for (const char *folder : {"moved/app/src", "moved/shared"})
        QDir(dir.path()).mkpath(folder);
    for (const char *name : {"moved/app/main.c", "moved/app/src/util.c", "moved/shared/fresh.c"})
        writeTestFile(dir, name, "int y;\n");
    ProjectElement *main = child(app, "main.c");
    EXPECT_EQ(row(main)->filePathText(), dir.filePath("app/main.c"));
    // The property is set through the project system with no call to the explorer, so its rows
    // must follow by themselves. The folder's path "../shared" is not rewritten: from moved/app it
    // now leads to moved/shared.
    system->setElementPropertyValue(app, system->projectDirectoryClass, QStringLiteral("Common"),
                                    QStringLiteral("moved/app"));
    EXPECT_EQ(row(main)->filePathText(), dir.filePath("moved/app/main.c"));
    ProjectElement *shared = child(app, "shared");
    EXPECT_EQ(childNames(shared), QStringList({"fresh.c"}));
    ASSERT_NE(row(child(shared, "fresh.c")), nullptr);
    EXPECT_EQ(row(child(shared, "fresh.c"))->parent(), row(shared));
}

TEST_F(ProjectExplorerEditingTest, ADroppedSolutionFileOpensTheFirstExistingOne)
{
    writeTestFile(dir, "other.duz", R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Other" target="0" version="2"/>
)");
    writeTestFile(dir, "capital.DUZ", "");
    QMimeData data;
    // The first file doesn't exist, capital.DUZ exists but has its extension in capitals, and the
    // third is no local file. These three are passed over and other.duz is opened. demo.duz comes
    // after it and shows that the search ends at the first match.
    data.setUrls({QUrl::fromLocalFile(dir.filePath("missing.duz")), QUrl::fromLocalFile(dir.filePath("capital.DUZ")),
                  QUrl("http://example.com/web.duz"), QUrl::fromLocalFile(dir.filePath("other.duz")),
                  QUrl::fromLocalFile(dir.filePath("demo.duz"))});
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    explorer->listView()->listViewDropEvent(&drop);
    // The project system is asked from the window again, because the one the fixture holds belongs
    // to the demo solution that the drop replaced. The fixture's element pointers should not be
    // used after the drop for the same reason.
    ASSERT_NE(window->projectSystem(), nullptr);
    EXPECT_EQ(StandardProjectSystem::elementName(window->projectSystem()->solution), "Other");
}

TEST_F(ProjectExplorerEditingTest, ARowsTipIsItsFile)
{
    // The window and the explorer have to be shown, the row scrolled into view and the pending
    // events handled before itemRect() can give a place on the viewport.
    showWindow();
    explorer->show();
    ProjectElementItem *main = row(child(app, "main.c"));
    explorer->listView()->ensureItemVisible(main);
    QApplication::processEvents();
    QWidget *viewport = explorer->listView()->viewport();
    const QPoint on = explorer->listView()->itemRect(main).center();
    // The help event is sent straight to the viewport, so there is no waiting for the mouse to
    // rest. It needs the position twice: in viewport coordinates to find the row, and in global
    // ones to place the tip.
    QHelpEvent help(QEvent::ToolTip, on, viewport->mapToGlobal(on));
    QApplication::sendEvent(viewport, &help);
    EXPECT_EQ(QToolTip::text(), main->filePathText());
    EXPECT_EQ(QToolTip::text(), QDir(dir.path()).filePath("app/main.c"));
    // The tip belongs to the application and not to this window, so it is hidden here and can't
    // show up in a later test.
    QToolTip::hideText();
}

TEST_F(ProjectExplorerEditingTest, AnEditorsFileJoinsTheChosenProject)
{
    writeTestFile(dir, "lib/extra.c", "int extra;\n");
    // The cast gives null when the window opens the file in some other kind of editor, and the
    // assertion then stops the test before the signal is emitted.
    auto *editor = dynamic_cast<CodeEdit *>(window->openFile(Path(dir.filePath("lib/extra.c"))));
    ASSERT_NE(editor, nullptr);
    // Emitting the editor's signal stands for the user choosing a project there. The signal
    // carries the project's name, and opening the file must already have connected the editor to
    // the explorer for anything to happen.
    emit editor->addFileToProject("Lib");
    ProjectElement *added = child(lib, "extra.c");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(explorer->currentItem(), row(added));
    explorer->undo();
    EXPECT_EQ(childNames(lib), QStringList()) << "the addition is undone like any other";
}

TEST_F(ProjectExplorerEditingTest, AFileTheProjectHoldsIsAddedAgainOnlyWhenTheUserAsksForADuplicate)
{
    const QString main = dir.filePath("app/main.c");
    auto *editor = dynamic_cast<CodeEdit *>(window->openFile(Path(main)));
    ASSERT_NE(editor, nullptr);
    QString shown;
    // Remembers the parent of the box. The handler is written out here, where other tests use
    // answer(), because the question must belong to the explorer and not to the editor that
    // started it.
    QWidget *over = nullptr;
    closeWhenShown([&shown, &over](QWidget *box) {
        shown = qobject_cast<CorvelMessageBox *>(box)->text() + QLatin1Char('|');
        over = box->parentWidget();
        clickButton(box, "&No");
    });
    emit editor->addFileToProject("App");
    EXPECT_EQ(over, explorer);
    EXPECT_EQ(shown, "The file " + main +
                         " is already in the project.\n\nDo you wish to duplicate this file in the project?|");
    EXPECT_EQ(childNames(app).count("main.c"), 1);
    // After "No" there is no undo record, as nothing was added.
    EXPECT_FALSE(explorer->canUndo());

    shown.clear();
    answer("&Yes", &shown);
    emit editor->addFileToProject("App");
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(childNames(app).count("main.c"), 2);
    // Silently, as drops add, a file already there is skipped without a question.
    EXPECT_EQ(ProjectWindow::addFilesToFolder(row(app), main, true), nullptr);
    EXPECT_EQ(childNames(app).count("main.c"), 2);
}

TEST_F(ProjectExplorerEditingTest, AnAddedFileIsStoredThroughTheFirstReplaceMacroThatLeadsToIt)
{
    // inner.c lies two levels below the temporary directory and one below the macro's, which
    // checks that the rest of the path is kept after the macro's name.
    QDir(dir.path()).mkpath("shared/deep");
    writeTestFile(dir, "shared/deep/inner.c", "int y;\n");
    window->systemMacros()->setValue("OtherDir", dir.filePath("app"));
    window->systemMacros()->setValue("SharedDir", dir.filePath("shared"));
    // The macros are tried in the order of the list. OtherDir comes first but names "app", which
    // doesn't lead to the files in "shared", so the search goes on to SharedDir instead of giving
    // up at the first.
    setSetting("Environment/Project Explorer/Filename Replace Macros", "OtherDir;SharedDir");
    // The files go to Lib, whose directory is "lib": own.c needs no directory and elsewhere.c
    // becomes "../elsewhere.c". These two and the relative path are never written to disk, so a
    // file need not exist to be added.
    struct Case {
        QString path;
        const char *stored;
    } cases[] = {
        {dir.filePath("shared/common.c"), "$(SharedDir)/common.c"},
        {dir.filePath("shared/deep/inner.c"), "$(SharedDir)/deep/inner.c"},
        {dir.filePath("lib/own.c"), "own.c"},
        {dir.filePath("elsewhere.c"), "../elsewhere.c"},
        {"relative/kept.c", "relative/kept.c"},
    };
    for (const Case &each : cases) {
        auto *added = dynamic_cast<ProjectElementItem *>(ProjectWindow::addFilesToFolder(row(lib), each.path, false));
        ASSERT_NE(added, nullptr) << each.stored;
        EXPECT_EQ(added->element()->attribute("file_name"), each.stored);
        EXPECT_EQ(explorer->currentItem(), added);
    }
    EXPECT_EQ(explorer->undoRecords().size(), 5) << "each addition can be undone";
}

TEST_F(ProjectExplorerEditingTest, ANewFolderMayTakeAFilesNameAndItsAdditionCanBeUndone)
{
    // The check for a name in use looks at folders and not at files, so this adds a second child
    // called "main.c". The undo must take away the new folder and leave one.
    explorer->newFolder(row(app), "main.c", QString(), QString(), false, QString());
    ASSERT_NE(child(app, "main.c"), nullptr) << "a file of that name does not count";
    EXPECT_EQ(childNames(app).count("main.c"), 2);
    explorer->undo();
    EXPECT_EQ(childNames(app).count("main.c"), 1);
}

TEST_F(ProjectExplorerEditingTest, AFolderAddedUnderANameInUseKeepsItsRowAndANewOneCanBeUndone)
{
    ProjectElementItem *src = row(child(app, "src"));
    // With a name already in use, addFolderItem() returns the existing row without a question or
    // an undo record. A non-null result therefore doesn't mean that a folder was made.
    // newFolder(), at the end of this test, shows a message for the same case.
    EXPECT_EQ(explorer->addFolderItem(row(app), "src", QString()), src);
    EXPECT_TRUE(explorer->undoRecords().isEmpty()) << "nothing was added";
    EXPECT_EQ(childNames(app).count("src"), 1);

    ProjectElementItem *added = explorer->addFolderItem(row(app), "inc", QString());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->element(), child(app, "inc"));
    EXPECT_EQ(added->parent(), row(app));
    EXPECT_EQ(row(child(app, "inc")), added);
    EXPECT_TRUE(added->dragEnabled());
    EXPECT_TRUE(added->dropEnabled());
    ASSERT_EQ(explorer->undoRecords().size(), 1);
    explorer->undo();
    EXPECT_FALSE(childNames(app).contains("inc"));

    // The New Folder command reports a name in use over the explorer.
    QString shown;
    answer("OK", &shown);
    explorer->newFolder(row(app), "src", QString(), QString(), false, QString());
    EXPECT_EQ(shown, "The selected folder name is already in the project.|");
    EXPECT_EQ(childNames(app).count("src"), 1);
}

TEST_F(ProjectExplorerEditingTest, WhatADynamicFolderShowsCannotBeRenamedOrDraggedAtAnyDepth)
{
    ProjectElement *shared = child(app, "shared");
    ProjectElement *sub = showSubfolder(shared);
    ASSERT_NE(sub, nullptr);
    ProjectElement *inner = child(sub, "inner.c");
    ASSERT_NE(inner, nullptr);
    // The lock has to reach inner.c, whose parent is the scanned folder "sub" and not the dynamic
    // folder itself. A check of the direct parent alone would let it be renamed and dragged.
    for (ProjectElement *element : {child(shared, "common.c"), sub, inner}) {
        ProjectElementItem *shown = row(element);
        ASSERT_NE(shown, nullptr) << StandardProjectSystem::elementName(element).toStdString();
        EXPECT_FALSE(shown->renameEnabled(0)) << StandardProjectSystem::elementName(element).toStdString();
        EXPECT_FALSE(shown->dragEnabled()) << StandardProjectSystem::elementName(element).toStdString();
    }
    EXPECT_EQ(row(inner)->parent(), row(sub));
}

TEST_F(ProjectExplorerEditingTest, DeletingARowThatIsBeingRenamedShowsItsCaptionWhenItComesBack)
{
    ProjectElementItem *libRow = row(lib);
    makeCurrent(lib);
    // The row now shows the bare name "Lib". del() has to end the edit before it builds the
    // question and stores the row for undo, or the bare name would appear in both.
    explorer->rename();
    ASSERT_EQ(libRow->text(0), "Lib");
    QString shown;
    answer("&Yes", &shown);
    explorer->del();
    EXPECT_TRUE(shown.startsWith("Are you sure you want to remove the project 'Project 'Lib''"))
        << "the caption, not the name in the editor: " << shown.toStdString();
    EXPECT_FALSE(explorer->listView()->isRenaming());
    EXPECT_FALSE(childNames(system->solution).contains("Lib"));
    explorer->undo();
    // The same row object comes back, and with its caption. Its text was not made anew, so a row
    // put away in the middle of an edit would return still showing "Lib".
    EXPECT_EQ(row(lib), libRow);
    EXPECT_EQ(libRow->text(0), "Project 'Lib'");
}

TEST_F(ProjectExplorerEditingTest, ANewElementGetsItsRowsUnderItsParentAndBecomesTheActiveProject)
{
    // The project and its file are made in the project system first. addElementItems() is then
    // called once for the top element and makes the rows for what is below it, so the file must be
    // added before that call.
    ProjectElement *added = system->createProject(system->solution, QStringLiteral("Tool"), dir.filePath("tool"),
                                                  QStringLiteral("Executable"));
    ASSERT_NE(added, nullptr);
    system->addFile(added, QStringLiteral("tool.c"));
    // Set before the rows are made, so that the count on the solution's row has to follow the
    // addition: App, Lib and Tool give "3 projects".
    setSetting("Environment/Project Explorer/Count Projects", "Yes");
    ProjectElementItem *shown = explorer->addElementItems(added);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->parent(), row(system->solution));
    EXPECT_EQ(shown->text(0), "Project 'Tool'");
    ASSERT_NE(row(child(added, "tool.c")), nullptr);
    EXPECT_EQ(row(child(added, "tool.c"))->parent(), shown);
    EXPECT_EQ(explorer->currentItem(), shown);
    EXPECT_EQ(explorer->activeProjectElement(), added);
    EXPECT_EQ(row(system->solution)->adornmentText(0, 0), "3 projects");
    // A repeated call finds the existing row and returns it. The undo list is checked after this
    // second call, so its size of 1 also shows that no second record was made.
    EXPECT_EQ(explorer->addElementItems(added), shown) << "no second row";
    ASSERT_EQ(explorer->undoRecords().size(), 1);
    explorer->undo();
    EXPECT_FALSE(childNames(system->solution).contains("Tool"));
}

TEST(SourceControlStatusProperties, ThirteenReadOnlyClassesInTheirOrder)
{
    // The list is taken by reference because its address is compared at the end: the classes are
    // made once and shared. Callers hold pointers to the same objects, and positions count, as
    // index 3 is "Status: Locked?".
    const auto &classes = sourceControlStatusClasses();
    QStringList texts;
    for (PropertyClass *each : classes) {
        texts << each->shortDescription();
        EXPECT_TRUE(each->isReadOnly());
        EXPECT_EQ(each->group(), "(Source Control Status)");
        EXPECT_EQ(each->page(), "Source Control");
    }
    EXPECT_EQ(texts, QStringList({"Provider", "Halvane Status", "Provider Status", "Status: Locked?",
                                  "Status: In Conflict?", "Status: Update Available?", "Status: Modified?",
                                  "Path: Repository", "Path: Working Copy", "Path: Relative", "Revision: Local",
                                  "Revision: Remote", "Last Author"}));
    EXPECT_EQ(classes[3]->type(), PropertyType::Boolean);
    EXPECT_EQ(classes[3]->longDescription(), "Is the file locked in the repository?");
    EXPECT_EQ(&classes, &sourceControlStatusClasses()) << "made once";
}

// The explorer's delete from the menu or a key acts on the explorer's current row even while an
// editor has the focus, and never on the editor's text.
TEST_F(ProjectExplorerEditingTest, ExplorerDeleteWithTheFocusInAnEditorRemovesTheRowAndLeavesTheText)
{
    // The commands and their connections have to be set up by the main window before the
    // registered action can reach the explorer, and the window is shown so that the editor can
    // take the focus.
    window->loadGUIConfiguration();
    window->makeConnections();
    window->resize(900, 600);
    window->show();
    CodeEdit *edit = window->openTextFile(Path(dir.filePath("app/main.c")));
    ASSERT_NE(edit, nullptr);
    // With the caret before the first character, a delete that went to the editor would turn "int
    // x;" into "nt x;". At the end of the text it might change nothing and go unseen.
    edit->setCaret({0, 0});
    edit->setFocus();
    QApplication::processEvents();
    ProjectElement *src = child(app, "src");
    makeCurrent(child(src, "util.c"));
    ASSERT_TRUE(registeredAction("ProjectExplorerDelete")->isEnabled());
    // The action is activated as its menu entry or key would do it, not by calling del(), since
    // the question here is where the command goes while the editor has the focus.
    registeredAction("ProjectExplorerDelete")->activate();
    EXPECT_EQ(edit->text(), "int x;\n");
    EXPECT_FALSE(edit->isModified());
    EXPECT_EQ(childNames(src), QStringList()) << "the explorer's row went";
}
