// The window's special editors by property class, the project commands that run them, the
// configurations dialog it opens, the save question that closing the window asks about
// modified editors, and the texts a property gets while an element's values are listed.
#include "ARMWindowFixture.h"

#include <editor/widget/CodeEdit.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/TitleItemWithButtons.h>
#include <ide/dialogs/CorvelSaveFilesDialog.h>
#include <ide/dialogs/ProjectDependencyEditor.h>
#include <ide/dialogs/DebugAdditionalProjectsEditor.h>
#include <ide/dialogs/StringListChooserPropertyEditor.h>
#include <ide/properties/CorvelWindowPropertyEditorHost.h>
#include <gui/dialogs/EditPropertyWithDialog.h>
#include <ide/projectexplorer/ConfigurationEditor.h>
#include <ide/projectexplorer/ProjectWindow.h>
#include <gui/lists/CorvelTreeWidget.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/DynamicFolderPropertyValue.h>
#include <project/elements/ProjectElement.h>
#include <settings/ProjectPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValueList.h>

#include <QListWidget>
#include <QTest>

#include <memory>

namespace {
// Writes small solution files into a temporary folder, opens them through the main window, and
// checks the editors, dialogs and texts that come back. Option values are built by hand from a
// property class, a configuration name and an element, so the window can be asked about one
// without a property list on screen. Where a call opens a dialog, the test passes a handler to
// closeWhenShown first, because the call does not return until the dialog is gone. Elements are
// looked up in the open solution, so opening it comes before any call of project().
class PropertyEditorHooksTest : public ARMWindowTest
{
protected:
    // The ASSERT ends only this helper, not the test that called it, and it compiles only because
    // the helper returns void.
    void openSolution()
    {
        // Gen has a path and Src has none, which is what makes Gen a dynamic folder and gives the
        // two different filter editors. B is there so that A has another project to depend on or
        // debug with.
        writeTestFile(work, "s.duz",
                      "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"s\" target=\"8\" version=\"2\">\n"
                      "  <configuration Name=\"Debug\"/>\n  <configuration Name=\"Release\"/>\n"
                      "  <project Name=\"A\">\n    <configuration Name=\"Common\"/>\n"
                      "    <folder Name=\"Gen\" path=\"gen\" filter=\"*.c\"/>\n    <folder Name=\"Src\"/>\n"
                      "  </project>\n  <project Name=\"B\">\n    <configuration Name=\"Common\"/>\n  </project>\n"
                      "</solution>\n");
        arm->openSolution(work.filePath("s.duz"), true);
        ASSERT_FALSE(arm->solutionFileName.isEmpty());
    }
    // Searches the solution that is open at the moment of the call, so a test must open one first.
    ProjectElement *project(const char *name) const
    {
        return arm->projectSystem()->findProject(arm->projectSystem()->solution, QLatin1String(name));
    }
    // The class name of the editor the window makes for the option of the element; "" for none.
    QString editorFor(PropertyValue *value)
    {
        // The editor is destroyed on return and only its class name survives; a test that needs
        // the live editor has to call createPropertyEditor itself.
        std::unique_ptr<PropertyEditor> editor(arm->createPropertyEditor(value));
        // The window answers "is there an editor" and "make the editor" through two methods.
        // Checking them against each other here covers every option that passes through this
        // helper.
        EXPECT_EQ(arm->hasPropertyEditor(value), editor != nullptr);
        return editor ? QLatin1String(editor->metaObject()->className()) : QString();
    }

    // Removed with its contents when the fixture is destroyed, which is after the test body and
    // TearDown, so the solution files stay on disk for the whole test.
    QTemporaryDir work;
};
} // namespace

