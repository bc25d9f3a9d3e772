// The symbol browser without a session: its tool strip and actions, the columns and their
// settings, the groupings and the filter, the row fields and order, the file totals, the find
// requests, the context menu and the symbol properties.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <debugwindows/SymbolsListViewItem.h>
#include <debugwindows/SymbolsWindow.h>
#include <editor/widget/CodeEdit.h>

#include <base/core/FindParameters.h>
#include <gui/actions/CorvelAction.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/CorvelTreeWidget.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>
#include <settings/PropertyValueList.h>
#include <hostdebug/HostDebugger.h>
#include <settings/ObjectFileInformation.h>

#include <QBoxLayout>
#include <QTest>
#include <QFileInfo>
#include <QMap>
#include <QSignalSpy>
#include <QTimer>

namespace {
// The entries are in the order of the SymbolsListViewItem field numbers, because showOnly and the
// tests index this array with those numbers. A new field needs its key at the matching place here;
// with FieldCount larger than the array, showOnly would read past its end.
const char *const displayOptions[] = {
    "Environment/Symbol Browser/Display Value", "Environment/Symbol Browser/Display Range",
    "Environment/Symbol Browser/Display Size",  "Environment/Symbol Browser/Display Section",
    "Environment/Symbol Browser/Display Type",  "Environment/Symbol Browser/Display Frame Size",
    "Environment/Symbol Browser/Display Code",  "Environment/Symbol Browser/Display Data",
    "Environment/Symbol Browser/Display Const"};

// Takes the labels from left to right, so comparing the result checks which columns exist and also
// their order.
QStringList headers(QTreeWidget *tree)
{
    QStringList labels;
    for (int column = 0; column < tree->columnCount(); ++column)
        labels << tree->headerItem()->text(column);
    return labels;
}

// Gives column 0 of the top-level rows in the order the tree holds them, so an expected list also
// checks the sorting. Children are left out: a grouped tree yields its group names.
QStringList topTexts(QTreeWidget *tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

// A null row gives an empty list, since the loop tests the pointer before it asks for the child
// count. Callers can pass the result of a lookup that found nothing and get a failed comparison
// instead of a crash.
QStringList childTexts(QTreeWidgetItem *row)
{
    QStringList texts;
    for (int i = 0; row && i < row->childCount(); ++i)
        texts << row->child(i)->text(0);
    return texts;
}

SymbolInformation function(const QString &name, uint64_t start, uint32_t size, int stack, const QString &file = "main.c")
{
    return SymbolInformation(SymbolInformation::Function, name, start, size, "int (void)", ".text", file, 4, 0, stack);
}

// Data objects share one fixed address, so tests must tell them apart by name. An empty section
// files the object under "(No section)" and an empty file under "(Unknown)".
SymbolInformation object(const QString &name, uint32_t size, const QString &section, const QString &file = "")
{
    return SymbolInformation(SymbolInformation::DataObject, name, 0x20000000, size, "int", section, file, 0, 0, -1);
}

// The name is passed a second time as the symbol's own section. That is how a section symbol lands
// in the same group as the symbols defined in it, and can head that group.
SymbolInformation section(const QString &name, uint64_t start, uint32_t size)
{
    return SymbolInformation(SymbolInformation::Section, name, start, size, "", name, "", 0, 0, -1);
}

// An executable whose one symbol is named after the file.
class NamedObjectFile : public ObjectFileInterface
{
public:
    // The symbol's name is the file name up to its first dot, so "/work/a/first.elf" holds one
    // function called "first". A test can then tell from the tree's rows which executable was
    // read.
    explicit NamedObjectFile(const Path &path)
        : path(path), symbol(function(QFileInfo(path.toString()).baseName(), 0x100, 4, 0))
    {
    }
    // Rewinds the walk, so that the same object can be read through more than once.
    void firstSymbol() override { given = false; }
    // The comma expression marks the symbol as given and then yields its address; the next call
    // returns null, which ends the walk. The pointer leads into this object, so it is valid only
    // until the file is deleted.
    SymbolInformation *nextSymbol() override { return given ? nullptr : (given = true, &symbol); }
    Path filePath() override { return path; }

private:
    Path path;
    SymbolInformation symbol;
    bool given = false;
};

// An executable that holds the given symbols.
class ListedObjectFile : public ObjectFileInterface
{
public:
    // Takes over the list but not the symbols it points to. Those belong to the test and must
    // outlive the reading of the file.
    ListedObjectFile(const Path &path, QList<SymbolInformation *> symbols) : path(path), symbols(std::move(symbols)) {}
    void firstSymbol() override { next = 0; }
    // QList::value returns a null pointer for an index past the end, so the walk ends by itself
    // after the last symbol, and at once for an empty list.
    SymbolInformation *nextSymbol() override { return symbols.value(next++); }
    Path filePath() override { return path; }

private:
    Path path;
    QList<SymbolInformation *> symbols;
    int next = 0;
};

// A session whose debugger has loaded the files; the window counts the reads of each.
class LoadedFilesWindow : public GCCHostCorvelWindow
{
public:
    // The list of loaded files is whatever the test last put in files. It can be changed between
    // two updates without building a new session.
    struct LoadedFiles : HostDebugger {
        LoadedFiles() : HostDebugger(nullptr) {}
        QStringList programFileNames() override { return files; }
        QStringList files;
    };
    LoadedFilesWindow(SystemMacros *macros, const QString &templates) : GCCHostCorvelWindow(macros, templates)
    {
        // Makes the window count as being in a debug session. The test that later sets mode to 0
        // expects the executables to disappear although the debugger still reports its files.
        mode = 3;
    }
    // Hands out the address of a member, so the debugger lives exactly as long as this window and
    // must not be deleted by whoever asks for it.
    SymbolicDebuggerInterface *debugger() override { return &session; }
    ObjectFileInterface *createObjectFileInterface(const Path &path, bool) override
    {
        // Counts under the path as text. A path met for the first time starts from 0, because QMap
        // inserts a zero before the increment.
        ++reads[path.toString()];
        if (!listed.isEmpty())
            return new ListedObjectFile(path, listed);
        return new NamedObjectFile(path);
    }
    // The counterpart of the new in createObjectFileInterface; it ends the life of the file and,
    // for a NamedObjectFile, of the symbol inside it.
    void deleteObjectFileInterface(ObjectFileInterface *file) override { delete file; }

    LoadedFiles session;
    QMap<QString, int> reads;
    // When set, what every loaded file holds.
    QList<SymbolInformation *> listed;
};

// Stands for the find window: it records the requests it is asked to run.
class FindWindow : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Kept in the order of arrival, so a test can match the first entry to its first find command.
    QList<FindParameters> requests;
public slots:
    // Stores a copy of the request and starts no search, so a test can look at the flags and the
    // scope afterwards. The second argument is ignored.
    void search(const FindParameters &request, int) { requests.append(request); }
};
} // namespace

