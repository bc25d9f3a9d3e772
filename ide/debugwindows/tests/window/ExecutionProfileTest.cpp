// The execution profile over scripted counts: functions by count with their share, addresses in
// order below them, addresses outside every function, the disabled state, clearing and auto refresh.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <debugwindows/ExecutionCountWindow.h>
#include <hostdebug/HostDebugger.h>

#include <gui/lists/CorvelListView.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/lists/EListViewItem.h>
#include <gui/lists/TopLevelCountItem.h>
#include <gui/q3/Q3Header.h>

#include <QMenu>
#include <QMetaMethod>
#include <QTimer>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A debugger whose target gathered the given counts.
class ScriptedCounts : public HostDebugger
{
public:
    struct Entry
    {
        uint64_t address, count;
    };

    ScriptedCounts() : HostDebugger(nullptr) {}
    bool traceEnabled() override { return enabled; }
    // Rewinds the walk. A reader calls this first and then nextExecutionCount until it returns
    // false. Without the rewind a second update would find no entries.
    void firstExecutionCount() override { cursor = 0; }
    uint64_t executionCountTotal() override { return total; }
    bool nextExecutionCount(uint64_t &address, uint64_t &count, QString &details) override
    {
        if (cursor >= entries.size())
            return false;
        address = entries[cursor].address;
        count = entries[cursor].count;
        details = QStringLiteral("nop @%1").arg(address, 0, 16);
        ++cursor;
        return true;
    }
    // The function main covers 0x100 up to but not including 0x200. 0x100 and 0x104 both report
    // the start 0x100 and so belong together, while 0x900 has no function.
    bool functionSymbolAt(uint64_t address, QString &name, uint64_t &start) override
    {
        if (address < 0x100 || address >= 0x200)
            return false;
        name = QStringLiteral("main");
        start = 0x100;
        return true;
    }
    QString codeAddressText(uint64_t address) override
    {
        // toUpper turns the digits into capitals but also the prefix into "0X", so the prefix is
        // put back afterwards. The width comes from digits, which a test can change between two
        // calls.
        return QStringLiteral("0x%1").arg(address, digits, 16, QLatin1Char('0')).toUpper().replace("0X", "0x");
    }
    // Just counts the calls and keeps the entries. Rows that vanish after a clear were therefore
    // removed by the window, not by an empty script.
    void clearExecutionCounts() override { ++clears; }

    std::vector<Entry> entries;
    size_t cursor = 0;
    uint64_t total = 0;
    bool enabled = true;
    int clears = 0;
    int digits = 8;
};

// A session of the host debugger, which gathers no counts.
class HostSessionWindow : public GCCHostCorvelWindow
{
public:
    using GCCHostCorvelWindow::GCCHostCorvelWindow;
    // The debugger is a member of the session window, so the pointer stays valid as long as that
    // window exists.
    SymbolicDebuggerInterface *debugger() override { return &host; }
    HostDebugger host{nullptr};
};

// A session whose debugger gives scripted counts.
class CountingSessionWindow : public GCCHostCorvelWindow
{
public:
    using GCCHostCorvelWindow::GCCHostCorvelWindow;
    SymbolicDebuggerInterface *debugger() override { return &counts; }
    ScriptedCounts counts;
};

} // namespace

class ExecutionProfileSessionTest : public MainWindowTest
{
protected:
    ScriptedCounts &countingSession()
    {
        // The old main window goes before the new one is constructed. Passing the new window
        // straight to reset() would have both alive for a moment. The returned reference is valid
        // until the window is replaced.
        window.reset();
        auto *session = new CountingSessionWindow(&macros, QString());
        window.reset(session);
        return session->counts;
    }
};

