// The properties dialog over a scratch solution: its page tree, the group, search and modified-only
// filters, the configuration choice, walking up to parents and back, and values edited through it.
#include <properties/PropertyListDialog.h>
#include <properties/PropertyListDialogPropertyListView.h>

#include <base/core/SystemMacros.h>
#include <gui/dialogs/PropertyListViewItem.h>
#include <gui/dialogs/tests/ScratchSolutionText.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/lists/ConfigurationComboBox.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <project/ProjectSystemHelpers.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/ProjectPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValueList.h>
#include <project/tests/QuietProjectHelpers.h>

#include <QApplication>
#include <QCheckBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every element lists the same classes, so the dialog's page tree is what the classes say.
class ScratchSystem : public StandardProjectSystem
{
public:
    ScratchSystem(SystemMacros *macros, ProjectSystemHelpers *helpers)
        : StandardProjectSystem(macros, QStringLiteral("$(CorvelDir)/templates.xml"), QStringList(), false,
                                QString(), helpers, QStringLiteral("/opt/quenmark"))
    {
    }
    // Builds a new list on each call, one value per listed class bound to the given element and
    // configuration, so a rebuilt dialog gets different value objects from those it had before.
    PropertyValueList *elementPropertyValues(ProjectElement *element, const QString &configuration) override
    {
        // The tests read this count before and after an action to tell whether the dialog rebuilt,
        // and how often.
        ++fetches;
        auto *list = new PropertyValueList(1);
        for (PropertyClass *propertyClass : listed) {
            auto *value = new ProjectPropertyValue(this, propertyClass, configuration, element);
            value->setAutoDelete(true);
            list->append(value);
        }
        return list;
    }
    // Pointers only: addClass gives each class to the system with addOwnedClass before adding it
    // here.
    QList<PropertyClass *> listed;
    int fetches = 0;
};

// The modified-only tests rest on these two settings of App: c_optimization is set in Common alone
// and c_defines in Debug alone, so the two configurations give different filtered lists.
const char kSolution[] = R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Demo" version="2">
  <configuration Name="Common"/>
  <configuration Name="Debug"/>
  <configuration Name="Release"/>
  <project Name="App">
    <configuration Name="Common" c_optimization="Size"/>
    <configuration Name="Debug" c_defines="DEBUG"/>
    <folder Name="Source Files">
      <file file_name="main.c"/>
    </folder>
  </project>
</solution>
)";

} // namespace

