// The project explorer's own commands over a solution the main window opened: the actions and their
// texts, Return and the clipboard on rows, the property rows, importing outside files into the
// project, and the context menu made for each kind of row.
#include <mainwindow/tests/window/MessageBoxAnswer.h>
#include "InstalledTextsExplorerTest.h"
#include "ExplorerMenuTexts.h"

#include <FileDialogAnswer.h>
#include <ModalSteps.h>

#include <mainwindow/WindowLookups.h>
#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectListView.h>
#include <projectexplorer/ProjectWindow.h>

#include <base/core/SystemMacros.h>
#include <gui/actions/CorvelAction.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/DropdownAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/q3/QColorGroup.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/edits/SearchBox.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/packages/PackageArchive.h>
#include <gui/packages/PackageArchiveFile.h>
#include <gui/packages/PackageSystem.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <settings/StringProvider.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QDateTime>
#include <QFileInfo>
#include <settings/PropertyClass.h>
#include <settings/PropertyValueList.h>
#include <settings/PropertyValueGroupClass.h>
#include <base/xml/XMLDocument.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidgetAction>

#include <memory>

namespace {

// The App project of the demo solution.
const char kApp[] = R"(    <configuration Name="Common" project_directory="app" project_type="Executable" batch_build_configurations="Release"/>
    <configuration Name="Debug" project_type="Library"/>
    <file file_name="main.c"/>
    <folder Name="vendor">
      <file file_name="../shared/common.c"/>
      <file file_name="../shared/skip.c"/>
      <file file_name="../pkgs/board/src/startup.s"/>
    </folder>
)";

// Runs the explorer against a real solution on disk whose App project is kApp. Tests usually find
// an element with file() or the project system, get its row with row(), make that row current and
// then run a command, since the commands work on the current row. Dialogs and menus block their
// caller, so the code that answers them is set up beforehand.
class ProjectExplorerCommandsTest : public InstalledTextsExplorerTest
{
protected:
    void SetUp() override
    {
        InstalledTextsExplorerTest::SetUp();
        // A failed assertion in the base SetUp returns from that function and no further, so the
        // failure has to be looked for here before builder is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(builder->loadKeyboardFile(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/keyboard.xml")));
        explorer = new ProjectWindow(window.get());
        // The folders come first, since the files below are written into them, and both are in
        // place before the solution that names them is opened.
        for (const char *folder : {"app", "lib", "shared", "pkgs/board/src"})
            QDir(dir.path()).mkpath(folder);
        writeTestFile(dir, "app/main.c", "int main(void) { return 0; }\n");
        writeTestFile(dir, "shared/common.c", "int common;\n");
        writeTestFile(dir, "shared/skip.c", "int skip;\n");
        writeTestFile(dir, "pkgs/board/src/startup.s", "reset:\n");
        // The helper has assertions of its own; without this wrapper SetUp would carry on after
        // one of them failed.
        ASSERT_NO_FATAL_FAILURE(openDemoSolution(kApp));
    }

    // Searches the App project for the element whose file has this path below the test folder, in
    // the active build configuration. Importing a file changes its element's path, so tests that
    // import fetch the element beforehand and keep the pointer.
    ProjectElement *file(const char *path)
    {
        return system->findFileElement(app, window->buildConfiguration(), Path(dir.filePath(path)));
    }
    ProjectElementItem *row(ProjectElement *element) { return explorer->itemForElement(element); }
    // Gives null both for an unknown name and for an object that is not a Q3Action.
    Q3Action *explorerAction(const char *name) { return qobject_cast<Q3Action *>(GUIBuilder::findObject(name)); }
    // Answers the next file dialog with the name.
    std::unique_ptr<ModalSteps> chooseFile(const QString &name)
    {
        // The caller has to hold the returned object until the command that opens the dialog has
        // run. The name is captured by copy, since the step runs after this function has returned.
        return std::make_unique<ModalSteps>(QList<ModalSteps::Step>{[name](QWidget *dialog) {
            auto *chooser = qobject_cast<QFileDialog *>(dialog);
            ASSERT_NE(chooser, nullptr);
            enterFileName(chooser, name);
            // QFileDialog::accept is protected, so it is reached by name through the meta-object.
            QMetaObject::invokeMethod(chooser, "accept");
        }});
    }
    void makeCurrent(ProjectElementItem *item) { explorer->listView()->setCurrentItem(item); }
    // The main window's commands were made before the definition was read: an action takes the
    // menu text the definition gives it.
    static QString definedText(const char *action)
    {
        // Besides returning the text, this changes the registered action, and some tests call it
        // for that effect alone. For "EditPaste" the string looked up is "EditPaste.menu".
        Q3Action *registered = registeredAction(action);
        registered->setMenuText(GUIBuilder::lookupString(QLatin1String(action) + QLatin1String(".menu")));
        return registered->menuText();
    }
    // The row lists the values set on its element under a node per configuration.
    void showPropertiesUnderTheNode(ProjectElementItem *item)
    {
        settings.builtinValue("Environment/Project Explorer/Properties Display")
            ->propertyClass()
            ->setEnumeration({"Properties Off", "Properties Under Node", "Properties In Folder"});
        setSetting("Environment/Project Explorer/Properties Display", "Properties Under Node");
        // updateItemFlags marks the row as out of date and updateItem then rebuilds its property
        // rows. Rows found below it earlier may be gone afterwards, so look them up again.
        explorer->updateItemFlags(item, ProjectElementItem::RefreshProperties);
        explorer->updateItem(item, ProjectElementItem::RefreshProperties);
    }
    // The texts of the menu's entries, headings and separators left out, as the context menu shows them.
    QStringList menuFor(ProjectElementItem *item) { return contextMenuTexts(explorer, item); }
};

} // namespace

TEST_F(ProjectExplorerCommandsTest, TheActionsTakeTheirTextsFromTheGuiDefinition)
{
    const struct
    {
        const char *name;
        const char *text;
        bool toggle;
        bool enabled;
        // The key in portable form; a two-stroke key is written with a comma, such as "Ctrl+P, O",
        // and an empty text means no key.
        const char *key;
    } actions[] = {
        {"CopyFileToProject", "Import", false, true, ""},
        {"EditSolutionAsText", "Open Solution in Editor", false, true, "Ctrl+P, O"},
        {"ProjectExplorerCollapseSolutions", "Collapse to Solutions", false, true, "Ctrl+P, S"},
        {"ProjectExplorerCollapseProjects", "Collapse to Projects", false, true, "Ctrl+P, J"},
        {"ProjectExplorerCollapseFolders", "Collapse to Folders", false, true, "Ctrl+P, F"},
        {"ProjectExplorerCollapseFiles", "Collapse to Files", false, true, "Ctrl+P, I"},
        {"ProjectExplorerCollapseAll", "Collapse All", false, true, "Ctrl+P, -"},
        {"ProjectExplorerExpandAll", "Expand All", false, true, "Ctrl+P, ="},
        {"ProjectExplorerExcludeFromBuild", "Exclude From Build", true, true, ""},
        {"ToggleProjectSourceControlFilter", "Pending Changes Filter", true, false, "Ctrl+P, Ctrl+K"},
    };
    // The table compares each action in its state after opening the solution. The pending changes
    // filter is the one entry expected to be disabled.
    for (const auto &each : actions) {
        auto *action = qobject_cast<Q3Action *>(GUIBuilder::findObject(QLatin1String(each.name)));
        ASSERT_NE(action, nullptr) << each.name;
        EXPECT_EQ(action->text().toStdString(), each.text) << each.name;
        EXPECT_EQ(action->isToggleAction(), each.toggle) << each.name;
        EXPECT_EQ(action->isEnabled(), each.enabled) << each.name;
        // The portable form keeps the comparison independent of how a platform spells its modifier
        // keys.
        EXPECT_EQ(action->accel().toString(QKeySequence::PortableText).toStdString(), each.key) << each.name;
    }
    auto *build = qobject_cast<DropdownAction *>(GUIBuilder::findObject("ProjectExplorerBuildAction"));
    ASSERT_NE(build, nullptr);
    ASSERT_NE(build->menu(), nullptr);
    // The drop-down takes over the caption of the build command it stands for, which is compared
    // when that command is registered.
    if (Q3Action *buildProject = registeredAction("BuildBuildProject")) {
        EXPECT_EQ(build->text(), buildProject->text());
    }

    // The collapse and expand commands reach the tree.
    ProjectElementItem *vendor = row(system->findFolder(app, QStringLiteral("vendor")));
    // Expanding everything must open a folder two levels below the solution, and collapsing to
    // solutions must close the project row above it.
    ASSERT_NE(vendor, nullptr);
    qobject_cast<Q3Action *>(GUIBuilder::findObject("ProjectExplorerExpandAll"))->activate();
    EXPECT_TRUE(vendor->isOpen());
    qobject_cast<Q3Action *>(GUIBuilder::findObject("ProjectExplorerCollapseSolutions"))->activate();
    EXPECT_FALSE(row(app)->isOpen());
}

