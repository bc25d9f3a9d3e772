// The debugger views without a session: the symbol browser's columns, rows, totals, order and
// grouping; the threads rows' state icons and the lists' reset; the threads script's step limit;
// the display windows' menu; the register values of "Debug Locate".
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <debugwindows/CallsWindow.h>
#include <debugwindows/DebugLocateDialog.h>
#include <debugwindows/SymbolsListViewItem.h>
#include <debugwindows/SymbolsWindow.h>
#include <debugwindows/ThreadsWindow.h>
#include <debugwindows/ThreadsWindowESContext.h>
#include <debugwindows/ThreadsWindowListViewItem.h>

#include <editor/widget/CodeEdit.h>
#include <gui/lists/CorvelListView.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/lists/CorvelListViewItem.h>
#include <gui/lists/CorvelTreeWidget.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QRegularExpression>
#include <QTest>
#include <QMenu>
#include <QComboBox>
#include <QHeaderView>
#include <QToolButton>
#include <QTreeWidget>

namespace {
const char *const displayOptions[] = {
    "Environment/Symbol Browser/Display Value", "Environment/Symbol Browser/Display Range",
    "Environment/Symbol Browser/Display Size",  "Environment/Symbol Browser/Display Section",
    "Environment/Symbol Browser/Display Type",  "Environment/Symbol Browser/Display Frame Size",
    "Environment/Symbol Browser/Display Code",  "Environment/Symbol Browser/Display Data",
    "Environment/Symbol Browser/Display Const"};

QStringList headers(QTreeWidget *tree)
{
    QStringList labels;
    for (int column = 0; column < tree->columnCount(); ++column)
        labels << tree->headerItem()->text(column);
    return labels;
}

SymbolInformation function(const QString &name, uint64_t start, uint32_t size, int stack, bool local = false)
{
    return SymbolInformation(SymbolInformation::Function, name, start, size, "int (void)", ".text", "main.c", 4,
                             local, stack);
}

SymbolInformation object(const QString &name, uint32_t size, const QString &section)
{
    return SymbolInformation(SymbolInformation::DataObject, name, 0x20000000, size, "int", section, "", 0, 0, -1);
}
} // namespace

// A display window whose contents can be exported, with an entry of its own.
class ExportingWindow : public DisplayWindow
{
public:
    explicit ExportingWindow(QWidget *parent)
        : DisplayWindow(QStringLiteral("Exporting"), QIcon(), "ExportingWindow", parent, "ExportingWindow")
    {
        addDisplayListView();
    }
    bool canExport() const override { return true; }
    QStringList exportLines() override { return listLines(); }
    void contextMenuHook(CorvelPopupMenu *menu) override { menu->addAction(QStringLiteral("Own")); }
    int updates = 0;

protected:
    void updateDisplay() override { ++updates; }
};