// Sets up a solution on disk with six property classes and holds the one dialog under test. The
// helpers read the dialog's rows back as plain strings, so a test can compare whole trees and
// lists at once.
class PropertyListDialogTest : public ::testing::Test
{
protected:
    // The classes are added before the solution is opened and before any dialog exists, because a
    // dialog takes its pages from the values listed when it is built.
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        system = std::make_unique<ScratchSystem>(&macros, &helpers);
        // Listed in this order: the tree follows the first value of each page.
        addClass("c_optimization", "Code", "Compiler", "Optimization Level");
        addClass("c_defines", "Code", "Preprocessor", "Preprocessor Definitions");
        addClass("project_note", "Build", "Project", "Note");
        addClass("c_warnings", "Code", "Compiler", "Warnings");
        // This class and the next cover pages that get no tree row; their values still appear
        // while no page is selected.
        addClass("file_name", "Properties", "File", "File Name");
        addClass("unpaged", "", "Loose", "Unpaged");
        app = openScratchSolution(*system, directory, kSolution, QStringLiteral("App"));
        ASSERT_TRUE(app);
        folder = system->findFolder(app, QStringLiteral("Source Files"));
        ASSERT_TRUE(folder);
        mainFile = StandardProjectSystem::findFileByName(folder, QStringLiteral("main.c"));
        ASSERT_TRUE(mainFile);
    }
    void TearDown() override
    {
        // The dialog holds plain pointers to elements of the solution, so it goes before the
        // solution is closed.
        dialog.reset();
        system->closeSolution();
    }

    // Registers a string property both with the system, for lookup by name, and in the list the
    // dialog sees. The long description is made from the short text, so "Note" gives "About
    // Note.", which a test can look for in the description pane.
    PropertyClass *addClass(const char *name, const char *page, const char *group, const char *shortText)
    {
        auto *propertyClass = new PropertyClass(QString::fromLatin1(name), PropertyType::String,
                                                QString::fromLatin1(page), QString::fromLatin1(group),
                                                QString::fromLatin1(shortText),
                                                QStringLiteral("About %1.").arg(QLatin1String(shortText)), QString(), 0);
        system->addOwnedClass(propertyClass);
        system->listed.append(propertyClass);
        return propertyClass;
    }
    // The dialog has no parent widget, so the unique_ptr is its sole owner; opening again replaces
    // the earlier one.
    void open(ProjectElement *element, const char *configuration)
    {
        dialog = std::make_unique<PropertyListDialog>(nullptr, element, QString::fromLatin1(configuration));
    }
    // "page(group,group)" per top-level row, in view order.
    QStringList tree() const
    {
        // Sorted first, so the result doesn't depend on whether the view has been painted: Build
        // comes out before Code although a Code class is listed first.
        dialog->groupsTree()->sort();
        QStringList rows;
        for (Q3ListViewItem *page = dialog->groupsTree()->firstChild(); page; page = page->nextSibling()) {
            QStringList groups;
            for (Q3ListViewItem *group = page->firstChild(); group; group = group->nextSibling())
                groups << group->text(0);
            rows << page->text(0) + QLatin1Char('(') + groups.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        return rows;
    }
    // Names of the classes whose rows are in the property view. The rtti check skips rows of other
    // kinds, such as headings, and makes the static_cast valid.
    QStringList shownProperties() const
    {
        QStringList names;
        for (Q3ListViewItemIterator it(dialog->propertyView()); *it; ++it)
            if ((*it)->rtti() == PropertyListViewItem::Rtti)
                names << static_cast<PropertyListViewItem *>(*it)->propertyValue()->propertyClass()->name();
        // Sorted by name, so expectations are written alphabetically whatever order the view uses.
        names.sort();
        return names;
    }
    // Selects a page, or one group below it when a group is given. A failed ASSERT leaves this
    // helper but not the calling test, which then goes on with the old selection.
    void selectTreeRow(const QString &page, const QString &group = QString())
    {
        Q3ListViewItem *row = nullptr;
        for (Q3ListViewItem *top = dialog->groupsTree()->firstChild(); top && !row; top = top->nextSibling())
            if (top->text(0) == page)
                row = top;
        ASSERT_TRUE(row);
        if (!group.isEmpty()) {
            // The search stays among the children of the page found, so a group of the same name
            // under another page can't match.
            Q3ListViewItem *child = row->firstChild();
            while (child && child->text(0) != group)
                child = child->nextSibling();
            ASSERT_TRUE(child);
            row = child;
        }
        dialog->groupsTree()->setSelected(row, true);
    }
    // Gives the row's own text without its page, "Compiler" rather than "Code", and an empty
    // string when nothing is selected.
    QString selectedTreeRow() const
    {
        Q3ListViewItem *row = dialog->groupsTree()->selectedItem();
        return row ? row->text(0) : QString();
    }

    // Members are destroyed in reverse order, so the system goes before the helpers and macros
    // whose addresses it was given.
    QTemporaryDir directory;
    SystemMacros macros;
    QuietProjectHelpers helpers;
    std::unique_ptr<ScratchSystem> system;
    std::unique_ptr<PropertyListDialog> dialog;
    // These three point into the open solution and are not owned by the fixture.
    ProjectElement *app = nullptr;
    ProjectElement *folder = nullptr;
    ProjectElement *mainFile = nullptr;
};