TEST_F(ProjectExplorerCommandsTest, ReturnActivatesProjectsOpensFilesAndShiftAloneWantsAnExternalEditor)
{
    ProjectElement *lib = system->findProject(system->solution, QStringLiteral("Lib"));
    // Called for its effect: the two commands get the defined menu texts, into which the active
    // project's name is filled below.
    for (const char *name : {"DebugDownloadActive", "DebugVerifyActive"})
        definedText(name);
    makeCurrent(row(lib));
    // Return without modifiers on a project row makes that project the active one, and its row
    // turns bold.
    explorer->activateItem(Qt::NoModifier);
    EXPECT_EQ(explorer->activeProjectElement(), lib);
    EXPECT_TRUE(row(lib)->isBold());
    // The download and verify entries name the active project.
    EXPECT_EQ(explorerAction("DebugDownloadActive")->menuText(), "Down&load Lib");
    EXPECT_EQ(explorerAction("DebugVerifyActive")->menuText(), "&Verify Lib");

    const Path main(dir.filePath("app/main.c"));
    makeCurrent(row(file("app/main.c")));
    // The check makes sense only when no external editor is configured; with one, Shift would
    // start that program.
    if (!window->externalEditorSpecified()) {
        explorer->activateItem(Qt::ShiftModifier);
        EXPECT_EQ(window->findEdit(main), nullptr) << "Shift alone opens only the external editor";
    }
    // Shift together with Ctrl opens the file in the IDE's own editor, unlike Shift by itself.
    explorer->activateItem(Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_NE(window->findEdit(main), nullptr);
    // The list starts with the most recent row. value(0) gives null for an empty list, so a
    // missing entry fails the comparison and does not crash.
    EXPECT_EQ(explorer->recentItems().value(0), row(file("app/main.c")));

    explorer->copyFullPath();
    EXPECT_EQ(QApplication::clipboard()->text(), main.toString());
}

TEST_F(ProjectExplorerCommandsTest, ADoubleClickOpensAFileMakesAProjectActiveAndLeavesFoldersAlone)
{
    // The list needs a size and has to be shown, because the clicks below are aimed at rectangles
    // taken from its layout.
    explorer->resize(400, 400);
    explorer->show();
    ProjectListView *list = explorer->listView();
    const auto doubleClick = [&](Q3ListViewItem *item, Qt::KeyboardModifiers modifiers = {}) {
        // A row inside a closed branch has no place on screen, so all rows above it are opened
        // before it is scrolled into view and measured.
        for (Q3ListViewItem *above = item->parent(); above; above = above->parent())
            list->setOpen(above, true);
        list->ensureItemVisible(item);
        const QPoint at = list->itemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, modifiers, at);
    };
    const Path main(dir.filePath("app/main.c"));
    doubleClick(row(file("app/main.c")));
    EXPECT_NE(window->findEdit(main), nullptr) << "the file is open";
    EXPECT_EQ(explorer->recentItems().value(0), row(file("app/main.c")));

    ProjectElement *lib = system->findProject(system->solution, QStringLiteral("Lib"));
    doubleClick(row(lib));
    EXPECT_EQ(explorer->activeProjectElement(), lib);
    doubleClick(row(app), Qt::ShiftModifier);
    EXPECT_EQ(explorer->activeProjectElement(), app) << "Shift's alternative open makes a project active too";
    // With an external editor configured, the alternative open hands a file to it alone.
    const QString editor = writeTestFile(dir, "editor.sh", "#!/bin/sh\necho \"$1\" > \"$0.opened\"\n");
    // The script writes the path it receives into editor.sh.opened beside itself. It is started as
    // a program, so the owner's execute permission is added to those it already has.
    QFile::setPermissions(editor, QFile::permissions(editor) | QFile::ExeOwner);
    setSetting("Environment/Project Explorer/External Editor", editor);
    const Path common(dir.filePath("shared/common.c"));
    doubleClick(row(file("shared/common.c")), Qt::ShiftModifier);
    QFile handed(editor + ".opened");
    // The editor runs as a separate process. The shell creates the output file before echo fills
    // it, so waiting for existence alone could read an empty file.
    EXPECT_TRUE(QTest::qWaitFor([&] { return handed.exists() && handed.size() > 0; }));
    ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
    // echo ends the line with a newline, which is trimmed before the two paths are compared.
    EXPECT_EQ(Path(QString::fromLocal8Bit(handed.readAll()).trimmed()), common);
    EXPECT_EQ(window->findEdit(common), nullptr) << "not in the IDE's own editor";
    // Cleared again so that the rest of the test runs without an external editor.
    setSetting("Environment/Project Explorer/External Editor", QString());

    // A folder row only opens or closes.
    ProjectElement *vendor = system->findFolder(app, "vendor");
    ASSERT_NE(vendor, nullptr);
    // Counting the editors before and after shows that the folder's double click opened none.
    const int editors = window->codeEdits().size();
    doubleClick(row(vendor));
    EXPECT_EQ(window->codeEdits().size(), editors);
    EXPECT_EQ(explorer->activeProjectElement(), app);

    // A property row edits its value, a configuration node its element's properties there.
    PropertyClass *defines = system->findPropertyClass("c_preprocessor_definitions");
    ASSERT_NE(defines, nullptr);
    // Adds a second value to Debug, next to the project type that kApp sets there.
    system->setElementPropertyValue(app, defines, "Debug", "TRACE");
    showPropertiesUnderTheNode(row(app));
    ProjectElementItem *debug = ProjectElementItem::childByText(row(app), "Debug");
    ASSERT_NE(debug, nullptr);
    Q3ListViewItem *value = debug->firstChild();
    // Rows without a property class are passed over until one that shows a value is reached.
    while (value && !asRow(value)->propertyClass())
        value = value->nextSibling();
    ASSERT_NE(value, nullptr);
    QStringList opened;
    // The dialog blocks the double click that opened it, so its title is noted and it is rejected
    // from within its own event loop.
    const auto closeAndName = [&opened](QWidget *dialog) {
        opened << dialog->windowTitle();
        static_cast<QDialog *>(dialog)->reject();
    };
    {
        // One set of steps for each double click, so the order of the recorded titles shows which
        // row opened which dialog.
        ModalSteps steps({closeAndName});
        doubleClick(value);
    }
    {
        ModalSteps steps({closeAndName});
        doubleClick(debug);
    }
    EXPECT_EQ(opened, QStringList({"Property Editor", "Properties"}));
}

TEST_F(ProjectExplorerCommandsTest, ImportingCopiesOutsideFilesIntoTheProjectExceptExcludedOnes)
{
    const QString packages = dir.filePath("pkgs");
    // startup.s lies below this folder, and the import keeps its path from there on:
    // pkgs/board/src/startup.s becomes app/board/src/startup.s. common.c lies outside it and lands
    // directly in the project as app/common.c.
    window->systemMacros()->systemMacroMap[QStringLiteral("PackagesDir")] = packages;
    // The elements are looked up by their old paths and kept, since after the import those paths
    // no longer lead to them.
    ProjectElement *common = file("shared/common.c");
    ProjectElement *skip = file("shared/skip.c");
    ProjectElement *startup = file("pkgs/board/src/startup.s");
    ASSERT_TRUE(common && skip && startup);
    EXPECT_TRUE(ProjectWindow::isLocalFile(file("app/main.c"), "Common"));
    EXPECT_FALSE(ProjectWindow::isLocalFile(common, "Common"));

    // The last argument is a wildcard for files to leave alone: it matches shared/skip.c, which
    // keeps its relative path and gets no copy.
    explorer->importElementFiles(app, true, false, true, QStringLiteral("*/skip.c"));
    const struct
    {
        ProjectElement *element;
        const char *fileName;
        // Null when the file must not be copied.
        const char *copy;
    } expected[] = {
        {common, "common.c", "app/common.c"},
        {skip, "../shared/skip.c", nullptr},
        {startup, "board/src/startup.s", "app/board/src/startup.s"},
    };
    for (const auto &each : expected) {
        EXPECT_EQ(each.element->attribute("file_name").toStdString(), each.fileName);
        if (each.copy) {
            EXPECT_TRUE(QFileInfo::exists(dir.filePath(each.copy))) << each.copy;
        }
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("app/skip.c")));
    // The same element now counts as local, because its path has moved into the project's folder.
    EXPECT_TRUE(ProjectWindow::isLocalFile(common, "Common"));
}

