// The editors of project options: ordered check lists (batch build, dependencies), inherited
// configurations, folder filters, dynamic folders, and the floating-point format.
#include "DialogsSolution.h"

#include <ide/dialogs/BatchBuildConfigurationsEditor.h>
#include <ide/dialogs/FilterEditor.h>
#include <ide/dialogs/FloatingPointFormatEditor.h>
#include <ide/dialogs/InheritedConfigurationEditor.h>
#include <ide/dialogs/LinkOrderPropertyEditor.h>
#include <ide/dialogs/ProjectDependencyEditor.h>
#include <ide/projectexplorer/DynamicFolderEditor.h>

#include <gui/dialogs/DisclosureWidget.h>
#include <gui/dialogs/StringEditor.h>
#include <gui/labels/TitleLabel.h>

#include <WindowScreenshot.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/CorvelListViewItem.h>
#include <gui/lists/CorvelTreeWidget.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <settings/PropertyClass.h>
#include <settings/ProjectPropertyValue.h>
#include <project/configurations/ConfigurationPropertyValues.h>

#include <QCheckBox>
#include <QDate>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// Row texts of the tree, a "+" before each checked one.
QStringList rows(const CorvelTreeWidget *tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << (tree->topLevelItem(i)->checkState(0) == Qt::Checked ? "+" : "") + tree->topLevelItem(i)->text(0);
    return texts;
}

// The counterpart of rows() for the older list view. The cast is unchecked, so the view must hold
// CorvelListViewItem rows; one without a check box reads as unchecked and gets no "+".
QStringList listRows(const CorvelListView *view)
{
    QStringList texts;
    for (Q3ListViewItem *row = view->firstChild(); row; row = row->nextSibling()) {
        auto *item = static_cast<CorvelListViewItem *>(row);
        texts << (item->isChecked() ? "+" : "") + item->text(0);
    }
    return texts;
}
} // namespace

// Adds to the solution fixture a way to address one option of one element in one configuration.
struct PropertyEditorDialogs : DialogsSolution {
    // The caller owns the result, which points into the fixture's project system and so must not
    // outlive the test body. An unknown option is reported by name, but the test goes on.
    std::unique_ptr<ProjectPropertyValue> value(ProjectElement *element, const char *option, const char *configuration)
    {
        PropertyClass *property = system->findPropertyClass(option);
        EXPECT_NE(property, nullptr) << option;
        return std::make_unique<ProjectPropertyValue>(system.get(), property, QLatin1String(configuration), element);
    }
};

