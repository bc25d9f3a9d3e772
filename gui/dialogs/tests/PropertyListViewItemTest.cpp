// Property rows: column 0 follows the class, the tag and the tip tell where inherited values come
// from, and rows set values, asking first in a public configuration.
#include <dialogs/PropertyListView.h>
#include <dialogs/PropertyListViewDynamicTip.h>
#include <dialogs/CorvelDialog.h>
#include <dialogs/PropertyEditorHost.h>
#include <dialogs/PropertyListViewItem.h>
#include <dialogs/PropertyValueSources.h>
#include <dialogs/StringEditor.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/lists/CorvelListBox.h>

#include <ModalSteps.h>
#include <ScratchSolutionText.h>

#include <base/core/SystemMacros.h>
#include <project/ProjectSystemHelpers.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <project/tests/QuietProjectHelpers.h>
#include <settings/ProjectPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/SimplePropertyValue.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHelpEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>

namespace {
// App sets nothing of its own in Release, which the public-configuration test needs: a first value
// there must raise the question. The folder's "None" in Debug hides the project's "Size" from
// Common, while "COMMON" and "DEBUG" add up because c_defines is a string list. The include text
// is stored escaped, so the value read from the XML is <sys>, and the sources tip has to escape it
// again.
const char kSolution[] = R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Demo" version="2">
  <configuration Name="Common" c_include="&lt;sys&gt;"/>
  <configuration Name="Debug"/>
  <configuration Name="Release"/>
  <project Name="App">
    <configuration Name="Common" c_optimization="Size" c_defines="COMMON"/>
    <configuration Name="Debug" c_defines="DEBUG"/>
    <folder Name="Source Files">
      <configuration Name="Debug" c_optimization="None"/>
    </folder>
  </project>
</solution>
)";
} // namespace

// Opens the solution above for each test in a fresh folder and hands out values bound to its
// elements. Members are destroyed in reverse order of declaration, so the values go before the
// project system they point into, and the system before its macros, helpers and folder. Keep that
// order when adding members.
class PropertyListViewItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        system = std::make_unique<StandardProjectSystem>(&macros, QStringLiteral("$(CorvelDir)/templates.xml"),
                                                         QStringList(), false, QString(), &helpers,
                                                         QStringLiteral("/opt/quenmark"));
        // Every property name a test passes to value() has to be registered here, because value()
        // finds the class by name in the system.
        addClass("c_defines", PropertyType::StringList);
        addClass("c_optimization", PropertyType::String);
        addClass("c_include", PropertyType::String);
        addClass("c_warnings", PropertyType::Boolean);
        addClass("c_device", PropertyType::Enumeration);
        addClass("linker_script", PropertyType::FileName);
        // The "~~" entries give this enumeration its categories. The editing test depends on them:
        // they send c_device to ExtendedEnumerationEditor and not to the choice list a Boolean
        // gets.
        system->findPropertyClass(QStringLiteral("c_device"))->setEnumeration({"M3~~Cortex-M", "A9~~Cortex-A"});
        app = openScratchSolution(*system, directory, kSolution, QStringLiteral("App"));
        ASSERT_TRUE(app);
    }
    void TearDown() override { system->closeSolution(); }

    // Registers a class whose short description is "Short " and its name, so c_defines shows as
    // "Short c_defines" in column 0. The sorting test relies on these texts being different and in
    // alphabetical order of the names. The fixture keeps no pointer; tests look the class up again
    // through the system.
    void addClass(const char *name, int type)
    {
        system->addOwnedClass(new PropertyClass(QString::fromLatin1(name), type, QString(), QString(),
                                                QStringLiteral("Short %1").arg(QLatin1String(name)), QString(),
                                                QString(), 0));
    }
    // Builds a value for one class, configuration and element and keeps it in the values vector.
    // The plain pointer returned stays good when the vector grows, since only the unique_ptrs move
    // and not the objects, and it lasts until the fixture is destroyed. Tests can therefore hand
    // it to rows without deleting it.
    ProjectPropertyValue *value(ProjectElement *element, const char *name, const char *configuration)
    {
        values.emplace_back(std::make_unique<ProjectPropertyValue>(
            system.get(), system->findPropertyClass(QString::fromLatin1(name)), QString::fromLatin1(configuration),
            element));
        return values.back().get();
    }

    QTemporaryDir directory;
    SystemMacros macros;
    QuietProjectHelpers helpers;
    std::unique_ptr<StandardProjectSystem> system;
    // Owns what value() returns. Declared after the system so that the values are destroyed first.
    std::vector<std::unique_ptr<ProjectPropertyValue>> values;
    ProjectElement *app = nullptr;
};