TEST_F(ProjectExplorerCommandsTest, TheContextMenuFitsTheRowsKind)
{
    // On empty space there is no menu: the request returns at once.
    explorer->contextMenuRequested(nullptr, QPoint(10, 10), 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    const QStringList mainFile = menuFor(row(file("app/main.c")));
    EXPECT_TRUE(mainFile.contains("Copy Full Path")) << mainFile.join('|').toStdString();
    EXPECT_TRUE(mainFile.contains("Select in File &Explorer"));
    EXPECT_TRUE(mainFile.contains("Fla&g"));
    if (Q3Action *import = registeredAction("CopyFileToProject")) {
        // The import entry depends on the file's place: missing for main.c inside the project,
        // present for common.c in the shared folder.
        EXPECT_FALSE(mainFile.contains(import->menuText())) << "a local file is not imported";
        EXPECT_TRUE(menuFor(row(file("shared/common.c"))).contains(import->menuText()));
    }
    ProjectElement *lib = system->findProject(system->solution, QStringLiteral("Lib"));
    if (Q3Action *activate = registeredAction("ProjectSetActiveProject")) {
        // The main window's commands were made before the definition was read.
        activate->setMenuText(QStringLiteral("Set as Acti&ve Project"));
        const QStringList project = menuFor(row(lib));
        EXPECT_TRUE(project.contains(activate->menuText())) << project.join("|").toStdString();
        // Once Lib is active, the entry that would make it active disappears from its menu.
        explorer->makeElementActive(lib);
        EXPECT_FALSE(menuFor(row(lib)).contains(activate->menuText())) << "the active project";
    }
}

// The build drop-down holds the global build commands: it shows them without their keys, and the
// keys still work once it has closed.
TEST_F(ProjectExplorerCommandsTest, TheBuildDropDownShowsNoKeysAndTheCommandsKeepThem)
{
    auto *dropDown = qobject_cast<DropdownAction *>(GUIBuilder::findObject("ProjectExplorerBuildAction"));
    ASSERT_NE(dropDown, nullptr);
    QMenu *menu = dropDown->menu();
    ASSERT_NE(menu, nullptr);
    Q3Action *buildProject = registeredAction("BuildBuildProject");
    ASSERT_NE(buildProject, nullptr);
    // The drop-down holds the command's own action and not a copy, so a key hidden there has to be
    // put back for the rest of the window.
    QAction *build = buildProject->menuAction();
    ASSERT_TRUE(menu->actions().contains(build));
    // The key scheme's key for the command.
    const QKeySequence key(Qt::Key_F7);
    build->setShortcut(key);
    // popup() returns at once, unlike exec(), so the open menu can be examined from here.
    menu->popup(QPoint(10, 10));
    QStringList shown;
    for (QAction *entry : menu->actions())
        if (!entry->shortcut().isEmpty())
            shown << entry->text();
    EXPECT_EQ(shown, QStringList()) << "no entry shows a key";
    // Closing the menu is what gives the key back; the next line compares it with the F7 set
    // above.
    menu->hide();
    EXPECT_EQ(build->shortcut(), key);
}

TEST_F(ProjectExplorerCommandsTest, PropertyRowsShowTheValuesEachConfigurationSets)
{
    ProjectElementItem *project = row(app);
    // The installed settings description names the choices; the built-in setting has none.
    settings.builtinValue("Environment/Project Explorer/Properties Display")
        ->propertyClass()
        ->setEnumeration({"Properties Off", "Properties Under Node", "Properties In Folder"});
    // Applies both settings, rebuilds the project's rows and returns its "App Properties" folder,
    // or null when the display mode makes none. Row pointers from before the call must be fetched
    // again.
    auto rebuilt = [&](const char *display, const char *commonRow) {
        setSetting("Environment/Project Explorer/Properties Display", display);
        setSetting("Environment/Project Explorer/Common Properties Display", commonRow);
        explorer->updateItemFlags(project, ProjectElementItem::RefreshProperties);
        explorer->updateItem(project, ProjectElementItem::RefreshProperties);
        // The rebuild must clear its own mark, otherwise the row would still count as out of date.
        EXPECT_EQ(project->refreshFlags & ProjectElementItem::RefreshProperties, 0u);
        return ProjectElementItem::childByText(project, "App Properties");
    };
    // Lists the direct children's texts; a null parent gives an empty list, so a missing row fails
    // as a comparison and not as a crash.
    auto texts = [](Q3ListViewItem *parent) {
        QStringList found;
        for (Q3ListViewItem *child = parent ? parent->firstChild() : nullptr; child; child = child->nextSibling())
            found.append(child->text(0));
        return found;
    };

    // In a folder, "Common" values sit directly in it and every other configuration has its row.
    ProjectElementItem *group = rebuilt("Properties In Folder", "No");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->itemKind(), ProjectItem::PropertiesGroup);
    EXPECT_EQ(group->sortRank(), -99);
    ProjectElementItem *debug = ProjectElementItem::childByText(group, "Debug");
    ASSERT_NE(debug, nullptr);
    EXPECT_EQ(debug->itemKind(), ProjectItem::ConfigurationGroup);
    // kApp sets a single property in Debug, the project type, so one row reading "<caption>:
    // Library" is expected.
    ASSERT_EQ(texts(debug).size(), 1);
    EXPECT_TRUE(texts(debug).first().endsWith(": Library")) << texts(debug).first().toStdString();
    auto *value = dynamic_cast<ProjectElementItem *>(debug->firstChild());
    EXPECT_EQ(value->itemKind(), ProjectItem::Property);
    // Each value row knows its configuration and the element that holds the value, which is what
    // editing and removing work on.
    EXPECT_EQ(value->propertyConfiguration(), "Debug");
    EXPECT_EQ(value->propertyOwner(), app);
    {
        // The caption is painted in the text colour, the value after it in the mid colour.
        QFont font = explorer->listView()->font();
        // Smoothed glyph edges would blend into the background. Without antialiasing the letters
        // have exactly the palette's colours, and the pixels can be compared for equality.
        font.setStyleStrategy(QFont::NoAntialias);
        explorer->listView()->setFont(font);
        const QPalette palette = explorer->listView()->palette();
        QImage cell(400, value->height(), QImage::Format_ARGB32);
        QPainter painter(&cell);
        value->paintCell(&painter, QColorGroup(palette), 0, cell.width(), 0);
        painter.end();
        // Both start at values no pixel can give: -1 and the image width. If a colour is not
        // found, its variable keeps that value and the checks after the loop fail.
        int lastText = -1, firstMid = cell.width();
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x) {
                const QRgb pixel = cell.pixel(x, y);
                // Keeps the rightmost column in the text colour and the leftmost one in the mid
                // colour; the caption ends before the value begins when the first is smaller than
                // the second.
                if (pixel == palette.color(QPalette::Text).rgb())
                    lastText = std::max(lastText, x);
                else if (pixel == palette.color(QPalette::Mid).rgb())
                    firstMid = std::min(firstMid, x);
            }
        EXPECT_GE(lastText, 0);
        EXPECT_LT(firstMid, cell.width());
        EXPECT_LT(lastText, firstMid) << "the value follows its caption";

        // A value kept in no configuration reads "None" in italics, whatever its text.
        const auto painted = [&] {
            // Draws the row into a fresh image each time, so that whole pictures can be compared
            // after one property of the row has changed.
            QImage image(400, value->height(), QImage::Format_ARGB32);
            QPainter on(&image);
            value->paintCell(&on, QColorGroup(palette), 0, image.width(), 0);
            return image;
        };
        const QImage configured = painted();
        value->setOutsideConfigurations(true);
        const QImage outside = painted();
        // The text is changed while the row counts as outside the configurations. An unchanged
        // picture proves that the drawing does not use it.
        value->setDisplayedValue("something else");
        EXPECT_EQ(painted(), outside) << "the value's own text is not drawn";
        EXPECT_NE(outside, configured);
        // Back to normal drawing with the literal text "None": if the picture still matched, the
        // italics would not have been tested.
        value->setOutsideConfigurations(false);
        value->setDisplayedValue("None");
        EXPECT_NE(painted(), outside) << "upright \"None\" is not what is drawn";
    }
    // With no row for "Common", its project type stands directly in the folder as a single entry
    // ending in Executable.
    EXPECT_TRUE(texts(group).filter(": Executable").size() == 1) << texts(group).join('|').toStdString();

    // With its own row "Common" sorts before the other configurations; opened rows stay open.
    debug->setOpen(true);
    group = rebuilt("Properties In Folder", "Yes");
    debug = ProjectElementItem::childByText(group, "Debug");
    ASSERT_NE(group, nullptr);
    ProjectElementItem *common = ProjectElementItem::childByText(group, "Common");
    ASSERT_NE(common, nullptr);
    ASSERT_NE(debug, nullptr);
    // The rank decides the order among siblings, and a lower one comes first.
    EXPECT_LT(common->sortRank(), debug->sortRank());
    // This row was looked up again after the rebuild, so its open state was carried over by the
    // explorer.
    EXPECT_TRUE(debug->isOpen());

    // A value's menu edits, removes and makes favourites; it is not a file, so it is not opened.
    const QStringList valueMenu = menuFor(dynamic_cast<ProjectElementItem *>(debug->firstChild()));
    EXPECT_EQ(valueMenu, QStringList({"&Edit...", "Remo&ve", "Make &Favorite"}));

    // Under the node there is no folder; switched off there are no property rows at all.
    EXPECT_EQ(rebuilt("Properties Under Node", "Yes"), nullptr);
    // The configuration rows now hang directly below the project, where the folder was before.
    EXPECT_NE(ProjectElementItem::childByText(project, "Debug"), nullptr);
    EXPECT_EQ(rebuilt("Properties Off", "Yes"), nullptr);
    EXPECT_EQ(ProjectElementItem::childByText(project, "Debug"), nullptr);
}

TEST_F(ProjectExplorerCommandsTest, ABuiltFilesDependenciesAreListedSortedOnceInAFolderOrUnderTheRow)
{
    settings.builtinValue("Environment/Project Explorer/Dependencies Display")
        ->propertyClass()
        ->setEnumeration({"Dependencies Off", "Dependencies Under Node", "Dependencies In Folder"});
    ProjectElement *main = file("app/main.c");
    const QString configuration = window->buildConfiguration();
    // Finds where the object file of main.c belongs in this configuration; the dependency file's
    // name is derived from it below.
    const QString object = system->outputFilePath(main, configuration, true);
    ASSERT_FALSE(object.isEmpty());
    QDir().mkpath(QFileInfo(object).path());
    // Opening for writing creates an empty file, which is enough for main.c to have an output on
    // disk.
    QFile(object).open(QIODevice::WriteOnly);
    const QString rules = system->dependencyFileName(main, configuration, object, true, false);
    QDir().mkpath(QFileInfo(rules).path());
    QFile depends(rules);
    ASSERT_TRUE(depends.open(QIODevice::WriteOnly));
    // Make's rule form: blanks in the target's name are escaped.
    depends.write((QString(object).replace(' ', "\\ ") + ": /inc/b.h /inc/a.h /inc/b.h\n").toLocal8Bit());
    depends.close();

    ProjectElementItem *item = row(main);
    // Selects the display mode and rebuilds the output rows, using the outputs mark in place of
    // the properties mark.
    auto shown = [&](const char *display) {
        setSetting("Environment/Project Explorer/Dependencies Display", display);
        explorer->updateItemFlags(item, ProjectElementItem::RefreshOutputs);
        explorer->updateItem(item, ProjectElementItem::RefreshOutputs);
    };
    // Collects the file paths among the direct children. Group rows are skipped, so files inside a
    // "Dependencies" folder do not count as children of the source row.
    auto paths = [](Q3ListViewItem *parent) {
        QStringList found;
        for (Q3ListViewItem *child = parent ? parent->firstChild() : nullptr; child; child = child->nextSibling())
            if (auto *row = dynamic_cast<ProjectElementItem *>(child); row && row->itemKind() == ProjectItem::FilePath)
                found.append(row->path().toString());
        return found;
    };
    // The rule lists b.h, a.h and b.h again; sorting and dropping the repeat leaves a.h and b.h.
    const QStringList expected = {"/inc/a.h", "/inc/b.h"};

    shown("Dependencies In Folder");
    ProjectElementItem *folder = ProjectElementItem::childByText(item, "Dependencies");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->itemKind(), ProjectItem::DependenciesGroup);
    EXPECT_EQ(paths(folder), expected);

    shown("Dependencies Under Node");
    EXPECT_EQ(ProjectElementItem::childByText(item, "Dependencies"), nullptr);
    EXPECT_EQ(paths(item), expected);

    shown("Dependencies Off");
    EXPECT_TRUE(paths(item).isEmpty());
}