TEST_F(ExecutionProfileSessionTest, FunctionsAreSummedAndSortedWithTheirShare)
{
    ScriptedCounts &counts = countingSession();
    // main gets 3 + 7 = 10 of 1000, which is 1%, and the address outside gets 990, which is 99%.
    // main comes first in the script, so finding it second shows that the rows are sorted by
    // count.
    counts.entries = {{0x100, 3}, {0x104, 7}, {0x900, 990}};
    counts.total = 1000;
    // The local name hides the fixture's main window, which is why that one is written with
    // this->. Being local, the profile is also destroyed before the session.
    ExecutionCountWindow window(this->window.get());
    EXPECT_EQ(window.objectName(), "$ide_execution_count_window");
    EXPECT_TRUE(window.listView()->header()->isStretchEnabled(1)) << "the details stretch";
    window.update();
    CorvelListView *list = window.listView();
    ASSERT_EQ(list->childCount(), 2);
    Q3ListViewItem *first = list->firstChild(), *second = first->nextSibling();
    EXPECT_EQ(first->text(2), "0x00000900") << "an address outside every function names its own row";
    EXPECT_EQ(first->text(0), "990 (99%)");
    EXPECT_EQ(second->text(2), "main");
    EXPECT_EQ(second->text(0), "10 (1%)");
    EXPECT_EQ(static_cast<TopLevelCountItem *>(second)->count(), 10);
    ASSERT_EQ(second->childCount(), 2);
    auto *low = static_cast<EListViewItem *>(second->firstChild());
    EXPECT_EQ(low->address(), 0x100u) << "addresses ascend below their function";
    EXPECT_EQ(low->text(0), "3");
    EXPECT_EQ(low->text(1), "nop @100");
    EXPECT_EQ(window.largestCount, 990) << "the bars are scaled to the busiest function";
    // The width changes before this text is asked for the first time. Getting 16 digits proves
    // that the address is formatted on demand, and the second check, back at 8, that the first
    // result is kept.
    counts.digits = 16;
    EXPECT_EQ(low->text(2), "0x0000000000000100") << "a line's address as the session's debugger formats it";
    counts.digits = 8;
    EXPECT_EQ(low->text(2), "0x0000000000000100") << "and kept once formatted";

    // 1 of 1000 is 0.1%, which would round down to 0%, so the row shows its count without a share.
    counts.entries = {{0x100, 1}, {0x900, 999}};
    window.update();
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->firstChild()->nextSibling()->text(0), "1") << "a share below one percent shows the count alone";
    counts.total = 0;
    window.update();
    EXPECT_EQ(list->firstChild()->text(0), "999") << "no total, no percentages";
    // The largest count drops from 999 to 5, which would not happen if the maximum were carried
    // over from one update to the next.
    counts.entries = {{0x100, 5}};
    window.update();
    EXPECT_EQ(window.largestCount, 5) << "each refresh scales afresh";
}

TEST_F(ExecutionProfileSessionTest, DisabledCountsClearingAndAutoRefresh)
{
    window.reset();
    {
        ExecutionCountWindow alone(nullptr);
        alone.update();
        EXPECT_EQ(alone.listView()->overlayText(), "No target connection") << "no main window, no target";
    }
    ScriptedCounts &counts = countingSession();
    counts.entries = {{0x100, 3}};
    counts.total = 3;
    ExecutionCountWindow window(this->window.get());
    // An entry is still scripted, so the empty list comes from the disabled trace and not from a
    // lack of counts.
    counts.enabled = false;
    window.update();
    EXPECT_EQ(window.listView()->childCount(), 0);
    EXPECT_EQ(window.listView()->overlayText(), "Trace disabled");

    counts.enabled = true;
    window.update();
    EXPECT_EQ(window.listView()->childCount(), 1);
    window.clear();
    EXPECT_EQ(window.listView()->childCount(), 0);
    EXPECT_EQ(counts.clears, 1);

    CorvelPopupMenu menu(nullptr, "display-popup");
    window.contextMenuHook(&menu);
    ASSERT_EQ(menu.actions().size(), 2) << "the base adds \"&Refresh\"";
    EXPECT_EQ(menu.actions()[0]->text(), "&Auto Refresh");
    EXPECT_FALSE(menu.actions()[0]->isChecked());
    EXPECT_EQ(menu.actions()[1]->text(), "Clear");
    menu.actions()[0]->trigger();
    EXPECT_TRUE(window.autoRefreshEnabled());
    EXPECT_TRUE(window.updateTimer()->isActive());
    EXPECT_EQ(window.updateTimer()->interval(), 1000);
    // The hook fills a new menu for every opening, so the check mark has to be taken from the
    // window's state and not remembered by an action.
    CorvelPopupMenu next(nullptr, "display-popup");
    window.contextMenuHook(&next);
    EXPECT_TRUE(next.actions()[0]->isChecked());
    // Here window is the profile, so this is its own slot for the end of a session. It stops the
    // timer but keeps the choice of auto refresh, which lets start() set the timer going again.
    window.reset();
    EXPECT_FALSE(window.updateTimer()->isActive()) << "the session ended";
    window.start(nullptr, QString());
    EXPECT_TRUE(window.updateTimer()->isActive()) << "the next session";
    // The slot toggles. Auto refresh was on, so this call turns it off and stops the running
    // timer.
    window.autoRefresh();
    EXPECT_FALSE(window.updateTimer()->isActive());
}

// The slots a script finds on the window itself, in their order; the session's start and end stay the base's.
TEST(ExecutionProfile, TheWindowsOwnSlots)
{
    const QMetaObject &meta = ExecutionCountWindow::staticMetaObject;
    QStringList names;
    // Unlike a list filtered by method type, this one takes in signals too, so a signal added to
    // the window would also appear here.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        names << QString::fromLatin1(meta.method(i).methodSignature());
    EXPECT_EQ(names, QStringList({"update()", "timerUpdate()", "switched(ProjectElement*,QString)",
                                  "gotoSource(Q3ListViewItem*)", "autoRefresh()", "clear()"}));
}

TEST_F(ExecutionProfileSessionTest, AHostSessionSaysThatNothingIsCounted)
{
    window.reset();
    window.reset(new HostSessionWindow(&macros, QString()));
    ExecutionCountWindow profile(window.get());
    profile.update();
    EXPECT_EQ(profile.listView()->childCount(), 0);
    EXPECT_EQ(profile.listView()->overlayText(), "Trace disabled");
}