TEST_F(PropertyListViewItemTest, SourcesTextListsInheritedContributionsOnly)
{
    ProjectElement *folder = system->findFolder(app, QStringLiteral("Source Files"));
    ASSERT_TRUE(folder);
    // Each case is one element, property and configuration with the full text expected. Sources
    // run from the nearest level outwards: for the folder's c_defines in Debug, the project's
    // Debug part comes first and its Common part second, each closed by a line break tag.
    const struct {
        ProjectElement *element;
        const char *property;
        const char *configuration;
        const char *expected;
    } cases[] = {
        {app, "c_optimization", "Debug", "\"Size\" from project in Common configuration<br/>"},
        // The nearest setting hides the one above it.
        {folder, "c_optimization", "Debug", ""},
        {app, "c_optimization", "Common", ""},
        // A list's parts accumulate: the element's own part is left out, the inherited one listed.
        {app, "c_defines", "Debug", "\"COMMON\" from project in Common configuration<br/>"},
        {folder, "c_defines", "Debug",
         "\"DEBUG\" from project in Debug configuration<br/>\"COMMON\" from project in Common configuration<br/>"},
        // The tip is rich text, so markup in a value is shown as written.
        {app, "c_include", "Debug", "\"&lt;sys&gt;\" from solution in Common configuration<br/>"},
        // Set nowhere: the default has no tip.
        {system->solution, "c_optimization", "Debug", ""},
    };
    // Declared ahead of the rows, so each row on the stack is destroyed while its view still
    // exists.
    PropertyListView view(nullptr, "property-view");
    for (const auto &c : cases) {
        // The row lives for one pass only, so the view holds a single row at a time and no case
        // sees the row of another.
        PropertyListViewItem row(&view, nullptr, value(c.element, c.property, c.configuration), true);
        EXPECT_EQ(row.sourcesText(), QString::fromLatin1(c.expected)) << c.property << " in " << c.configuration;
    }
}

TEST_F(PropertyListViewItemTest, ColumnZeroFollowsTheClassAndCannotBeSet)
{
    PropertyListView view(nullptr, "property-view");
    ProjectPropertyValue *optimization = value(app, "c_optimization", "Debug");
    // Allocated with new and never deleted here, because a list view owns the rows still in it.
    // The rows on the stack in other tests leave the view through their own destructor.
    auto *row = new PropertyListViewItem(&view, nullptr, optimization, true);
    EXPECT_EQ(row->rtti(), 4096);
    EXPECT_EQ(row->text(0), "Short c_optimization");
    // Changed after the row was made: the new text must show in column 0 without any call on the
    // row, which proves that the row reads its class each time and keeps no copy.
    optimization->propertyClass()->setShortDescription(QStringLiteral("Optimization Level"));
    // Writing column 0 has no effect, while the same call on column 1 in the next line is kept as
    // the setting's text.
    row->setText(0, QStringLiteral("ignored"));
    row->setText(1, QStringLiteral("Size"));
    EXPECT_EQ(row->text(0), "Optimization Level");
    // A column below zero gives the name too, not an empty string.
    EXPECT_EQ(row->text(-1), "Optimization Level");
    EXPECT_EQ(row->text(1), "Size");

    ProjectPropertyValue *defines = value(app, "c_defines", "Debug");
    // Gives an existing row another value. Column 0 must switch to the new value's class at once,
    // with nothing left of "Optimization Level".
    row->setPropertyValue(defines);
    EXPECT_EQ(row->propertyValue(), defines);
    EXPECT_EQ(row->text(0), "Short c_defines");
}