TEST_F(ProjectExplorerCommandsTest, UseForCommandsPointTheProjectsSettingsAtTheSelectedFileAsWritten)
{
    PropertyClass *useScript = system->findPropertyClass("link_use_linker_script_file");
    PropertyClass *script = system->findPropertyClass("link_linker_script_file");
    PropertyClass *placement = system->findPropertyClass("linker_section_placement_file");
    ASSERT_TRUE(useScript && script && placement);
    const QString configuration = window->buildConfiguration();
    // Both commands take the file from the current row and write to the settings of the project
    // that owns it.
    makeCurrent(row(file("shared/common.c")));

    // Switches the linker script on and stores the file as its element writes it,
    // "../shared/common.c", not as an absolute path.
    explorer->useForLinkerScript();
    EXPECT_EQ(system->getElementPropertyValue(app, useScript, configuration), "Yes");
    EXPECT_EQ(system->getElementPropertyValue(app, script, configuration), "../shared/common.c");
    // Choosing a section placement file switches the linker script off again, so the two commands
    // do not stay in force together.
    explorer->useForSectionPlacement();
    EXPECT_EQ(system->getElementPropertyValue(app, useScript, configuration), "No");
    EXPECT_EQ(system->getElementPropertyValue(app, placement, configuration), "../shared/common.c");
}

TEST_F(ProjectExplorerCommandsTest, TheMenusHeadingsAndEntriesFollowTheRowAndThePropertiesPosition)
{
    // The entries with the headings, "#" before a heading's text.
    const auto shown = [this](ProjectElementItem *item) { return contextMenuTexts(explorer, item, true); };
    const auto text = [this](const char *action) { return definedText(action); };
    // The commands get their defined texts before the first menu is built, so that the menus and
    // the expected lists below use the same wording.
    for (const char *action : {"ViewProperties", "EditPaste", "EditRename", "EditRemove", "ProjectAddNewProject",
                               "ProjectAddLinkToSolution", "EditSolutionAsText", "SaveSolutionAs", "PackageSolution"})
        text(action);
    ProjectElementItem *solution = row(system->solution);
    setSetting("Environment/Project Explorer/Context Menu Properties Position", "Yes");
    QStringList menu = shown(solution);
    ASSERT_GE(menu.size(), 2);
    // With the setting on, the properties come first under a heading that names the kind of row.
    EXPECT_EQ(menu.mid(0, 2), QStringList({"#Solution Properties", text("ViewProperties")}));
    EXPECT_TRUE(menu.contains(text("EditPaste")));
    EXPECT_TRUE(menu.contains(text("EditRename")));
    EXPECT_FALSE(menu.contains(text("EditRemove"))) << "the solution is not a linked one";
    // The search compares whole entries, so "#Solution" does not stop at "#Solution Properties" in
    // front. A result of 0 or -1 would mean that the order is wrong or the heading is missing.
    const int solutionHeading = int(menu.indexOf("#Solution"));
    ASSERT_GT(solutionHeading, 0) << menu.join('|').toStdString();
    // Takes the six entries after the heading, so that both their order and the absence of others
    // between them are checked.
    EXPECT_EQ(menu.mid(solutionHeading + 1, 6),
              QStringList({text("ProjectAddNewProject"), text("ProjectAddLinkToSolution"), text("EditSolutionAsText"),
                           text("SaveSolutionAs"), text("PackageSolution"), "Select in File &Explorer"}));
    setSetting("Environment/Project Explorer/Context Menu Properties Position", "No");
    menu = shown(solution);
    // With the setting off, the properties move to the end of the menu and their heading no longer
    // names the row.
    EXPECT_EQ(menu.mid(menu.size() - 2), QStringList({"#Properties", text("ViewProperties")}));
    EXPECT_FALSE(menu.contains("#Solution Properties"));

    // Group rows have no menu; a configuration row offers removing it and its properties.
    auto *outputs = new ProjectElementItem(row(app), nullptr, "Output Files", ProjectItem::OutputFilesGroup);
    auto *dependencies = new ProjectElementItem(row(app), nullptr, "Dependencies", ProjectItem::DependenciesGroup);
    auto *configuration = new ProjectElementItem(row(app), nullptr, "Debug", ProjectItem::ConfigurationGroup);
    // The whole menu is compared: two entries and no heading.
    EXPECT_EQ(shown(configuration), QStringList({"Remo&ve", text("ViewProperties")}));
    for (ProjectElementItem *group : {outputs, dependencies}) {
        // Shared with the callback, which the watch may still hold when this round of the loop
        // ends.
        auto opened = std::make_shared<bool>(false);
        closeWhenShown([opened](QWidget *) { *opened = true; });
        explorer->listView()->setCurrentItem(group);
        explorer->contextMenuRequested(group, QPoint(10, 10), 0);
        // The watch gives up after a second without a menu.
        QTest::qWait(1100);
        EXPECT_FALSE(*opened) << group->text(0).toStdString();
    }
    // These rows were added by hand; deleting an item also takes it out of its parent.
    delete outputs;
    delete dependencies;
    delete configuration;
}

// The menu opens with its second entry under the pointer, so that the first lies just above it.
TEST_F(ProjectExplorerCommandsTest, TheMenuOpensWithItsSecondEntryUnderThePointer)
{
    const QString properties = definedText("ViewProperties");
    auto *configuration = new ProjectElementItem(row(app), nullptr, "Debug", ProjectItem::ConfigurationGroup);
    // The middle of the screen leaves room on all sides, so the menu is not moved to fit and its
    // place depends on the pointer alone.
    const QPoint pointer = QApplication::primaryScreen()->availableGeometry().center();
    QString under, above;
    // Opening the menu blocks, so the entries have to be read from inside this callback while the
    // menu is on screen.
    closeWhenShown([&](QWidget *shown) {
        auto *menu = qobject_cast<QMenu *>(shown);
        ASSERT_NE(menu, nullptr);
        // actionAt expects menu coordinates, so the screen position is converted first; a point on
        // no entry gives an empty text.
        const auto textAt = [menu](const QPoint &global) {
            QAction *hit = menu->actionAt(menu->mapFromGlobal(global));
            return hit ? hit->text() : QString();
        };
        // Two probes close to the pointer: just below it lies the second entry, and four pixels
        // above it the first one.
        under = textAt(pointer + QPoint(8, 2));
        above = textAt(pointer + QPoint(8, -4));
    });
    explorer->listView()->setCurrentItem(configuration);
    explorer->contextMenuRequested(configuration, pointer, 0);
    EXPECT_EQ(under, properties);
    EXPECT_EQ(above, "Remo&ve");
    delete configuration;
}