// Helpers shared by the tests below. The main window, the macros and the settings come from the
// base fixture, and the tests change settings through setSetting so that open symbol windows react
// to them.
class SymbolsWindowTest : public MainWindowTest
{
protected:
    // Passes the main window that is current at the time of the call. A test that needs a
    // LoadedFilesWindow must therefore put it into window first and call this afterwards.
    std::unique_ptr<SymbolsWindow> makeWindow()
    {
        return std::make_unique<SymbolsWindow>("S&ymbol Browser", QIcon(), "SymbolBrowserWindow", window.get(),
                                               "$ide_symbols_window");
    }
    // Writes a value for every field, not just the listed ones, so the outcome does not depend on
    // defaults or earlier calls. For example, {Size, Code} stores "Yes" twice and "No" for the
    // other seven.
    void showOnly(std::initializer_list<int> kinds)
    {
        for (int kind = 0; kind < SymbolsListViewItem::FieldCount; ++kind)
            setSetting(displayOptions[kind], std::find(kinds.begin(), kinds.end(), kind) != kinds.end() ? "Yes" : "No");
    }
    // One rebuild of the tree from the symbols, as from an executable that holds them.
    void fill(SymbolsWindow &symbols, std::initializer_list<SymbolInformation *> list)
    {
        // The index -1 names no entry of the box, so this starts a new, empty collection without
        // an executable. The symbols are then collected, and the rows appear in the tree with the
        // last call. The rows keep the pointers, so the symbols must stay alive while the rows are
        // used.
        symbols.executableSelected(-1);
        for (SymbolInformation *symbol : list)
            symbols.addSymbol(symbol);
        symbols.insertCollectedRows();
    }
    // Turns each property into "description=value" in list order, so one string comparison covers
    // which properties exist, their order and their values.
    static QStringList sheet(const PropertyValueList &values)
    {
        QStringList texts;
        for (PropertyValue *value : values)
            texts << value->propertyClass()->shortDescription() + "=" + value->propertyValue();
        return texts;
    }
};

