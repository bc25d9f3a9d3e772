// The trace window over a scripted trace: paging by start, length and slider, categories,
// exception timing and its statistics, stepping by source line and instruction, the symbol
// cells, the context menu and the session element.
#include <debugger/arm/core/tests/ARMDebuggerSession.h>
#include <debugwindows/TListViewItem.h>
#include <debugwindows/TraceStatistics.h>
#include <debugwindows/TraceFocusButton.h>
#include <debugwindows/TraceWindow.h>
#include <hostdebug/HostDebugger.h>
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <gui/edits/CorvelLineEdit.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/edits/TraceFilterBox.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/ListViewPrinter.h>
#include <gui/q3/Q3Header.h>

#include <WindowScreenshot.h>

#include <QComboBox>
#include <QDomDocument>
#include <QLabel>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSlider>
#include <QToolButton>
#include <QWidgetAction>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The session's debugger with a scripted trace. Its source lines are four bytes long, two
// instructions each; every code address lies in "main", every data address in "counter", and
// it counts the code lookups.
class ScriptedTrace : public HostDebugger
{
public:
    // One scripted record. The kind is a bit value, since every filter below is a mask tested
    // against it with "&"; an entry whose kind is 0 would never match.
    struct Entry
    {
        uint64_t address, timestamp;
        QString description;
        int kind;
    };

    ScriptedTrace() : HostDebugger(nullptr) {}
    // Appends to the entries already there, and each call starts its addresses again at 0x100. Two
    // calls would therefore give two runs over the same addresses.
    void addInstructions(int count)
    {
        for (int i = 0; i < count; ++i)
            entries.push_back({uint64_t(0x100 + 2 * i), 0, QStringLiteral("nop"), 1});
    }

    bool traceEnabled() override { return enabled; }
    void enableTrace(bool on) override { enabled = on; }
    // Only the call is counted. The entries stay, so rows still in the list after a reset are no
    // sign that the reset was lost.
    void clearTrace() override { ++resets; }
    void setTraceFilter(bool exclude, const QStringList &names) override
    {
        filterExcludes = exclude;
        filterNames = names;
    }
    // An entry counts when its kind shares a bit with the filter. A nonzero claimedCount replaces
    // the sum whatever the filter is, while seeking and reading still work on the real entries.
    int traceEventCount(int filter) override
    {
        int n = 0;
        for (const Entry &entry : entries)
            n += (entry.kind & filter) != 0;
        return claimedCount ? claimedCount : n;
    }
    // The position counts matching entries only. With kinds 1, 8, 1, filter 1 and position 1, the
    // first loop stops at index 1 and the second moves on to index 2. A negative position skips
    // nothing and starts at the first match; one past the end leaves the cursor at the end, where
    // nextTraceEvent() returns false.
    void seekTraceEvent(int filter, int position) override
    {
        cursor = 0;
        for (int skipped = 0; cursor < entries.size() && skipped < position; ++cursor)
            skipped += (entries[cursor].kind & filter) != 0;
        while (cursor < entries.size() && !(entries[cursor].kind & filter))
            ++cursor;
    }
    // Reads the next matching entry and moves the cursor behind it. At the end it returns false
    // and leaves the output arguments as they were.
    bool nextTraceEvent(int filter, uint64_t &address, uint64_t &timestamp, QString &description, int &kind,
                        int &number) override
    {
        while (cursor < entries.size() && !(entries[cursor].kind & filter))
            ++cursor;
        if (cursor >= entries.size())
            return false;
        const Entry &entry = entries[cursor];
        address = entry.address;
        timestamp = entry.timestamp;
        description = entry.description;
        kind = entry.kind;
        // The number is the index among all entries, so it keeps counting the ones the filter
        // drops.
        number = int(cursor++);
        return true;
    }
    bool sourceLineForAddress(uint64_t address, QString &, Path &, int32_t &line, uint64_t &rowStart,
                              uint64_t &rowEnd) override
    {
        if (!lines)
            return false;
        line = int32_t(address / 4);
        rowStart = address & ~uint64_t(3);
        rowEnd = rowStart + 3;
        return true;
    }
    bool functionSymbolAt(uint64_t, QString &name, uint64_t &) override
    {
        // Only function lookups are counted. The test that symbol cells are worked out once
        // compares this number before and after a second read.
        ++lookups;
        name = QStringLiteral("main");
        return true;
    }
    bool objectSymbolAt(uint64_t, QString &name, uint64_t &) override
    {
        name = QStringLiteral("counter");
        return true;
    }
    QString codeAddressText(uint64_t address) override { return QStringLiteral("@%1").arg(address, 0, 16); }