// The project is cut loose from the packages and the targets directory, once the user agrees.
TEST_F(ProjectExplorerCommandsTest, ImportPackageFilesAsksThenCopiesFilesAndTargetIncludesButNotTheGenericOptions)
{
    // The two macros make the include folder below resolve to targets/Core/include, so that the
    // copy's place on disk and the text stored in the property can be told apart.
    const QString targets = dir.filePath("targets");
    window->systemMacros()->systemMacroMap[QStringLiteral("TargetsDir")] = targets;
    window->systemMacros()->systemMacroMap[QStringLiteral("Family")] = QStringLiteral("Core");
    QDir(dir.path()).mkpath("targets/Core/include");
    writeTestFile(dir, "targets/Core/include/core.h", "#define CORE 1\n");
    writeTestFile(dir, "targets/generic.xml", "<options/>\n");
    writeTestFile(dir, "targets/placement.xml", "<placement/>\n");
    PropertyClass *includes = system->findPropertyClass("c_user_include_directories");
    PropertyClass *generic = system->findPropertyClass("build_generic_options_file_name");
    PropertyClass *placement = system->findPropertyClass("linker_section_placement_file");
    ASSERT_TRUE(includes && generic && placement);
    // Two entries in one value. After the import the first becomes
    // "$(ProjectDir)/$(Family)/include" with the Family macro kept, while "inc", already relative
    // to the project, stays as it is.
    system->setElementPropertyValue(app, includes, "Common", "$(TargetsDir)/$(Family)/include;inc");
    system->setElementPropertyValue(app, generic, "Common", "$(TargetsDir)/generic.xml");
    system->setElementPropertyValue(app, placement, "Common", "$(TargetsDir)/placement.xml");
    // Kept from here on, because the import changes the path by which file() would find this
    // element.
    ProjectElement *common = file("shared/common.c");
    ASSERT_NE(common, nullptr);
    Q3Action *import = registeredAction("ImportPackageFiles");
    ASSERT_NE(import, nullptr);
    EXPECT_TRUE(menuFor(row(app)).contains(import->menuText()));
    makeCurrent(row(app));

    struct Asked
    {
        // Everything the box showed: the button texts are joined, each followed by a bar, and
        // byDefault stays empty if no button is the default.
        QString caption, header, body, buttons, byDefault;
    };
    // The button text is copied into the callback, since the box opens after this function has
    // returned; `asked` has to outlive the box.
    const auto ask = [](const QString &button, Asked *asked) {
        closeWhenShown([button, asked](QWidget *box) {
            asked->caption = box->windowTitle();
            if (auto *header = box->findChild<MessageBoxTitleLabel *>())
                asked->header = header->text();
            if (auto *message = qobject_cast<CorvelMessageBox *>(box))
                asked->body = message->text();
            // All buttons are recorded before any is clicked, because the click ends the box. That
            // is why the buttons are gone through twice.
            for (QPushButton *choice : box->findChildren<QPushButton *>()) {
                asked->buttons += choice->text() + "|";
                if (choice->isDefault())
                    asked->byDefault = choice->text();
            }
            for (QPushButton *choice : box->findChildren<QPushButton *>())
                if (choice->text() == button) {
                    choice->click();
                    // Leaves at once after the click, as the box is closing and its buttons need
                    // no further look.
                    return;
                }
        });
    };
    // The refusal is tried first, so that the project is still untouched when the same command is
    // accepted afterwards.
    Asked refused;
    ask("&No", &refused);
    import->activate();
    EXPECT_EQ(refused.caption, "Project System");
    EXPECT_EQ(refused.header, "Import Files");
    EXPECT_EQ(refused.body, "The action will copy non-local files into the project directory and modify the project "
                            "to break links to the packages directory.\n\nAre you sure you wish to do this?");
    EXPECT_TRUE(refused.buttons.contains("&Yes|")) << refused.buttons.toStdString();
    // Return on the box must not start the import, so refusing is the default.
    EXPECT_EQ(refused.byDefault, "&No");
    EXPECT_EQ(common->attribute("file_name"), "../shared/common.c") << "a refusal changes nothing";
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("app/Core")));
    // Neither the include tree nor the placement file may have been copied before the user agreed.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("app/placement.xml")));

    Asked agreed;
    ask("&Yes", &agreed);
    import->activate();
    EXPECT_EQ(agreed.header, "Import Files");
    // The file from the shared folder now lies directly in the project, so its path shrinks to the
    // bare name.
    EXPECT_EQ(common->attribute("file_name"), "common.c");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("app/common.c")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("app/Core/include/core.h"))) << "the include tree is copied";
    // On disk the folder is called Core, the macro's value, although the property goes on naming
    // it through the macro.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("app/$(Family)"))) << "the copy's folder is named as expanded";
    EXPECT_EQ(system->getElementPropertyValue(app, includes, "Common"), "$(ProjectDir)/$(Family)/include;inc");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("app/placement.xml")));
    EXPECT_EQ(system->getElementPropertyValue(app, placement, "Common"), "$(ProjectDir)/placement.xml");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("app/generic.xml"))) << "the generic options stay installed";
    EXPECT_EQ(system->getElementPropertyValue(app, generic, "Common"), "$(TargetsDir)/generic.xml");
}

TEST_F(ProjectExplorerCommandsTest, RemovingAConfigurationRowAsksThenRemovesEveryValueItHolds)
{
    PropertyClass *type = system->findPropertyClass(QStringLiteral("project_type"));
    PropertyClass *options = system->findPropertyClass(QStringLiteral("c_preprocessor_definitions"));
    ASSERT_TRUE(type && options);
    // Debug now holds two values, this one and the project type from kApp, which the row's child
    // count confirms below.
    system->setElementPropertyValue(app, options, "Debug", "TRACE");
    setSetting("Project Explorer/Confirm Configuration Folder Delete", "Yes");
    // Rebuilds the rows and fetches the Debug row anew, since a row found earlier may not survive
    // a removal or a rebuild.
    auto debugRow = [&] {
        showPropertiesUnderTheNode(row(app));
        return ProjectElementItem::childByText(row(app), "Debug");
    };
    ProjectElementItem *debug = debugRow();
    ASSERT_NE(debug, nullptr);
    ASSERT_EQ(debug->childCount(), 2);
    makeCurrent(debug);
    QString shown;
    // The first round refuses: the value and even the very same row object must still be there.
    answer("&No", &shown);
    explorer->del();
    EXPECT_EQ(shown, "Are you sure you wish to remove all properties set in configuration 'Debug'?|");
    EXPECT_EQ(system->getElementPropertyValue(app, type, "Debug"), "Library");
    EXPECT_EQ(ProjectElementItem::childByText(row(app), "Debug"), debug);

    shown.clear();
    answer("&Yes", &shown);
    explorer->del();
    EXPECT_FALSE(shown.isEmpty());
    // Removing the configuration row clears both of its values and not just the first one.
    EXPECT_EQ(system->getElementPropertyValue(app, type, "Debug"), QString());
    EXPECT_EQ(system->getElementPropertyValue(app, options, "Debug"), QString());
    EXPECT_EQ(system->getElementPropertyValue(app, type, "Common"), "Executable") << "other configurations keep theirs";
    EXPECT_EQ(ProjectElementItem::childByText(row(app), "Debug"), nullptr) << "the row goes with its last value";

    // Without the confirmation the values go at once.
    system->setElementPropertyValue(app, type, "Debug", "Library");
    setSetting("Project Explorer/Confirm Configuration Folder Delete", "No");
    debug = debugRow();
    ASSERT_NE(debug, nullptr);
    makeCurrent(debug);
    // The flag is shared with a watch that is still waiting after del() has returned; the wait at
    // the end lets it run out.
    auto asked = std::make_shared<bool>(false);
    closeWhenShown([asked](QWidget *) { *asked = true; });
    explorer->del();
    EXPECT_FALSE(*asked);
    EXPECT_EQ(system->getElementPropertyValue(app, type, "Debug"), QString());
    // The watch gives up after a second without a box.
    QTest::qWait(1100);
}

TEST_F(ProjectExplorerCommandsTest, RemovingAGroupRowClearsTheSelectionAndWhatItsDefaultEntrySet)
{
    // Builds a group property with one entry, Generic, which is also the default. Selecting it
    // supplies GENERIC as the value of the preprocessor definitions.
    XMLDocument groups;
    ASSERT_TRUE(groups.parse("<group name='Target' default='Generic'><groupEntry name='Generic'>"
                             "<property name='c_preprocessor_definitions' value='GENERIC'/></groupEntry></group>"))
        << groups.errorText;
    auto *group = new PropertyValueGroupClass(groups.root, false);
    system->addOwnedClass(group);
    PropertyClass *options = system->findPropertyClass(QStringLiteral("c_preprocessor_definitions"));
    ASSERT_NE(options, nullptr);
    system->setPropertyValue(app, "Debug", group, "Generic");
    // Nothing sets the definitions directly: the value read here comes from the selected group
    // entry.
    ASSERT_EQ(system->getElementPropertyValue(app, options, "Debug"), "GENERIC");

    showPropertiesUnderTheNode(row(app));
    ProjectElementItem *debug = ProjectElementItem::childByText(row(app), "Debug");
    ASSERT_NE(debug, nullptr);
    ProjectElementItem *selection = nullptr;
    // The row is found by its property class and not by its text, which avoids depending on the
    // caption.
    for (Q3ListViewItem *child = debug->firstChild(); child; child = child->nextSibling())
        if (auto *value = dynamic_cast<ProjectElementItem *>(child); value && value->propertyClass() == group)
            selection = value;
    ASSERT_NE(selection, nullptr);
    makeCurrent(selection);
    explorer->del();
    // A null value means the property is not set at all, as opposed to set to an empty text. The
    // group's selection and the definitions it supplied both go.
    EXPECT_TRUE(system->getElementPropertyValue(app, group, "Debug").isNull());
    EXPECT_TRUE(system->getElementPropertyValue(app, options, "Debug").isNull());
    // The project type was set in Debug by the project itself and not by the group, so it has to
    // stay.
    EXPECT_EQ(system->getElementPropertyValue(app, system->findPropertyClass(QStringLiteral("project_type")), "Debug"),
              "Library");
}

// What a dynamic folder lists is set up through its own dialog: its value rows name no owner, so
// editing or removing one from the tree changes nothing.
TEST_F(ProjectExplorerCommandsTest, ADynamicFoldersValueRowsOnlyShowItsValues)
{
    // The values after the row are the folder's name, path, filter, recursion and exclusions; the
    // path is what makes this a dynamic folder.
    explorer->newFolder(row(app), "shared", dir.filePath("shared"), "*.c", false, QString());
    ProjectElement *shared = system->findFolder(app, "shared");
    ASSERT_TRUE(system->isDynamicFolder(shared));
    PropertyClass *type = system->findPropertyClass(QStringLiteral("project_type"));
    ASSERT_NE(type, nullptr);
    system->setElementPropertyValue(shared, type, "Common", "Library");
    showPropertiesUnderTheNode(row(shared));
    ProjectElementItem *value = nullptr;
    // Stops at the first property row found directly below the folder.
    for (Q3ListViewItem *child = row(shared)->firstChild(); child && !value; child = child->nextSibling())
        if (auto *item = dynamic_cast<ProjectElementItem *>(child); item && item->itemKind() == ProjectItem::Property)
            value = item;
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(0), type->shortDescription() + ": Library");
    // Without an owner the row shows the value but gives del() no element to change, so the value
    // survives the attempt below.
    EXPECT_EQ(value->propertyOwner(), nullptr);

    makeCurrent(value);
    explorer->del();
    EXPECT_EQ(system->getElementPropertyValue(shared, type, "Common"), "Library");
}