TEST_F(SymbolsWindowTest, TheConstructionMakesTheStripTheActionsAndAnEmptyTree)
{
    // The settings are switched off before the window exists, so the check further down can tell
    // whether merely loading the column actions wrote something back.
    showOnly({});
    auto symbols = makeWindow();
    EXPECT_EQ(symbols->objectName(), "$ide_symbols_window");
    EXPECT_EQ(symbols->defaultDockSite("Browse"), "*DockRightMiddle");
    EXPECT_EQ(symbols->defaultDockSite("Standard"), "DockRightMiddle");

    // Left to right: combo box, grouping button, Go To Definition, separator, columns button,
    // stretch, Export to Text Editor, separator, filter box.
    QLayout *strip = symbols->dockToolbar()->rowLayout();
    ASSERT_NE(strip, nullptr);
    QStringList order;
    for (int i = 0; i < strip->count(); ++i) {
        QLayoutItem *item = strip->itemAt(i);
        if (item->widget())
            order << item->widget()->objectName();
        else if (item->spacerItem())
            order << "stretch";
    }
    // Separators and other widgets without an object name leave empty strings in the list. They
    // are dropped, because the check is about the order of the named ones.
    order.removeAll(QString());
    const int combo = order.indexOf("executables-combo-box:flat"), group = order.indexOf("group"),
              columns = order.indexOf("columns"), stretch = order.indexOf("stretch"),
              filter = order.indexOf("symbol-browser-filter:flat");
    // A missing widget has index -1. Since combo must be at least 0 and each later index must be
    // larger than the one before, this one condition also proves that all five are present.
    EXPECT_TRUE(combo >= 0 && combo < group && group < columns && columns < stretch && stretch < filter)
        << order.join(",").toStdString();
    EXPECT_EQ(symbols->groupButton()->toolTip(), "Cycle through the ways the symbols can be grouped");
    EXPECT_EQ(symbols->columnsButton()->toolTip(), "Select which fields are displayed");
    EXPECT_EQ(symbols->filterBox()->lineEdit()->hintText(), "Search Symbols");

    const struct {
        CorvelAction *action;
        const char *name, *text, *menuText, *tip;
    } actions[] = {
        {symbols->goToDefinitionAction(), "SymbolBrowserGoToDefinition", "Go To Definition", "Go To &Definition",
         "Displays a symbol definition"},
        {symbols->goToDisassemblyAction(), "DebugLocateDisassembly", "Go To Disassembly", "Go To Disassembly", ""},
        {symbols->exportAction(), "SymbolBrowserExportAsText", "Export to Text Editor", "Export to Text Editor",
         "Exports the contents of the Symbol Browser to a new text editor"},
        {symbols->groupingAction(SymbolsWindow::BySection), "SymbolBrowserGroupBySection", "Group By Section",
         "Group By &Section", "Displays symbols grouped by the section they are defined in"},
        {symbols->groupingAction(SymbolsWindow::Alphabetical), "SymbolBrowserSortAlphabetically",
         "Sort Alphabetically", "Sort &Alphabetically", "Displays symbols sorted on their name"},
        {symbols->columnAction(SymbolsListViewItem::Range), "SymbolBrowserRangeColumn", "Range", "&Range",
         "Displays the range of values of the data item addressed by the symbol"},
        {symbols->columnAction(SymbolsListViewItem::Const), "SymbolBrowserConstSizeColumn", "Const Size",
         "&Const Size", "Displays the const size."},
        {symbols->columnAction(9), "SymbolBrowserAllFields", "All", "&All", "Displays all symbol fields."},
        {symbols->columnAction(10), "SymbolBrowserNoFields", "None", "&None", "Displays no symbol fields."},
    };
    // The pointer is asserted first, because the expectations after it dereference the action; the
    // name in the message tells which table row failed.
    for (const auto &a : actions) {
        ASSERT_NE(a.action, nullptr) << a.name;
        EXPECT_EQ(a.action->objectName(), a.name);
        EXPECT_EQ(a.action->text(), a.text) << a.name;
        EXPECT_EQ(a.action->menuText(), a.menuText) << a.name;
        EXPECT_EQ(a.action->statusTip(), a.tip) << a.name;
    }
    EXPECT_EQ(symbols->goToDisassemblyAction()->parent(), window.get());
    EXPECT_EQ(symbols->exportAction()->parent(), window.get());
    EXPECT_EQ(symbols->findInProjectAction()->menuText(), "Find in &Project");
    EXPECT_EQ(symbols->findInSolutionAction()->toolTip(), "Search the solution for references to the selected item");
    // No row is current yet, so there is no name to search for. The find test below sees the
    // solution action enabled once a row is selected.
    EXPECT_FALSE(symbols->findInProjectAction()->isEnabled());
    EXPECT_FALSE(symbols->findInSolutionAction()->isEnabled());

    // The columns menu: the nine fields, a separator, All and None; none checked, as the settings say.
    QStringList menu;
    for (QAction *entry : symbols->columnsMenu()->actions())
        menu << (entry->isSeparator() ? "-" : entry->text());
    EXPECT_EQ(menu.join("|"), "&Value|&Range|Si&ze|&Section|&Type|&Frame Size|&Code Size|&Data Size|&Const Size|-|&All|&None");
    for (int field = 0; field < SymbolsListViewItem::FieldCount; ++field)
        EXPECT_FALSE(symbols->columnAction(field)->isOn()) << field;
    for (const char *key : displayOptions)
        EXPECT_EQ(settings.builtinValue(key)->boolValue(), false) << "loading the actions writes nothing back";
    EXPECT_EQ(symbols->tree()->topLevelItemCount(), 0);
    // Construction prepares the widgets but leaves the first reading of executables to a later
    // update or ensureBuilt.
    EXPECT_FALSE(symbols->isBuilt());
}

TEST_F(SymbolsWindowTest, TheColumnsFollowTheSettingsAndTheColumnCommands)
{
    auto symbols = makeWindow();
    // The settings change after the window was made, and the header is read without any further
    // call, so this checks that the window reacts to the change itself.
    showOnly({SymbolsListViewItem::Size, SymbolsListViewItem::Code});
    EXPECT_EQ(headers(symbols->tree()), QStringList({"Name", "Size", "Code"}));
    EXPECT_EQ(SymbolsWindow::columnOfField(SymbolsListViewItem::Size), 1);
    EXPECT_EQ(SymbolsWindow::columnOfField(SymbolsListViewItem::Code), 2);
    // A hidden field gives 0, which is also the Name column. Code that reads a cell through this
    // function must make sure the field is shown, or it gets the row's name instead of the field.
    EXPECT_EQ(SymbolsWindow::columnOfField(SymbolsListViewItem::Value), 0);

    symbols->allColumns();
    EXPECT_EQ(headers(symbols->tree()), QStringList({"Name", "Value", "Range", "Size", "Section", "Type", "Frame Size",
                                                     "Code", "Data", "Const"}));
    for (const char *key : displayOptions)
        EXPECT_TRUE(settings.builtinValue(key)->boolValue()) << key;
    // Switching the action must do two things, remove the column and store the setting; the header
    // and the setting are therefore both checked.
    symbols->columnAction(SymbolsListViewItem::Range)->setOn(false);
    EXPECT_EQ(headers(symbols->tree()), QStringList({"Name", "Value", "Size", "Section", "Type", "Frame Size", "Code",
                                                     "Data", "Const"}));
    EXPECT_FALSE(settings.builtinValue(displayOptions[SymbolsListViewItem::Range])->boolValue());
    symbols->noColumns();
    EXPECT_EQ(headers(symbols->tree()), QStringList({"Name"}));
    EXPECT_FALSE(symbols->columnAction(SymbolsListViewItem::Value)->isOn());
}