TEST_F(PropertyListDialogTest, PagesGroupsAndTheUnfilteredList)
{
    open(mainFile, "Common");
    EXPECT_EQ(dialog->objectName(), "ProjectPropertiesDialog");
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "Properties");
    for (const char *splitter : {"MainSplitter", "PropertiesSplitter"})
        EXPECT_NE(dialog->findChild<QSplitter *>(QLatin1String(splitter)), nullptr) << splitter;
    auto *search = dialog->findChild<SearchBox *>(QStringLiteral("properties-dialog-filter:flat"));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->lineEdit()->hintText(), "Search Properties");
    EXPECT_EQ(dialog->configurationCombo()->objectName(), "properties-dialog-configuration-combo:flat");
    EXPECT_EQ(dialog->configurationCombo()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(dialog->propertyView()->objectName(), "properties-dialog-list-view");
    QStringList boxes;
    for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
        boxes << box->text();
    EXPECT_TRUE(boxes.contains("Show Modified Properties Only")) << boxes.join('|').toStdString();
    EXPECT_EQ(dialog->headerLabel()->text(), "File 'main.c' Properties");
    EXPECT_EQ(dialog->configurationCombo()->currentText(), "Common");
    // "Properties" and page-less values get no row.
    EXPECT_EQ(tree().join(' ').toStdString(), "Build(Project) Code(Compiler,Preprocessor)");
    EXPECT_EQ(selectedTreeRow(), "");
    // With no row selected the list is unfiltered, so all six classes show, including the two that
    // have no page in the tree.
    EXPECT_EQ(shownProperties(), (QStringList{"c_defines", "c_optimization", "c_warnings", "file_name",
                                              "project_note", "unpaged"}));
    EXPECT_EQ(dialog->descriptionBrowser()->toPlainText(), "(No Property)");

    // A page row covers all its groups; choosing Compiler below it then drops c_defines, which
    // belongs to Preprocessor.
    selectTreeRow("Code");
    EXPECT_EQ(shownProperties().join(' ').toStdString(), "c_defines c_optimization c_warnings");
    selectTreeRow("Code", "Compiler");
    EXPECT_EQ(shownProperties(), (QStringList{"c_optimization", "c_warnings"}));
    // The group's first property is selected and described.
    auto *current = dynamic_cast<PropertyListViewItem *>(dialog->propertyView()->currentItem());
    // The cast also fails when the current row is not a property row, so this checks that a
    // property was picked and not a heading.
    ASSERT_TRUE(current);
    EXPECT_EQ(current->propertyValue()->propertyClass()->group(), "Compiler");
    EXPECT_TRUE(dialog->descriptionBrowser()->toHtml().contains(
        current->propertyValue()->propertyClass()->longDescription()));
}

TEST_F(PropertyListDialogTest, SearchAndModifiedOnlyKeepTheChosenGroup)
{
    open(app, "Common");
    // Focus can only be checked in a shown, active window; without one focusWidget() gives null.
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    selectTreeRow("Code", "Compiler");
    // Both the search and the group apply: "warn" leaves c_warnings and drops c_optimization from
    // the same group. Typing must not cost the line edit its focus when the list is refilled.
    dialog->searchBox()->lineEdit()->setText(QStringLiteral("warn"));
    EXPECT_EQ(shownProperties(), QStringList{"c_warnings"});
    EXPECT_EQ(QApplication::focusWidget(), dialog->searchBox()->lineEdit());
    // Cleared before the next filter, since c_optimization, expected below, doesn't match "warn".
    dialog->searchBox()->lineEdit()->clear();

    // The rebuild waits for the check box's own handling, then runs once with the group kept.
    const int before = system->fetches;
    dialog->modifiedOnlyBox()->setChecked(true);
    EXPECT_EQ(system->fetches, before);
    QApplication::processEvents();
    EXPECT_EQ(system->fetches, before + 1);
    EXPECT_EQ(selectedTreeRow(), "Compiler");
    // Only c_optimization is set on the project in Common.
    EXPECT_EQ(shownProperties(), QStringList{"c_optimization"});
}

TEST_F(PropertyListDialogTest, ConfigurationSwitchShowsThatConfigurationsValues)
{
    open(app, "Common");
    // The dialog keeps replaced lists until it is destroyed, so this address can't be reused by
    // the new list and comparing the pointers is reliable.
    PropertyValueList *common = dialog->valueList();
    auto *combo = dialog->configurationCombo();
    combo->setCurrentIndex(combo->findText(QStringLiteral("Debug")));
    // Called directly, so the check doesn't depend on which signal of the combo leads to the slot.
    dialog->configurationChanged();
    ASSERT_NE(dialog->valueList(), common);
    auto *value = dynamic_cast<ProjectPropertyValue *>(dialog->valueList()->first());
    ASSERT_TRUE(value);
    EXPECT_EQ(value->configuration(), "Debug");
    dialog->modifiedOnlyBox()->setChecked(true);
    QApplication::processEvents();
    // Debug sets its own definitions; the optimisation comes from Common and counts as set too.
    EXPECT_EQ(shownProperties(), (QStringList{"c_defines", "c_optimization"}));
}

