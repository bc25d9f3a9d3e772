// The new-project wizard over the ARM window: the template list and its search, the proposed name
// and location, the checks before a project is made, a new solution from a template built with
// tembrel, and a project added to the open solution.
#include <mainwindow/tests/window/MessageBoxAnswer.h>

#include <arm/ARMHalvaneWindow.h>
#include <build/log/BuildLog.h>
#include <mainwindow/GCCHostCorvelWindow.h>
#include <base/core/Path.h>
#include <editor/widget/CodeEdit.h>
#include <gui/dialogs/PropertiesChooserDialog.h>
#include <gui/dialogs/PropertyListView.h>
#include <gui/dialogs/PropertyListViewItem.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/edits/SearchBox.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CompanyLogoListViewItem.h>
#include <gui/lists/CorvelListView.h>
#include <gui/packages/VendorLogos.h>
#include <gui/q3/Q3CheckListItem.h>
#include <newproject/FolderCheckListItem.h>
#include <newproject/NewProjectDialog.h>
#include <newproject/NewProjectTemplate.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectWindow.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <ToolRun.h>
#include <WindowScreenshot.h>

namespace {

// A buildable program for the example's board, and templates that show how the list groups.
const char *const kTemplates = R"x(<!DOCTYPE Project_Templates_File><projects>
<project template_name="BOARD_APP" type="Executable" cpu_name="Cortex-M3" cpu_manufacturer="ARM"
  board_name="MPS2_AN385_EK" board_manufacturer="Tavisk Associates" default_project_name="Board App"
  description="A C program for the MPS2 board.">
  <configuration name="Debug"/>
  <configuration name="Release"/>
  <property name="arm_core_type" value="Cortex-M3"/>
  <property name="arm_target_device_name" value="MPS2 AN385"/>
  <property name="arm_link_debugio_type" value="Breakpoint"/>
  <property name="linker_memory_map_file" value="$(ExampleBoard)/MPS2_AN385_MemoryMap.xml" expand="yes"/>
  <property name="linker_section_placement_file" value="$(ExampleBoard)/flash_placement.xml" expand="yes"/>
  <folder name="Source Files" filter="c">
    <file name="main.c" action="open"><![CDATA[int main(void) { return 0; }
]]></file>
    <file name="extra.c"><![CDATA[int extra;
]]></file>
  </folder>
</project>
<project template_name="CPU_LIB" type="Library" cpu_name="STM32F4" cpu_manufacturer="Nordvik"
  description="A library for the chip." order="010"/>
<project template_name="HOST_APP" type="Executable" cpu_name="X86" cpu_manufacturer="Nordvik" template_target="15"
  description="A host program."/>
<project template_name="HIDDEN" type="Executable" cpu_name="X1" cpu_manufacturer="Nordvik" hidden="No"
  description="Never listed."/>
<project template_name="EXTERNAL" caption="(Other Projects)" type="Externally Built Executable"
  template_target="0" description="A program built elsewhere."/>
<configurations>
  <configuration name="Debug" c_preprocessor_definitions="DEBUG" gcc_optimization_level="None"/>
  <configuration name="Release" c_preprocessor_definitions="NDEBUG" gcc_optimization_level="Level 2 for size"/>
</configurations>
</projects>
)x";

// Flattens the two-level list into strings for comparison: a visible group gives its first column,
// a visible child two blanks and its three columns joined by '|', as in "  A host
// program.|Nordvik|Generic X86". A hidden group is skipped together with its children, so a
// filtered list reads as the user sees it.
QStringList rowsOf(CorvelListView *list)
{
    QStringList rows;
    for (Q3ListViewItem *group = list->firstChild(); group; group = group->nextSibling()) {
        if (!group->isVisible())
            continue;
        rows.append(group->text(0));
        for (Q3ListViewItem *row = group->firstChild(); row; row = row->nextSibling())
            if (row->isVisible())
                rows.append(QStringLiteral("  ") + row->text(0) + QLatin1Char('|') + row->text(1) +
                            QLatin1Char('|') + row->text(2));
    }
    return rows;
}

// Finds a row by its description column and returns the first in list order, so a template listed
// under two groups is found under the earlier one. Visibility isn't looked at: rows hidden by a
// search are found too. Null means that the template isn't listed, which several tests check for.
Q3ListViewItem *rowNamed(CorvelListView *list, const QString &description)
{
    for (Q3ListViewItem *group = list->firstChild(); group; group = group->nextSibling())
        for (Q3ListViewItem *row = group->firstChild(); row; row = row->nextSibling())
            if (row->text(0) == description)
                return row;
    return nullptr;
}

// Replaces the name as the user does, which keeps it from the proposals.
void typeName(CorvelLineEdit *edit, const QString &text)
{
    // Key events are used because Qt marks a line edit as modified when the user types and clears
    // that mark on setText(). An empty text sends no further keys and leaves the edit empty.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Replaces the base fixture's window with an ARM window that lists the templates of kTemplates.
// Files go to a temporary directory that is also the solution directory of the settings. A test
// that needs other templates assigns a new window to `arm` and gives it its own ProjectWindow.
// `work` is declared before `arm`, so the directory outlives the window.
class NewProjectDialogTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the window it leaves behind is dropped on the
        // next line, before the ARM window takes its place.
        MainWindowTest::SetUp();
        window.reset();
        arm = std::make_unique<ARMHalvaneWindow>(&macros, writeTestFile(work, "templates.xml", kTemplates), true);
        // As "-D" defines it, once the window has loaded the global macros of the settings.
        macros.setValue(QStringLiteral("ExampleBoard"), QStringLiteral(QUENMARK_SOURCE_DIR "/examples/hello/board"));
        arm->displayUpdatesEnabled = true;
        // As start-up gives the window its explorer.
        new ProjectWindow(arm.get());
        // New solutions are proposed below this directory, so one named Board_App_1 lands in its
        // subfolder of that name and goes away with the temporary directory.
        setSetting("Environment/General/Solution Directory", work.path());
    }
    void TearDown() override
    {
        // The window was given a pointer to the base fixture's macros, so it goes before the base
        // tears down.
        arm.reset();
        MainWindowTest::TearDown();
    }

    // A solution of one project "App_1", open in the window.
    void openSolution()
    {
        // The solution gets a folder of its own, apart from the ones the wizard makes directly
        // below the work directory.
        QDir(work.path()).mkpath("open");
        writeTestFile(work, "open/open.duz", R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Open" target="8" version="2">
  <project Name="App_1"><configuration Name="Common" project_directory="app" project_type="Executable"/></project>
</solution>
)");
        arm->openSolution(work.filePath("open/open.duz"), true);
        ASSERT_TRUE(arm->projectSystem() && arm->projectSystem()->solution);
    }
    // Looks the root up at each call and needs an open solution: after a close the window may have
    // no project system at all, as some tests below expect.
    ProjectElement *openRoot() const { return arm->projectSystem()->solution; }

    QTemporaryDir work;
    std::unique_ptr<ARMHalvaneWindow> arm;
};

} // namespace