TEST_F(SymbolsWindowTest, APressOnTheColumnsButtonOpensItsMenuOnceAndAPickTogglesTheField)
{
    auto symbols = makeWindow();
    showOnly({});
    symbols->show();
    CorvelToolButton *button = symbols->columnsButton();
    CorvelPopupMenu *menu = symbols->columnsMenu();
    int opened = 0;
    QAction *pick = symbols->columnAction(SymbolsListViewItem::Size)->menuAction();
    // The handler is connected before the click, since the menu may hold the call until it closes.
    // The zero timer lets the menu finish opening; its callback then makes the pick and closes the
    // menu, which lets the click return.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [&] {
        ++opened;
        // The user picks Size from the menu the press opened.
        QTimer::singleShot(0, menu, [&] {
            // The pick toggles the field, so a second pick on an unwanted reopening would switch
            // Size off again and blur the result. The count limits it to the first opening.
            if (opened == 1 && pick)
                pick->trigger();
            menu->close();
        });
    });
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(4, button->height() / 2));
    EXPECT_EQ(opened, 1) << "the menu opens once on the press, and not again when it closes";
    EXPECT_TRUE(symbols->columnAction(SymbolsListViewItem::Size)->isOn());
    EXPECT_EQ(headers(symbols->tree()), QStringList({"Name", "Size"}));
    EXPECT_FALSE(button->isDown());

    // Starting again from zero lets the same handler serve the keyboard. It picks Size again as
    // well, which turns the column off, so the columns are not checked after this point.
    opened = 0;
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(opened, 1);
}

TEST_F(SymbolsWindowTest, EachGroupingFilesTheSymbolsItsWay)
{
    auto symbols = makeWindow();
    SymbolInformation text = section(".text", 0x100, 0x200), bss = section(".bss", 0x20000000, 8);
    // The two functions come from different directories but both from a main.c. Grouping by source
    // file goes by the bare file name, so they are expected together in one "main.c" group.
    SymbolInformation main = function("main", 0x100, 16, 8, "/src/app/main.c"),
                      helper = function("helper", 0x110, 4, 0, "/src/lib/main.c"),
                      counter = object("counter", 4, ".bss", "/src/app/count.c"), loose = object("loose", 4, "");
    struct Case {
        const char *grouping;
        QStringList top;
        const char *group;
        QStringList members;
    } cases[] = {
        // A section symbol before its symbols is the group row; one after them is left out.
        {"Group By Section", {"(No section)", ".bss", ".text"}, ".text", {"helper", "main"}},
        {"Group By Source File", {"(Unknown)", "count.c", "main.c"}, "main.c", {"helper", "main"}},
        {"Group By Type", {"Functions", "Sections", "Variables"}, "Variables", {"counter", "loose"}},
        {"Sort Alphabetically", {".bss", ".text", "counter", "helper", "loose", "main"}, "", {}},
    };
    for (const Case &c : cases) {
        setSetting("Environment/Symbol Browser/Grouping", c.grouping);
        // The order of the symbols matters: .text comes before its functions and becomes their
        // group row, while .bss comes after counter, whose group already exists by then. In the
        // flat list both sections appear as ordinary rows.
        fill(*symbols, {&text, &main, &helper, &counter, &loose, &bss});
        EXPECT_EQ(topTexts(symbols->tree()), c.top) << c.grouping;
        if (*c.group) {
            // Searches the top level only and gives null if the group is missing, which childTexts
            // turns into an empty list and so into a failed comparison.
            QTreeWidgetItem *group = symbols->tree()->findItems(c.group, Qt::MatchExactly).value(0);
            EXPECT_EQ(childTexts(group), c.members) << c.grouping;
        }
        // Expansion marks at the root make sense only where there are groups to open, so the flat
        // list is expected without them.
        EXPECT_EQ(symbols->tree()->rootIsDecorated(), QString(c.grouping) != "Sort Alphabetically") << c.grouping;
    }
    setSetting("Environment/Symbol Browser/Grouping", "Group By Section");
    fill(*symbols, {&text, &main});
    EXPECT_EQ(static_cast<SymbolsListViewItem *>(symbols->findGroup(".text"))->symbol(), &text)
        << "the section symbol itself heads its group";
    fill(*symbols, {&main, &text});
    // The group row was created for main before the section symbol arrived, so it has a name but
    // no symbol. Code that handles group rows must be ready for a null symbol.
    EXPECT_EQ(symbols->findGroup(".text")->symbol(), nullptr);
    EXPECT_EQ(topTexts(symbols->tree()), QStringList({".text"})) << "the later section symbol is not shown";
}