    std::vector<Entry> entries;
    size_t cursor = 0;
    // filterExcludes starts true, so a test that finds it false knows that setTraceFilter() was
    // really called.
    bool enabled = true, lines = true, filterExcludes = true;
    QStringList filterNames;
    int resets = 0, lookups = 0;
    // A count standing for a trace far longer than the entries kept here.
    int claimedCount = 0;
};

} // namespace

// Gives each test a fresh window joined to a fresh scripted trace. Tests change the trace directly
// and then call update() or a control's handler, as the window does not hear of such changes by
// itself.
class TraceWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window.setDebugger(&trace);
    }
    // Walks the siblings from the top and gives null for an index past the end. Rows are made anew
    // when the list is refilled, so ask again after an update instead of keeping the pointer.
    TListViewItem *row(int index)
    {
        Q3ListViewItem *item = window.listView()->firstChild();
        for (int i = 0; item && i < index; ++i)
            item = item->nextSibling();
        return static_cast<TListViewItem *>(item);
    }
    // The topmost selected row, or null when none is selected.
    TListViewItem *selected()
    {
        for (Q3ListViewItem *item = window.listView()->firstChild(); item; item = item->nextSibling())
            if (item->isSelected())
                return static_cast<TListViewItem *>(item);
        return nullptr;
    }
    // Setting the text from code does not count as the user pressing Return, so the handler is
    // called by hand.
    void enterStart(const char *text)
    {
        window.startField()->setText(text);
        window.startChanged();
    }

    // The trace is declared before the window, so it is destroyed after it and the window's
    // debugger outlives the window.
    ScriptedTrace trace;
    TraceWindow window{QStringLiteral("Execution &Trace"), QPixmap(), "ExecutionTraceWindow", nullptr, "$ide_trace_window"};
};

TEST_F(TraceWindowTest, PagesFollowTheStartTheLengthAndTheSlider)
{
    // More than two pages of 1000, so that the start, the slider and the end of the trace can be
    // told apart.
    trace.addInstructions(2500);
    window.update();
    EXPECT_EQ(window.startField()->text(), "1500") << "the slider at the end shows the last page";
    EXPECT_EQ(window.listView()->childCount(), 1000);
    EXPECT_EQ(row(0)->entryNumber, 1500u);
    EXPECT_EQ(window.slider()->value(), 100);
    EXPECT_TRUE(window.slider()->isEnabled());
    EXPECT_EQ(window.countLabel()->text(), "of 2500");
    EXPECT_EQ(selected(), row(999)) << "the last row is selected";

    enterStart("600");
    // 600 of 2500 entries is 24 percent, and the page of 1000 then ends at entry 1599.
    EXPECT_EQ(window.slider()->value(), 24);
    EXPECT_EQ(row(0)->entryNumber, 600u);
    EXPECT_EQ(row(999)->entryNumber, 1599u);
    // Here update() reads the negative start itself and counts it back from the end: 2500 - 200 =
    // 2300. Only 200 rows are left from there, and 2300 of 2500 puts the slider at 92.
    window.startField()->setText("-200");
    window.update();
    EXPECT_EQ(window.startField()->text(), "2300");
    EXPECT_EQ(window.listView()->childCount(), 200);
    EXPECT_EQ(window.slider()->value(), 92);

    window.sliderValueChanged(50);
    EXPECT_EQ(window.startField()->text(), "1250");
    EXPECT_EQ(window.slider()->value(), 50);
    EXPECT_EQ(row(0)->entryNumber, 1250u);

    // A start past the end, away from the end of the trace, counts back a page from the end; the
    // trace is then read from its first entry.
    trace.entries.resize(300);
    // The start is still 1250 from the slider, but only 300 entries remain: 300 - 1000 = -700.
    window.update();
    EXPECT_EQ(window.startField()->text(), "-700");
    EXPECT_EQ(window.listView()->childCount(), 300);
    // Fewer entries than a page: the slider went to the end, so the next page starts at the first.
    EXPECT_EQ(window.slider()->value(), 100);
    window.update();
    EXPECT_EQ(window.startField()->text(), "0");
    EXPECT_EQ(window.listView()->childCount(), 300);
    EXPECT_FALSE(window.slider()->isEnabled());
    EXPECT_EQ(window.slider()->value(), 100);

    // A long trace: the slider position of a start may not wrap around 32 bits.
    trace.claimedCount = 100000000;
    window.update();
    // Unlike the plain update() above, startChanged() sends the slider to the end for a negative
    // start. The page shown is then the last full one, 100,000,000 - 1000, and not one that starts
    // 500 from the end.
    enterStart("-500");
    EXPECT_EQ(window.slider()->value(), 100) << "a negative start puts the slider at the end";
    EXPECT_EQ(window.startField()->text(), "99999000");
    // 50,000,000 times 100 is 5,000,000,000, more than the 4,294,967,295 that 32 bits can hold, so
    // a 32-bit product would give a wrong position.
    enterStart("50000000");
    EXPECT_EQ(window.slider()->value(), 50);
}