// Takes one dialog through grouping by manufacturer, the group logos, grouping by board and the
// search. The stages build on each other, as each starts from the grouping and filter the last one
// left. HIDDEN is missing from the expected rows although its attribute reads "No".
TEST_F(NewProjectDialogTest, ListsTemplatesByManufacturerAndFiltersThem)
{
    NewProjectDialog dialog(arm.get(), nullptr, 0);
    // A dialog built directly is filled by this call; the ones opened through the window's
    // commands arrive with their templates listed.
    dialog.refresh();
    // Generic first, then the board maker; a board of another maker than its chip is under both.
    EXPECT_EQ(rowsOf(dialog.templateListView()),
              QStringList({"Generic", "  An empty solution.|Generic|(Standard Projects)",
                           "  A program built elsewhere.|Generic|(Standard Projects)",
                           "  A project for copying files to a target directory.|Generic|(Standard Projects)",
                           "  A project for running a custom build when files have changed.|Generic|(Standard Projects)",
                           "Tavisk Associates", "  A C program for the MPS2 board.|Tavisk Associates|MPS2_AN385-EK",
                           "ARM", "  A C program for the MPS2 board.|Tavisk Associates|MPS2_AN385-EK", "Nordvik",
                           "  A host program.|Nordvik|Generic X86", "  A library for the chip.|Nordvik|Generic STM32F4"}))
        << rowsOf(dialog.templateListView()).join('\n').toStdString();
    // Vendors with a built-in logo show it; the others get their name drawn as one.
    for (Q3ListViewItem *row = dialog.templateListView()->firstChild(); row; row = row->nextSibling()) {
        // The top-level rows are the groups, one per manufacturer here. Each must carry a picture
        // of the size that companyLogoPixmap() gives for the same name and font; the images
        // themselves aren't compared.
        const QPixmap *logo = static_cast<CompanyLogoListViewItem *>(row)->pixmap(0);
        ASSERT_TRUE(logo && !logo->isNull()) << row->text(0).toStdString();
        quint32 length = 0;
        const QPixmap expected = companyLogoPixmap(row->text(0), dialog.templateListView()->font());
        EXPECT_EQ(logo->size(), expected.size()) << row->text(0).toStdString();
        // Nordvik is the one group here without a built-in logo, so a null is expected for it and
        // for no other, "Generic" included.
        EXPECT_EQ(vendorLogo(row->text(0), length) != nullptr, row->text(0) != "Nordvik") << row->text(0).toStdString();
    }
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    saveWindowScreenshot(&dialog, "logos");

    // Clicking the header of section 2 regroups the list by board. The MPS2 program, listed before
    // under both Tavisk Associates and ARM, has just one board and so must appear once.
    dialog.projectHeaderClicked(2);
    QStringList boards;
    for (Q3ListViewItem *group = dialog.templateListView()->firstChild(); group; group = group->nextSibling())
        boards.append(group->text(0));
    EXPECT_TRUE(boards.contains("MPS2_AN385-EK")) << boards.join(',').toStdString();
    EXPECT_EQ(rowsOf(dialog.templateListView()).filter("MPS2 board").size(), 1);

    // Back to grouping by manufacturer, since the expected rows below are in that form. The search
    // text is in lower case with blanks around it and must still find the rows of MPS2_AN385-EK.
    dialog.projectHeaderClicked(0);
    dialog.searchBoxWidget()->lineEdit()->setText(" an385 ");
    EXPECT_EQ(rowsOf(dialog.templateListView()),
              QStringList({"Tavisk Associates", "  A C program for the MPS2 board.|Tavisk Associates|MPS2_AN385-EK",
                           "ARM", "  A C program for the MPS2 board.|Tavisk Associates|MPS2_AN385-EK"}));
    // The filter hides the list's first group but leaves it in place as the first child. The
    // first-group mark therefore has to move to the next sibling, the first one the user can see.
    auto *first = dynamic_cast<CompanyLogoListViewItem *>(dialog.templateListView()->firstChild());
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(first->isFirstGroup());
    EXPECT_TRUE(static_cast<CompanyLogoListViewItem *>(first->nextSibling())->isFirstGroup());
    // Ranked by their "order" (a C number) or else by type.
    const struct {
        const char *description;
        int rank;
    } ranks[] = {{"An empty solution.", 0}, {"A program built elsewhere.", 1}, {"A C program for the MPS2 board.", 0},
                 {"A library for the chip.", 8}};
    // The library's order="010" has a leading zero, which makes it octal in C: 1 * 8 + 0 = 8, not
    // 10. BOARD_APP and EXTERNAL have no order and rank by type, as 0 and 1. The search is still
    // active here, which does no harm because rowNamed() finds hidden rows as well.
    for (const auto &ranked : ranks) {
        auto *row = static_cast<CorvelListViewItem *>(rowNamed(dialog.templateListView(), ranked.description));
        ASSERT_NE(row, nullptr) << ranked.description;
        EXPECT_EQ(row->sortRank(), ranked.rank) << ranked.description;
    }

    // A search without a hit hides the groups along with their rows, and the list then explains
    // its emptiness with an overlay text.
    dialog.searchBoxWidget()->lineEdit()->setText("no such board");
    EXPECT_TRUE(rowsOf(dialog.templateListView()).isEmpty());
    EXPECT_EQ(dialog.templateListView()->overlayText(), "No matches");
}

// Mode 1 adds to the open solution, so the templates on offer depend on the solution's target and
// the proposed names on the projects it already holds. A proposal is a base name, an underscore
// and a free number: with App_1 taken, "App" gives App_2, while "Library" starts at Library_1.
TEST_F(NewProjectDialogTest, ProposesNamesAndKeepsTheUsersOwn)
{
    openSolution();
    NewProjectDialog dialog(arm.get(), openRoot(), 1);
    dialog.refresh();
    // Into a solution for ARM targets only the templates for it (no "template_target" means it)
    // and for any target are offered.
    EXPECT_NE(rowNamed(dialog.templateListView(), "A library for the chip."), nullptr);
    // HOST_APP asks for target 15, which isn't the solution's, and an empty solution makes no
    // sense inside an open one, so neither is listed.
    EXPECT_EQ(rowNamed(dialog.templateListView(), "A host program."), nullptr);
    EXPECT_EQ(rowNamed(dialog.templateListView(), "An empty solution."), nullptr);
    dialog.templateListView()->setCurrentItem(rowNamed(dialog.templateListView(), "A program built elsewhere."));
    // This template has no default project name, so its type "Externally Built Executable" serves
    // as the base, with underscores for the blanks and the number 1 added.
    EXPECT_EQ(dialog.nameLineEdit()->text(), "Externally_Built_Executable_1");
    EXPECT_TRUE(dialog.nextButton()->isEnabled());
    dialog.templateListView()->setCurrentItem(rowNamed(dialog.templateListView(), "A library for the chip."));
    EXPECT_EQ(dialog.nameLineEdit()->text(), "Library_1");

    // Typing marks the edit as modified, so the change of row that follows must leave "Mine"
    // alone.
    typeName(dialog.nameLineEdit(), "Mine");
    dialog.templateListView()->setCurrentItem(rowNamed(dialog.templateListView(), "A program built elsewhere."));
    EXPECT_EQ(dialog.nameLineEdit()->text(), "Mine");
    // A library named after the open project's pattern moves on to the next free number.
    NewProjectTemplate *entry = dialog.currentEntry();
    ASSERT_NE(entry, nullptr);
    entry->defaultProjectName = "App";
    // Clearing the mark gives the name back to the proposals. The slot is then called directly,
    // because the current row stays the same and the list has no change to report.
    dialog.nameLineEdit()->setModified(false);
    dialog.projectCurrentChanged();
    EXPECT_EQ(dialog.nameLineEdit()->text(), "App_2");
    // Blanks become underscores and plus signs "p".
    entry->defaultProjectName = "My C++ App";
    // The mark needs no second clearing: App_2 was put in by the program, not typed, so this
    // proposal may replace it.
    dialog.projectCurrentChanged();
    EXPECT_EQ(dialog.nameLineEdit()->text(), "My_Cpp_App_1");
}