// An output or dependency row lists the properties of the solution's file of that path; a file the
// solution does not hold has none.
TEST_F(ProjectExplorerCommandsTest, AFileRowWithoutElementListsThePropertiesOfTheSolutionsFileOfItsPath)
{
    PropertyClass *excluded = system->findPropertyClass(QStringLiteral("build_exclude_from_build"));
    ASSERT_NE(excluded, nullptr);
    ProjectElement *main = file("app/main.c");
    ASSERT_NE(main, nullptr);
    system->setElementPropertyValue(main, excluded, "Common", "Yes");
    // Both rows have a path and no element. The first path belongs to main.c in the solution, the
    // second to no file the solution lists.
    auto *dependency = new ProjectElementItem(row(app), nullptr, dir.filePath("app/main.c"), ProjectItem::FilePath);
    auto *output = new ProjectElementItem(row(app), nullptr, dir.filePath("app/app.elf"), ProjectItem::FilePath);
    EXPECT_EQ(dependency->propertyElement(), main);
    // The list is taken over from a plain pointer, so it is freed when the test ends.
    std::unique_ptr<PropertyValueList> listed(dependency->properties("Common"));
    ASSERT_NE(listed, nullptr);
    bool found = false;
    // Entries may be null, hence the check before each is read.
    for (PropertyValue *value : *listed)
        found = found || (value && value->propertyClass() == excluded && value->propertyValue() == "Yes");
    EXPECT_TRUE(found);
    EXPECT_EQ(output->propertyElement(), nullptr);
    // No element means no list, which is null and not an empty one.
    EXPECT_EQ(std::unique_ptr<PropertyValueList>(output->properties("Common")), nullptr);
}

TEST_F(ProjectExplorerCommandsTest, TheContextMenuOffersFavouritePropertiesAndBatchBuilds)
{
    PropertyClass *type = system->findPropertyClass(QStringLiteral("project_type"));
    ASSERT_NE(type, nullptr);
    setSetting("Environment/Project Explorer/Context Menu Properties Position", "Yes");
    setSetting("Environment/Project Explorer/Context Menu Show Favorites", "Yes");
    setSetting("Environment/Project Explorer/Context Menu Common Folder", "No");
    setSetting("Environment/Project Explorer/Favorite Properties", "project_type");
    const QString executable = type->shortDescription() + ": Executable";
    // kApp lists Release for batch builds, so the solution is given an element of that name for
    // the platform in use.
    system->createElement(system->solution, "Release", 4)->setAttribute("Platform", system->platformName());
    const QStringList project = menuFor(row(app));
    EXPECT_TRUE(project.contains(executable)) << project.join('|').toStdString();
    EXPECT_TRUE(project.contains("Batc&h")) << "App builds Release in batches";
    ProjectElement *lib = system->findProject(system->solution, QStringLiteral("Lib"));
    // Lib names no configurations for batch builds, so its menu lacks the entry that App has.
    EXPECT_FALSE(menuFor(row(lib)).contains("Batc&h"));
    EXPECT_TRUE(menuFor(row(system->solution)).contains("Batc&h")) << "through its project App";

    // A line longer than 42 characters is cut after its first 40; the mouse on it shows the whole value.
    const QString label = type->shortDescription() + ": ";
    for (const int length : {42, 43}) {
        // Fills the value so that caption and value together have exactly 42 or 43 characters. The
        // first still fits; the second is shown as its first 40 characters and three dots.
        const QString value(length - label.size(), 'x');
        QString shown;
        QString tip;
        // Capturing by reference works here because the menu opens and closes within the event
        // sent further down.
        closeWhenShown([&](QWidget *menu) {
            for (QAction *entry : menu->actions())
                if (entry->text().startsWith(label)) {
                    shown = entry->text();
                    const QPoint on = static_cast<QMenu *>(menu)->actionGeometry(entry).center();
                    // The tooltip event is sent to the menu directly, at the middle of the entry,
                    // so the test does not depend on a real pointer resting there.
                    QHelpEvent hover(QEvent::ToolTip, on, menu->mapToGlobal(on));
                    QApplication::sendEvent(menu, &hover);
                    // A tip is recorded only when one is visible, so the entry that fits must
                    // leave the text empty.
                    tip = QToolTip::isVisible() ? QToolTip::text() : QString();
                    // Hidden again, so that a tip from this menu is not taken for one of the next.
                    QToolTip::hideText();
                }
        });
        system->setElementPropertyValue(lib, type, "Common", value);
        // Opened as the user opens it: the right mouse button on the project's row.
        explorer->resize(400, 400);
        // The row needs a place on screen before the click can be aimed at it.
        explorer->show();
        ProjectListView *list = explorer->listView();
        list->ensureItemVisible(row(lib));
        const QPoint at = list->itemRect(row(lib)).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &click);
        EXPECT_EQ(shown, length > 42 ? (label + value).left(40) + "..." : label + value) << length;
        EXPECT_EQ(tip, length > 42 ? value : QString()) << length;
    }

    // With a folder of their own, the common favourites sit in a "Common" submenu.
    setSetting("Environment/Project Explorer/Context Menu Common Folder", "Yes");
    const QStringList grouped = menuFor(row(app));
    EXPECT_TRUE(grouped.contains("Common")) << grouped.join('|').toStdString();
    // The entry has moved from the top level into the submenu, so the outer menu no longer lists
    // it.
    EXPECT_FALSE(grouped.contains(executable));
    setSetting("Environment/Project Explorer/Context Menu Show Favorites", "No");
    EXPECT_FALSE(menuFor(row(app)).contains("Common"));
}

TEST_F(ProjectExplorerCommandsTest, PropertySteppingWalksThePropertyRowsInTreeOrder)
{
    showPropertiesUnderTheNode(row(app));
    QList<Q3ListViewItem *> properties;
    // Walks the whole tree from top to bottom and collects the property rows in the order in which
    // stepping has to visit them.
    for (Q3ListViewItemIterator each(explorer->listView()); *each; ++each)
        if (auto *item = dynamic_cast<ProjectElementItem *>(*each); item && item->itemKind() == ProjectItem::Property)
            properties.append(item);
    ASSERT_GE(properties.size(), 2);

    // Starts above all property rows, so the first step must land on the first of them.
    makeCurrent(row(system->solution));
    explorerAction("ProjectExplorerNextProperty")->activate();
    EXPECT_EQ(explorer->listView()->currentItem(), properties.first());
    // Steps are made in turn through the action and through the method, so both ways in are
    // checked to move alike.
    explorer->nextProperty();
    EXPECT_EQ(explorer->listView()->currentItem(), properties.at(1));
    explorerAction("ProjectExplorerPreviousProperty")->activate();
    EXPECT_EQ(explorer->listView()->currentItem(), properties.first());
    explorer->previousProperty();
    // Stepping does not wrap round: at either end the current row stays and the status bar says
    // why.
    EXPECT_EQ(explorer->listView()->currentItem(), properties.first()) << "none before the first";
    EXPECT_EQ(window->corvelStatusBar->message(), "No previous properties");
    explorer->listView()->setCurrentItem(properties.last());
    explorer->nextProperty();
    EXPECT_EQ(explorer->listView()->currentItem(), properties.last());
    EXPECT_EQ(window->corvelStatusBar->message(), "No more properties");
}

TEST_F(ProjectExplorerCommandsTest, ExcludeFromBuildSetsTheCurrentElementsPropertyInTheActiveConfiguration)
{
    ProjectElement *main = file("app/main.c");
    const QString configuration = window->buildConfiguration();
    makeCurrent(row(main));
    Q3Action *exclude = explorerAction("ProjectExplorerExcludeFromBuild");
    // Switching the toggle acts on the current row's element and writes the value "Yes" for the
    // active configuration.
    exclude->setOn(true);
    EXPECT_TRUE(system->isExcludedFromBuild(main, configuration));
    EXPECT_EQ(system->namedPropertyValue(main, "build_exclude_from_build", configuration), "Yes");
    exclude->setOn(false);
    EXPECT_FALSE(system->isExcludedFromBuild(main, configuration));
}

TEST_F(ProjectExplorerCommandsTest, SaveAsWritesTheSolutionUnderTheChosenNameAndOpensIt)
{
    makeCurrent(row(file("app/main.c")));
    // Held in a variable so that the steps are still there when the command opens its dialog; the
    // name is given without a suffix.
    auto steps = chooseFile(dir.filePath("copy"));
    explorerAction("SaveSolutionAs")->activate();
    ASSERT_TRUE(QFileInfo::exists(dir.filePath("copy.duz"))) << "the suffix is added";
    // The explorer goes on with the saved copy, so the open solution is now the new file.
    EXPECT_EQ(QFileInfo(window->projectSystem()->solutionFileName()).fileName(), "copy.duz");
}