TEST_F(PropertyEditorHooksTest, EachSpecialOptionGetsItsEditor)
{
    // Asked before openSolution on purpose: this is an environment setting, and its editor must
    // not depend on an open solution.
    EnvironmentPropertyValue *format =
        settings.builtinValue(QStringLiteral("Environment/Debugger/Floating Point Format Display"));
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(editorFor(format), "FloatingPointFormatEditor") << "offered without a project model";

    openSolution();
    StandardProjectSystem *system = arm->projectSystem();
    ProjectElement *a = project("A");
    ProjectElement *gen = system->findFolder(a, QStringLiteral("Gen"));
    ProjectElement *src = system->findFolder(a, QStringLiteral("Src"));
    ASSERT_TRUE(a && gen && src);
    // The element counts as much as the option: "filter" on the plain folder Src gives
    // FilterEditor, while the same option on Gen, checked after the loop, gives
    // DynamicFolderEditor.
    const struct {
        ProjectElement *element;
        const char *option;
        // An empty name means the window offers no editor, as for project_directory, since
        // editorFor turns a null editor into an empty string.
        const char *editor;
    } cases[] = {
        {a, "project_dependencies", "ProjectDependencyEditor"},
        {a, "batch_build_configurations", "BatchBuildConfigurationsEditor"},
        {system->solution, "inherited_configurations", "InheritedConfigurationEditor"},
        {src, "filter", "FilterEditor"},
        {gen, "path", "DynamicFolderEditor"},
        {gen, "recurse", "DynamicFolderEditor"},
        {gen, "exclude", "DynamicFolderEditor"},
        {a, "inputs_order", "LinkOrderPropertyEditor"},
        {a, "project_directory", ""},
    };
    for (const auto &c : cases) {
        PropertyClass *property = system->findPropertyClass(c.option);
        ASSERT_NE(property, nullptr) << c.option;
        ProjectPropertyValue value(system, property, QStringLiteral("Common"), c.element);
        EXPECT_EQ(editorFor(&value), QLatin1String(c.editor)) << c.option;
    }
    // Kept out of the table because a dynamic folder's filter has a value class of its own, built
    // without a configuration name.
    DynamicFolderPropertyValue folderFilter(system, system->findPropertyClass("filter"), gen);
    EXPECT_EQ(editorFor(&folderFilter), "DynamicFolderEditor") << "a dynamic folder's filter";
    ProjectPropertyValue order(system, system->findPropertyClass("inputs_order"), QStringLiteral("Common"), a);
    // Made directly because editorFor would already have destroyed it. With no parent widget to
    // delete it, the unique_ptr is its only owner.
    std::unique_ptr<PropertyEditor> orderEditor(arm->createPropertyEditor(&order));
    EXPECT_EQ(orderEditor->parentWidget(), nullptr) << "the link order editor has no parent";
}

// The lists of further debug projects and configurations: "Yes" checks every other project, any other
// text its own names; the configurations offered leave out the edited one. Without a solution the
// window has no editor for them.
TEST_F(PropertyEditorHooksTest, TheDebugProjectListsHaveTheirEditorsWhileASolutionIsOpen)
{
    openSolution();
    StandardProjectSystem *system = arm->projectSystem();
    struct Case {
        const char *option;
        const char *configuration;
        const char *text;
        const char *editor;
        // The expected entries from top to bottom, "+" before a checked one and "-" before an
        // unchecked one.
        QStringList rows;
    };
    // "No" is not a keyword but is read as a project name: it comes first and checked although the
    // solution has no such project, and B follows unchecked. "Yes" on project A gives just "+B",
    // as A itself is left out.
    const Case cases[] = {
        {"debug_load_additional_projects", "Common", "B", "DebugAdditionalProjectsEditor", {"+B"}},
        {"debug_dependent_projects", "Common", "Yes", "DebugAdditionalProjectsEditor", {"+B"}},
        {"debug_dependent_projects", "Common", "No", "DebugAdditionalProjectsEditor", {"+No", "-B"}},
        {"debug_additional_configurations", "Debug", "", "DebugAdditionalConfigurationsEditor", {"-Release"}},
        {"debug_additional_configurations", "Release", "Debug", "DebugAdditionalConfigurationsEditor", {"+Debug"}},
    };
    // Declared outside the loop because the values are used again after it, in the dialog and once
    // the solution is closed. Holding them by pointer keeps their addresses fixed while the vector
    // grows.
    std::vector<std::unique_ptr<ProjectPropertyValue>> values;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.text);
        PropertyClass *property = system->findPropertyClass(c.option);
        ASSERT_NE(property, nullptr);
        values.push_back(std::make_unique<ProjectPropertyValue>(system, property, QLatin1String(c.configuration), project("A")));
        ProjectPropertyValue &value = *values.back();
        // Stored before the editor is made and filled, since the rows are built from this text.
        // Two cases share debug_dependent_projects, and each overwrites the text left by the one
        // before.
        value.setPropertyValue(QLatin1String(c.text));
        std::unique_ptr<PropertyEditor> editor(arm->createPropertyEditor(&value));
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(arm->hasPropertyEditor(&value));
        EXPECT_EQ(QLatin1String(editor->metaObject()->className()), QLatin1String(c.editor));
        editor->setPropertyValue(&value);
        // The cast is unchecked: it relies on both expected editor classes deriving from
        // StringListChooserPropertyEditor.
        CorvelTreeWidget *tree = static_cast<StringListChooserPropertyEditor *>(editor.get())->entryList();
        QStringList rows;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            rows << (tree->topLevelItem(i)->checkState(0) == Qt::Checked ? "+" : "-") + tree->topLevelItem(i)->text(0);
        EXPECT_EQ(rows, c.rows);
    }
    // A project's properties reach the editor through the window, as their edit button does.
    CorvelWindowPropertyEditorHost host(arm.get());
    // The current host is a global pointer to a local object, so it must be set back to null
    // before this test returns.
    PropertyEditorHost::setCurrent(&host);
    // Runs only when editPropertyWithDialog shows the editor further down, after the value has
    // been cleared.
    closeWhenShown([](QWidget *shown) {
        auto *editor = qobject_cast<DebugAdditionalProjectsEditor *>(shown);
        ASSERT_NE(editor, nullptr);
        editor->entryList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        editor->accept();
    });
    // The first case left "B" here. Clearing it means B starts unchecked, so the "B" read back at
    // the end can only come from the handler's check mark.
    values.front()->setPropertyValue(QString());
    QString text;
    bool accepted = false;
    editPropertyWithDialog(values.front().get(), text, accepted);
    PropertyEditorHost::setCurrent(nullptr);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(text, "B");

    system->closeSolution();
    // The same values that had an editor in the loop must now have none, so the answer depends on
    // the open solution and not on the value alone.
    for (const auto &value : values)
        EXPECT_FALSE(arm->hasPropertyEditor(value.get())) << "no solution: the base's answer";
}