// A refused name must leave the wizard as it was: a message appears, the template page stays and
// no project is made. Blanks around a name don't count, so "   " is empty and " App_1 " collides
// with App_1. The loop checks this through next(), the end of the test through accept(), since
// both lead out of the page.
TEST_F(NewProjectDialogTest, RefusesAnEmptyOrUsedName)
{
    openSolution();
    NewProjectDialog dialog(arm.get(), openRoot(), 1);
    dialog.refresh();
    dialog.templateListView()->setCurrentItem(rowNamed(dialog.templateListView(), "A program built elsewhere."));
    const struct {
        const char *name;
        const char *message;
    } cases[] = {{"   ", "Please enter a name for the project|"},
                 {" App_1 ", "PLease select another project name as 'App_1' already exists in the solution|"}};
    for (const auto &refused : cases) {
        SCOPED_TRACE(refused.name);
        typeName(dialog.nameLineEdit(), refused.name);
        QString shown;
        // The answer is arranged before the call that brings up the message box, as next() comes
        // back only after the box is closed. `shown` then holds the text of the box.
        answer("OK", &shown);
        dialog.next();
        EXPECT_EQ(shown, refused.message);
        EXPECT_EQ(dialog.currentPage(), dialog.templatePageWidget());
        EXPECT_EQ(dialog.createdProjectElement(), nullptr);
    }
    QString shown;
    answer("OK", &shown);
    typeName(dialog.nameLineEdit(), "");
    // Finishing with an empty name must not end the wizard: the result stays 0 and the solution
    // keeps its single project.
    dialog.accept();
    EXPECT_EQ(shown, "Please enter a name for the project|");
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(arm->projectSystem()->projectElementsOf(openRoot()).size(), 1);
}

// Walks through the whole wizard for a new solution: template page, files page, configurations
// page and Finish. Afterwards it checks the files on disk, the window and its explorer, and lastly
// that the saved solution builds with the command-line tool.
TEST_F(NewProjectDialogTest, CreatesASolutionThatTembrelBuilds)
{
    NewProjectDialog dialog(arm.get(), nullptr, 0);
    dialog.refresh();
    dialog.templateListView()->setCurrentItem(rowNamed(dialog.templateListView(), "A C program for the MPS2 board."));
    // The template's default name "Board App" becomes Board_App_1, and the proposed location is a
    // folder of that name below the solution directory.
    EXPECT_EQ(dialog.nameLineEdit()->text(), "Board_App_1");
    EXPECT_EQ(dialog.locationComboBox()->fileName(), work.path() + "/Board_App_1");
    dialog.show();
    // Leaving the template page creates the project, which is why the next page can already list
    // its two files.
    dialog.next();
    ASSERT_EQ(dialog.fileCheckItems().size(), 2);
    // File rows hang below a row for their folder, in the template's order. The row texts begin
    // with a blank.
    EXPECT_EQ(dialog.fileCheckItems()[0]->text(0), " main.c");
    EXPECT_EQ(dialog.fileCheckItems()[0]->parent()->text(0), " Source Files");
    auto *folder = dynamic_cast<FolderCheckListItem *>(dialog.fileCheckItems()[0]->parent());
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(folder->isOn());
    // The import of every file is offered on the files page, off until the user asks for it.
    ASSERT_NE(dialog.importAllFilesCheckBox(), nullptr);
    EXPECT_EQ(dialog.importAllFilesCheckBox()->text(), "&Import all files and package files");
    EXPECT_EQ(dialog.importAllFilesCheckBox()->parentWidget(), dialog.currentPage());
    EXPECT_FALSE(dialog.importAllFilesChecked());
    // Clicked on and then off again, so the rest of the test runs with the default, where the
    // import is not asked for.
    dialog.importAllFilesCheckBox()->click();
    EXPECT_TRUE(dialog.importAllFilesChecked());
    dialog.importAllFilesCheckBox()->click();
    saveWindowScreenshot(&dialog);
    // Unticks extra.c, whose absence from the project's folder is checked after Finish.
    dialog.fileCheckItems()[1]->setOn(false);
    dialog.next();
    ASSERT_NE(dialog.configurationListView(), nullptr);
    EXPECT_EQ(dialog.currentPage()->findChild<CorvelListView *>(), dialog.configurationListView());
    dialog.finishButton()->click();
    EXPECT_EQ(dialog.result(), 1);

    // The window has the saved solution open, with the new project active in the explorer.
    const QString solutionFile = work.path() + "/Board_App_1/Board_App_1.duz";
    ASSERT_TRUE(QFile::exists(solutionFile));
    ASSERT_NE(arm->projectSystem(), nullptr);
    EXPECT_EQ(arm->projectSystem()->solutionFileName(), solutionFile);
    ASSERT_NE(projectWindow, nullptr);
    EXPECT_EQ(projectWindow->activeProjectName(), "Board_App_1");
    ASSERT_NE(projectWindow->listView()->firstChild(), nullptr);
    EXPECT_EQ(projectWindow->listView()->firstChild(), projectWindow->itemForElement(arm->projectSystem()->solution))
        << "the whole new solution's rows, at the top";
    EXPECT_FALSE(QFile::exists(work.path() + "/Board_App_1/extra.c"));
    // In the template main.c carries action="open", which is what makes the wizard's end open it
    // in an editor.
    EXPECT_NE(arm->findEdit(Path(work.path() + "/Board_App_1/main.c")), nullptr)
        << "the template's file opens";

    // The tool reads the solution from disk in a process of its own, so whatever exists only in
    // the window's model can't help the build. The program is expected in a folder named after
    // project and configuration, "Board_App_1 Debug".
    const ToolResult built = runTool("tembrel", {solutionFile, "-config", "Debug"}, work.path());
    EXPECT_EQ(built.status, 0) << built.out.toStdString() << built.err.toStdString();
    EXPECT_TRUE(QFile::exists(work.path() + "/Board_App_1/Board_App_1 Debug/Board_App_1.elf"))
        << built.out.toStdString();
}