TEST_F(ProjectExplorerCommandsTest, PackagingPacksTheSolutionAndItsFilesButNothingFromOutsideItsFolder)
{
    // A second temporary folder provides a file that lies outside the solution's folder.
    QTemporaryDir outside;
    writeTestFile(outside, "far.c", "int far;\n");
    ProjectElement *lib = system->findProject(system->solution, QStringLiteral("Lib"));
    // Added by its absolute path; it must not turn up in the package.
    system->addFile(lib, outside.filePath("far.c"));
    // A second element of a file packed already, and a file named through a macro.
    system->addFile(lib, dir.filePath("app/main.c"));
    writeTestFile(dir, "named.c", "int named;\n");
    system->addFile(lib, QStringLiteral("$(SolutionDir)/named.c"));
    makeCurrent(row(app));
    auto steps = chooseFile(dir.filePath("demo.dur"));
    explorerAction("PackageSolution")->activate();
    PackageArchive archive;
    archive.open(dir.filePath("demo.dur"));
    QStringList members;
    for (const auto &member : archive.files())
        members.append(member->name());
    // Sorted, since the comparison is about which members there are and not about their order in
    // the archive.
    members.sort();
    // main.c appears once although two projects list it. far.c from outside and named.c, which is
    // reached through the macro, are not among the members.
    EXPECT_EQ(members, (QStringList{"app/main.c", "demo.duz", "pkgs/board/src/startup.s", "shared/common.c",
                                    "shared/skip.c"}));
}

TEST_F(ProjectExplorerCommandsTest, APackagedSolutionOpensFromTheFolderItIsUnpackedIntoAskingBeforeNewerFilesGo)
{
    const QString package = dir.filePath("demo.dur");
    // The package is made by a direct call, without the dialog the menu command would show.
    PackageSystem::packageSolution(system->solution, package, QString());
    QTemporaryDir into;
    // Answers the question for the target folder with `into`. It serves all three openings of the
    // package below.
    auto chooseFolder = [&into](QWidget *dialog) {
        auto *chooser = qobject_cast<QFileDialog *>(dialog);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->windowTitle(), "Directory for solution");
        enterFileName(chooser, into.path());
        QMetaObject::invokeMethod(chooser, "accept");
    };
    {
        ModalSteps steps({chooseFolder});
        window->openSolution(package, true);
    }
    ASSERT_NE(window->projectSystem(), nullptr);
    // The open solution is the unpacked file and not the one the package was made from.
    EXPECT_EQ(window->projectSystem()->solutionFileName(), into.filePath("demo.duz"));
    EXPECT_EQ(window->solutionFileName, into.filePath("demo.duz")) << "its session and Reload take the unpacked file";
    EXPECT_TRUE(QFileInfo::exists(into.filePath("app/main.c")));

    // Only a member older than its file on disk is asked about; "No" keeps the newer file.
    writeTestFile(into, "app/main.c", "newer\n");
    QFile newer(into.filePath("app/main.c"));
    // The file has to be open before its time can be set, which is why it is opened here without
    // being written.
    ASSERT_TRUE(newer.open(QIODevice::ReadWrite));
    // An hour ahead puts the file clearly after the package member, whatever the resolution of the
    // two stored times.
    ASSERT_TRUE(newer.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
    newer.close();
    QStringList asked;
    // Records title and text together, then keeps the file on disk. main.c stays newer after each
    // "No", so the next opening asks again.
    const auto keepNewer = [&asked](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        ASSERT_NE(box, nullptr);
        asked << box->windowTitle() + "|" + box->text();
        box->button(QMessageBox::No)->click();
    };
    {
        ModalSteps steps({chooseFolder, keepNewer});
        window->openSolution(package, true);
    }
    // The list has a single entry: the other unpacked files are not newer than their members and
    // are replaced without a question.
    EXPECT_EQ(asked, QStringList{"Open Packaged Solution|" + into.filePath("app/main.c") +
                                 " exists and is dated later than package file - overwrite?"});
    ASSERT_TRUE(newer.open(QIODevice::ReadOnly));
    EXPECT_EQ(newer.readAll(), "newer\n");
    newer.close();

    // Two solution files in the folder: the user picks one, and cancelling opens nothing.
    writeTestFile(into, "other.duz", "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"Other\"/>\n");
    QString pickedFrom;
    {
        // The steps follow the order of the dialogs: the folder, the newer main.c, and then the
        // choice between demo.duz and other.duz, which is cancelled.
        ModalSteps steps({chooseFolder, keepNewer, [&pickedFrom](QWidget *dialog) {
                              auto *chooser = qobject_cast<QFileDialog *>(dialog);
                              ASSERT_NE(chooser, nullptr);
                              pickedFrom = chooser->windowTitle();
                              QMetaObject::invokeMethod(chooser, "reject");
                          }});
        window->openSolution(package, true);
    }
    EXPECT_EQ(pickedFrom, "Open Solution");
    // After cancelling, the solution opened before is still the current one.
    EXPECT_EQ(window->projectSystem()->solutionFileName(), into.filePath("demo.duz"));
}

TEST_F(ProjectExplorerCommandsTest, OpenSolutionInEditorShowsTheSolutionFile)
{
    makeCurrent(row(file("app/main.c")));
    explorerAction("EditSolutionAsText")->activate();
    EXPECT_NE(window->findEdit(Path(dir.filePath("demo.duz"))), nullptr);
}