// The controls as the user works them: Return in the page fields, a slider step, a click on a row,
// the locate buttons, the "Options" entries, the filter's Return and switch, the list's context
// menu and a double click.
TEST_F(TraceWindowTest, TheControlsActAsTheUserWorksThem)
{
    trace.addInstructions(2500);
    // The window has to be shown, as the mouse events below are aimed at the rectangles of
    // laid-out rows.
    window.show();
    window.update();
    EXPECT_TRUE(window.listView()->objectName().isEmpty()) << "the entry list has no name of its own";
    window.startField()->setText("600");
    QTest::keyClick(window.startField(), Qt::Key_Return);
    EXPECT_EQ(window.slider()->value(), 24);
    EXPECT_EQ(row(0)->entryNumber, 600u);
    window.lengthField()->setText("200");
    QTest::keyClick(window.lengthField(), Qt::Key_Return);
    EXPECT_EQ(window.listView()->childCount(), 200);
    // The slider stands at 24 and a page step adds 10. 34 percent of 2500 is 850.
    window.slider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(window.startField()->text(), "850") << "34 of 100 of 2,500 entries";
    EXPECT_EQ(row(0)->entryNumber, 850u);

    trace.entries = {{0x100, 0, "a", 1}, {0x102, 0, "b", 1}, {0x104, 0, "c", 1}};
    window.startField()->setText("0");
    window.lengthField()->setText("1000");
    QTest::keyClick(window.lengthField(), Qt::Key_Return);
    ASSERT_EQ(window.listView()->childCount(), 3);
    EXPECT_FALSE(window.slider()->isEnabled());
    QWidget *viewport = window.listView()->viewport();
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list view around it.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, window.listView()->itemRect(row(0)).center());
    ASSERT_EQ(selected(), row(0));
    // Finds a button by its tool tip and clicks the first match only. A tip that no button has
    // fails the test instead of passing unnoticed.
    const auto press = [&](const char *tip) {
        for (auto *button : window.findChildren<QToolButton *>())
            if (button->toolTip() == QLatin1String(tip)) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << tip;
    };
    press("Locate Next Source Entry");
    EXPECT_EQ(selected(), row(2)) << "past the rest of the first line";
    press("Locate Previous Instruction Entry");
    EXPECT_EQ(selected(), row(1));
    press("Locate Next Instruction Entry");
    EXPECT_EQ(selected(), row(2));

    QMenu *options = nullptr;
    // The button is recognised by the first entry of its menu, since other tool buttons may have
    // menus too.
    for (auto *button : window.findChildren<QToolButton *>())
        if (button->menu() && !button->menu()->actions().isEmpty()
            && button->menu()->actions().first()->text() == "Show Calls")
            options = button->menu();
    ASSERT_NE(options, nullptr);
    QAction *execution = options->actions().at(4);
    ASSERT_EQ(execution->text(), "Show Execution Trace");
    // All three entries have kind 1, so clearing that one bit empties the list while every other
    // bit of the mask stays set.
    execution->trigger();
    EXPECT_FALSE(execution->isChecked());
    EXPECT_EQ(window.kindMask(), ~0x1);
    EXPECT_EQ(window.listView()->childCount(), 0);
    execution->trigger();
    EXPECT_TRUE(execution->isChecked());
    EXPECT_EQ(window.listView()->childCount(), 3);

    window.filterBox()->lineEdit()->setText("main;isr");
    QTest::keyClick(window.filterBox()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(trace.filterNames, (QStringList{"main", "isr"}));
    EXPECT_FALSE(trace.filterExcludes);
    QTest::mouseClick(window.filterBox()->filterButton(), Qt::LeftButton);
    EXPECT_TRUE(trace.filterExcludes) << "the switch drops the named symbols from now on";

    QStringList entries;
    // The callback is set up before the event is sent, because the menu exists only while that
    // event is handled. A failed ASSERT in here leaves just the lambda; the comparison of the
    // collected texts after the event still runs.
    closeWhenShown([&](QWidget *shown) {
        auto *menu = qobject_cast<QMenu *>(shown);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), "display-popup");
        QAction *reset = nullptr;
        for (QAction *entry : menu->actions()) {
            entries << entry->text();
            if (entry->text() == "Reset")
                reset = entry;
        }
        ASSERT_NE(reset, nullptr);
        // Return triggers the active entry, so "Reset" is made active first.
        menu->setActiveAction(reset);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at = window.listView()->itemRect(row(1)).center();
    // The event carries the same point twice, relative to the viewport to find the row and in
    // screen coordinates to place the menu.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &click);
    // The empty text is the separator.
    EXPECT_EQ(entries, (QStringList{"Enabled", "", "Reset", "&Refresh"}));
    EXPECT_EQ(trace.resets, 1);

    QTest::mouseDClick(viewport, Qt::LeftButton, {}, window.listView()->itemRect(row(1)).center());
    EXPECT_EQ(selected(), row(1)) << "a double click goes to the row";
}