// Runs the wizard from the window's own command. That command returns only once the wizard is
// closed, so the callback handed to closeWhenShown() beforehand does the choosing and clicking,
// and the checks on solution, explorer and file follow after the call.
TEST_F(NewProjectDialogTest, AddsAProjectToTheOpenSolutionThroughTheMenuCommand)
{
    openSolution();
    projectWindow->listView()->setCurrentItem(projectWindow->itemForElement(openRoot()));
    closeWhenShown([](QWidget *shown) {
        auto *dialog = qobject_cast<NewProjectDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->currentPage(), dialog->templatePageWidget());
        EXPECT_FALSE(dialog->backButton()->isEnabled());
        dialog->templateListView()->setCurrentItem(
            rowNamed(dialog->templateListView(), "A C program for the MPS2 board."));
        // Moves the project from the proposed location to a "board" folder beside the solution
        // file, so its main.c is expected later as open/board/main.c.
        dialog->locationComboBox()->setFileName(QFileInfo(dialog->solutionElement()->fileName("Common")).path() +
                                                "/board");
        // The first Next creates the project and shows its files, the second leads to its
        // configurations.
        dialog->next();
        dialog->next();
        // Leaving out the second configuration keeps the solution's own list as it was.
        static_cast<Q3CheckListItem *>(dialog->configurationListView()->firstChild()->nextSibling())->setOn(false);
        dialog->finishButton()->click();
    });
    arm->addNewProjectToSolution();

    StandardProjectSystem *system = arm->projectSystem();
    ProjectElement *added = system->findProject(openRoot(), "Board_App_1");
    ASSERT_NE(added, nullptr);
    // Debug stayed ticked and Release was unticked, so just the first may be found on the
    // solution.
    EXPECT_TRUE(StandardProjectSystem::configurationElement(openRoot(), "Debug"));
    EXPECT_FALSE(StandardProjectSystem::configurationElement(openRoot(), "Release"));
    EXPECT_TRUE(StandardProjectSystem::findFileByName(added, "extra.c"));
    EXPECT_TRUE(QFile::exists(work.filePath("open/board/main.c")));
    // The new project becomes the active one, and its row the current one, without a click in the
    // explorer.
    EXPECT_EQ(projectWindow->activeProjectElement(), added);
    ProjectElementItem *row = projectWindow->itemForElement(added);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(projectWindow->listView()->currentItem(), row);
    EXPECT_NE(arm->findEdit(Path(work.filePath("open/board/main.c"))), nullptr) << "the template's file opens";
    QFile saved(work.filePath("open/open.duz"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("Board_App_1"));

    // The new project is one step of the explorer's history.
    ASSERT_TRUE(projectWindow->canUndo());
    // A single undo must take the whole project away, not just the last file or property that was
    // added. Redo has to bring back the same element and not an equal one, since `added` is
    // compared by pointer.
    projectWindow->undo();
    EXPECT_EQ(system->findProject(openRoot(), "Board_App_1"), nullptr);
    ASSERT_TRUE(projectWindow->canRedo());
    projectWindow->redo();
    EXPECT_EQ(system->findProject(openRoot(), "Board_App_1"), added);
}

// Next creates the project and its solution while the wizard is still open, so both ways of
// leaving have to take them away again. Back does so and keeps the wizard usable; reject() does so
// and leaves the window without a project system, as it was at the start.
TEST_F(NewProjectDialogTest, BackAndCancelDropWhatWasCreated)
{
    NewProjectDialog dialog(arm.get(), nullptr, 0);
    dialog.refresh();
    dialog.templateListView()->setCurrentItem(rowNamed(dialog.templateListView(), "A C program for the MPS2 board."));
    dialog.next();
    ASSERT_NE(dialog.createdProjectElement(), nullptr);
    dialog.back();
    EXPECT_EQ(dialog.currentPage(), dialog.templatePageWidget());
    EXPECT_EQ(dialog.createdProjectElement(), nullptr);
    EXPECT_EQ(dialog.solutionElement(), nullptr);
    // The choice page is not offered once the wizard opened for a new solution.
    dialog.back();
    EXPECT_EQ(dialog.currentPage(), dialog.templatePageWidget());
    // Creates the project a second time, so that reject() has something to drop.
    dialog.next();
    dialog.reject();
    EXPECT_EQ(arm->projectSystem(), nullptr);
}

// Chooses a template that kTemplates doesn't define but the list shows under "(Standard
// Projects)", and runs it through the window's newProject() command. The clicks happen in the
// callback, as the command returns only after the wizard has closed.
TEST_F(NewProjectDialogTest, NewProjectMakesASolutionFromAShippedTemplate)
{
    closeWhenShown([](QWidget *shown) {
        auto *dialog = qobject_cast<NewProjectDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        // Without an open solution the wizard starts on the templates, for a new solution.
        EXPECT_EQ(dialog->currentPage(), dialog->templatePageWidget());
        EXPECT_TRUE(dialog->isNewSolution());
        dialog->templateListView()->setCurrentItem(
            rowNamed(dialog->templateListView(), "A project for copying files to a target directory."));
        typeName(dialog->nameLineEdit(), "Stage");
        dialog->next();
        // The template asks for its stage command and output first, then for its configuration.
        EXPECT_EQ(dialog->title(dialog->currentPage()), "Choose common project settings");
        dialog->next();
        dialog->finishButton()->click();
    });
    arm->newProject();

    // The typed name serves for the project, the solution file and the folder alike, which gives
    // Stage/Stage.duz with a project "Stage" in it.
    const QString solutionFile = work.path() + "/Stage/Stage.duz";
    ASSERT_TRUE(QFile::exists(solutionFile));
    StandardProjectSystem *system = arm->projectSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->solutionFileName(), solutionFile);
    ProjectElement *stage = system->findProject(system->solution, "Stage");
    ASSERT_NE(stage, nullptr);
    // The project type is read for the Common configuration, the same one that tembrel is told to
    // build below.
    EXPECT_EQ(system->getElementPropertyValue(stage, system->projectTypeClass, "Common"), "Staging");
    EXPECT_EQ(arm->currentPerspective(), "Standard");
    const ToolResult built = runTool("tembrel", {solutionFile, "-config", "Common"}, work.path());
    EXPECT_EQ(built.status, 0) << built.out.toStdString() << built.err.toStdString();
}