TEST_F(SymbolsWindowTest, GroupingCommandsStoreTheirValueAndTheButtonCycles)
{
    auto symbols = makeWindow();
    // Indexed with the grouping constants of SymbolsWindow, so the order of these texts must match
    // the values of the constants.
    const char *const names[] = {"Group By Section", "Group By Source File", "Group By Type", "Sort Alphabetically"};
    symbols->groupBySourceFile();
    EXPECT_EQ(settings.builtinValue("Environment/Symbol Browser/Grouping")->value(), names[SymbolsWindow::BySourceFile]);
    EXPECT_TRUE(symbols->groupingAction(SymbolsWindow::BySourceFile)->isOn());
    EXPECT_EQ(symbols->groupButton()->icon().cacheKey(),
              symbols->groupingAction(SymbolsWindow::BySourceFile)->iconSet().cacheKey());
    // The steps begin from the source file grouping set above. The fourth one comes back to it, so
    // the loop shows that the cycle passes through all four groupings and closes.
    const int expected[] = {SymbolsWindow::ByType, SymbolsWindow::BySection, SymbolsWindow::Alphabetical,
                            SymbolsWindow::BySourceFile};
    // The user cycles with a click on the button, or with Space once it has the focus.
    QToolButton *button = symbols->groupButton();
    symbols->show();
    // Gives the button a known size, so that the click at x 4 and half the height, y 11, falls
    // inside it.
    button->resize(40, 22);
    for (int i = 0; i < 4; ++i) {
        const int mode = expected[i];
        // Even steps click and odd steps use Space, so both ways in are tried within one cycle and
        // must continue from each other's state.
        if (i % 2 == 0) {
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(4, button->height() / 2));
        } else {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        }
        EXPECT_EQ(settings.builtinValue("Environment/Symbol Browser/Grouping")->value(), names[mode]) << i;
        EXPECT_TRUE(symbols->groupingAction(mode)->isOn()) << mode;
    }

    // Grouping by type, a group row shows the open and the closed picture.
    symbols->groupByType();
    SymbolInformation counter = object("counter", 4, ".bss");
    fill(*symbols, {&counter});
    QTreeWidgetItem *group = symbols->findGroup("Variables");
    ASSERT_NE(group, nullptr);
    // The key is taken while the group is still closed. After the expansion a different key proves
    // that the row changed its picture.
    const qint64 closed = group->icon(0).cacheKey();
    symbols->tree()->expandItem(group);
    EXPECT_NE(group->icon(0).cacheKey(), closed);
}

TEST_F(SymbolsWindowTest, RowsShowTheirFieldsFileRowsTheirTotalsAndSortByName)
{
    auto symbols = makeWindow();
    showOnly({SymbolsListViewItem::Size, SymbolsListViewItem::FrameSize, SymbolsListViewItem::Code,
              SymbolsListViewItem::Data, SymbolsListViewItem::Const});
    setSetting("Environment/Symbol Browser/Grouping", "Group By Source File");
    // One function has a size that needs a thousands separator and a known stack use; the other
    // has size 0 and stack -1, the two values that are shown as blanks.
    SymbolInformation big = function("big", 0x100, 12345, 24), empty = function("empty", 0x200, 0, -1);
    SymbolInformation counter = object("counter", 4, ".bss", "main.c"), table = object("table", 64, ".rodata", "main.c"),
                      loose = object("loose", 8, "");
    // Spells out the steps of fill, because the totals have to be worked out between collecting
    // the symbols and inserting the rows, and fill leaves that step out.
    symbols->executableSelected(-1);
    for (SymbolInformation *s : {&big, &empty, &counter, &table, &loose})
        symbols->addSymbol(s);
    symbols->updateGroupTotals();
    symbols->insertCollectedRows();
    const QList<QTreeWidgetItem *> files = symbols->tree()->findItems("main.c", Qt::MatchExactly);
    auto *file = files.isEmpty() ? nullptr : static_cast<SymbolsListViewItem *>(files[0]);
    SymbolsListViewItem *unknown = symbols->findGroup("(Unknown)");
    ASSERT_NE(file, nullptr);
    ASSERT_NE(unknown, nullptr);

    // Works only for the fields switched on above; for a hidden field it would return the row's
    // name.
    const auto cell = [](QTreeWidgetItem *row, int kind) { return row->text(SymbolsWindow::columnOfField(kind)); };
    const auto rowNamed = [&](const QString &name) {
        // Searches below the top level too, since symbols sit under their file rows. The name must
        // exist, because the first match is taken without a check.
        return static_cast<SymbolsListViewItem *>(symbols->tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive)[0]);
    };
    // The Size column groups the digits, while the Code column below shows the same number plain.
    // Both end in a space, which the comparisons include.
    EXPECT_EQ(cell(rowNamed("big"), SymbolsListViewItem::Size), "12,345 ");
    EXPECT_EQ(cell(rowNamed("big"), SymbolsListViewItem::FrameSize), "24 ");
    EXPECT_EQ(cell(rowNamed("big"), SymbolsListViewItem::Code), "12345 ");
    EXPECT_EQ(cell(rowNamed("empty"), SymbolsListViewItem::Size).trimmed(), "") << "no size";
    EXPECT_EQ(cell(rowNamed("empty"), SymbolsListViewItem::FrameSize).trimmed(), "") << "unknown stack use";
    // The file row adds up its symbols by kind: functions give 12345 + 0 for Code, the .bss object
    // gives 4 for Data and the .rodata object 64 for Const.
    EXPECT_EQ(cell(file, SymbolsListViewItem::Code), "12345 ");
    EXPECT_EQ(cell(file, SymbolsListViewItem::Data), "4 ");
    EXPECT_EQ(cell(file, SymbolsListViewItem::Const), "64 ");
    EXPECT_EQ(cell(unknown, SymbolsListViewItem::Data), "") << "the unknown group shows no totals";
    EXPECT_EQ(file->fieldText(SymbolsListViewItem::Size), "???") << "a group row has no symbol fields";
    EXPECT_FALSE(rowNamed("big")->icon(0).isNull());

    // Names sort without case.
    setSetting("Environment/Symbol Browser/Grouping", "Sort Alphabetically");
    // A comparison by character code would put "ABD" first, as capitals come before small letters.
    // Without case, "abc" wins at the third letter. The symbols are also added in the wrong order,
    // so keeping the order of arrival would fail.
    SymbolInformation abd = function("ABD", 0x300, 4, 8), abc = function("abc", 0x200, 4, -1);
    fill(*symbols, {&abd, &abc});
    EXPECT_EQ(topTexts(symbols->tree()), QStringList({"abc", "ABD"}));
}