TEST_F(PropertyListViewItemTest, TipShowsTheSourcesOfTheRowUnderTheMouseAndGoesWithTheView)
{
    // Held by pointer, because the test has to destroy the view before its end to see what becomes
    // of the tip.
    auto view = std::make_unique<PropertyListView>(nullptr, "property-view");
    view->resize(400, 200);
    view->show();
    auto *inherited = new PropertyListViewItem(view.get(), nullptr, value(app, "c_optimization", "Debug"), true);
    // The second argument is the row to follow, so this one stands below the inherited row and the
    // two have separate rectangles to point at.
    auto *own = new PropertyListViewItem(view.get(), inherited, value(app, "c_optimization", "Common"), true);
    // Lets the view be shown and laid out first, since the positions asked below come from
    // itemRect().
    QCoreApplication::processEvents();

    QWidget *viewport = view->viewport();
    // Hiding a tip takes a while, so the row without one is asked first.
    auto askAt = [&](Q3ListViewItem *row) {
        // The event carries the row's centre in viewport coordinates and the same point on the
        // screen. It goes to the viewport, where a real mouse would be, and sendEvent() returns
        // only after it is handled, so the tip's state can be read straight away.
        const QPoint at = view->itemRect(row).center();
        QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &help);
        // The tip's state is shared by the whole application, so the text counts only while a tip
        // is visible.
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(askAt(own), "") << "a value set on its own level has no tip";
    EXPECT_EQ(askAt(inherited), "\"Size\" from project in Common configuration<br/>");
    QToolTip::hideText();

    // A QPointer turns null when its object is destroyed. That is how the last line sees the tip
    // go with the view, without touching a deleted object.
    QPointer<PropertyListViewDynamicTip> tip = view->dynamicTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->widget(), viewport);
    view.reset();
    EXPECT_TRUE(tip.isNull());
}

TEST_F(PropertyListViewItemTest, TagsTellWhetherAValueIsSetHereOrInherited)
{
    ProjectElement *folder = system->findFolder(app, QStringLiteral("Source Files"));
    // App sets no c_optimization in Debug and gets Common's "Size", so it only inherits; the
    // folder has its own "None", so it is modified. App's c_defines has an own part and an
    // inherited one, hence both tags joined by a semicolon. The last column shows that an
    // inherited value counts as set, and only the default does not.
    const struct {
        ProjectElement *element;
        const char *property;
        const char *configuration;
        const char *tag;
        bool set;
    } cases[] = {
        {app, "c_optimization", "Debug", "inherits", true},
        {folder, "c_optimization", "Debug", "modified", true},
        {app, "c_defines", "Debug", "modified;inherits", true},
        {system->solution, "c_optimization", "Debug", "", false},
    };
    PropertyListView view(nullptr, "property-view");
    for (const auto &c : cases) {
        ProjectPropertyValue *v = value(c.element, c.property, c.configuration);
        PropertyListViewItem row(&view, nullptr, v, true);
        EXPECT_EQ(row.adornmentText(1, 0), QString::fromLatin1(c.tag)) << c.property << " in " << c.configuration;
        // The tags belong to the value column; the name column has none, whatever the state.
        EXPECT_EQ(row.adornmentText(0, 0), "");
        EXPECT_EQ(isPropertyValueSet(v), c.set);
        // The same value with the last argument false: this flag alone turns the tags off.
        PropertyListViewItem plain(&view, nullptr, v, false);
        EXPECT_EQ(plain.adornmentText(1, 0), "") << "the chooser's rows show no tags";
    }
}

TEST_F(PropertyListViewItemTest, TheStateOrderPutsInformationThenSetValuesThenDefaultsAndNamesDecideTies)
{
    PropertyListView view(nullptr, "property-view");
    // A value tied to no project element, which counts as information. Its name, "Short
    // c_include", sorts after "Short c_defines", so only its state can bring it to the front.
    SimplePropertyValue information(system->findPropertyClass(QStringLiteral("c_include")), QStringLiteral("x"));
    PropertyListViewItem informational(&view, nullptr, &information, true);
    PropertyListViewItem setDefines(&view, nullptr, value(app, "c_defines", "Debug"), true);
    PropertyListViewItem setOptimization(&view, nullptr, value(app, "c_optimization", "Debug"), true);
    // Has the same name as the row before it in the order, so nothing but the state, default
    // against set, can separate the two.
    PropertyListViewItem defaulted(&view, nullptr, value(system->solution, "c_optimization", "Debug"), true);
    // The two set rows have different tags, "modified;inherits" and "inherits", but are equal in
    // state, so their names decide: "Short c_defines" before "Short c_optimization".
    const PropertyListViewItem *order[] = {&informational, &setDefines, &setOptimization, &defaulted};
    // Checks the three neighbouring pairs in both directions. A comparison that gave the same sign
    // both ways would pass one check and fail the other, and would make sorting unreliable.
    for (int i = 0; i + 1 < 4; ++i) {
        EXPECT_LT(order[i]->compare(const_cast<PropertyListViewItem *>(order[i + 1]), 1, true), 0) << i;
        EXPECT_GT(order[i + 1]->compare(const_cast<PropertyListViewItem *>(order[i]), 1, true), 0) << i;
    }
    // Other columns compare as plain rows do: by name here.
    EXPECT_GT(informational.compare(&setDefines, 0, true), 0) << "Short c_include after Short c_defines";
    // Against a row that is no property row, the state column still orders by name.
    CorvelListViewItem plain(&view, nullptr, QStringLiteral("A heading"));
    // A text that would sort last if column 1 were compared by its contents. The property row must
    // still come after the plain one, because "Short c_defines" follows "A heading".
    plain.setText(1, QStringLiteral("zzz"));
    EXPECT_GT(setDefines.compare(&plain, 1, true), 0);

    // A row under a heading is wider in its name column only, by the indent of the heading.
    CorvelListViewItem heading(&view, nullptr, QStringLiteral("Heading"));
    // Shows the same property, element and configuration as setDefines, so the texts are equally
    // wide and the depth is the only difference: 20 pixels for one level, in column 0 alone.
    auto *nested = new PropertyListViewItem(&heading, nullptr, value(app, "c_defines", "Debug"), true);
    const QFontMetrics metrics = view.fontMetrics();
    EXPECT_EQ(nested->width(metrics, &view, 0), setDefines.width(metrics, &view, 0) + 20);
    EXPECT_EQ(nested->width(metrics, &view, 1), setDefines.width(metrics, &view, 1));
}