// Choosing a new solution closes the open one at once, as the main window closes any solution; a
// close the user refuses ends the wizard. What the wizard made goes again with Back or Cancel, so
// no solution stays open after a cancel.
TEST_F(NewProjectDialogTest, ChoosingANewSolutionClosesTheOpenOneAndCancelLeavesNoneOpen)
{
    openSolution();
    StandardProjectSystem *system = arm->projectSystem();
    // The edit marks the solution as modified. Without it the close would have nothing to ask
    // about, and there would be no question for the user to refuse.
    system->setElementPropertyValue(system->findProject(openRoot(), "App_1"),
                                    system->findPropertyClass("c_preprocessor_definitions"), "Common", "EDITED");
    ASSERT_TRUE(system->isSolutionModified());
    {
        // Each dialog has a block of its own, so the first is destroyed before the second one
        // starts on the same solution.
        NewProjectDialog dialog(arm.get(), openRoot(), 2);
        dialog.refresh();
        dialog.show();
        QString shown;
        // Cancel in the question refuses the close. The edit has to survive it, because the second
        // block relies on the solution being open and still modified.
        answer("Cancel", &shown);
        QTest::mouseClick(dialog.newSolutionToolButton(), Qt::LeftButton);
        EXPECT_EQ(shown, "Solution has changed|");
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_FALSE(dialog.isVisible()) << "a refused close ends the wizard";
        ASSERT_TRUE(arm->projectSystem() && arm->projectSystem()->solution) << "the open solution stays";
        EXPECT_TRUE(arm->projectSystem()->isSolutionModified());
    }
    {
        NewProjectDialog dialog(arm.get(), openRoot(), 2);
        dialog.refresh();
        dialog.show();
        EXPECT_EQ(dialog.currentPage(), dialog.choicePageWidget());
        // Until a new solution is chosen, mode 2 lists the templates for adding to the open one,
        // so the empty solution isn't among them yet.
        EXPECT_EQ(rowNamed(dialog.templateListView(), "An empty solution."), nullptr);
        QString shown;
        // No closes the solution without saving the edit, and the wizard goes on to the templates.
        answer("&No", &shown);
        QTest::mouseClick(dialog.newSolutionToolButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.currentPage(), dialog.templatePageWidget());
        EXPECT_FALSE(arm->projectSystem() && arm->projectSystem()->solution) << "closed with Next";
        // The open solution is gone by now, so the choice of adding to it no longer exists and
        // there is no page to go back to.
        EXPECT_FALSE(dialog.backButton()->isEnabled());

        // The project is made in the main window's model; Back takes it and its solution away.
        dialog.templateListView()->setCurrentItem(rowNamed(dialog.templateListView(), "A C program for the MPS2 board."));
        typeName(dialog.nameLineEdit(), "Fresh");
        QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
        ASSERT_NE(dialog.createdProjectElement(), nullptr);
        ASSERT_NE(arm->projectSystem(), nullptr);
        // Comparing the two pointers shows that the wizard's solution is the window's own and not
        // a private copy.
        EXPECT_EQ(arm->projectSystem()->solution, dialog.solutionElement());
        QTest::mouseClick(dialog.backButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.currentPage(), dialog.templatePageWidget());
        EXPECT_EQ(dialog.createdProjectElement(), nullptr);
        EXPECT_EQ(dialog.solutionElement(), nullptr);
        EXPECT_FALSE(arm->projectSystem() && arm->projectSystem()->solution) << "Back closes the new solution";

        // Back kept the selected template and the typed name, so Next can create the project again
        // without new input.
        QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
        ASSERT_NE(dialog.createdProjectElement(), nullptr);
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), 0);
    }
    EXPECT_EQ(arm->projectSystem(), nullptr) << "Cancel discards the main window's new model";
    // The wizard never got to Finish, so no solution file may have been written.
    EXPECT_FALSE(QFile::exists(work.path() + "/Fresh/Fresh.duz"));
}

// The empty solution finishes from the template page, and is the window's solution then.
TEST_F(NewProjectDialogTest, AnEmptySolutionFinishesFromTheTemplatePage)
{
    // The open solution is unmodified, so choosing a new one closes it without a question and no
    // answer has to be arranged. Only after that choice can the empty solution be selected in the
    // list.
    openSolution();
    NewProjectDialog dialog(arm.get(), openRoot(), 2);
    dialog.refresh();
    dialog.show();
    QTest::mouseClick(dialog.newSolutionToolButton(), Qt::LeftButton);
    dialog.templateListView()->setCurrentItem(rowNamed(dialog.templateListView(), "An empty solution."));
    // An empty solution has no project and so no files or configurations to ask about: Next is
    // disabled and Finish enabled while the template page still shows.
    EXPECT_FALSE(dialog.nextButton()->isEnabled());
    EXPECT_TRUE(dialog.finishButton()->isEnabled());
    typeName(dialog.nameLineEdit(), "Empty");
    // The location follows the name as it is typed, just as it follows a proposed one.
    EXPECT_EQ(dialog.locationComboBox()->fileName(), work.path() + "/Empty");
    QTest::mouseClick(dialog.finishButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), 1);
    const QString solutionFile = work.path() + "/Empty/Empty.duz";
    ASSERT_TRUE(QFile::exists(solutionFile));
    ASSERT_TRUE(arm->projectSystem() && arm->projectSystem()->solution);
    EXPECT_EQ(arm->projectSystem()->solutionFileName(), solutionFile);
    // The result is a saved solution without a single project, which the explorer must still show
    // as its first row.
    EXPECT_TRUE(arm->projectSystem()->projectElementsOf(arm->projectSystem()->solution).isEmpty());
    ProjectWindow *explorer = projectWindow;
    ASSERT_NE(explorer, nullptr);
    EXPECT_EQ(explorer->listView()->firstChild(), explorer->itemForElement(arm->projectSystem()->solution));
}