TEST_F(PropertyListDialogTest, UpToTheParentsAndDownAgain)
{
    // Opened on Debug rather than the first configuration, so a combo that fell back to its first
    // entry on a move would be noticed.
    open(mainFile, "Debug");
    EXPECT_TRUE(dialog->upButton()->isEnabled());
    EXPECT_EQ(dialog->upButton()->toolTip(), "Show Properties for Folder 'Source Files'");
    EXPECT_FALSE(dialog->downButton()->isEnabled());
    EXPECT_EQ(dialog->downButton()->toolTip(), "");

    // Two steps lead from main.c through Source Files to App.
    dialog->up();
    dialog->up();
    EXPECT_EQ(dialog->element(), app);
    EXPECT_EQ(dialog->headerLabel()->text(), "Project 'App' Properties");
    // The element left last stands first, so down() returns to the folder before the file.
    EXPECT_EQ(dialog->history(), (QList<ProjectElement *>{folder, mainFile}));
    EXPECT_EQ(dialog->downButton()->toolTip(), "Show Properties for Folder 'Source Files'");
    EXPECT_EQ(dialog->configurationCombo()->currentText(), "Debug") << "the configuration stays chosen";
    EXPECT_EQ(dynamic_cast<ProjectPropertyValue *>(dialog->valueList()->first())->element(), app);

    dialog->up();
    EXPECT_EQ(dialog->element(), system->solution);
    EXPECT_FALSE(dialog->upButton()->isEnabled());
    EXPECT_EQ(dialog->upButton()->toolTip(), "");
    // At the solution another step up must change nothing: the history stays at the three elements
    // already left.
    dialog->up();
    EXPECT_EQ(dialog->history().size(), 3) << "nothing above the solution";

    // Three steps down pass App and Source Files, reach main.c and use up the history.
    for (int i = 0; i < 3; ++i)
        dialog->down();
    EXPECT_EQ(dialog->element(), mainFile);
    EXPECT_TRUE(dialog->history().isEmpty());
    EXPECT_FALSE(dialog->downButton()->isEnabled());
    EXPECT_EQ(dialog->configurationCombo()->currentText(), "Debug");
}

TEST_F(PropertyListDialogTest, EditedValuesReachTheModelAndRefreshWhenTheClassAsks)
{
    PropertyClass *note = system->findPropertyClass(QStringLiteral("project_note"));
    note->setRefreshOnChange(true);
    open(app, "Common");
    auto *row = dialog->propertyView()->classRows().value(note);
    ASSERT_TRUE(row);
    const int before = system->fetches;
    // Setting the row's value stores it in the model at once and reports the edit to the view,
    // which queues the rebuild because the class has its flag set.
    row->setValue(QStringLiteral("checked"));
    EXPECT_EQ(system->getElementPropertyValue(app, note, QStringLiteral("Common")), "checked");
    // The row that reported the change still exists; the rebuild comes from the event loop.
    EXPECT_EQ(system->fetches, before);
    QApplication::processEvents();
    EXPECT_EQ(system->fetches, before + 1);
    // The row is looked up again, because the rebuild deleted the one held in row.
    EXPECT_EQ(dialog->propertyView()->classRows().value(note)->settingText(), "checked");

    // A class without the flag changes its row only.
    PropertyClass *warnings = system->findPropertyClass(QStringLiteral("c_warnings"));
    dialog->propertyView()->classRows().value(warnings)->setValue(QStringLiteral("all"));
    QApplication::processEvents();
    // Still one more than at the start: this second edit reached the model without another fetch.
    EXPECT_EQ(system->fetches, before + 1);
    EXPECT_EQ(system->getElementPropertyValue(app, warnings, QStringLiteral("Common")), "all");
}
