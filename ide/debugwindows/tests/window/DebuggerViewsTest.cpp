// The debugger views without a session: the threads rows' state icons and the lists' reset; the
// threads script's step limit; the display windows' menu; the register values of "Debug Locate".
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <debugwindows/CallsWindow.h>
#include <debugwindows/DebugLocateDialog.h>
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
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QMenu>
#include <QTreeWidget>

// A display window whose contents can be exported, with an entry of its own.
class ExportingWindow : public DisplayWindow
{
public:
    explicit ExportingWindow(QWidget *parent)
        : DisplayWindow(QStringLiteral("Exporting"), QIcon(), "ExportingWindow", parent, "ExportingWindow")
    {
        // rightClick sends its event to listView()->viewport(), so the list has to exist before a
        // test opens the menu. Adding it in the constructor covers each window of this class.
        addDisplayListView();
    }
    QString defaultDockSite(const QString &) override { return QStringLiteral("DockBottomRight"); }
    bool canExport() const override { return true; }
    // Exports the list's own lines, so a test decides what there is to export by adding rows. A
    // list left empty stands for a window with nothing to export.
    QStringList exportLines() override { return listLines(); }
    void contextMenuHook(CorvelPopupMenu *menu) override { menu->addAction(QStringLiteral("Own")); }
    // Counts the calls of updateDisplay. The menu test expects exactly 1 after choosing Refresh
    // once, although the window was shown and its menu opened before that, so neither of those
    // steps may read the contents.
    int updates = 0;

protected:
    void updateDisplay() override { ++updates; }
};