// Modes 0 and 1 open on the templates with no way back; mode 2 opens on the choice, and after
// "Add the project to the current solution" Back returns to it (Back, the arrow and Alt+Left alike).
TEST_F(NewProjectDialogTest, TheModeChoosesTheFirstPageAndWhetherBackLeadsToTheChoice)
{
    openSolution();
    // Both modes are given the open solution, so it is the mode, and not whether a solution is
    // there, that decides on the first page.
    for (int mode : {0, 1}) {
        NewProjectDialog dialog(arm.get(), openRoot(), mode);
        EXPECT_EQ(dialog.currentPage(), dialog.templatePageWidget()) << mode;
        EXPECT_FALSE(dialog.backButton()->isEnabled()) << mode;
        // Calls the slot directly, past the disabled button, because back() itself has to stay on
        // the page when there is none before it.
        dialog.back();
        EXPECT_EQ(dialog.currentPage(), dialog.templatePageWidget()) << mode << ": Back stays disabled";
    }
    NewProjectDialog dialog(arm.get(), openRoot(), 2);
    EXPECT_EQ(dialog.currentPage(), dialog.choicePageWidget());
    // The choice is made with the page's own two buttons, which move on by themselves, so Next and
    // Finish are both disabled here.
    EXPECT_FALSE(dialog.nextButton()->isEnabled());
    EXPECT_FALSE(dialog.finishButton()->isEnabled());
    dialog.show();
    // Alt+Left is sent to the dialog as a key press, and Qt matches a window's shortcuts only
    // while that window is active, hence the wait for activation.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.addToSolutionToolButton()->click();
    EXPECT_EQ(dialog.currentPage(), dialog.templatePageWidget());
    EXPECT_TRUE(dialog.backButton()->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(dialog.currentPage(), dialog.choicePageWidget());
    // Goes forward once more after coming back, then returns by the button, so the choice page has
    // to work repeatedly.
    dialog.addToSolutionToolButton()->click();
    dialog.backButton()->click();
    EXPECT_EQ(dialog.currentPage(), dialog.choicePageWidget());
}

// The two choices show the icon set's forward arrow beside their text, in its own normal, active
// and disabled forms (a theme or its dark variant changes them with the rest) and at its own size.
TEST_F(NewProjectDialogTest, TheChoiceButtonsShowTheIconSetsForwardArrowInEachForm)
{
    openSolution();
    NewProjectDialog dialog(arm.get(), openRoot(), 2);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    saveWindowScreenshot(&dialog);
    // The catalogue's icon is the reference for both buttons. As images are compared and not
    // names, the test holds for whichever icon set is in use.
    const QIcon artwork = catalogueIcon("WizardNext");
    ASSERT_FALSE(artwork.isNull()) << "the icon set holds the arrow";
    for (QToolButton *choice : {dialog.newSolutionToolButton(), dialog.addToSolutionToolButton()}) {
        // QIcon may return a smaller pixmap than the one asked for. Getting exactly this size from
        // the button and from the catalogue shows that the arrow is there at the button's icon
        // size.
        const QSize size = choice->iconSize();
        EXPECT_EQ(choice->icon().pixmap(size).size(), size) << "the icon size is the normal image's";
        EXPECT_EQ(artwork.pixmap(size).size(), size);
        EXPECT_EQ(choice->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        // Each mode is compared separately, since a button given just the normal image would have
        // Qt derive the disabled look by itself, and that need not match the set's own.
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Disabled})
            EXPECT_EQ(choice->icon().pixmap(size, mode).toImage(), artwork.pixmap(size, mode).toImage())
                << choice->text().toStdString() << " " << int(mode);
    }
}

// The name is proposed and valid here, so the location is all that can be refused, and blanks
// alone count as none. The check comes before anything is created: the window has no project
// system afterwards.
TEST_F(NewProjectDialogTest, ANewSolutionNeedsALocation)
{
    NewProjectDialog dialog(arm.get(), nullptr, 0);
    dialog.refresh();
    dialog.templateListView()->setCurrentItem(rowNamed(dialog.templateListView(), "A C program for the MPS2 board."));
    dialog.locationComboBox()->lineEdit()->setText("  ");
    QString shown;
    answer("OK", &shown);
    dialog.next();
    EXPECT_EQ(shown, "Please enter a location for the project|");
    EXPECT_EQ(dialog.currentPage(), dialog.templatePageWidget());
    EXPECT_EQ(arm->projectSystem(), nullptr);
}

// A template that asks nothing more has no page to move on to: Next finishes with the project made.
TEST_F(NewProjectDialogTest, NextOnATemplateWithoutFurtherPagesFinishes)
{
    NewProjectDialog dialog(arm.get(), nullptr, 0);
    dialog.refresh();
    // CPU_LIB is an element without children, so it brings no files, no configurations of its own
    // and no setting to choose.
    dialog.templateListView()->setCurrentItem(rowNamed(dialog.templateListView(), "A library for the chip."));
    ASSERT_TRUE(dialog.nextButton()->isEnabled());
    dialog.show();
    dialog.next();
    EXPECT_EQ(dialog.result(), 1);
    ASSERT_NE(arm->projectSystem(), nullptr);
    EXPECT_NE(arm->projectSystem()->findProject(arm->projectSystem()->solution, dialog.nameLineEdit()->text()), nullptr);
    QFile saved(arm->projectSystem()->solutionFileName());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Next creates the project and finishes in one go here, and either step could add one by
    // mistake. The text "<project ", with its blank, begins a project element in the saved file,
    // so the count must be 1.
    EXPECT_EQ(saved.readAll().count("<project "), 1) << "the project is made once";
}

// Two properties are marked choose="yes", which puts a settings page after the template page. What
// is set there has to reach both the project and the saved file, while a property left alone keeps
// the template's value.
TEST_F(NewProjectDialogTest, ATemplatesSettingsAreChosenOnTheirOwnPage)
{
    const char *const chooserTemplates = R"x(<!DOCTYPE Project_Templates_File><projects>
<project template_name="ASKING" type="Library" cpu_name="Q1" cpu_manufacturer="Nordvik"
  description="A library that asks for its settings.">
  <property name="arm_core_type" value="Cortex-M4" choose="yes"/>
  <property name="c_preprocessor_definitions" choose="yes"/>
</project>
</projects>
)x";
    // The templates are read from another file, so a new window takes the fixture's place and
    // needs its display updates and its explorer set up as in SetUp().
    arm = std::make_unique<ARMHalvaneWindow>(&macros, writeTestFile(work, "asking.xml", chooserTemplates), true);
    arm->displayUpdatesEnabled = true;
    new ProjectWindow(arm.get());
    NewProjectDialog dialog(arm.get(), nullptr, 0);
    dialog.refresh();
    dialog.templateListView()->setCurrentItem(
        rowNamed(dialog.templateListView(), "A library that asks for its settings."));
    dialog.show();
    dialog.next();
    // The settings page is itself a PropertiesChooserDialog placed in the wizard, so the cast also
    // checks which page has come up.
    auto *chooser = qobject_cast<PropertiesChooserDialog *>(dialog.currentPage());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(dialog.title(chooser), "Choose common project settings");
    EXPECT_GE(chooser->minimumWidth(), 500);
    EXPECT_GE(chooser->minimumHeight(), 300);
    EXPECT_TRUE(dialog.finishButton()->isEnabled()) << "no files or configurations follow";
    saveWindowScreenshot(&dialog);

    QHash<QString, PropertyListViewItem *> rows;
    // Rows are looked up by property name, as their order doesn't matter here. Exactly the two
    // properties marked for choosing may appear.
    for (PropertyListViewItem *row : chooser->propertyView()->classRows())
        rows.insert(row->propertyValue()->propertyClass()->name(), row);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.value("arm_core_type")->settingText(), "Cortex-M4");
    EXPECT_TRUE(rows.value("arm_core_type")->adornmentText(1, 0).isEmpty()) << "no origin tags here";
    rows.value("c_preprocessor_definitions")->setValue(QStringLiteral("CHOSEN=1"));

    // Going back and on again makes the project, and the page, anew.
    dialog.back();
    dialog.next();
    // The first page went away with Back, so the earlier `chooser` and `rows` must not be used any
    // more. The page is fetched again, and the value is set again on its new row.
    chooser = qobject_cast<PropertiesChooserDialog *>(dialog.currentPage());
    ASSERT_NE(chooser, nullptr);
    for (PropertyListViewItem *row : chooser->propertyView()->classRows())
        if (row->propertyValue()->propertyClass()->name() == "c_preprocessor_definitions")
            row->setValue(QStringLiteral("CHOSEN=1"));
    dialog.finishButton()->click();
    EXPECT_EQ(dialog.result(), 1);

    // The template has no default name, so the project is called Library_1 after its type. Both
    // values are read for the Common configuration: the one set on the page and the Cortex-M4 that
    // nobody touched.
    ProjectElement *project = arm->projectSystem()->findProject(arm->projectSystem()->solution, "Library_1");
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(arm->projectSystem()->namedPropertyValue(project, "c_preprocessor_definitions", "Common"), "CHOSEN=1");
    EXPECT_EQ(arm->projectSystem()->namedPropertyValue(project, "arm_core_type", "Common"), "Cortex-M4");
    QFile saved(arm->projectSystem()->solutionFileName());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The chosen value has to be in the file as well, since the project system would also return
    // one that was never saved.
    EXPECT_TRUE(saved.readAll().contains("c_preprocessor_definitions=\"CHOSEN=1\""));
}