// The stack size is the main stack on a Cortex-M core and the User/System stack on a core with an
// ARM state, whichever element was listed last.
TEST_F(PropertyEditorHooksTest, ListingAnElementsValuesGivesTheStackSizeTheTextsOfItsCore)
{
    // The two projects differ in core type, and that difference selects the text; the stack sizes
    // play no part in the checks.
    writeTestFile(work, "s.duz",
                  "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"s\" target=\"8\" version=\"2\">\n"
                  "  <configuration Name=\"Debug\"/>\n"
                  "  <project Name=\"M\">\n    <configuration Name=\"Common\" arm_core_type=\"Cortex-M4\""
                  " arm_linker_stack_size=\"2048\"/>\n  </project>\n"
                  "  <project Name=\"A\">\n    <configuration Name=\"Common\" arm_core_type=\"ARM926EJ-S\""
                  " arm_linker_stack_size=\"512\"/>\n  </project>\n"
                  "</solution>\n");
    arm->openSolution(work.filePath("s.duz"), true);
    StandardProjectSystem *system = arm->projectSystem();
    ASSERT_NE(system, nullptr);
    // One property class serves both projects, so its description is shared state that each
    // listing rewrites. The pointer is fetched once and read again after every listing.
    PropertyClass *stackSize = system->findPropertyClass("arm_linker_stack_size");
    ASSERT_NE(stackSize, nullptr);
    // M comes twice so that the last case proves the text is switched back after A, not just set
    // the first time.
    const std::pair<const char *, const char *> cases[] = {
        {"M", "Main Stack Size"}, {"A", "Stack Size (User/System Mode)"}, {"M", "Main Stack Size"}};
    for (const auto &[name, text] : cases) {
        ProjectElement *element = project(name);
        ASSERT_NE(element, nullptr) << name;
        // Building the list is the step that sets the texts. The list itself is not read, only
        // held so that it is freed.
        std::unique_ptr<PropertyValueList> values(system->createPropertyValueList(
            element, StandardProjectSystem::findConfigurationElement(element, QStringLiteral("Common"), false)));
        EXPECT_EQ(stackSize->shortDescription(), QLatin1String(text)) << name;
    }
    // Holds because M was listed last; with A at the end of the cases this would be the other
    // core's text.
    EXPECT_EQ(stackSize->longDescription(),
              QStringLiteral("The size of the main stack in bytes. The size must be a multiple of 8."));
}