class DebuggerViewsTest : public MainWindowTest
{
protected:
    // Right-clicks the window's list and returns the texts of the menu that opens, choosing the
    // entry of the given text if there is one.
    QStringList rightClick(DisplayWindow &display, const QString &choose = QString())
    {
        QStringList texts;
        closeWhenShown([&](QWidget *shown) {
            auto *menu = qobject_cast<QMenu *>(shown);
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->objectName(), "display-popup");
            QAction *chosen = nullptr;
            for (QAction *entry : menu->actions()) {
                texts << entry->text();
                EXPECT_TRUE(entry->shortcut().isEmpty());
                if (entry->text() == choose)
                    chosen = entry;
            }
            if (chosen) {
                menu->setActiveAction(chosen);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        QWidget *viewport = display.listView()->viewport();
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(viewport, &click);
        return texts;
    }

    void showOnly(std::initializer_list<int> kinds)
    {
        for (int kind = 0; kind < SymbolsListViewItem::FieldCount; ++kind)
            setSetting(displayOptions[kind], std::find(kinds.begin(), kinds.end(), kind) != kinds.end() ? "Yes" : "No");
    }
};

TEST_F(DebuggerViewsTest, TheSymbolColumnsFollowTheDisplayOptions)
{
    SymbolsWindow symbols(window.get());
    showOnly({SymbolsListViewItem::Size, SymbolsListViewItem::Code});
    EXPECT_EQ(headers(symbols.tree()), QStringList({"Name", "Size", "Code"}));
    EXPECT_EQ(SymbolsWindow::columnOfField(SymbolsListViewItem::Size), 1);
    EXPECT_EQ(SymbolsWindow::columnOfField(SymbolsListViewItem::Code), 2);
    EXPECT_EQ(SymbolsWindow::columnOfField(SymbolsListViewItem::Value), 0);
    showOnly({SymbolsListViewItem::Value, SymbolsListViewItem::Type, SymbolsListViewItem::Const});
    EXPECT_EQ(headers(symbols.tree()), QStringList({"Name", "Value", "Type", "Const"}));
    EXPECT_EQ(SymbolsWindow::columnOfField(SymbolsListViewItem::Const), 3);
}

TEST_F(DebuggerViewsTest, SymbolRowsShowTheirFieldsAndGroupsTheirTotals)
{
    SymbolsWindow symbols(window.get());
    showOnly({SymbolsListViewItem::Size, SymbolsListViewItem::FrameSize, SymbolsListViewItem::Code,
              SymbolsListViewItem::Data, SymbolsListViewItem::Const});
    setSetting("Environment/Symbol Browser/Grouping", "Group By Section");
    SymbolInformation big = function("big", 0x100, 12345, 24), empty = function("empty", 0x200, 0, -1);
    SymbolInformation counter = object("counter", 4, ".bss"), table = object("table", 64, ".rodata"),
                      loose = object("loose", 8, "");
    for (SymbolInformation *s : {&big, &empty, &counter, &table, &loose})
        symbols.addSymbol(s);
    ASSERT_EQ(symbols.groups().size(), 4) << ".text, .bss, .rodata and the unknown section";
    SymbolsListViewItem *text = symbols.groups()[0], *unknown = symbols.groups()[3];
    ASSERT_EQ(text->text(0), ".text");
    ASSERT_EQ(unknown->text(0), "(Unknown)");
    symbols.updateGroupTotals();

    const auto cell = [](QTreeWidgetItem *row, int kind) { return row->text(SymbolsWindow::columnOfField(kind)); };
    auto *bigRow = static_cast<SymbolsListViewItem *>(text->child(0));
    auto *emptyRow = static_cast<SymbolsListViewItem *>(text->child(1));
    EXPECT_EQ(cell(bigRow, SymbolsListViewItem::Size), "12,345 ");
    EXPECT_EQ(cell(bigRow, SymbolsListViewItem::FrameSize), "24 ");
    EXPECT_EQ(cell(bigRow, SymbolsListViewItem::Code), "12345 ");
    EXPECT_EQ(cell(emptyRow, SymbolsListViewItem::Size).trimmed(), "") << "no size";
    EXPECT_EQ(cell(emptyRow, SymbolsListViewItem::FrameSize).trimmed(), "") << "unknown stack use";
    EXPECT_EQ(cell(text, SymbolsListViewItem::Code), "12345 ");
    EXPECT_EQ(cell(text, SymbolsListViewItem::Data), "");
    EXPECT_EQ(cell(symbols.groups()[1], SymbolsListViewItem::Data), "4 ");
    EXPECT_EQ(cell(symbols.groups()[2], SymbolsListViewItem::Const), "64 ");
    EXPECT_EQ(cell(unknown, SymbolsListViewItem::Data), "") << "the unknown group shows no totals";
    EXPECT_EQ(text->fieldText(SymbolsListViewItem::Size), "???") << "a group row has no symbol fields";
    EXPECT_EQ(bigRow->fieldText(42), "???");
    EXPECT_FALSE(bigRow->icon(0).isNull());
}

TEST_F(DebuggerViewsTest, SymbolRowsSortByNameWithoutCaseAndByNumbers)
{
    SymbolsWindow symbols(window.get());
    showOnly({SymbolsListViewItem::Value, SymbolsListViewItem::FrameSize});
    setSetting("Environment/Symbol Browser/Grouping", "Sort Alphabetically");
    SymbolInformation abd = function("ABD", 0x300, 4, 8), abc = function("abc", 0x200, 4, -1),
                      mainUpper = function("Main", 0x100, 4, 16), mainLower = function("main", 0x400, 4, 0);
    auto *abdRow = symbols.addSymbol(&abd);
    auto *abcRow = symbols.addSymbol(&abc);
    auto *upperRow = symbols.addSymbol(&mainUpper);
    auto *lowerRow = symbols.addSymbol(&mainLower);
    symbols.tree()->sortByColumn(0, Qt::AscendingOrder);
    EXPECT_TRUE(*abcRow < *abdRow);
    EXPECT_FALSE(*upperRow < *lowerRow);
    EXPECT_FALSE(*lowerRow < *upperRow);
    symbols.tree()->sortByColumn(SymbolsWindow::columnOfField(SymbolsListViewItem::Value), Qt::AscendingOrder);
    EXPECT_EQ(symbols.tree()->topLevelItem(0), upperRow);
    EXPECT_EQ(symbols.tree()->topLevelItem(3), lowerRow);
    symbols.tree()->sortByColumn(SymbolsWindow::columnOfField(SymbolsListViewItem::FrameSize), Qt::AscendingOrder);
    EXPECT_EQ(symbols.tree()->topLevelItem(0), abcRow) << "unknown stack use sorts first";
}

TEST_F(DebuggerViewsTest, TheGroupingModeSetsTheButtonTheDecorationAndTheGroupIcons)
{
    SymbolsWindow symbols(window.get());
    setSetting("Environment/Symbol Browser/Grouping", "Sort Alphabetically");
    EXPECT_FALSE(symbols.tree()->rootIsDecorated());
    EXPECT_TRUE(symbols.groupingAction(SymbolsWindow::Alphabetical)->isChecked());
    EXPECT_EQ(symbols.groupButton()->icon().cacheKey(), symbols.groupingAction(3)->icon().cacheKey());

    SymbolInformation counter = object("counter", 4, ".bss");
    for (const char *mode : {"Group By Section", "Group By Type"}) {
        symbols.clear();
        setSetting("Environment/Symbol Browser/Grouping", mode);
        EXPECT_TRUE(symbols.tree()->rootIsDecorated()) << mode;
        symbols.addSymbol(&counter);
        QTreeWidgetItem *group = symbols.groups().first();
        const qint64 before = group->icon(0).cacheKey();
        symbols.tree()->expandItem(group);
        EXPECT_EQ(group->icon(0).cacheKey() != before, QString(mode) == "Group By Type") << mode;
    }
    symbols.groupingAction(SymbolsWindow::BySourceFile)->trigger();
    EXPECT_EQ(settings.builtinValue("Environment/Symbol Browser/Grouping")->value(), "Group By Source File");
    EXPECT_TRUE(symbols.groupingAction(SymbolsWindow::BySourceFile)->isChecked());

    symbols.clear();
    EXPECT_EQ(symbols.tree()->topLevelItemCount(), 0);
    EXPECT_TRUE(symbols.groups().isEmpty());
    EXPECT_FALSE(symbols.executables()->isVisible());
    EXPECT_FALSE(symbols.goToDefinitionAction()->isEnabled());
}

TEST(DebuggerViews, ThreadRowsShowTheirStateInColumnZeroOnly)
{
    ThreadsWindow threads(nullptr);
    threads.clearColumns();
    ThreadsDisplaySettings &shared = ThreadsDisplaySettings::shared();
    shared.stateColumn = 1;
    shared.runnableText = "Ready";
    shared.executingText = "Running";
    shared.waitingText = "Blocked";
    CorvelListView *list = threads.listView();
    list->addColumn("Name");
    list->addColumn("State");
    const struct
    {
        const char *state;
        ThreadsWindowListViewItem::State expected;
    } cases[] = {{"Ready", ThreadsWindowListViewItem::Runnable},
                 {"now Running here", ThreadsWindowListViewItem::Executing},
                 {"Blocked", ThreadsWindowListViewItem::Waiting},
                 {"running", ThreadsWindowListViewItem::Other},
                 {"", ThreadsWindowListViewItem::Other}};
    QSet<qint64> icons;
    for (const auto &c : cases) {
        auto *row = new ThreadsWindowListViewItem(list, nullptr, 1);
        row->setText(0, "t");
        row->setText(1, c.state);
        EXPECT_EQ(row->state(), c.expected) << c.state;
        ASSERT_NE(row->pixmap(0), nullptr);
        EXPECT_EQ(row->pixmap(0)->size(), QSize(16, 16));
        EXPECT_EQ(row->pixmap(1), nullptr);
        icons.insert(row->pixmap(0)->cacheKey());
    }
    EXPECT_EQ(icons.size(), 4) << "one icon per state";

    struct Thread : DebuggerThread
    {
        int value;
        int state() const override { return value; }
    } debuggerThread;
    auto *own = new ThreadsWindowListViewItem(list, nullptr, 1);
    own->debuggerThread = &debuggerThread;
    for (auto [value, expected] : {std::pair{1, ThreadsWindowListViewItem::Waiting}, {2, ThreadsWindowListViewItem::Executing},
                                   {3, ThreadsWindowListViewItem::Runnable}, {7, ThreadsWindowListViewItem::Other}}) {
        debuggerThread.value = value;
        EXPECT_EQ(own->state(), expected) << value;
    }
    threads.clearColumns();
}

TEST(DebuggerViews, ClearingTheThreadsEmptiesEveryListAndResettingDropsTheColumns)
{
    ThreadsWindow threads(nullptr);
    threads.listView()->addColumn("Name");
    auto *row = new ThreadsWindowListViewItem(threads.listView(), nullptr, 1);
    threads.setCurrentThread(row);
    threads.queueView(15)->addColumn("Queue");
    new CorvelListViewItem(threads.queueView(15), nullptr, "waiting");
    threads.queueView(15)->show();
    ThreadsWindow::threadNames() << "idle";
    ThreadsDisplaySettings::shared().stateColumn = 4;
    ThreadsDisplaySettings::shared().queueNames << "ready";

    threads.clear();
    EXPECT_EQ(threads.listView()->childCount(), 0);
    EXPECT_EQ(threads.queueView(15)->childCount(), 0);
    EXPECT_EQ(threads.currentThread(), nullptr);
    EXPECT_TRUE(ThreadsWindow::threadNames().isEmpty());
    EXPECT_EQ(threads.listView()->columns(), 1) << "clearing keeps the columns";

    threads.clearColumns();
    EXPECT_EQ(threads.listView()->columns(), 0);
    EXPECT_EQ(threads.queueView(15)->columns(), 0);
    EXPECT_TRUE(threads.queueView(15)->isHidden());
    EXPECT_EQ(ThreadsDisplaySettings::shared().stateColumn, 2);
    EXPECT_EQ(ThreadsDisplaySettings::shared().waitingText, "wait");
    EXPECT_TRUE(ThreadsDisplaySettings::shared().queueNames.isEmpty());
    EXPECT_EQ(threads.defaultDockSite("Debug"), "DockRightMiddle");
}

TEST(DebuggerViews, AThreadsScriptStopsOnItsMillionthPoll)
{
    ThreadsWindowESContext context;
    unsigned passed = 0;
    while (context.poll())
        ++passed;
    EXPECT_EQ(passed, 999999u);
    EXPECT_EQ(context.pollCount(), 1000000u);
}

TEST(DebuggerViews, DebugLocateReadsTheValuesWithTheirBasePrefixes)
{
    DebugLocateDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Debug Locate");
    CorvelListView *list = dialog.registerList();
    EXPECT_EQ(dialog.minimumSize(), QSize(450, 350));
    EXPECT_EQ(list->childCount(), 0) << "without a debugger there are no core registers";
    EXPECT_EQ(list->columnText(0), "Register");
    EXPECT_EQ(list->columnText(1), "Value");
    const struct
    {
        const char *text;
        uint64_t value;
    } cases[] = {{"0x1A5", 0x1A5}, {"017", 15}, {"17", 17}, {"0", 0}, {"pc", 0}, {"", 0}, {"0x", 0}};
    Q3ListViewItem *last = nullptr;
    for (const auto &each : cases)
        last = new CorvelListViewItem(list, last, "r", each.text);
    const std::vector<uint64_t> values = dialog.values();
    ASSERT_EQ(values.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(values[i], cases[i].value) << cases[i].text;
}

TEST_F(DebuggerViewsTest, TheDisplayMenuOffersRefreshAndTheExportsOfAWindowThatHasThem)
{
    CallsWindow calls(window.get());
    calls.show();
    EXPECT_FALSE(calls.canExport());
    EXPECT_EQ(rightClick(calls), QStringList({"&Refresh"})) << "the calls window exports nothing";

    ExportingWindow exporting(window.get());
    exporting.show();
    EXPECT_EQ(rightClick(exporting), QStringList({"Own", "&Refresh", "&Save To File", "&Export To Corvel"}));
    rightClick(exporting, "&Refresh");
    EXPECT_EQ(exporting.updates, 1) << "refresh reads the contents whether or not they are out of date";

    const int editors = window->codeEdits().size();
    rightClick(exporting, "&Export To Corvel");
    EXPECT_EQ(window->codeEdits().size(), editors) << "nothing to export opens no editor";
    exporting.listView()->addColumn("Name");
    auto *first = new CorvelListViewItem(exporting.listView(), nullptr, "first");
    new CorvelListViewItem(exporting.listView(), first, "second");
    rightClick(exporting, "&Export To Corvel");
    ASSERT_EQ(window->codeEdits().size(), editors + 1);
    CodeEdit *exported = window->codeEdits().last();
    EXPECT_TRUE(QRegularExpression("^File\\d+\\.txt$").match(exported->filePath().toString()).hasMatch())
        << exported->filePath().toString().toStdString();
    const QStringList lines = exporting.listLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("first") && lines[1].startsWith("second"));
    EXPECT_TRUE(exported->text().startsWith(lines.join('\n'))) << exported->text().toStdString();
}