// A project value's editor names its element and configuration, and its macros panel lists the
// system macros and the element's, once each, by character code, the date macros computed.
TEST_F(PropertyEditorDialogs, AProjectValueNamesItsElementAndConfigurationAndListsItsMacros)
{
    auto inherited = value(system->solution, "inherited_configurations", "Debug");
    StringEditor editor(inherited.get(), nullptr);
    QStringList labels;
    for (QLabel *label : editor.findChildren<QLabel *>())
        labels << label->text();
    // Labels are matched by text alone, so their place in the layout is not fixed by this test.
    for (const char *text : {"Solution:", "Demo", "Configuration:", "Debug"})
        EXPECT_TRUE(labels.contains(text)) << text;

    // Both widgets are found by object name, so renaming either in the editor makes the assertion
    // below fail before a null pointer is used.
    auto *macros = editor.findChild<DisclosureWidget *>(QStringLiteral("macros-disclosure"));
    auto *list = editor.findChild<QPlainTextEdit *>(QStringLiteral("macros-list"));
    ASSERT_TRUE(macros && list);
    EXPECT_EQ(macros->label()->text(), "Macros:");
    // isHidden() tells whether the list itself was hidden. isVisible() would be false in any case,
    // because the editor has not been shown yet.
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(macros->button()->toolTip(), "Show Macros");
    EXPECT_FALSE(macros->button()->isHidden()) << "pinned: the toggle shows without the pointer over it";
    macros->reveal();
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(macros->button()->toolTip(), "Hide Macros");
    EXPECT_TRUE(list->isReadOnly());
    EXPECT_EQ(list->lineWrapMode(), QPlainTextEdit::NoWrap);

    const QStringList lines = list->toPlainText().split('\n');
    QStringList names;
    for (const QString &line : lines) {
        EXPECT_TRUE(line.startsWith("$(") && line.contains(")=")) << line.toStdString();
        // Cuts the name out between "$(" and ")=": in "$(HostOS)=linux" the latter is at 8, so 6
        // characters from position 2 give "HostOS".
        names << line.mid(2, line.indexOf(")=") - 2);
    }
    QStringList sorted = names;
    // QString's own comparison goes by character code and not by locale, so the sorted copy is the
    // reference for the order.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted) << "ordered by character codes";
    // The set drops repeated names, so equal sizes mean that no macro is listed twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << "each macro once";
    EXPECT_TRUE(lines.contains("$(HostOS)=linux")) << "a system macro";
    // The lower-case value follows the file name demo.duz, not the solution's Name attribute,
    // which is "Demo".
    EXPECT_TRUE(lines.contains("$(SolutionName)=demo")) << "a macro of the element";
    EXPECT_TRUE(lines.contains("$(Configuration)=Debug")) << "and of the value's configuration";
    EXPECT_TRUE(lines.contains("$(HostEXE)=")) << "an empty macro without a computed value";
    // value(0) gives an empty string when no line matches, so a missing macro fails the comparison
    // instead of indexing an empty list.
    const QString date = lines.filter(QRegularExpression("^\\$\\(DateYear\\)=")).value(0);
    EXPECT_EQ(date, "$(DateYear)=" + QString::number(QDate::currentDate().year())) << "computed";

    // The opposite case: without a project value there is neither a macros panel nor a
    // configuration label.
    StringEditor plain(nullptr, nullptr);
    EXPECT_EQ(plain.findChild<DisclosureWidget *>(QStringLiteral("macros-disclosure")), nullptr);
    for (QLabel *label : plain.findChildren<QLabel *>())
        EXPECT_NE(label->text(), "Configuration:") << "only a project value has an element";
    saveWindowScreenshot(&editor);
}