// The two loader lists of a project offer its loader configurations, the chosen ones checked.
TEST_F(PropertyEditorHooksTest, TheLoaderListsChooseFromTheLoaderConfigurations)
{
    // Only the two configurations with a loader file path count as loaders, so Common and Debug
    // must not turn up in the lists.
    writeTestFile(work, "l.duz",
                  "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"l\" target=\"8\" version=\"2\">\n"
                  "  <configuration Name=\"Debug\"/>\n  <project Name=\"A\">\n    <configuration Name=\"Common\"/>\n"
                  "    <configuration Name=\"Serial Boot\" arm_target_flash_loader_file_path=\"boot.elf\"/>\n"
                  "    <configuration Name=\"USB Boot\" arm_target_flash_loader_file_path=\"usb.elf\"/>\n"
                  "  </project>\n</solution>\n");
    arm->openSolution(work.filePath("l.duz"), true);
    StandardProjectSystem *system = arm->projectSystem();
    ASSERT_NE(system, nullptr);
    for (const char *option : {"arm_target_loader_applicable_loaders", "arm_target_loader_default_loader"}) {
        SCOPED_TRACE(option);
        PropertyClass *property = system->findPropertyClass(option);
        ASSERT_NE(property, nullptr);
        ProjectPropertyValue value(system, property, QStringLiteral("Common"), project("A"));
        // USB Boot is second in the file but expected first in the list, which shows that chosen
        // entries are placed ahead of the others.
        value.setPropertyValue(QStringLiteral("USB Boot"));
        EXPECT_EQ(editorFor(&value), "LoaderConfigurationsEditor");
        std::unique_ptr<PropertyEditor> editor(arm->createPropertyEditor(&value));
        editor->setPropertyValue(&value);
        CorvelTreeWidget *tree = static_cast<StringListChooserPropertyEditor *>(editor.get())->entryList();
        QStringList rows;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            rows << (tree->topLevelItem(i)->checkState(0) == Qt::Checked ? "+" : "-") + tree->topLevelItem(i)->text(0);
        EXPECT_EQ(rows, (QStringList{"+USB Boot", "-Serial Boot"}));
    }
}

// The installation directory of the ARM settings is the one the open solution's commands use.
TEST_F(PropertyEditorHooksTest, TheInstallationDirectorySettingReachesTheOpenSolution)
{
    // The solution is opened before the setting changes, so the new directory has to reach a
    // project system that already exists.
    openSolution();
    EXPECT_EQ(arm->projectSystem()->corvelDirText, "$(CorvelDir)");
    setSetting("ARM/Build/CorvelDir Directory", QStringLiteral("/opt/quenmark"));
    EXPECT_EQ(arm->projectSystem()->corvelDirText, "/opt/quenmark");
    // Puts back the text that was in force at the start of the test.
    setSetting("ARM/Build/CorvelDir Directory", QStringLiteral("$(CorvelDir)"));
}

// The command runs twice, and the second run builds on the first: B's list can report a cycle only
// because A's dependency on B was stored.
TEST_F(PropertyEditorHooksTest, EditingDependenciesStoresTheAcceptedList)
{
    arm->createProjectExplorer();
    ASSERT_NE(projectWindow, nullptr);
    openSolution();
    arm->setActiveProject(QStringLiteral("A"));
    ASSERT_EQ(arm->activeProjectName(), "A");
    // The solution's row names no project: the active one is edited.
    ASSERT_NE(projectWindow->selectElement(arm->projectSystem()->solution), nullptr);
    QStringList offered;
    // Notes the entries before checking the first one, so the list holds what was offered and not
    // the result of the edit.
    const auto checkFirst = [&](QWidget *shown) {
        auto *editor = qobject_cast<ProjectDependencyEditor *>(shown);
        ASSERT_NE(editor, nullptr);
        CorvelTreeWidget *tree = editor->entryList();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            offered << tree->topLevelItem(i)->text(0);
        tree->topLevelItem(0)->setCheckState(0, Qt::Checked);
        editor->accept();
    };
    closeWhenShown(checkFirst);
    arm->editProjectDependencies();
    EXPECT_EQ(offered, QStringList({"B"}));
    EXPECT_EQ(arm->projectSystem()->getOwnProjectDependencies(project("A"), QStringLiteral("Common")), "B");

    // The project selected in the explorer goes before the active one.
    ASSERT_NE(projectWindow->selectElement(project("B")), nullptr);
    ASSERT_EQ(projectWindow->currentElement(), project("B"));
    // The second handler appends to the same list, so the first run's entry has to go.
    offered.clear();
    closeWhenShown([&](QWidget *shown) {
        auto *editor = qobject_cast<ProjectDependencyEditor *>(shown);
        ASSERT_NE(editor, nullptr);
        for (int i = 0; i < editor->entryList()->topLevelItemCount(); ++i)
            offered << editor->entryList()->topLevelItem(i)->text(0);
        // Rejecting must store nothing, which the check of B's own dependencies at the end
        // confirms.
        editor->reject();
    });
    arm->editProjectDependencies();
    EXPECT_EQ(offered, QStringList({"A (would cause cycle)"})) << "B's dependencies, A already depending on B";
    EXPECT_TRUE(arm->projectSystem()->getOwnProjectDependencies(project("B"), QStringLiteral("Common")).isEmpty());
}