TEST_F(SymbolsWindowTest, AFilterListsTheMatchingSymbolsFlatWhateverTheCase)
{
    auto symbols = makeWindow();
    setSetting("Environment/Symbol Browser/Grouping", "Group By Section");
    SymbolInformation main = function("main", 0x100, 16, 8), mainLoop = function("Main_Loop", 0x200, 4, 0),
                      counter = object("counter", 4, ".bss");
    // Keeps the text change from starting a rebuild of its own, so the filter takes effect through
    // fill alone and the rows come from the symbols given there.
    QSignalBlocker blocked(symbols->filterBox()->lineEdit());
    symbols->filterBox()->lineEdit()->setText("  MAIN ");
    // The rebuild takes the box's text, trimmed and lower-cased.
    fill(*symbols, {&main, &mainLoop, &counter});
    // The trimmed, lower-cased text "main" is found in both functions and not in counter. The
    // grouping is still set to sections, yet a filter replaces the groups with a flat list.
    EXPECT_EQ(topTexts(symbols->tree()), QStringList({"main", "Main_Loop"}));
    EXPECT_FALSE(symbols->findGroup(".text"));
    // Find moves to the filter and keeps what it holds.
    symbols->show();
    // A widget reports the focus only while its window is the active one, so the window is
    // activated before find is called.
    QApplication::setActiveWindow(symbols.get());
    symbols->find();
    EXPECT_TRUE(symbols->filterBox()->lineEdit()->hasFocus());
    EXPECT_EQ(symbols->filterBox()->lineEdit()->text(), "  MAIN ");
}

// The tree shows the executable the box shows, the one chosen before a rebuild too; a filter
// keystroke rebuilds the tree without reading the files again, a refresh reads them afresh.
TEST_F(SymbolsWindowTest, TheTreeFollowsTheChosenExecutableAndEveryRebuildOpensTheFilesAgain)
{
    // The old main window is destroyed before the new one is built, so the two do not exist side
    // by side. The plain pointer session stays usable because window owns the object to the end of
    // the test.
    window.reset();
    auto *session = new LoadedFilesWindow(&macros, QString());
    window.reset(session);
    // Given out of order on purpose for the check below: sorted, first.elf becomes entry 0 and
    // second.elf entry 1, and the last entry is the one chosen at the start.
    session->session.files = QStringList{"/work/b/second.elf", "/work/a/first.elf"};
    setSetting("Environment/Symbol Browser/Grouping", "Sort Alphabetically");
    auto symbols = makeWindow();
    symbols->update();
    ASSERT_EQ(symbols->executables()->count(), 2);
    EXPECT_EQ(symbols->executables()->currentText(), "/work/b/second.elf") << "the last one, sorted";
    EXPECT_EQ(topTexts(symbols->tree()), QStringList{"second"});

    symbols->executables()->setCurrentIndex(0);
    // Setting the index moves the box; this call then tells the window about the choice, as a pick
    // by the user would, and rebuilds the tree for that entry.
    symbols->executableSelected(0);
    EXPECT_EQ(topTexts(symbols->tree()), QStringList{"first"});
    symbols->update();
    EXPECT_EQ(symbols->executables()->currentText(), "/work/a/first.elf");
    EXPECT_EQ(topTexts(symbols->tree()), QStringList{"first"}) << "the tree of the entry the box shows";
    EXPECT_EQ(session->reads.value("/work/a/first.elf"), 2);

    // Each change of the filter text reopens the executables and rebuilds.
    symbols->filterBox()->lineEdit()->setText("FIR");
    symbols->filterBox()->lineEdit()->setText("zzz");
    // The text matches no symbol, so the tree is empty, but the chosen executable is not lost:
    // clearing the filter brings its symbol back.
    EXPECT_TRUE(topTexts(symbols->tree()).isEmpty());
    symbols->filterBox()->lineEdit()->setText("");
    EXPECT_EQ(topTexts(symbols->tree()), QStringList{"first"});
    // The count stood at 2 before the filter was touched, and the three text changes add one
    // reading each, which makes 5.
    EXPECT_EQ(session->reads.value("/work/a/first.elf"), 5);

    // A hidden window empties its tree and hides its box, and rebuilds when next shown, with the
    // executable that was chosen.
    symbols->refresh();
    EXPECT_TRUE(symbols->executables()->isHidden());
    EXPECT_EQ(symbols->tree()->topLevelItemCount(), 0);
    symbols->ensureBuilt();
    EXPECT_EQ(session->reads.value("/work/a/first.elf"), 6);
    EXPECT_EQ(symbols->executables()->currentText(), "/work/a/first.elf");
    EXPECT_EQ(topTexts(symbols->tree()), QStringList{"first"});
    EXPECT_FALSE(symbols->executables()->isHidden());

    // Out of a debug session the loaded files are not listed, even while a debugger is there.
    session->mode = 0;
    symbols->update();
    EXPECT_EQ(symbols->executables()->count(), 0);
    EXPECT_EQ(symbols->tree()->topLevelItemCount(), 0);
    EXPECT_TRUE(symbols->executables()->isHidden());
}