TEST_F(PropertyListViewItemTest, UseInheritedValueDropsTheOwnSetting)
{
    ProjectElement *folder = system->findFolder(app, QStringLiteral("Source Files"));
    PropertyListView view(nullptr, "property-view");
    auto *row = new PropertyListViewItem(&view, nullptr, value(folder, "c_optimization", "Debug"), true);
    // The view's commands work on the current row, so it has to be chosen before
    // useInheritedValue() is called.
    view.setCurrentItem(row);
    EXPECT_EQ(row->propertyValue()->value(), "None");
    view.useInheritedValue();
    // With the folder's "None" gone, the project's "Size" from Common shows through. The row and
    // its value object are the same as before; only the setting was removed, and the tag changes
    // from "modified" to "inherits".
    EXPECT_EQ(row->propertyValue()->value(), "Size");
    EXPECT_EQ(row->adornmentText(1, 0), "inherits");
}

TEST_F(PropertyListViewItemTest, CopyCommandsPutTheCurrentPropertyOnTheClipboard)
{
    PropertyListView view(nullptr, "property-view");
    ProjectPropertyValue *optimization = value(app, "c_optimization", "Common");
    // Page and group are empty as the fixture registers the class. They are filled in here so that
    // copying the name has all three parts to join with " > ".
    optimization->propertyClass()->setPage(QStringLiteral("Code"));
    optimization->propertyClass()->setGroup(QStringLiteral("Compiler"));
    view.setCurrentItem(new PropertyListViewItem(&view, nullptr, optimization, true));
    // The commands are member pointers run on one current row. Each replaces the clipboard's text,
    // so a command that copied nothing would leave the text of the case before and fail.
    const struct {
        void (PropertyListView::*command)();
        const char *text;
    } cases[] = {
        {&PropertyListView::copyPropertyValue, "Size"},
        {&PropertyListView::copyPropertyName, "Code > Compiler > Short c_optimization"},
        {&PropertyListView::copyPropertySaveName, "c_optimization"},
        {&PropertyListView::copyPropertyXMLAttribute, "c_optimization = \"Size\""},
    };
    for (const auto &c : cases) {
        (view.*c.command)();
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(c.text));
    }
}