TEST_F(TraceWindowTest, PrintsItsRows)
{
    trace.entries.assign(2, {0x100, 0, "nop", 1});
    window.update();
    // The cast starts from QWidget, as for a caller that knows no more than that, so the printer
    // interface has to be found at run time.
    auto *printable = dynamic_cast<ListViewPrinter *>(static_cast<QWidget *>(&window));
    ASSERT_NE(printable, nullptr) << "the print command finds the window's rows";
    EXPECT_EQ(printable->allText().count("nop"), 2);
}

namespace {

// A trace too long for the slider's position times the count to fit in 32 bits.
class LongTrace : public ScriptedTrace
{
public:
    // Claims the count without holding any entry: the list stays empty and only the page
    // arithmetic is tested.
    int traceEventCount(int) override { return 100000000; }
};

} // namespace

TEST(TraceWindowPaging, TheSliderPlacesThePageExactlyInALongTrace)
{
    LongTrace trace;
    TraceWindow window(QString(), QPixmap(), "ExecutionTraceWindow", nullptr, "long");
    window.setDebugger(&trace);
    window.update();
    EXPECT_EQ(window.startField()->text(), "99999000");
    // Forwards, 50 percent of 100,000,000 gives the start; backwards, that start must lead to 50
    // again. Both pass through a product of 5,000,000,000, which does not fit in 32 bits.
    window.slider()->setValue(50);
    EXPECT_EQ(window.startField()->text(), "50000000");
    EXPECT_EQ(window.slider()->value(), 50);
}

// The sources of an ARM target are its cores: the box offers them and "All", the first is read
// at first, and the one chosen in the box narrows the trace to the records of its id.
TEST(TraceWindowSources, TheCoreChosenInTheSourceBoxNarrowsTheTraceToItsRecords)
{
    ARMDebuggerSession session;
    session.target.cores = {"A", "B"};
    // The ids run parallel to the names: "A" is 1 and "B" is 2. The last number of each trace
    // record below is such an id, so "A" owns the first and third records and "B" the second.
    session.target.coreIds = {1, 2};
    session.target.tracing = true;
    session.target.trace = {{2, 0x20000000, 4, 0xA, 0, 1}, {2, 0x20000004, 4, 0xB, 0, 2}, {2, 0x20000008, 4, 0xC, 0, 1}};
    TraceWindow window(QString(), QPixmap(), "ExecutionTraceWindow", nullptr, "cores");
    window.setDebugger(&session.debugger);
    window.show();
    window.update();
    auto *box = window.findChild<QComboBox *>(QStringLiteral("TraceSourceCombo:flat"));
    ASSERT_NE(box, nullptr);
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names << box->itemText(i);
    EXPECT_EQ(names, (QStringList{"A", "B", "All"}));
    // Takes what follows " to " in the description column, which is enough to tell the three
    // records apart.
    const auto writtenTo = [&] {
        QStringList addresses;
        for (Q3ListViewItem *row = window.listView()->firstChild(); row; row = row->nextSibling())
            addresses << row->text(1).section(QStringLiteral(" to "), 1);
        return addresses;
    };
    EXPECT_EQ(box->currentText(), "A");
    EXPECT_EQ(writtenTo(), (QStringList{"0x20000000", "0x20000008"}));
    // Down on the closed box moves to the next entry, and the list must follow without a call of
    // update().
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), "B");
    EXPECT_EQ(writtenTo(), QStringList{"0x20000004"});
    window.update();
    EXPECT_EQ(box->currentText(), "B") << "a refresh keeps the choice";
    EXPECT_EQ(writtenTo(), QStringList{"0x20000004"});
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(writtenTo(), (QStringList{"0x20000000", "0x20000004", "0x20000008"}));
    saveWindowScreenshot(&window);

    // A target of one core offers no choice.
    session.target.cores = {"A"};
    window.update();
    EXPECT_EQ(box->count(), 1);
    EXPECT_EQ(box->currentText(), "Trace");
    EXPECT_EQ(window.listView()->childCount(), 3);
}