// A rebuild sums the sizes into the file rows only, not into section or kind groups.
TEST_F(SymbolsWindowTest, ARebuildGivesTotalsToFileRowsAlone)
{
    window.reset();
    auto *session = new LoadedFilesWindow(&macros, QString());
    window.reset(session);
    session->session.files = QStringList{"/work/app.elf"};
    SymbolInformation main = function("main", 0x100, 16, 8, "/src/main.c"), helper = function("helper", 0x110, 4, 0, "/src/main.c");
    // The addresses of two local symbols are handed to the files the window opens, so both must
    // stay in place for all three rebuilds below.
    session->listed = {&main, &helper};
    showOnly({SymbolsListViewItem::Code});
    auto symbols = makeWindow();
    const struct {
        const char *grouping, *row, *code;
    } cases[] = {
        {"Group By Source File", "main.c", "20 "},
        {"Group By Section", ".text", ""},
        {"Group By Type", "Functions", ""},
    };
    for (const auto &c : cases) {
        // The same symbols are read again under each grouping. The file row is expected to show 16
        // + 4 = 20, while the section and kind rows, which hold the same two functions, keep an
        // empty cell.
        setSetting("Environment/Symbol Browser/Grouping", c.grouping);
        symbols->setUpColumns();
        symbols->update();
        QTreeWidgetItem *row = symbols->tree()->findItems(c.row, Qt::MatchExactly).value(0);
        ASSERT_NE(row, nullptr) << c.grouping;
        EXPECT_EQ(row->text(SymbolsWindow::columnOfField(SymbolsListViewItem::Code)), c.code) << c.grouping;
    }
}

TEST_F(SymbolsWindowTest, FindSearchesTheRowsNameAsAWholeWordInAllFiles)
{
    // Created as a child of the main window, which therefore deletes it. The test only looks at
    // the requests that reach it through the symbol window's commands.
    auto *results = new FindWindow(window.get());
    auto symbols = makeWindow();
    setSetting("Environment/Symbol Browser/Grouping", "Group By Section");
    SymbolInformation main = function("main", 0x100, 16, 8);
    fill(*symbols, {&main});
    symbols->findInSolution();
    EXPECT_TRUE(results->requests.isEmpty()) << "no row, no search";

    // This group row has no symbol behind it, since only main was added. The search text must
    // therefore come from the name the row shows.
    symbols->tree()->setCurrentItem(symbols->findGroup(".text"));
    EXPECT_TRUE(symbols->findInSolutionAction()->isEnabled()) << "a group row counts";
    symbols->findInSolution();
    // The setting is on for the project search alone. The second request carries the dependency
    // flag and the first does not, so the setting must be read when the command runs.
    setSetting("Find In Files/Search Dependencies", "Yes");
    symbols->findInProject();
    setSetting("Find In Files/Search Dependencies", "No");
    // Stops the test if a request is missing, because the lines below index the list directly.
    ASSERT_EQ(results->requests.size(), 2);
    EXPECT_EQ(results->requests[0].findText, ".text");
    EXPECT_EQ(results->requests[0].flags, SearchWholeWord | SearchMatchCase);
    EXPECT_EQ(results->requests[0].context, FindParameters::EntireSolution);
    EXPECT_EQ(results->requests[0].fileTypes, "*.*");
    EXPECT_EQ(results->requests[1].flags, SearchWholeWord | SearchMatchCase | SearchDependencies);
    EXPECT_EQ(results->requests[1].context, FindParameters::CurrentProject);
}