TEST_F(PropertyEditorHooksTest, ClosingTheWindowAsksAboutModifiedEditorsAndCancelKeepsItOpen)
{
    CodeEdit *edit = arm->openTextFile(Path(writeTestFile(work, "kept.c", "int x;\n")));
    ASSERT_NE(edit, nullptr);
    // Leaves the editor modified and unsaved, without which closing the window would have nothing
    // to ask about.
    edit->insertTextAtCaret(QStringLiteral("new "));
    QString shown;
    QStringList items;
    // Only reads the dialog and presses no button; closeWhenShown closes it afterwards.
    closeWhenShown([&](QWidget *widget) {
        shown = QLatin1String(widget->metaObject()->className());
        if (auto *dialog = qobject_cast<CorvelSaveFilesDialog *>(widget))
            for (int i = 0; i < dialog->itemList()->count(); ++i)
                items << dialog->itemList()->item(i)->text();
    });
    EXPECT_FALSE(arm->close()) << "closing the dialog is its Cancel";
    EXPECT_EQ(shown, "CorvelSaveFilesDialog");
    EXPECT_EQ(items, QStringList{edit->filePath().toString()});
    EXPECT_TRUE(arm->isVisible());
    // Stops the test if the editor has gone, because the next line uses its pointer.
    ASSERT_EQ(arm->edits().size(), 1);
    EXPECT_TRUE(edit->isModified()) << "no work is lost";
}

TEST_F(PropertyEditorHooksTest, TheConfigurationsDialogShowsTheSolutionAndRemovesNothingWhileDebugging)
{
    openSolution();
    // Filled in by the handler, as the dialog no longer exists when the command returns.
    ProjectElement *shownSolution = nullptr;
    QString shownName;
    QWidget *shownParent = nullptr;
    closeWhenShown([&](QWidget *shown) {
        if (auto *editor = qobject_cast<ConfigurationEditor *>(shown)) {
            shownSolution = editor->solution();
            shownName = editor->objectName();
            shownParent = editor->parentWidget();
        }
    });
    arm->editProjectConfigurations();
    EXPECT_EQ(shownSolution, arm->projectSystem()->solution);
    EXPECT_EQ(shownName, "ConfigurationEditor");
    EXPECT_EQ(shownParent, arm.get());

    // A second editor that is never shown, so its selection and removeConfiguration can be driven
    // directly.
    ConfigurationEditor editor(nullptr, arm.get(), "ConfigurationEditor");
    editor.setSolution(arm->projectSystem()->solution);
    editor.configurationList()->setSelected(editor.publicGroup()->firstChild(), true);
    ASSERT_EQ(editor.configurationList()->selectedItem()->text(0), "Debug");
    // Removal is refused in this mode. It is set back to 0 right after the call so that the rest
    // of the test and the fixture's shutdown run in the normal state.
    arm->mode = 2;
    QString text;
    closeWhenShown([&](QWidget *shown) {
        if (auto *box = qobject_cast<CorvelMessageBox *>(shown))
            text = box->text();
    });
    editor.removeConfiguration();
    arm->mode = 0;
    EXPECT_EQ(text, "You cannot delete a configuration when debugging");
    // The message alone would not prove the refusal; the configuration must also still be in the
    // solution.
    EXPECT_TRUE(arm->projectSystem()->solution->configurations.contains(QStringLiteral("Debug")));
}