TEST_F(PropertyEditorDialogs, BatchBuildListsTheChosenInStoredOrderThenTheRestSortedAndStoresTheNewOrder)
{
    auto batch = value(project("App"), "batch_build_configurations", "Common");
    // The stored order is deliberately not alphabetical, so the expected rows tell it from a
    // sorted list.
    batch->setPropertyValue(QStringLiteral("Release;Debug"));
    BatchBuildConfigurationsEditor editor(batch.get(), nullptr);
    // The constructor only builds the widgets; the rows appear with this call.
    editor.setPropertyValue(batch.get());
    CorvelTreeWidget *tree = editor.entryList();
    EXPECT_EQ(rows(tree), QStringList({"+Release", "+Debug", "Flash"})) << "private Local is not offered";
    EXPECT_FALSE(editor.upButton()->isEnabled() || editor.downButton()->isEnabled()) << "no current row";

    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_FALSE(editor.upButton()->isEnabled());
    EXPECT_TRUE(editor.downButton()->isEnabled());
    // From row 0 the target would be -1, so the move is dropped.
    QTest::keyClick(tree, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(rows(tree), QStringList({"+Release", "+Debug", "Flash"})) << "Alt+Up on the first row";
    QTest::keyClick(tree, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(rows(tree), QStringList({"+Debug", "+Release", "Flash"}));
    EXPECT_EQ(tree->currentItem()->text(0), "Release") << "the moved row stays current";
    // This is the slot behind the Move Down button. Release goes from row 1 to row 2, the last of
    // three.
    editor.buildLater();
    EXPECT_EQ(rows(tree), QStringList({"+Debug", "Flash", "+Release"}));
    EXPECT_FALSE(editor.downButton()->isEnabled()) << "at the last row";
    editor.itemDoubleClicked(tree->topLevelItem(1), 0);
    // A null item must be ignored and leave the checks as they were.
    editor.itemDoubleClicked(nullptr, 0);
    EXPECT_EQ(rows(tree), QStringList({"+Debug", "+Flash", "+Release"})) << "a double click flips the check";
    editor.itemDoubleClicked(tree->topLevelItem(1), 0);
    EXPECT_EQ(rows(tree), QStringList({"+Debug", "Flash", "+Release"}));
    {
        // A plain QTreeWidgetItem isn't the type the editor creates, so its index counts as -1. It
        // lives on the stack while the tree owns the items it holds, so it has to be taken out
        // before the block ends.
        QTreeWidgetItem foreign(QStringList{"Foreign"});
        tree->addTopLevelItem(&foreign);
        tree->setCurrentItem(&foreign);
        EXPECT_FALSE(editor.upButton()->isEnabled() || editor.downButton()->isEnabled())
            << "a row that is not one of the editor's moves nowhere";
        tree->takeTopLevelItem(tree->indexOfTopLevelItem(&foreign));
    }
    // Release is current while Flash in row 1 is flipped, which shows that the flip follows the
    // item passed in and not the current row.
    tree->setCurrentItem(tree->topLevelItem(2));
    editor.itemDoubleClicked(tree->topLevelItem(1), 0);
    EXPECT_EQ(editor.valueText(), "Debug;Flash;Release");
    saveWindowScreenshot(&editor);
}

TEST_F(PropertyEditorDialogs, DependenciesOfferOtherProjectsAndMarkThoseThatLeadBack)
{
    // App stores Lib as its dependency in the solution file, so Lib is expected checked and Tools
    // unchecked.
    auto dependencies = value(project("App"), "project_dependencies", "Common");
    for (bool checkCycles : {true, false}) {
        ProjectDependencyEditor editor(dependencies.get(), nullptr, checkCycles);
        editor.setPropertyValue(dependencies.get());
        // App itself is missing from its own list, and Lib has no mark in either mode because it
        // depends on nothing.
        EXPECT_EQ(rows(editor.entryList()),
                  QStringList({"+Lib", checkCycles ? "Tools (would cause cycle)" : "Tools"}))
            << "Tools depends on App";
        EXPECT_EQ(editor.valueText(), "Lib");
        EXPECT_EQ(editor.selectedProjects(dependencies.get()), QStringList({"Lib"}));
        EXPECT_EQ(editor.selectedProjects(nullptr), QStringList());
    }
    // The empty part between the two semicolons and the trailing line break must both disappear,
    // leaving two names. Without the cycle check the offered "Tools" equals the stored one, so it
    // gets one row and not two.
    dependencies->setPropertyValue(QStringLiteral("Lib;;Tools\n"));
    ProjectDependencyEditor editor(dependencies.get(), nullptr, false);
    editor.setPropertyValue(dependencies.get());
    EXPECT_EQ(editor.selectedProjects(dependencies.get()), QStringList({"Lib", "Tools"}));
    EXPECT_EQ(rows(editor.entryList()), QStringList({"+Lib", "+Tools"})) << "the checked rows are the value's";
}

// The link order is chosen among the names the project stores, by which the link finds the files again.
TEST_F(PropertyEditorDialogs, LinkOrderOffersTheStoredNamesThatTheLinkFindsAgain)
{
    // Two sources that should be offered, a header that has no part in the link and a source that
    // is excluded next.
    ProjectElement *sources = folder("Source Files");
    for (const char *name : {"main.c", "api.h", "extra.cpp", "old.c"})
        system->addFile(sources, QLatin1String(name));
    // The exclusion is set in Common while the link order is edited for Debug, so it also shows
    // that Debug takes over what Common sets.
    system->setElementPropertyValue(StandardProjectSystem::findFileByName(project("App"), QStringLiteral("old.c")),
                                    system->findPropertyClass(QStringLiteral("build_exclude_from_build")),
                                    QStringLiteral("Common"), QStringLiteral("Yes"));
    auto order = value(project("App"), "inputs_order", "Debug");
    LinkOrderPropertyEditor editor(order.get(), nullptr);
    editor.setPropertyValue(order.get());
    CorvelTreeWidget *tree = editor.entryList();
    // Nothing is stored yet, so the rows are unchecked and follow the project tree.
    EXPECT_EQ(rows(tree), QStringList({"main.c", "extra.cpp"})) << "neither the header nor the excluded file";
    tree->setCurrentItem(tree->topLevelItem(1));
    // Moves extra.cpp from row 1 to row 0, so that the order checked below differs from tree
    // order.
    QTest::keyClick(tree, Qt::Key_Up, Qt::AltModifier);
    editor.itemDoubleClicked(tree->topLevelItem(0), 0);
    editor.itemDoubleClicked(tree->topLevelItem(1), 0);
    EXPECT_EQ(editor.valueText(), "extra.cpp;main.c");

    // Stores the editor's text and then lets the link step read it, which proves that the offered
    // names are ones it can match.
    order->setPropertyValue(editor.valueText());
    QStringList inputs;
    ASSERT_TRUE(system->collectLinkInputs(project("App"), QStringLiteral("Debug"), nullptr, 0, inputs));
    // Stops on any other count, because the next lines index both inputs.
    ASSERT_EQ(inputs.size(), 2) << inputs.join(' ').toStdString();
    // Only part of the name is compared, so the form in which the link step passes an input is
    // left open.
    EXPECT_TRUE(inputs[0].contains("extra")) << inputs[0].toStdString();
    EXPECT_TRUE(inputs[1].contains("main")) << inputs[1].toStdString();
}

TEST_F(PropertyEditorDialogs, InheritedConfigurationsOfferEveryPrivateConfiguration)
{
    // Only private configurations are offered: Release may combine Local, never Debug or Flash.
    auto release = value(system->solution, "inherited_configurations", "Release");
    InheritedConfigurationEditor editor(release.get(), nullptr);
    editor.setPropertyValue(release.get());
    EXPECT_EQ(editor.solutionLabel()->text(), "Demo");
    EXPECT_EQ(editor.configurationLabel()->text(), "Release");
    // Release inherits nothing in the solution file, so Local is listed without a check.
    EXPECT_EQ(listRows(editor.listView()), QStringList({"Local"}));
    // Compares addresses: the editor must hand back the very value it was given.
    EXPECT_EQ(static_cast<PropertyValue *>(editor.projectPropertyValue()), release.get());
    editor.doubleClicked(editor.listView()->firstChild());
    EXPECT_EQ(editor.valueText(), "Local");

    // Local combines Debug, yet Debug may combine Local, and Local itself is offered too.
    PropertyClass *inheritedClass = system->findPropertyClass("inherited_configurations");
    // Built directly because value() creates plain ProjectPropertyValue objects and not this
    // derived class.
    InheritedConfigurationsProjectPropertyValue debug(system.get(), inheritedClass, QStringLiteral("Debug"),
                                                      system->solution);
    auto local = value(system->solution, "inherited_configurations", "Local");
    // The cast gives both list elements the same pointer type, which the braced list needs. Local
    // already inherits Debug, but Debug is public and so gets no row, and the two values show the
    // same single entry.
    for (ProjectPropertyValue *edited : {static_cast<ProjectPropertyValue *>(&debug), local.get()}) {
        editor.setPropertyValue(edited);
        EXPECT_EQ(listRows(editor.listView()), QStringList({"Local"})) << edited->configuration().toStdString();
    }
    // The loop ended with Local as the edited value, so Debug has to be set again before the
    // double click.
    editor.setPropertyValue(&debug);
    editor.doubleClicked(editor.listView()->firstChild());
    debug.setPropertyValue(editor.valueText());
    // Setting the value again rebuilds the rows from what was just stored. From here on Debug and
    // Local inherit each other.
    editor.setPropertyValue(&debug);
    EXPECT_EQ(listRows(editor.listView()), QStringList({"+Local"}));

    // Each lookup reads the combined configuration's own part once: the two lists never loop.
    value(system->solution, "c_preprocessor_definitions", "Debug")->setPropertyValue(QStringLiteral("D"));
    // The temporary value object is gone after the statement, but the definition stays because it
    // is stored in the project.
    value(system->solution, "c_preprocessor_definitions", "Local")->setPropertyValue(QStringLiteral("L"));
    PropertyClass *defines = system->findPropertyClass("c_preprocessor_definitions");
    // The inherited part comes before the configuration's own: Debug yields L from Local and then
    // its own D, Local the reverse. App defines neither, so both values come down from the
    // solution.
    EXPECT_EQ(system->getPropertyValue(project("App"), defines, QStringLiteral("Debug")), "L;D");
    EXPECT_EQ(system->getPropertyValue(project("App"), defines, QStringLiteral("Local")), "D;L");

    // Without a private configuration there is nothing to combine.
    StandardProjectSystem::setHidden(StandardProjectSystem::configurationElement(system->solution, "Local"), false);
    // Local has just been made public, and the rows change only when the value is set again.
    editor.setPropertyValue(&debug);
    EXPECT_EQ(listRows(editor.listView()), QStringList({"(None)"}));
    // The "(None)" row is a disabled placeholder and must not find its way into the value text.
    EXPECT_FALSE(editor.listView()->firstChild()->isEnabled());
    EXPECT_TRUE(editor.valueText().isEmpty());

    // A null value empties the list completely, without even the "(None)" row that a value with
    // nothing to offer gets.
    editor.setPropertyValue(nullptr);
    EXPECT_EQ(editor.projectPropertyValue(), nullptr);
    EXPECT_TRUE(editor.solutionLabel()->text().isEmpty());
    EXPECT_EQ(editor.listView()->childCount(), 0);
}

TEST_F(PropertyEditorDialogs, FilterChoosesARegisteredPatternOrKeepsTheTypedText)
{
    auto filter = value(folder("Source Files"), "filter", "Common");
    // The patterns are handed in here, so the test doesn't depend on which ones an application
    // registers.
    FilterEditor editor(filter.get(), nullptr, {"*.c;*.h", "*.s"});
    EXPECT_EQ(editor.filterBox()->currentText(), "") << "the edit text starts empty";
    auto *description = editor.findChild<QLabel *>(QStringLiteral("property-description"));
    ASSERT_NE(description, nullptr) << "the filter's description follows the buttons";
    EXPECT_EQ(description->text(), filter->propertyClass()->longDescription());
    editor.setPropertyValue(filter.get());
    EXPECT_EQ(editor.folderLabel()->text(), "Folder:  Source Files");
    // The folder's stored "*.c;*.h" equals the first pattern given to the constructor, so entry 0
    // is selected.
    EXPECT_EQ(editor.filterBox()->currentIndex(), 0);
    // "*.cpp" matches neither pattern, so it must survive as free text and come back unchanged
    // from valueText().
    filter->setPropertyValue(QStringLiteral("*.cpp"));
    editor.setPropertyValue(filter.get());
    EXPECT_EQ(editor.filterBox()->currentText(), "*.cpp");
    EXPECT_EQ(editor.valueText(), "*.cpp");
    // A null value also removes the patterns from the box, and the label keeps only its prefix.
    editor.setPropertyValue(nullptr);
    EXPECT_EQ(editor.folderLabel()->text(), "Folder:");
    EXPECT_EQ(editor.filterBox()->count(), 0);
}

TEST_F(PropertyEditorDialogs, DynamicFolderAppliesItsSettingsAndEndsRejected)
{
    ProjectElement *generated = folder("Generated");
    ASSERT_NE(generated, nullptr);
    // The editor is opened on the "path" option but reads and writes the folder's filter, exclude
    // and recurse settings too.
    auto path = value(generated, "path", "Common");
    DynamicFolderEditor editor(path.get(), nullptr);
    EXPECT_EQ(editor.windowTitle(), "Dynamic Folder");
    EXPECT_EQ(editor.headerLabel()->text(), "Set Dynamic Folder Properties");
    // The exclude example differs from the one in NewFolderDialog, so the two hints can't be
    // swapped for each other.
    const std::pair<CorvelLineEdit *, const char *> hints[] = {
        {editor.directoryChooser()->lineEdit(), "Where to find the files"},
        {editor.filterEdit(), "Example: *.c;*.cpp"},
        {editor.excludeEdit(), "Example: subdirectory;*.o"}};
    for (const auto &[edit, hint] : hints) {
        EXPECT_EQ(edit->hintText(), hint);
        EXPECT_TRUE(edit->isHintShownWhileFocused()) << hint;
    }
    editor.setPropertyValue(path.get());
    // The path appears as the project stores it, relative and not expanded to a full directory.
    EXPECT_EQ(editor.directoryChooser()->fileName(), "gen");
    EXPECT_EQ(editor.filterEdit()->text(), "*.c");
    EXPECT_EQ(editor.excludeEdit()->text(), "skip*");
    EXPECT_TRUE(editor.recurseBox()->isChecked());

    editor.filterEdit()->setText(QStringLiteral("*.s"));
    editor.recurseBox()->setChecked(false);
    // Queued before exec() blocks, so accept() runs inside the dialog's event loop and ends it.
    QTimer::singleShot(0, &editor, [&] { editor.accept(); });
    EXPECT_EQ(editor.exec(), QDialog::Rejected) << "no value text is to be stored";
    // accept() has written the settings to the element itself, although exec() reports Rejected. A
    // caller must therefore not take that result to mean that nothing changed.
    EXPECT_EQ(generated->attribute(QStringLiteral("filter")), "*.s");
    // An unchecked box is stored as an explicit "No" and the attribute isn't removed.
    EXPECT_EQ(generated->attribute(QStringLiteral("recurse")), "No");
    // Two settings changed, but the project is reported as changed once.
    EXPECT_EQ(helpers.projectChanges, 1);

    editor.setPropertyValue(nullptr);
    EXPECT_TRUE(editor.filterEdit()->text().isEmpty());
    EXPECT_FALSE(editor.recurseBox()->isChecked());
}

TEST(FloatingPointFormatEditor, ReadsTheFormatAndWritesPrecisionAndLetter)
{
    // One row per input text: the format index and precision it should select, and the text the
    // editor then writes.
    struct Case {
        const char *text;
        int format;
        const char *precision;
        const char *written;
    };
    // Index 0 stands for g, 1 for f and 2 for e. Without digits right after the point the
    // precision falls back to 9, as in "%g", "%.f" and "%.x6f"; "%.0f" ends at 1. A capital letter
    // is read but written in lower case, so "%.6G" comes back as "%.6g", and empty text gives
    // "%.9g".
    const Case cases[] = {
        {"%.6g", 0, "6", "%.6g"},  {"%.3f", 1, "3", "%.3f"}, {"%.12e", 2, "12", "%.12e"},
        {"%g", 0, "9", "%.9g"},    {"%.f", 1, "9", "%.9f"},  {"%.0f", 1, "1", "%.1f"},
        {"%.6G", 0, "6", "%.6g"},  {"%.x6f", 1, "9", "%.9f"}, {"", 0, "9", "%.9g"},
    };
    // A null value is enough, because the texts are passed straight to setFormatText() and no
    // project is involved.
    FloatingPointFormatEditor editor(nullptr, nullptr);
    EXPECT_EQ(editor.formatBox()->count(), 3);
    EXPECT_EQ(editor.precisionBox()->count(), 12);
    for (const Case &c : cases) {
        // One editor serves all the cases, so each must fully replace the state before it: "%g"
        // after "%.12e" has to return the precision from 12 to 9.
        editor.setFormatText(QLatin1String(c.text));
        EXPECT_EQ(editor.formatBox()->currentIndex(), c.format) << c.text;
        EXPECT_EQ(editor.precisionBox()->currentText(), c.precision) << c.text;
        EXPECT_EQ(editor.valueText(), c.written) << c.text;
    }
}