TEST_F(SymbolsWindowTest, TheContextMenuIsForSymbolRowsAndEndsWithProperties)
{
    auto symbols = makeWindow();
    setSetting("Environment/Symbol Browser/Grouping", "Group By Source File");
    SymbolInformation main = function("main", 0x100, 16, 8);
    fill(*symbols, {&main});
    symbols->tree()->setCurrentItem(symbols->tree()->topLevelItem(0));
    // With the file row current there is no menu at all, so callers have to be ready for a null
    // result.
    EXPECT_EQ(symbols->createContextMenu(), nullptr) << "a file row holds no symbol";

    symbols->tree()->setCurrentItem(symbols->tree()->topLevelItem(0)->child(0));
    // The caller owns the returned menu; the smart pointer deletes it at the end of the test.
    std::unique_ptr<CorvelPopupMenu> menu(symbols->createContextMenu());
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction *entry : menu->actions())
        entries << (entry->isSeparator() ? "-" : entry->text());
    EXPECT_EQ(entries.first(), "Go To &Definition");
    EXPECT_EQ(entries.mid(1, 3), QStringList({"-", "Find in &Project", "Find in &Solution"}));
    EXPECT_TRUE(entries.contains("Go To Disassembly"));
    EXPECT_EQ(entries.mid(entries.size() - 2), QStringList({"-", "Pr&operties"}));
}

TEST_F(SymbolsWindowTest, ThePropertiesListWhatTheSymbolsKindHas)
{
    auto symbols = makeWindow();
    setSetting("Environment/Symbol Browser/Grouping", "Sort Alphabetically");
    // A variable of size 0 has a single address instead of a range, and its size stays blank.
    SymbolInformation variable = object("counter", 0, ".bss", "/src/count.c");
    SymbolInformation code = function("handler", 0x1000, 0x40, -1, "/src/main.c");
    // An equate has a plain value instead of an address and belongs to no section, so its sheet
    // has a Value entry and no Section entry.
    SymbolInformation equate(SymbolInformation::Indirect, "LIMIT", 0x20, 0, "", "", "/src/main.c", 0, 0, -1);
    // A section has no source file, so File Name is missing from its sheet rather than blank.
    SymbolInformation text = section(".text", 0x100, 0x1234);
    fill(*symbols, {&variable, &code, &equate, &text});
    const auto sheetOf = [&](const QString &name) {
        auto *row = static_cast<SymbolsListViewItem *>(symbols->tree()->findItems(name, Qt::MatchExactly)[0]);
        return sheet(*symbols->symbolPropertyValues(row)).join("|");
    };
    // Addresses in the width the IDE shows them.
    const auto at = [&](uint64_t address) { return code.formatAddress(address); };
    EXPECT_EQ(sheetOf("counter"), "(Name)=counter|Section=.bss|Data Address=" + at(0x20000000) +
                                      "|File Name=/src/count.c|Data Size=|Type=int");
    // The range includes its last byte: 0x1000 + 0x40 - 1 = 0x103f, and the size 0x40 is shown as
    // 64. The unknown stack use leaves Frame Size blank but still listed.
    EXPECT_EQ(sheetOf("handler"), "(Name)=handler|Section=.text|Code Range=" + at(0x1000) + "-" + at(0x103f) +
                                      "|File Name=/src/main.c|Code Size=64|Frame Size=|Type=int (void)");
    EXPECT_EQ(sheetOf("LIMIT"), "(Name)=LIMIT|Value=" + at(0x20) + "|File Name=/src/main.c|Data Size=|Type=");
    // Here the last byte is 0x100 + 0x1234 - 1 = 0x1333, and the size 0x1234 is 4660, shown with a
    // separator.
    EXPECT_EQ(sheetOf(".text"),
              "(Name)=.text|Section=.text|Data Range=" + at(0x100) + "-" + at(0x1333) + "|Data Size=4,660|Type=");

    QString caption;
    // Set up before the dialog opens, so that it can note the title and close the dialog;
    // properties can then return without a user.
    closeWhenShown([&](QWidget *dialog) { caption = dialog->windowTitle(); });
    symbols->tree()->setCurrentItem(symbols->tree()->findItems("handler", Qt::MatchExactly)[0]);
    symbols->properties();
    EXPECT_EQ(caption, "Symbol Properties [handler]");
}

#include "SymbolsWindowTest.moc"

TEST_F(SymbolsWindowTest, GoToDefinitionPutsTheCaretOnTheFirstTextOfTheSymbolsLine)
{
    QTemporaryDir dir;
    const QString path = writeTestFile(dir, "main.c", "int x;\n\nint f(void)\n    {\n    return 0;\n}\n");
    auto symbols = makeWindow();
    SymbolInformation f = function("f", 0x100, 4, 0, path);
    fill(*symbols, {&f});
    // If the row is missing, the lookup gives null and no row becomes current, which the check of
    // the action on the next line then reports.
    symbols->tree()->setCurrentItem(symbols->tree()->findItems("f", Qt::MatchExactly | Qt::MatchRecursive).value(0));
    ASSERT_TRUE(symbols->goToDefinitionAction()->isEnabled());
    symbols->goToDefinition();
    CodeEdit *opened = nullptr;
    for (CodeEdit *editor : window->findChildren<CodeEdit *>())
        if (QFileInfo(editor->filePath().toString()) == QFileInfo(path))
            opened = editor;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->caretPosition().line, 3);
    EXPECT_EQ(opened->caretPosition().column, 4);
}