TEST_F(TraceWindowTest, TheDescriptionTakesTheFreeWidthAndOptionsHoldTheirMenu)
{
    Q3Header *header = window.listView()->header();
    EXPECT_TRUE(header->isStretchEnabled(1));
    EXPECT_FALSE(header->sectionsClickable()) << "the header does not sort";
    QToolButton *options = nullptr;
    for (auto *button : window.findChildren<QToolButton *>())
        if (button->menu() && !button->menu()->actions().isEmpty()
            && button->menu()->actions().first()->text() == "Show Calls")
            options = button;
    ASSERT_NE(options, nullptr);
    // Outside a Qt 3 tool bar a drop-down's menu opens after its delay.
    EXPECT_EQ(options->popupMode(), QToolButton::DelayedPopup);
}

TEST_F(TraceWindowTest, CategoriesSetAndClearTheirKinds)
{
    // Kinds 1, 32 and 8 fall into three categories, so switching one off removes exactly one row.
    trace.entries = {{0x100, 0, "nop", 1}, {0x200, 0, "call f", 32}, {0x300, 0, "SysTick entered", 8}};
    window.update();
    EXPECT_EQ(window.listView()->childCount(), 3);
    window.exceptionActivated();
    // 0x118 is 0x100 + 0x10 + 0x8: the category clears three bits at once, among them 8 and 16,
    // the kinds of the entered and exited rows.
    EXPECT_EQ(window.kindMask(), ~0x118);
    EXPECT_EQ(window.listView()->childCount(), 2);
    // Calls are switched off and on again, then exceptions are switched back on. The mask must
    // return to all bits set, which is -1.
    window.callsActivated();
    window.callsActivated();
    window.exceptionActivated();
    EXPECT_EQ(window.kindMask(), -1) << "showing again sets the bits again";
    // The empty part between the two semicolons is dropped and does not become a name.
    window.filterBox()->lineEdit()->setText("main;;isr");
    window.update();
    EXPECT_FALSE(trace.filterExcludes);
    EXPECT_EQ(trace.filterNames, (QStringList{"main", "isr"}));
    window.filterBox()->flipFilter();
    EXPECT_TRUE(trace.filterExcludes) << "flipping updates";

    // The entries are still in the script; the rows go because the trace is disabled, and the
    // overlay says so.
    trace.enabled = false;
    window.update();
    EXPECT_EQ(window.listView()->childCount(), 0);
    EXPECT_EQ(window.listView()->overlayText(), "Trace disabled");
}