TEST_F(PropertyListViewItemTest, SettingInAPublicConfigurationAsksOncePerElement)
{
    PropertyListView view(nullptr, "property-view");
    // The project holds values in Common and Debug already: no question there.
    for (const char *configuration : {"Common", "Debug"}) {
        // Setting "Level 1" in Common also prepares the checks below: Release has no value of its
        // own and inherits this one. No step is waiting here to answer a dialog, so these calls
        // must not open one.
        PropertyListViewItem row(&view, nullptr, value(app, "c_optimization", configuration), true);
        row.setValue(QStringLiteral("Level 1"));
        EXPECT_EQ(row.propertyValue()->value(), "Level 1") << configuration;
    }

    PropertyListViewItem release(&view, nullptr, value(app, "c_optimization", "Release"), true);
    QString header;
    QWidget *over = nullptr;
    // Has to exist before setValue(), because the question is modal and the call returns only once
    // the box is closed. The step notes the header and the parent while the box is still there,
    // then refuses.
    ModalSteps refuse({[&](QWidget *box) {
        header = static_cast<CorvelDialog *>(box)->headerLabel()->text();
        over = box->parentWidget();
        static_cast<QDialog *>(box)->reject();
    }});
    release.setValue(QStringLiteral("Level 2"));
    EXPECT_EQ(refuse.done, 1);
    EXPECT_EQ(header, "Setting property in public configuration");
    EXPECT_EQ(over, &view) << "the question is asked over the list";
    EXPECT_EQ(release.propertyValue()->value(), "Level 1") << "refused: the inherited value stays";

    // The same setting again, this time agreed to: the earlier refusal is not remembered, so the
    // question comes a second time.
    ModalSteps agree({[&](QWidget *box) {
        auto *dialog = static_cast<CorvelDialog *>(box);
        dialog->button(CorvelDialog::Yes)->click();
    }});
    release.setValue(QStringLiteral("Level 2"));
    EXPECT_EQ(agree.done, 1);
    EXPECT_EQ(release.propertyValue()->value(), "Level 2");
    // The row remembers the name of the configuration that was agreed to.
    EXPECT_EQ(release.confirmedPublicConfiguration(), "Release");
    // Now the project holds values in Release, so another row sets without asking.
    PropertyListViewItem again(&view, nullptr, value(app, "c_defines", "Release"), true);
    // A different property of the same project. It is set without a question, so what counts is
    // whether the element holds values in the configuration, not which property is set.
    again.setValue(QStringLiteral("NDEBUG"));
    EXPECT_EQ(again.propertyValue()->value(), "NDEBUG");
}

// The edit button opens a Boolean's choice list at the value and closes it again; an enumeration
// with categories, and any other type, goes to its dialog, as a double click does unless the value
// is read-only.
TEST_F(PropertyListViewItemTest, EditingChoosesBetweenTheChoiceListAndTheDialog)
{
    PropertyListView view(nullptr, "property-view");
    view.resize(400, 300);
    view.show();
    ProjectPropertyValue *warnings = value(app, "c_warnings", "Common");
    // "Yes" is the second of the two choices, so finding it current shows that the list opens at
    // the value and not merely at its first entry.
    warnings->setPropertyValue(QStringLiteral("Yes"));
    PropertyListViewItem flag(&view, nullptr, warnings, true);
    flag.editProperty();
    // Stops the test here if there is no list, because the next checks use the pointer.
    ASSERT_NE(flag.choiceList(), nullptr);
    EXPECT_EQ(flag.choiceList()->count(), 2u);
    EXPECT_EQ(flag.choiceList()->text(0), "No");
    EXPECT_EQ(flag.choiceList()->currentText(), "Yes");
    flag.editProperty();
    EXPECT_EQ(flag.choiceList(), nullptr) << "a second press closes the list and leaves it closed";

    QStringList opened;
    // Notes which dialog opened by its class name, then rejects it, so the modal call returns and
    // the value stays unchanged.
    const auto closeAndName = [&opened](QWidget *dialog) {
        opened << QString::fromLatin1(dialog->metaObject()->className());
        static_cast<QDialog *>(dialog)->reject();
    };
    PropertyListViewItem device(&view, &flag, value(app, "c_device", "Common"), true);
    {
        // Each set of steps has a block of its own, so it is finished before the next dialog is
        // expected.
        ModalSteps steps({closeAndName});
        device.editProperty();
    }
    EXPECT_EQ(device.choiceList(), nullptr);
    PropertyListViewItem defines(&view, &device, value(app, "c_defines", "Common"), true);
    {
        ModalSteps steps({closeAndName});
        // Column 1 is the value column, where a double click opens the editor.
        view.itemDoubleClicked(&defines, QPoint(), 1);
    }
    EXPECT_EQ(opened, QStringList({"ExtendedEnumerationEditor", "StringListPropertyEditor"}));

    defines.propertyValue()->setReadOnly(true);
    // Nothing should open now. If a dialog did, this step would close it and add a third name, so
    // the test would fail at the count and not wait for an answer.
    ModalSteps unexpected({closeAndName});
    view.itemDoubleClicked(&defines, QPoint(), 1);
    // The device's value can still be written, so here it is the column alone that keeps the
    // dialog shut.
    view.itemDoubleClicked(&device, QPoint(), 2);
    // Gives a dialog opened through a queued event the chance to appear before the names are
    // counted.
    QApplication::processEvents();
    EXPECT_EQ(opened.size(), 2) << "read-only, or past the value column: nothing opens";
}