// A local copy already there is replaced only when the user says so, and then may be used as it
// is; a file being edited with unsaved changes is saved by its editor at the new place.
TEST_F(ProjectExplorerCommandsTest, CopyingAFileLocallyAsksBeforeReplacingAndLetsTheEditorSaveItsChanges)
{
    setSetting("Project Explorer/Confirm File Replacement Warning", "Yes");
    ProjectElement *common = file("shared/common.c");
    ASSERT_NE(common, nullptr);
    // Puts a different file where the copy would go, so that the later content tells which of the
    // two was kept.
    writeTestFile(dir, "app/common.c", "int local;\n");
    QStringList asked;
    // Makes a step that records what the box asked and clicks the named button; `asked` is held by
    // reference and outlives the steps.
    const auto answerWith = [&asked](const char *button) {
        return [&asked, button](QWidget *box) {
            // The replace question comes from the file layer's own prompt.
            if (auto *ours = qobject_cast<CorvelMessageBox *>(box))
                asked << ours->headerLabel()->text();
            else if (auto *platform = qobject_cast<QMessageBox *>(box))
                asked << platform->text();
            // The ampersands are removed on both sides, because the two kinds of box need not mark
            // the same letter of a button.
            for (QAbstractButton *choice : box->findChildren<QAbstractButton *>())
                if (QString(choice->text()).remove('&') == QString(button).remove('&'))
                    choice->click();
        };
    };
    {
        // The first answer refuses to replace the local file, the second agrees to use it as it
        // is; the order matters.
        ModalSteps steps({answerWith("&No"), answerWith("&Yes")});
        explorer->copyElementFileLocally(common);
    }
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].contains("common.c")) << asked[0].toStdString();
    EXPECT_EQ(asked[1], "Import file");
    // The element points at the local copy although nothing was copied.
    EXPECT_EQ(common->attribute("file_name"), "common.c");
    QFile kept(dir.filePath("app/common.c"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "int local;\n") << "the existing copy is used as it is";
    kept.close();

    ProjectElement *skip = file("shared/skip.c");
    ASSERT_NE(skip, nullptr);
    auto *editor = dynamic_cast<CodeEdit *>(window->openFile(Path(dir.filePath("shared/skip.c"))));
    ASSERT_NE(editor, nullptr);
    // Changes the text in the editor but not on disk, so the copy can get the new line from
    // nowhere but the editor.
    editor->insertTextAtCaret(QStringLiteral("// edited\n"));
    ASSERT_TRUE(editor->isModified());
    asked.clear();
    {
        // Nothing else may be asked: a Save As dialog here would be recorded and closed.
        ModalSteps steps({answerWith("&Yes"), [&asked](QWidget *other) {
                              asked << other->windowTitle();
                              other->close();
                          }});
        explorer->copyElementFileLocally(skip);
    }
    // Exactly one question is expected; the title of any further dialog would be in the list too.
    EXPECT_EQ(asked, QStringList({"Importing edited file"}));
    EXPECT_EQ(skip->attribute("file_name"), "skip.c");
    QFile saved(dir.filePath("app/skip.c"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The copy holds the unsaved edit, while the source file read below must not.
    EXPECT_TRUE(saved.readAll().startsWith("// edited\n"));
    QFile source(dir.filePath("shared/skip.c"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(source.readAll(), "int skip;\n") << "the original stays as it was";
}

TEST_F(ProjectExplorerCommandsTest, NewFoldersAreAddedPlainOrDynamicAndANameInUseIsRefused)
{
    // Without a path this is an ordinary folder, which the user may fill by hand; it becomes the
    // current row at once.
    explorer->newFolder(row(app), "docs", QString(), QString(), false, QString());
    ProjectElement *docs = system->findFolder(app, "docs");
    ASSERT_NE(docs, nullptr);
    EXPECT_NE(row(docs), nullptr);
    EXPECT_EQ(explorer->listView()->currentItem(), row(docs));

    QString shown;
    answer("OK", &shown);
    // The name is taken by kApp's vendor folder. The refusal also has to leave that folder as it
    // was, so it must not become dynamic.
    explorer->newFolder(row(app), "vendor", dir.filePath("shared"), QString(), false, QString());
    EXPECT_EQ(shown, "The selected folder name is already in the project.|");
    EXPECT_FALSE(system->isDynamicFolder(system->findFolder(app, "vendor")));

    // With property rows shown, a new dynamic folder has no configuration of its own to list.
    setSetting("Environment/Project Explorer/Properties Display", "Properties Under Node");
    explorer->newFolder(row(app), "shared", dir.filePath("shared"), "*.c", false, "skip*");
    ProjectElement *shared = system->findFolder(app, "shared");
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(system->isDynamicFolder(shared));
    // The absolute path that was passed in is stored relative to the project's folder app.
    EXPECT_EQ(shared->attribute("path"), "../shared") << "kept relative to the project";
    window->systemMacros()->setValue("SharedDir", dir.filePath("shared"));
    setSetting("Environment/Project Explorer/Filename Replace Macros", "SharedDir");
    explorer->newFolder(row(app), "viaMacro", dir.filePath("shared"), "*.c", false, QString());
    ASSERT_NE(system->findFolder(app, "viaMacro"), nullptr);
    // Since SharedDir is listed among the replacement macros and matches the folder, the path is
    // stored through the macro and not as "../shared".
    EXPECT_EQ(system->findFolder(app, "viaMacro")->attribute("path"), "$(SharedDir)");
    // The filter "*.c" matches common.c and skip.c, and the exclusion "skip*" takes the second
    // away again.
    ASSERT_EQ(StandardProjectSystem::fileElements(shared).size(), 1);
    EXPECT_NE(row(StandardProjectSystem::fileElements(shared).first()), nullptr);

    // A scan fills a dynamic folder: the command and the call itself refuse a folder there, and so
    // does any row that is neither a project nor a folder.
    struct Case {
        ProjectElement *element;
        bool allowed;
    };
    for (const Case &each : {Case{shared, false}, Case{app, true}, Case{docs, true}, Case{file("app/main.c"), false}}) {
        // Changing the current row has to update both the explorer's own answer and the enabled
        // state of the command.
        makeCurrent(row(each.element));
        const std::string name = StandardProjectSystem::elementName(each.element).toStdString();
        EXPECT_EQ(explorer->canAddToCurrentItem(), each.allowed) << name;
        EXPECT_EQ(registeredAction("ProjectNewFolder")->isEnabled(), each.allowed) << name;
    }
    // Calls the method directly, past the disabled command, to show that it refuses by itself.
    explorer->newFolder(row(shared), "inner", QString(), QString(), false, QString());
    EXPECT_EQ(system->findFolder(shared, "inner"), nullptr);
}

TEST_F(ProjectExplorerCommandsTest, ImportingADynamicFolderMakesItAnOrdinaryFolderOfProjectFiles)
{
    // No exclusion this time, so both files in the shared folder belong to the dynamic folder.
    explorer->newFolder(row(app), "shared", dir.filePath("shared"), "*.c", false, QString());
    ProjectElement *shared = system->findFolder(app, "shared");
    ASSERT_TRUE(shared && system->isDynamicFolder(shared));
    EXPECT_TRUE(menuFor(row(shared)).contains(explorerAction("ImportDynamicFolder")->menuText()));
    makeCurrent(row(shared));
    explorerAction("ImportDynamicFolder")->activate();

    EXPECT_FALSE(system->isDynamicFolder(shared));
    // These attributes describe the scan; all four have to go for the folder to be an ordinary
    // one.
    for (const char *setting : {"path", "filter", "recurse", "exclude"})
        EXPECT_FALSE(StandardProjectSystem::hasAttribute(shared, setting)) << setting;
    const QList<ProjectElement *> files = StandardProjectSystem::fileElements(shared);
    ASSERT_EQ(files.size(), 2) << "common.c and skip.c stay";
    for (ProjectElement *each : files) {
        // The files found by the scan have become project files of their own: they can be edited,
        // and their paths lie inside the project.
        EXPECT_TRUE(StandardProjectSystem::isEditable(each));
        EXPECT_TRUE(ProjectWindow::isLocalFile(each, "Common")) << "copied into the project";
    }
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("app/common.c")));
}

TEST_F(ProjectExplorerCommandsTest, TheNameFilterShowsMatchingRowsWithTheRowsAboveThem)
{
    auto *box = explorer->findChild<SearchBox *>("ProjectSearchBox");
    ASSERT_NE(box, nullptr);
    Q3Action *toggle = explorerAction("ToggleProjectNameFilter");
    toggle->setOn(true);
    // isVisibleTo asks whether the box would show if the explorer did, which is needed as the
    // explorer itself is not shown here.
    EXPECT_TRUE(box->isVisibleTo(explorer));
    // Upper case on purpose: it has to match "common.c" all the same.
    box->lineEdit()->setText("COMM");
    explorer->processFiltering();

    ProjectElementItem *common = row(file("shared/common.c"));
    ProjectElementItem *vendor = row(system->findFolder(app, "vendor"));
    EXPECT_TRUE(common->isVisible());
    // The folder does not match by itself. It stays visible and is opened because it holds the
    // match.
    EXPECT_TRUE(vendor->isVisible() && vendor->isOpen());
    EXPECT_TRUE(row(app)->isVisible());
    EXPECT_FALSE(row(file("app/main.c"))->isVisible());
    EXPECT_FALSE(row(system->findProject(system->solution, "Lib"))->isVisible());
    // The highlight covers the matched letters, "comm" at the start of the name: position 0,
    // length 4.
    EXPECT_EQ(common->highlightStart(), 0);
    EXPECT_EQ(common->highlightLength(), 4);
    EXPECT_TRUE(common->filterMatch && vendor->filterMatch) << "a match and the rows above it are marked";
    EXPECT_FALSE(row(file("app/main.c"))->filterMatch);

    // A hidden current row hands over to the row above it; without a match the overlay says so.
    makeCurrent(common);
    box->lineEdit()->setText("main");
    explorer->processFiltering();
    EXPECT_FALSE(common->isVisible());
    ASSERT_NE(explorer->listView()->currentItem(), nullptr);
    // Which row takes over is left open here; it has to be one the user can see.
    EXPECT_TRUE(explorer->listView()->currentItem()->isVisible());
    box->lineEdit()->setText("nothing of that name");
    explorer->processFiltering();
    EXPECT_FALSE(row(app)->isVisible());
    EXPECT_EQ(explorer->listView()->overlayText(), "No matches");

    // Leaving the box with only blanks in it ends filtering.
    box->lineEdit()->setText("   ");
    // The focus event is sent by hand, since nothing in this test moves a real focus.
    QFocusEvent leaving(QEvent::FocusOut);
    QApplication::sendEvent(box->lineEdit(), &leaving);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(row(app)->isVisible());
    // The filter is started once more, so that ending it through the toggle is tested with a match
    // in place.
    toggle->setOn(true);
    box->lineEdit()->setText("COMM");
    explorer->processFiltering();

    // Ending the filter shows every row again and hides the bar.
    toggle->setOn(false);
    EXPECT_FALSE(box->isVisibleTo(explorer));
    EXPECT_TRUE(box->lineEdit()->text().isEmpty());
    EXPECT_TRUE(row(file("app/main.c"))->isVisible());
    // A start of -1 means that nothing is highlighted.
    EXPECT_EQ(common->highlightStart(), -1);
    EXPECT_FALSE(common->filterMatch) << "the marks go with the filter";
}

TEST_F(ProjectExplorerCommandsTest, ClosingTheSolutionLeavesNothingToUndoPasteOrFilter)
{
    ProjectElement *lib = system->findProject(system->solution, QStringLiteral("Lib"));
    // This and the following steps build up all the state a solution leaves behind: an active
    // project, a removed row, a copied element and a running filter.
    explorer->makeElementActive(lib);
    auto *download = dynamic_cast<CorvelAction *>(registeredAction("DebugDownloadActive"));
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(download->menuTextArgument(), "Lib");
    makeCurrent(row(file("app/main.c")));
    explorer->del();
    // The removed row is kept aside for undo, which is why closing has to clear it.
    ASSERT_EQ(explorer->removedRows().size(), 1);
    makeCurrent(row(lib));
    explorer->copy();
    makeCurrent(row(system->solution));
    // Makes sure that pasting was possible here, so the refusal at the end of the test means
    // something.
    ASSERT_TRUE(explorer->canPaste());
    auto *box = explorer->findChild<SearchBox *>("ProjectSearchBox");
    explorerAction("ToggleProjectNameFilter")->setOn(true);
    box->lineEdit()->setText("lib");

    explorer->closeSolution();
    // From here on `system` and `app` still hold their old values and must not be used until they
    // are fetched again below.
    EXPECT_EQ(window->projectSystem(), nullptr) << "the model goes with its solution";
    EXPECT_EQ(window->contextElement, nullptr);
    EXPECT_EQ(explorer->listView()->firstChild(), nullptr);
    EXPECT_EQ(explorer->listView()->overlayText(), "No project");
    EXPECT_TRUE(explorer->removedRows().isEmpty()) << "the cut row went with its element";
    EXPECT_FALSE(explorer->canUndo());
    EXPECT_FALSE(explorerAction("ToggleProjectNameFilter")->isOn());
    EXPECT_FALSE(box->isVisibleTo(explorer));
    EXPECT_TRUE(box->lineEdit()->text().isEmpty());
    // With no active project the download and verify commands lose the name in their texts.
    EXPECT_EQ(download->menuTextArgument(), "");
    EXPECT_EQ(dynamic_cast<CorvelAction *>(registeredAction("DebugVerifyActive"))->menuTextArgument(), "");

    // The unsaved removal is gone with the solution, and so is the copied project.
    window->openSolution(dir.filePath("demo.duz"), false);
    // The reopened solution has a new model, so both members are set again before file() and row()
    // use them.
    system = window->projectSystem();
    app = system->findProject(system->solution, QStringLiteral("App"));
    // The removal was not saved, so reading the solution from disk brings main.c back.
    ASSERT_NE(row(file("app/main.c")), nullptr);
    makeCurrent(explorer->itemForElement(system->solution));
    EXPECT_FALSE(explorer->canPaste());
}