TEST_F(TraceWindowTest, ExceptionsAreTimedAndSummed)
{
    // The second SysTick exit has no entry of its own and is timed from 1000 as well: 1400 - 1000
    // = 400. PendSV would take 100, but the overflow between its two rows makes that time
    // unusable. Task rows are timed from the task row before, 350 - 100 and 600 - 350, and the
    // first has none to count from.
    trace.entries = {{0, 1000, "SysTick entered", 8}, {0, 1250, "SysTick exited", 16},
                     {0, 1400, "SysTick exited", 16},  {0, 2000, "PendSV entered", 8},
                     {0, 0, "overflow", 2},             {0, 2100, "PendSV exited", 16},
                     {0, 100, "task A", 1024},          {0, 350, "task B", 1024},
                     {0, 600, "task A", 1024}};
    window.update();
    EXPECT_EQ(row(1)->duration, 250u);
    EXPECT_EQ(row(1)->adornmentText(1, 0), "250 ticks");
    EXPECT_EQ(row(2)->duration, 400u) << "timed from the same entry";
    EXPECT_EQ(row(5)->duration, 0u) << "an error between entry and exit";
    EXPECT_EQ(row(4)->cellStyle(3), 61) << "error rows are marked in every cell";
    EXPECT_EQ(row(6)->duration, 0u);
    EXPECT_EQ(row(7)->duration, 250u);
    EXPECT_EQ(row(8)->duration, 250u);
    EXPECT_EQ(row(0)->adornmentText(1, 0), "");

    // One statistics row, for SysTick: Min 250, Max 400, 2 entries, mean 325, SD 75.
    ASSERT_EQ(window.statisticsMenu()->actions().size(), 1);
    auto *table = qobject_cast<QWidgetAction *>(window.statisticsMenu()->actions().first());
    ASSERT_NE(table, nullptr);
    QStringList texts;
    for (QObject *child : table->defaultWidget()->children())
        if (auto *label = qobject_cast<QLabel *>(child))
            texts << label->text();
    // 250 and 400 are missing here because those cells are buttons and not labels; they are
    // checked further down.
    EXPECT_EQ(texts, (QStringList{"Name", "Min", "Max", "Entries", "Mean", "SD", "SysTick", "2", "325", "75"}));
    // The Min and Max cells bring their rows into view, current and focused, and close the popup.
    window.show();
    // Keyboard focus can only be checked in the active window. The popup is then waited for, as
    // popup() returns without running an event loop.
    QApplication::setActiveWindow(&window);
    window.statisticsMenu()->popup(window.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == window.statisticsMenu(); }));
    QStringList cells;
    for (auto *cell : table->defaultWidget()->findChildren<TraceFocusButton *>())
        cells << cell->text();
    EXPECT_EQ(cells, (QStringList{"250", "400"}));
    // The maximum of 400 belongs to the second exit, so the click must lead to row 2.
    for (auto *cell : table->defaultWidget()->findChildren<TraceFocusButton *>())
        if (cell->text() == "400")
            cell->click();
    EXPECT_EQ(window.listView()->currentItem(), row(2));
    EXPECT_FALSE(window.statisticsMenu()->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(window.listView()->hasFocus());

    trace.entries = {{0, 1, "x", 1}};
    window.update();
    EXPECT_EQ(window.statisticsMenu()->actions().first()->text(), "(No data)");
    EXPECT_FALSE(window.statisticsMenu()->actions().first()->isEnabled());
}

TEST(TraceStatistics, SpreadOfDurations)
{
    // The squared distances from the mean 20 are 100, 0 and 100. The sum is divided by the count
    // of 3, not by 2, and the root of 66.7 is 8.16, which rounds up to 9.
    TraceDurationRecord record;
    for (uint32_t duration : {10u, 20u, 30u})
        record.add(duration, nullptr);
    EXPECT_EQ(record.minimum, 10u);
    EXPECT_EQ(record.maximum, 30u);
    EXPECT_EQ(record.count, 3u);
    EXPECT_EQ(record.meanDuration(), 20u);
    EXPECT_EQ(record.standardDeviation(), 9u) << "the square root of 200 / 3, rounded up";
    EXPECT_EQ(TraceStatistics::exceptionName("SysTick exited"), "SysTick");
}

TEST_F(TraceWindowTest, StepsBySourceLineAndInstruction)
{
    trace.entries = {{0x100, 0, "a", 1}, {0x102, 0, "b", 1}, {0x2000, 0, "SysTick", 8}, {0x20000000, 0, "write", 4096},
                     {0x104, 0, "c", 1}, {0x106, 0, "d", 1}};
    window.update();
    window.listView()->setSelected(row(1), true);
    window.nextPressed();
    EXPECT_EQ(selected(), row(4)) << "the next line's first instruction, past other rows";
    // Going back stops at the nearest instruction of the earlier line, row 1, and does not go on
    // to that line's first row.
    window.prevPressed();
    EXPECT_EQ(selected(), row(1)) << "back to the first row outside the line, walking up";
    window.nextIPressed();
    EXPECT_EQ(selected(), row(4));
    window.prevIPressed();
    EXPECT_EQ(selected(), row(1));
    trace.lines = false;
    window.nextPressed();
    EXPECT_EQ(selected(), row(2)) << "without line information, the very next row";

    // Symbol cells are worked out once; a data row names its variable and loses its address.
    EXPECT_EQ(row(0)->text(2), "@100") << "the debugger's own address text";
    EXPECT_EQ(row(0)->text(3), "main");
    // The check above has already filled the cell, so a second read must not ask the debugger
    // again.
    const int asked = trace.lookups;
    row(0)->text(3);
    EXPECT_EQ(trace.lookups, asked);
    EXPECT_EQ(row(3)->text(2), "");
    EXPECT_EQ(row(3)->text(3), "counter");
    EXPECT_EQ(row(3)->address, TListViewItem::kNoAddress);
    // Another row is selected first, so that a jump to the data row would show as a changed
    // selection.
    window.listView()->setSelected(row(0), true);
    window.gotoSource(row(3));
    EXPECT_EQ(selected(), row(0)) << "a data row leads nowhere";
}