// Fixture for the tests that need a real main window as parent, for editors to open in or for
// clicks to reach. The tests written with plain TEST build their window or dialog on a null parent
// and do without it.
class DebuggerViewsTest : public MainWindowTest
{
protected:
    // Right-clicks the window's list and returns the texts of the menu that opens, choosing the
    // entry of the given text if there is one.
    QStringList rightClick(DisplayWindow &display, const QString &choose = QString())
    {
        QStringList texts;
        // The handler is registered before the event is sent, because the menu opens while
        // sendEvent is still running. It fills texts by reference, so the list is complete when
        // rightClick returns it.
        closeWhenShown([&](QWidget *shown) {
            auto *menu = qobject_cast<QMenu *>(shown);
            // The ASSERT stands inside a lambda returning void, since it cannot be used in a
            // function that returns a list. A failure leaves the lambda only, and rightClick then
            // returns an empty list, which fails the caller's comparison as well.
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->objectName(), "display-popup");
            QAction *chosen = nullptr;
            for (QAction *entry : menu->actions()) {
                texts << entry->text();
                EXPECT_TRUE(entry->shortcut().isEmpty());
                // The search does not stop at a match, because the loop still has to collect the
                // remaining texts. If two entries had the same text, the later one would be
                // chosen.
                if (entry->text() == choose)
                    chosen = entry;
            }
            if (chosen) {
                // Return triggers the menu's active action, so the entry is made active first.
                // Going through the key closes the menu as a user's choice does, which is why
                // close() is needed in the other branch alone.
                menu->setActiveAction(chosen);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        QWidget *viewport = display.listView()->viewport();
        // A context menu event carries both the position within the receiving widget and the
        // position on the screen. Both describe the same point, 5 pixels into the viewport, the
        // second by way of mapToGlobal.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(viewport, &click);
        return texts;
    }
};

TEST(DebuggerViews, ThreadRowsShowTheirStateInColumnZeroOnly)
{
    ThreadsWindow threads(nullptr);
    // The texts and the state column live in settings shared by the whole process, not in the
    // window. Resetting first gives the test the defaults to start from, whatever ran before it.
    threads.resetColumns();
    ThreadsDisplaySettings &shared = ThreadsDisplaySettings::shared();
    // From here a row's text in column 1 decides its state. The three texts replace the defaults,
    // so the cases below cannot pass by matching the built-in words.
    shared.stateColumn = 1;
    shared.runnableText = "Ready";
    shared.executingText = "Running";
    shared.waitingText = "Blocked";
    CorvelListView *list = threads.listView();
    list->addColumn("Name");
    list->addColumn("State");
    // The state text is searched for within the cell and case counts: "now Running here" contains
    // "Running" and is Executing, while "running" matches nothing and is Other. An empty cell is
    // Other too.
    const struct
    {
        const char *state;
        ThreadsWindowListViewItem::State expected;
    } cases[] = {{"Ready", ThreadsWindowListViewItem::Runnable},
                 {"now Running here", ThreadsWindowListViewItem::Executing},
                 {"Blocked", ThreadsWindowListViewItem::Waiting},
                 {"running", ThreadsWindowListViewItem::Other},
                 {"", ThreadsWindowListViewItem::Other}};
    // Collects the cache keys of the five rows' icons. "running" and the empty text are both Other
    // and share one icon, so five rows give four keys. An icon made anew for each row would give
    // five.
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
    // This row's cells stay empty, so its text alone would make it Other. A different state in the
    // loop below can therefore come only from the debugger thread attached to it.
    auto *own = new ThreadsWindowListViewItem(list, nullptr, 1);
    own->debuggerThread = &debuggerThread;
    // The thread's numbers map as 1 to Waiting, 2 to Executing and 3 to Runnable; 7 stands for a
    // number outside these. Unlike a row judged by its text, a row with a debugger thread in the
    // Other state shows no pixmap.
    for (auto [value, expected] : {std::pair{1, ThreadsWindowListViewItem::Waiting}, {2, ThreadsWindowListViewItem::Executing},
                                   {3, ThreadsWindowListViewItem::Runnable}, {7, ThreadsWindowListViewItem::Other}}) {
        debuggerThread.value = value;
        EXPECT_EQ(own->state(), expected) << value;
        EXPECT_EQ(own->pixmap(0) != nullptr, expected != ThreadsWindowListViewItem::Other)
            << "a debugger thread in another state has no icon: " << value;
    }
    // Puts the shared texts and the state column back, so that "Ready", "Blocked" and column 1 do
    // not leak into tests that run later in the same process.
    threads.resetColumns();
}

TEST(DebuggerViews, ClearingTheThreadsEmptiesEveryListAndResettingDropsTheColumns)
{
    ThreadsWindow threads(nullptr);
    threads.listView()->addColumn("Name");
    auto *row = new ThreadsWindowListViewItem(threads.listView(), nullptr, 1);
    threads.setCurrentThread(row);
    threads.queueView(15)->addColumn("Queue");
    new CorvelListViewItem(threads.queueView(15), nullptr, "waiting");
    // Shown explicitly so that the later isHidden() check means something. The window itself is
    // not shown here, so isVisible() would be false in either case, whereas isHidden() follows the
    // view's own show and hide.
    threads.queueView(15)->show();
    ThreadsWindow::threadNames() << "idle";
    // Values other than the defaults, set so that the reset below has something to undo: the state
    // column has to go from 4 back to 2 and the queue names have to become empty.
    ThreadsDisplaySettings::shared().stateColumn = 4;
    ThreadsDisplaySettings::shared().queueNames << "ready";

    // Clearing removes the rows of each list, the current thread and the static thread names. The
    // current thread has to be dropped with them, since it points at a row that is now gone.
    threads.clearLists();
    EXPECT_EQ(threads.listView()->childCount(), 0);
    EXPECT_EQ(threads.queueView(15)->childCount(), 0);
    EXPECT_EQ(threads.currentThread(), nullptr);
    EXPECT_TRUE(ThreadsWindow::threadNames().isEmpty());
    EXPECT_EQ(threads.listView()->columns(), 1) << "clearing keeps the columns";

    threads.resetColumns();
    EXPECT_EQ(threads.listView()->columns(), 0);
    EXPECT_EQ(threads.queueView(15)->columns(), 0);
    EXPECT_TRUE(threads.queueView(15)->isHidden());
    EXPECT_EQ(ThreadsDisplaySettings::shared().stateColumn, 2);
    EXPECT_EQ(ThreadsDisplaySettings::shared().waitingText, "wait");
    EXPECT_TRUE(ThreadsDisplaySettings::shared().queueNames.isEmpty());
    EXPECT_EQ(threads.defaultDockSite("Debug"), "DockRightMiddle");

    // The window prints its thread list, and its slots keep their published order.
    EXPECT_EQ(threads.focusProxy(), threads.listView());
    ListViewPrinter *printer = &threads;
    // The reset has just removed the columns, so one is added again to give the row a cell whose
    // text can be printed.
    threads.listView()->addColumn("Id");
    (new ThreadsWindowListViewItem(threads.listView(), nullptr, 1))->setText(0, "idle");
    EXPECT_TRUE(printer->allText().contains("idle"));
    threads.resetColumns();
    const QMetaObject *meta = threads.metaObject();
    // indexOfSlot answers -1 for an unknown signature. Starting at -1 and asking for a strictly
    // greater index makes one check catch both a slot that is missing and one that has moved
    // before its predecessor.
    int previous = -1;
    for (const char *slot : {"start(ProjectElement*,QString)", "switched(ProjectElement*,QString)", "reset()",
                             "switchToThread()", "editScript()", "reload()", "activated(int)"}) {
        const int index = meta->indexOfSlot(slot);
        EXPECT_GT(index, previous) << slot;
        previous = index;
    }
}

TEST(DebuggerViews, AThreadsScriptStopsOnItsMillionthPoll)
{
    ThreadsWindowESContext context;
    unsigned passed = 0;
    // The refused poll is counted by the context but not by the loop. Polls 1 to 999999 return
    // true, the millionth returns false, and so passed ends one below pollCount.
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
    // A prefix chooses the base: "0x1A5" is hexadecimal, "017" is octal, 1 * 8 + 7 = 15, and "17"
    // is decimal. Text that is no number, an empty cell and a bare "0x" read as 0, so each row
    // still yields a value.
    const struct
    {
        const char *text;
        uint64_t value;
    } cases[] = {{"0x1A5", 0x1A5}, {"017", 15}, {"17", 17}, {"0", 0}, {"pc", 0}, {"", 0}, {"0x", 0}};
    // Each new row is inserted after the previous one. Without this the rows would not stand in
    // the order of the cases, and values() is compared with them by index.
    Q3ListViewItem *last = nullptr;
    for (const auto &each : cases)
        last = new CorvelListViewItem(list, last, "r", each.text);
    const std::vector<uint64_t> values = dialog.values();
    ASSERT_EQ(values.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(values[i], cases[i].value) << cases[i].text;
}

// The threads window's commands as the user reaches them: the strip's buttons, an entry of the
// "Show Lists" drop-down and the list's context menu.
TEST_F(DebuggerViewsTest, TheThreadsCommandsActFromTheStripTheDropDownAndTheContextMenu)
{
    showWindow();
    ThreadsWindow threads(window.get());
    threads.resize(400, 300);
    threads.show();
    threads.raise();
    QTemporaryDir folder;
    // The first script declares one extra list, "Timers", which gives the drop-down one entry. The
    // empty update function is there for the script's other call.
    const QString script = writeTestFile(folder, "threads.js",
                                         "function init() { Threads.setColumns('Name'); Threads.setColumns2('Timers', 'Name'); }\n"
                                         "function update() {}\n");
    threads.setScriptPath(Path(script));
    threads.reload();
    ASSERT_EQ(threads.showListsMenu->actions().size(), 1);
    // Finds a button by its tool tip, as the user tells them apart. A missing one is reported with
    // the tip that was looked for.
    const auto button = [&](const QString &tip) -> QToolButton * {
        for (auto *each : threads.findChildren<QToolButton *>())
            if (each->toolTip() == tip)
                return each;
        ADD_FAILURE() << tip.toStdString();
        return nullptr;
    };

    // Overwrites the same file with a second column and a second extra list. The button can show
    // these only by reading the file from the disk again, not by rerunning the text it had loaded.
    writeTestFile(folder, "threads.js",
                  "function init() { Threads.setColumns('Name', 'State'); Threads.setColumns2('Timers', 'Name');\n"
                  "  Threads.setColumns2('Mutexes', 'Owner'); }\nfunction update() {}\n");
    QTest::mouseClick(button("Reload Script"), Qt::LeftButton);
    EXPECT_EQ(threads.listView()->columns(), 2) << "the button runs the script's init again";
    ASSERT_EQ(threads.showListsMenu->actions().size(), 2);

    QToolButton *showLists = nullptr;
    for (auto *each : threads.findChildren<QToolButton *>())
        if (each->menu() == threads.showListsMenu)
            showLists = each;
    ASSERT_NE(showLists, nullptr) << "the drop-down's button carries the menu";
    // Entry 1 is "Mutexes", the second setColumns2 call of the script, and belongs to
    // queueView(1). "Timers", entry 0, was not chosen and has to stay hidden.
    showLists->menu()->actions().at(1)->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(threads.queueView(1)->isHidden()) << "the chosen list shows after the reload";
    EXPECT_TRUE(threads.queueView(0)->isHidden());

    const int editors = window->codeEdits().size();
    QTest::mouseClick(button("Edit Script"), Qt::LeftButton);
    ASSERT_EQ(window->codeEdits().size(), editors + 1);
    EXPECT_EQ(window->codeEdits().last()->filePath(), Path(script));

    QStringList entries;
    closeWhenShown([&](QWidget *shown) {
        EXPECT_EQ(shown->objectName(), "display-popup");
        for (QAction *entry : qobject_cast<QMenu *>(shown)->actions())
            entries << entry->text();
    });
    QWidget *viewport = threads.listView()->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &click);
    // The window's own commands come before the common Refresh, and no export entries follow.
    EXPECT_EQ(entries, QStringList({"Reload", "Edit Script", "&Refresh"}));
    threads.resetColumns();
}

TEST_F(DebuggerViewsTest, TheDisplayMenuOffersRefreshAndTheExportsOfAWindowThatHasThem)
{
    CallsWindow calls(window.get());
    calls.show();
    EXPECT_FALSE(calls.canExport());
    EXPECT_EQ(rightClick(calls), QStringList({"&Refresh"})) << "the calls window exports nothing";

    ExportingWindow exporting(window.get());
    exporting.show();
    // The hook's entry comes first, then Refresh, and the two exports follow because canExport()
    // returns true. The calls window above returns false and gets Refresh alone.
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
    // The exported text goes to a new editor with a numbered name, so the pattern leaves the
    // number open: it depends on how many such editors were made before.
    EXPECT_TRUE(QRegularExpression("^File\\d+\\.txt$").match(exported->filePath().toString()).hasMatch())
        << exported->filePath().toString().toStdString();
    const QStringList lines = exporting.listLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("first") && lines[1].startsWith("second"));
    EXPECT_TRUE(exported->text().startsWith(lines.join('\n'))) << exported->text().toStdString();
}