// A template property the first pass cannot place is tried again when the project is finished: an
// option of the options file that the template's later items give the project and make active is set
// then, and an unknown name is logged.
TEST_F(NewProjectDialogTest, TemplatePropertiesUnknownAtFirstAreSetOrLoggedAtFinish)
{
    // Defines an option called late_option, a property name that the project knows only after this
    // file has been made its options file.
    const QString options = writeTestFile(work, "late_options.xml", R"(<!DOCTYPE Generic_Project_Options>
<options><property tool="compiler" name="late_option" short="Late Option" option="-late"/></options>
)");
    // late_option comes before the property that names its options file, so it is still unknown
    // when the first pass reaches it. no_such_property isn't defined by that file either and stays
    // unknown to the end.
    QByteArray templates = R"x(<!DOCTYPE Project_Templates_File><projects>
<project template_name="LATE" type="Library" cpu_name="Q2" cpu_manufacturer="Nordvik"
  description="A library that brings its own options.">
  <property name="no_such_property" value="1"/>
  <property name="late_option" value="7"/>
  <property name="build_generic_options_file_name" value="OPTIONS"/>
  <property name="c_preprocessor_definitions" value="LATE"/>
</project>
</projects>
)x";
    // The path of the options file is known only at run time, so it is put in place of the marker.
    // The replacement is case-sensitive and leaves the lower-case "options" in the property name
    // and the description alone.
    templates.replace("OPTIONS", options.toUtf8());
    arm = std::make_unique<ARMHalvaneWindow>(&macros, writeTestFile(work, "late.xml", templates), true);
    arm->displayUpdatesEnabled = true;
    new ProjectWindow(arm.get());
    openSolution();
    // Cleared once the solution is open, so that the log holds what the wizard writes and nothing
    // from loading.
    arm->buildLog->clear();
    projectWindow->listView()->setCurrentItem(projectWindow->itemForElement(openRoot()));
    closeWhenShown([](QWidget *shown) {
        auto *dialog = qobject_cast<NewProjectDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        dialog->templateListView()->setCurrentItem(
            rowNamed(dialog->templateListView(), "A library that brings its own options."));
        // The template has no files, configurations or settings to ask for, so this one Next
        // creates the project, finishes and closes the wizard.
        dialog->next();
    });
    arm->addNewProjectToSolution();

    ProjectElement *added = arm->projectSystem()->findProject(openRoot(), "Library_1");
    ASSERT_NE(added, nullptr);
    const QString log = arm->buildLog->allText();
    EXPECT_TRUE(log.contains("Creating Project From Template - property no_such_property not found")) << log.toStdString();
    // late_option was unknown at first too. Its absence from the log shows that a property is
    // reported only if the second try fails as well.
    EXPECT_FALSE(log.contains("late_option")) << log.toStdString();
    QFile saved(work.filePath("open/open.duz"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    // The value 7 must also be written to the solution file, which shows that the second try takes
    // place before the solution is saved.
    EXPECT_TRUE(text.contains("late_option=\"7\"")) << text.toStdString();
}

// File > New Project with no solution open shows the model the wizard filled: the template's
// reports stay in the build log, an editor open before stays open, the template's files open in its
// order, and the window has the new solution open as a loaded one, so Close Solution closes it.
TEST_F(NewProjectDialogTest, ANewSolutionKeepsTheLogAndTheOpenEditorsAndOpensTheTemplatesFiles)
{
    // second.c stands before first.c on purpose of the check below: in alphabetical order they
    // would open the other way round, so the two orders can be told apart.
    arm = std::make_unique<ARMHalvaneWindow>(&macros, writeTestFile(work, "logged.xml", R"x(<!DOCTYPE Project_Templates_File><projects>
<project template_name="LOGGED" type="Library" cpu_name="Q3" cpu_manufacturer="Nordvik"
  description="A library that names an unknown property.">
  <property name="no_such_property" value="1"/>
  <folder name="Source Files" filter="c">
    <file name="second.c" action="open"><![CDATA[int second;
]]></file>
    <file name="first.c" action="open"><![CDATA[int first;
]]></file>
  </folder>
</project>
</projects>
)x"), true);
    arm->displayUpdatesEnabled = true;
    new ProjectWindow(arm.get());
    const QString notes = writeTestFile(work, "notes.txt", "notes\n");
    // This editor belongs to no solution. It is opened before the wizard runs, to see whether
    // showing the new solution closes it.
    arm->editFile(Path(notes));
    ASSERT_NE(arm->findEdit(Path(notes)), nullptr);
    arm->buildLog->clear();
    closeWhenShown([](QWidget *shown) {
        auto *dialog = qobject_cast<NewProjectDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isNewSolution());
        dialog->templateListView()->setCurrentItem(
            rowNamed(dialog->templateListView(), "A library that names an unknown property."));
        typeName(dialog->nameLineEdit(), "Logged");
        // LOGGED has files, so Next creates the project and stops at the files page. No
        // configurations follow, so Finish can be clicked right there.
        QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
        QTest::mouseClick(dialog->finishButton(), Qt::LeftButton);
    });
    arm->newProject();
    // Closed editors go once the deferred deletions run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_NE(arm->findEdit(Path(notes)), nullptr) << "the editor open before stays open";
    const QString log = arm->buildLog->allText();
    EXPECT_TRUE(log.contains("Creating Project From Template - property no_such_property not found")) << log.toStdString();
    const QList<CodeEdit *> edits = arm->codeEdits();
    // The positions in the window's list of editors stand for the order of opening. indexOf()
    // gives -1 for an editor that isn't there, which would pass as "earlier", so both positions
    // are checked before they are compared.
    const int second = edits.indexOf(dynamic_cast<CodeEdit *>(arm->findEdit(Path(work.path() + "/Logged/second.c"))));
    const int first = edits.indexOf(dynamic_cast<CodeEdit *>(arm->findEdit(Path(work.path() + "/Logged/first.c"))));
    ASSERT_GE(second, 0);
    ASSERT_GE(first, 0);
    EXPECT_LT(second, first) << "opened in the template's order";

    const QString solutionFile = work.path() + "/Logged/Logged.duz";
    ASSERT_TRUE(QFile::exists(solutionFile));
    // The window keeps a file name for the open solution beside the one in the project system, and
    // this one has to be set as well.
    EXPECT_EQ(arm->solutionFileName, solutionFile);
    EXPECT_EQ(projectWindow->activeProjectName(), "Logged");
    EXPECT_EQ(projectWindow->listView()->firstChild(), projectWindow->itemForElement(arm->projectSystem()->solution));
    // Finish has saved the solution, so no question about changes is expected and no answer is
    // arranged. The explorer must be empty afterwards.
    arm->closeSolution();
    EXPECT_FALSE(arm->projectSystem() && arm->projectSystem()->solution) << "Close Solution closes the new one";
    EXPECT_EQ(projectWindow->listView()->firstChild(), nullptr);
}

// The elements are linked by hand, without a project system. For Inner the path goes up through
// Outer and ends at the project, whose name "App" isn't part of it, which gives "Outer / Inner". A
// start element that is no folder gives an empty string, and so does null.
TEST_F(NewProjectDialogTest, AFoldersPathNamesTheFoldersAboveItOutermostFirst)
{
    ProjectElement project(nullptr, nullptr, QStringLiteral("project"));
    auto *outer = new ProjectElement(nullptr, nullptr, QStringLiteral("folder"));
    auto *inner = new ProjectElement(nullptr, nullptr, QStringLiteral("folder"));
    auto *file = new ProjectElement(nullptr, nullptr, QStringLiteral("file"));
    project.setAttribute(QStringLiteral("Name"), QStringLiteral("App"));
    outer->setAttribute(QStringLiteral("Name"), QStringLiteral("Outer"));
    inner->setAttribute(QStringLiteral("Name"), QStringLiteral("Inner"));
    project.addChild(outer);
    outer->addChild(inner);
    inner->addChild(file);
    EXPECT_EQ(NewProjectDialog::folderPath(inner), "Outer / Inner");
    EXPECT_EQ(NewProjectDialog::folderPath(outer), "Outer");
    EXPECT_EQ(NewProjectDialog::folderPath(file), "") << "a file is no folder";
    EXPECT_EQ(NewProjectDialog::folderPath(&project), "");
    EXPECT_EQ(NewProjectDialog::folderPath(nullptr), "");
}

// The template page's package-manager link ends the wizard first, then opens the manager.
TEST_F(NewProjectDialogTest, ThePackageManagerLinkCancelsTheWizardAndOpensTheManager)
{
    // The function is static and so shared with the tests that follow, which is why the previous
    // one is kept and put back at the end. The replacement merely counts its calls and returns 0,
    // so no real dialog opens.
    const std::function<int(PackageManagerDialog *)> kept = CorvelWindow::runPackageManager;
    int runs = 0;
    CorvelWindow::runPackageManager = [&runs](PackageManagerDialog *) { return ++runs, 0; };
    NewProjectDialog dialog(arm.get(), nullptr, 0);
    dialog.refresh();
    dialog.show();
    QLabel *link = nullptr;
    // The label is recognised by the link target in its text, since the dialog has no accessor for
    // it.
    for (QLabel *label : dialog.templatePageWidget()->findChildren<QLabel *>())
        if (label->text().contains("open-package-manager"))
            link = label;
    ASSERT_NE(link, nullptr);
    // Emitting the signal does what a click on the link would do, without having to know where in
    // the label the link is drawn.
    emit link->linkActivated(QStringLiteral("open-package-manager"));
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(runs, 0) << "not while the wizard is still on its way out";
    // The start of the manager is queued, so it takes one round of the event loop to run. By then
    // the wizard has already been rejected and hidden.
    QApplication::processEvents();
    EXPECT_EQ(runs, 1);
    CorvelWindow::runPackageManager = kept;
}

// The host window offers the installed host templates; the program one makes a solution with Debug
// and Release that the host build makes into a program that runs here.
TEST_F(MainWindowTest, TheHostWindowMakesAHostProgramFromTheInstalledTemplates)
{
    // The solution is compiled with gcc and the program is then run, so a machine without gcc
    // skips the test instead of failing it.
    if (QStandardPaths::findExecutable(QStringLiteral("gcc")).isEmpty())
        GTEST_SKIP() << "gcc is needed";
    QTemporaryDir work;
    // One main window at a time, as the program has it.
    window.reset();
    // The window reads the installed template file and not one written by the test, so the
    // template descriptions used below have to match that file.
    window = std::make_unique<GCCHostCorvelWindow>(&macros, QStringLiteral(QUENMARK_INSTALL_DIR "/targets/host_project_templates.xml"));
    window->displayUpdatesEnabled = true;
    new ProjectWindow(window.get());
    setSetting("Environment/General/Solution Directory", work.path());
    NewProjectDialog dialog(window.get(), nullptr, 0);
    dialog.refresh();
    const QString program = "A C program for this computer, built with its GCC and debugged with GDB.";
    ASSERT_NE(rowNamed(dialog.templateListView(), "A static C library for this computer, built with its GCC."), nullptr);
    Q3ListViewItem *row = rowNamed(dialog.templateListView(), program);
    ASSERT_NE(row, nullptr) << rowsOf(dialog.templateListView()).join('\n').toStdString();
    dialog.templateListView()->setCurrentItem(row);
    dialog.show();
    // The first Next creates the project and shows its files, the later one its configurations, as
    // with the board template above.
    dialog.next();
    ASSERT_FALSE(dialog.fileCheckItems().isEmpty());
    EXPECT_EQ(dialog.fileCheckItems()[0]->text(0), " main.c");
    dialog.next();
    ASSERT_NE(dialog.configurationListView(), nullptr);
    dialog.finishButton()->click();
    ASSERT_EQ(dialog.result(), 1);

    // The name is taken from the edit instead of being spelled out, since it is proposed from the
    // installed template.
    const QString name = dialog.nameLineEdit()->text();
    const QString solutionFile = work.path() + "/" + name + "/" + name + ".duz";
    ASSERT_TRUE(QFile::exists(solutionFile));
    // Lists the configurations without building. Common is expected along with the two that the
    // template gives the solution.
    const ToolResult configurations = runTool("tembrel", {solutionFile, "-host", "-config", "Debug", "-showconfigs"}, work.path());
    EXPECT_EQ(configurations.out, "Common\nDebug\nRelease\n");
    const ToolResult built = runTool("tembrel", {solutionFile, "-host", "-config", "Debug"}, work.path());
    ASSERT_EQ(built.status, 0) << built.out.toStdString() << built.err.toStdString();
    // A host program has no ".elf" ending, unlike the board's. It can be run right here, so its
    // exit status and its output are checked too.
    const ToolResult ran = runTool(work.path() + "/" + name + "/" + name + " Debug/" + name, {});
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.out, "Hello, world\n");
    // The process-wide build log is left as a fresh window finds it.
    window->closeSolution();
    window->buildLog->clear();
}