TEST_F(TraceWindowTest, EntryNumbersContextMenuAndSession)
{
    trace.entries.assign(3, {0x100, 0, "nop", 1});
    window.update();
    EXPECT_EQ(row(2)->text(4), "2 ");
    // Made by hand because no scripted trace here is long enough for grouped digits. Deleting the
    // item also takes it out of the list, which leaves the three trace rows.
    auto *big = new TListViewItem(window.listView(), row(2), QString(), 0x100, 1, 1234567, nullptr);
    EXPECT_EQ(big->text(4), "1,234,567 ");
    delete big;
    window.copyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text().count("nop"), 3) << "copy puts the rows on the clipboard";

    // Before the menu is built no id names an entry: any id only updates.
    for (int id : {-1, 1, 2}) {
        window.activated(id);
        EXPECT_TRUE(trace.enabled);
        EXPECT_EQ(trace.resets, 0);
    }
    CorvelPopupMenu menu(nullptr, "display-popup");
    window.contextMenuHook(&menu);
    ASSERT_EQ(menu.actions().size(), 3) << "the base adds \"&Refresh\"";
    EXPECT_EQ(menu.actions()[0]->text(), "Enabled");
    EXPECT_TRUE(menu.actions()[0]->isChecked());
    EXPECT_EQ(menu.actions()[2]->text(), "Reset");
    EXPECT_EQ(menu.findItem(window.enabledEntryId()), menu.actions()[0]) << "the ids are the menu's own";
    EXPECT_EQ(menu.findItem(window.resetEntryId()), menu.actions()[2]);
    // Triggering the entry must change both the debugger's state and the flag the window keeps for
    // its session.
    menu.actions()[0]->trigger();
    EXPECT_FALSE(trace.enabled);
    EXPECT_FALSE(window.isTraceEnabled());
    menu.actions()[2]->trigger();
    EXPECT_EQ(trace.resets, 1);
    window.activated(window.resetEntryId() - 1);
    EXPECT_EQ(trace.resets, 1) << "another id only updates";

    // Disabled, the trace shows no rows: copying an empty list leaves the clipboard alone.
    ASSERT_EQ(window.listView()->childCount(), 0);
    // A known text is put there first, so that writing even an empty string would be noticed.
    QApplication::clipboard()->setText("kept");
    window.copyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");

    QDomDocument document;
    QDomElement element = document.createElement("TraceWindow");
    window.saveSession(document, element, QString());
    EXPECT_EQ(element.firstChildElement("Trace").attribute("enabled"), "No");
    TraceWindow restored(QString(), QPixmap(), "ExecutionTraceWindow", nullptr, "restored");
    // This window has no debugger yet, so restoring can only set its own flag; sessionStarted()
    // hands it on later.
    restored.restoreSession(document, document.createElement("TraceWindow"), QString());
    EXPECT_TRUE(restored.isTraceEnabled()) << "no Trace element keeps the flag";
    restored.restoreSession(document, element, QString());
    EXPECT_FALSE(restored.isTraceEnabled());
    restored.setDebugger(&trace);
    // Switched on again after setDebugger(), so that the false checked below can only come from
    // sessionStarted().
    trace.enabled = true;
    restored.startField()->setText("12");
    restored.sessionStarted();
    EXPECT_FALSE(trace.enabled) << "the session's choice goes to the debugger";
    // The "12" typed before is replaced: a new session starts with the last page of 1000, counted
    // back from the end.
    EXPECT_EQ(restored.startField()->text(), "-1000");
}