// The editor dialog works on a copy of the value; the accepted text reaches the row's own value,
// even for a value whose copy keeps a text of its own.
TEST_F(PropertyListViewItemTest, TheEditorDialogEditsACopyAndTheAcceptedTextReachesTheRow)
{
    PropertyListView view(nullptr, "property-view");
    // Holds its text itself and not in a project, so text typed into a copy cannot reach it by way
    // of shared project data. The row has to carry the accepted text back.
    SimplePropertyValue own(system->findPropertyClass(QStringLiteral("c_include")), QStringLiteral("old"));
    PropertyListViewItem row(&view, nullptr, &own, true);
    // Noted for its address only. It is compared after the dialog has closed but must not be read
    // then, as the copy may be gone.
    const PropertyValue *edited = nullptr;
    ModalSteps steps({[&](QWidget *dialog) {
        auto *editor = static_cast<StringEditor *>(dialog);
        edited = editor->propertyValue();
        editor->lineEdit()->setText(QStringLiteral("new"));
        editor->accept();
    }});
    row.editPropertyUsingDialog();
    EXPECT_EQ(steps.done, 1);
    EXPECT_NE(edited, &own) << "the dialog was given a copy";
    EXPECT_EQ(own.value(), "new");
}

// "I&mport" is offered for a file of the installation or its targets only, and hands the value's
// element, class and configuration to the main window.
TEST_F(PropertyListViewItemTest, ImportIsOfferedForInstalledFilesAndReachesTheMainWindow)
{
    // A host that declines everything else, so the one thing it records is an import request.
    struct ImportingHost : PropertyEditorHost {
        QWidget *dialogParent() override { return nullptr; }
        bool hasPropertyEditor(PropertyValue *) override { return false; }
        PropertyEditor *createPropertyEditor(PropertyValue *) override { return nullptr; }
        bool usesPropertyDialog(PropertyValue *) override { return false; }
        void openFile(const QString &) override {}
        void importFileFromProperty(QWidget *, ProjectElement *element, PropertyClass *property,
                                    const QString &configuration) override
        {
            // Joins element, class and configuration into one text, so a single comparison checks
            // all three and also that there was exactly one request.
            imported << StandardProjectSystem::elementName(element) + "|" + property->name() + "|" + configuration;
        }
        QStringList imported;
    } host;
    // The current host is shared by the whole program. The former one is kept and put back at the
    // end, before this local host goes out of scope and leaves a pointer to nothing for later
    // tests.
    PropertyEditorHost *kept = PropertyEditorHost::current();
    PropertyEditorHost::setCurrent(&host);
    PropertyListView view(nullptr, "property-view");
    view.resize(400, 300);
    view.show();
    ProjectPropertyValue *script = value(app, "linker_script", "Debug");
    PropertyListViewItem row(&view, nullptr, script, true);
    view.setCurrentItem(&row);
    // Returns the texts of the row's context menu. The menu call blocks while the menu is open, so
    // the timer is started first: it fires in the menu's own event loop, collects the texts and
    // closes the menu, which lets the call return.
    const auto menuTexts = [&view, &row] {
        QStringList texts;
        QTimer::singleShot(0, [&texts] {
            if (QWidget *menu = QApplication::activePopupWidget()) {
                for (QAction *action : menu->actions())
                    texts << action->text();
                menu->close();
            }
        });
        view.contextMenuRequested(&row, QPoint(10, 10), 1);
        return texts;
    };
    // The file's text must start from one of two macros, and the case of the letters matters:
    // $(TargetsDir) is offered but $(targetsdir) is not.
    const struct {
        const char *text;
        bool offered;
    } cases[] = {
        {"$(TargetsDir)/board/flash.ld", true},
        {"$(CorvelDir)/lib/ram.ld", true},
        {"$(ProjectDir)/flash.ld", false},
        {"$(targetsdir)/board/flash.ld", false},
    };
    for (const auto &each : cases) {
        // Changes the text of the one value the row shows. Each request has to judge the text as
        // it is then, not as it was when the row was made.
        script->setPropertyValue(QString::fromLatin1(each.text));
        EXPECT_EQ(menuTexts().contains("I&mport"), each.offered) << each.text;
    }
    // The value still holds the last case, which the menu does not offer, and the request reaches
    // the host all the same: the text decides what the menu offers, not what the command does.
    view.importFileFromProperty();
    EXPECT_EQ(host.imported, QStringList("App|linker_script|Debug"));
    PropertyEditorHost::setCurrent(kept);
}
