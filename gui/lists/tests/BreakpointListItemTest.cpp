// Breakpoint rows: their text, place, type name, state icon, copy, saved element and how a state
// change reaches the debug sessions.
#include "ListTestSupport.h"

#include <gui/lists/BreakpointGroupItem.h>
#include <gui/lists/BreakpointListItem.h>

#include <debugger/breakpoints/DebuggerBreakpointFailure.h>
#include <debugger/elfdwarf/tests/DebuggerFakes.h>
#include <debugger/programs/ElfDwarfFiles.h>

#include <QDomDocument>
#include <QImage>
#include <memory>

namespace {
// One user group named "Motors" in an otherwise empty view. The name matters: the last test
// renames the group to get the behaviour of the default one.
struct BreakpointRows : ::testing::Test {
    std::unique_ptr<CorvelListView> view = std::make_unique<CorvelListView>(nullptr, "breakpoints");
    BreakpointGroupItem *group = nullptr;
    void SetUp() override
    {
        view->addColumn("");
        group = new BreakpointGroupItem(view.get(), nullptr, true);
        group->setName("Motors");
    }
    BreakpointListItem *add(const QString &file, int line, const QString &expression = QString())
    {
        auto *row = new BreakpointListItem(group, nullptr);
        row->location = Path(file);
        row->line = line;
        row->expression = expression;
        // Setting the fields directly does not change the shown text, so it has to be composed
        // again afterwards.
        row->updateText();
        return row;
    }
};

// The red or green of the icon's centre.
QColor iconColour(const BreakpointListItem *row)
{
    // A filled icon has its colour at this pixel, while a ring is transparent there, so one pixel
    // tells the states apart.
    return row->pixmap(0)->toImage().pixelColor(6, 6);
}
} // namespace

// The expression wins over the file and line, and a row with neither reads "disassembly". Action
// and unit are appended only when useHWbreakpoint is set, and an empty one is left out with its
// separator, as in "0x8000 - Any".
TEST_F(BreakpointRows, TextShowsTheExpressionElseTheFileAndLineAndTheHardwareChoicesOnlyWhenUsed)
{
    struct Case {
        QString file, expression, action, unit;
        bool hardware;
        QString text;
    } cases[] = {
        {"/src/app/main.c", "", "", "", false, "main.c, line 12"},
        {"/src/app/main.c", "counter == 5", "", "", false, "counter == 5"},
        {"", "", "", "", false, "disassembly"},
        {"/src/app/main.c", "", "Trace Start", "Any", false, "main.c, line 12"},
        {"/src/app/main.c", "", "Trace Start", "Any", true, "main.c, line 12 - Trace Start - Any"},
        {"", "0x8000", "", "Any", true, "0x8000 - Any"},
    };
    for (const Case &c : cases) {
        BreakpointListItem *row = add(c.file, 12, c.expression);
        row->action = c.action;
        row->hardwareBreakpoint = c.unit;
        row->useHWbreakpoint = c.hardware;
        // add() composed the text before the hardware fields were set, so it is brought up to date
        // here.
        row->updateText();
        EXPECT_EQ(row->text(0), c.text);
    }
}

TEST_F(BreakpointRows, PlaceMatchesTheFileOnAnyLineOrTheSameLine)
{
    BreakpointListItem *row = add("/src/app/main.c", 12);
    EXPECT_TRUE(row->matchesLocation(Path("/src/app/main.c"), 12));
    // A line of -1 asks for the file alone and matches a row on any of its lines.
    EXPECT_TRUE(row->matchesLocation(Path("/src/app/main.c"), -1));
    EXPECT_FALSE(row->matchesLocation(Path("/src/app/main.c"), 13));
    // The whole path counts: a main.c in another directory is a different place.
    EXPECT_FALSE(row->matchesLocation(Path("/src/lib/main.c"), 12));
}

TEST_F(BreakpointRows, OnlyTheExactTypeNamesChangeTheType)
{
    BreakpointListItem *row = add("/src/main.c", 1);
    EXPECT_EQ(row->typeName(), "Breakpoint");
    row->setTypeName("Exception");
    EXPECT_EQ(row->typeName(), "Exception");
    row->setTypeName("breakpoint");
    EXPECT_EQ(row->typeName(), "Exception") << "a lower-case name changes nothing";
    row->setTypeName("Breakpoint");
    // The type is a flag underneath: true stands for "Breakpoint" and false for "Exception".
    EXPECT_TRUE(row->type);
}

// The icon is chosen when setStateIcon() runs, from the state and the action at that moment. That
// is why each change of the action is followed by another call.
TEST_F(BreakpointRows, TraceActionsDrawTheStateIconsGreenAndOtherStatesKeepTheIcon)
{
    BreakpointListItem *row = add("/src/main.c", 1);
    row->setStateIcon(1);
    const QColor stop = iconColour(row);
    EXPECT_GT(stop.red(), stop.green());
    row->action = "trace start";
    row->setStateIcon(1);
    EXPECT_EQ(iconColour(row), stop) << "the trace words are case-sensitive";
    row->action = "Trace Start";
    row->setStateIcon(1);
    const QColor trace = iconColour(row);
    EXPECT_GT(trace.green(), trace.red());
    row->setStateIcon(2);
    EXPECT_EQ(iconColour(row).alpha(), 0) << "a disabled breakpoint is a ring";
    row->setStateIcon(0);
    // State 0 has no icon of its own, so the ring drawn for state 2 just before is still there.
    EXPECT_EQ(iconColour(row).alpha(), 0) << "state 0 keeps the ring";
}

// The source row gets a value in every field of interest, including those a copy must not take:
// the type, the disabled state, the permanent flag and the reason. A field wrongly copied
// therefore shows up as a difference from the default.
TEST_F(BreakpointRows, ACopyTakesTheSettingsButStartsEnabledAndUnplaced)
{
    BreakpointListItem *row = add("/src/main.c", 7, "limit");
    row->counter = 3;
    row->useHWbreakpoint = true;
    row->permanent = true;
    row->action = "Stop";
    row->trigger = "Write";
    row->hardwareBreakpoint = "Any";
    row->reason = "No code for breakpoint";
    row->setTypeName("Exception");
    row->setState(2);
    const auto *copy = new BreakpointListItem(*row);
    EXPECT_EQ(copy->parent(), group);
    EXPECT_EQ(copy->group(), "Motors");
    // The action and unit appear because the copy also takes the hardware flag.
    EXPECT_EQ(copy->text(0), "limit - Stop - Any");
    EXPECT_EQ(copy->counter, 3);
    EXPECT_EQ(copy->location, row->location);
    EXPECT_EQ(copy->line, 7);
    EXPECT_EQ(copy->trigger, "Write");
    EXPECT_EQ(copy->typeName(), "Breakpoint");
    EXPECT_EQ(copy->state(), 1);
    EXPECT_FALSE(copy->permanent);
    EXPECT_TRUE(copy->reason.isEmpty());
    // Breakpoints in the debuggers belong to the row that placed them; sharing them would let two
    // rows delete the same one.
    EXPECT_TRUE(copy->debuggerBreakpoints().isEmpty());
}

TEST_F(BreakpointRows, TheSavedElementStoresTheStatePlusOneAndTheFileRelativeToTheBase)
{
    BreakpointListItem *row = add("/work/solution/app/main.c", 12);
    // State 2 is written as "3". The exception row below keeps its initial state 1 and is written
    // as "2".
    row->setState(2);
    row->stopAll = true;
    auto *exception = new BreakpointListItem(group, row);
    exception->setTypeName("Exception");
    exception->expression = "HardFault";
    QDomDocument document;
    QDomElement parent = document.createElement("Breakpoints");
    document.appendChild(parent);
    row->saveElement(document, parent, "/work/solution");
    exception->saveElement(document, parent, "/work/solution");
    // The elements follow the order of the two saves, so the first child belongs to the row and
    // its sibling to the exception.
    const QDomElement saved = parent.firstChildElement();
    EXPECT_EQ(saved.tagName(), "BreakpointListItem");
    const std::pair<const char *, const char *> attributes[] = {
        {"counter", "0"},          {"group", "Motors"},          {"type", "Breakpoint"},
        {"state", "3"},            {"expression", ""},           {"filename", "app/main.c"},
        {"line", "12"},            {"useHWbreakpoint", "false"}, {"hardwareBreakpoint", ""},
        {"isFunctionBreakpoint", "false"}, {"trigger", ""},      {"action", ""},
        {"stopAll", "true"}};
    // Comparing the number of attributes as well catches an extra one, which the loop over the
    // expected names would miss.
    ASSERT_EQ(saved.attributes().count(), int(std::size(attributes)));
    for (const auto &[name, value] : attributes)
        EXPECT_EQ(saved.attribute(name), value) << name;
    const QDomElement other = saved.nextSiblingElement();
    EXPECT_EQ(other.attribute("type"), "Exception");
    EXPECT_EQ(other.attribute("state"), "2");
    EXPECT_FALSE(other.hasAttribute("filename")) << "an exception has no place";
    EXPECT_EQ(other.attributes().count(), 5);
}

namespace {
// A debug session's debugger as the rows use it: it makes a breakpoint for a line with code and
// refuses the others with the debugger's own text.
class SessionDebugger : public TestDebugger
{
public:
    using TestDebugger::TestDebugger;
    DebuggerBreakpoint *setSourceBreakpoint(const QString &, const Path &, int32_t line, int ignoreCount, bool hardware,
                                            bool, const QString &action, const QString &unit) override
    {
        // The count is recorded before the line is checked, so a refused request leaves its count
        // too.
        ignoreCounts << ignoreCount;
        if (line == 99)
            throw DebuggerBreakpointFailure("No code for breakpoint");
        return make(QStringLiteral("line %1").arg(line), hardware, action, unit);
    }
    DebuggerBreakpoint *setExpressionBreakpoint(const EvaluationContext &, const QString &expression,
                                                const QString &access, int, bool hardware, bool,
                                                const QString &action, const QString &unit) override
    {
        return make(expression + '/' + access, hardware, action, unit);
    }
    // Only notes the request. The object stays alive in made, so the tests can still compare its
    // pointer afterwards.
    void deleteBreakpoint(DebuggerBreakpoint *breakpoint) override { deleted.push_back(breakpoint); }

    std::vector<std::unique_ptr<FakeBreakpoint>> made;
    std::vector<DebuggerBreakpoint *> deleted;
    QList<int> ignoreCounts;
    // What each request asked for: the place, the hardware flag, the action and the unit.
    QStringList requests;

private:
    DebuggerBreakpoint *make(const QString &place, bool hardware, const QString &action, const QString &unit)
    {
        requests << QStringLiteral("%1 %2 %3 %4").arg(place, hardware ? "hw" : "sw", action, unit);
        // The vector holds pointers, so when it grows the breakpoints themselves stay where they
        // are and the addresses given to the rows remain valid.
        made.push_back(std::make_unique<FakeBreakpoint>());
        return made.back().get();
    }
};

// The members are in order of need: the debugger takes the addresses of the three before it, so it
// is built last and destroyed first.
struct Session
{
    FixedProjectHelpers helpers;
    ElfDwarfFiles files;
    ScriptedTarget target;
    SessionDebugger debugger{&helpers, &files, &target};
};

// The window as the rows see it: two debug sessions, the first one current.
struct TwoSessions : BreakpointRowOwner
{
    // The owner is static and so shared by all rows. From here on, state changes go to this window
    // until it is destroyed.
    TwoSessions() { BreakpointListItem::setOwner(this); }
    ~TwoSessions() override
    {
        // The fixture's view and its rows outlive this window, which is local to a test. The
        // shared pointer must be cleared, or later calls would reach a destroyed object.
        BreakpointListItem::setOwner(nullptr);
        // Parked rows have left the view, which no longer deletes them, so the window does.
        qDeleteAll(parked);
    }
    // Null means that nothing is being debugged; the rows then only store their state.
    SymbolicDebuggerInterface *activeDebugger() const override { return active ? &sessions[0].debugger : nullptr; }
    SymbolicDebuggerInterface *firstDebugger() override
    {
        // Starts the walk over the sessions again. Each round has to begin here, because
        // nextDebugger() goes on from the shared counter.
        walked = 0;
        return &sessions[0].debugger;
    }
    SymbolicDebuggerInterface *nextDebugger() override
    {
        // The first call raises the counter to 1 and returns the second session; the next raises
        // it to 2 and ends the walk before the array is indexed. With secondGone set, the walk
        // ends after the first session.
        return ++walked < 2 && !secondGone ? &sessions[walked].debugger : nullptr;
    }
    QPair<QString, Path> mapDebugFilePath(const Path &file) override { return {QString(), file}; }
    ElfDwarfFrame *currentFrame() override { return nullptr; }
    void catchException(BreakpointListItem *row, bool on) override
    {
        caught << row->expression + (on ? " caught" : " passed");
    }
    // Keeps the removed row instead of deleting it, so a test can go on using its pointer after
    // the removal.
    void parkRemovedRow(BreakpointListItem *row) override { parked << row; }

    // Mutable because activeDebugger() is const but hands out a debugger that can be changed.
    mutable Session sessions[2];
    bool active = true, secondGone = false;
    int walked = 0;
    QStringList caught;
    QList<BreakpointListItem *> parked;
};
} // namespace

// Follows one row through placing, disabling, placing again and removal. Each session must get its
// own breakpoint and later be asked to delete that one, not the one of the other session.
TEST_F(BreakpointRows, AStateChangeReachesEveryDebugSession)
{
    TwoSessions window;
    SessionDebugger &first = window.sessions[0].debugger, &second = window.sessions[1].debugger;
    BreakpointListItem *row = add("/src/main.c", 7);
    row->setState(1);
    ASSERT_EQ(first.made.size(), 1u);
    ASSERT_EQ(second.made.size(), 1u) << "one breakpoint in each session";
    EXPECT_EQ(row->debuggerBreakpoints().size(), 2);
    EXPECT_EQ(row->state(), 1);
    // The row already holds its breakpoints, so applying the state again must not ask for more.
    row->reapplyState();
    EXPECT_EQ(first.made.size(), 1u) << "a placed row is not placed twice";

    row->setState(2);
    EXPECT_EQ(first.deleted, std::vector<DebuggerBreakpoint *>{first.made[0].get()});
    EXPECT_EQ(second.deleted, std::vector<DebuggerBreakpoint *>{second.made[0].get()}) << "each session deletes its own";
    EXPECT_TRUE(row->debuggerBreakpoints().isEmpty());
    EXPECT_EQ(row->state(), 2);

    // A session that has gone keeps its breakpoint; the row forgets it all the same.
    row->setState(1);
    window.secondGone = true;
    // State 0 removes the row. The walk now reaches only the first session, so its deletions rise
    // to two while the second stays at one.
    row->setState(0);
    EXPECT_EQ(first.deleted.size(), 2u);
    EXPECT_EQ(second.deleted.size(), 1u);
    EXPECT_TRUE(row->debuggerBreakpoints().isEmpty());
    EXPECT_EQ(window.parked, QList<BreakpointListItem *>{row});
    EXPECT_EQ(group->childCount(), 0) << "a removed row leaves the view";
    // The group is named "Motors" and so stays visible when empty, unlike the default group in the
    // last test.
    EXPECT_TRUE(group->isVisible()) << "a user group stays";
    row->reapplyState();
    // The row was parked by the removal. Parking it a second time would make the window delete it
    // twice.
    EXPECT_EQ(window.parked.size(), 1) << "removed once";
}

// An ignore count beyond the signed range survives the session file; the debuggers, which count
// in signed numbers, pass over as many hits as they can.
TEST_F(BreakpointRows, AnIgnoreCountIsAnUnsignedNumber)
{
    BreakpointListItem *row = add("/work/solution/app/main.c", 12);
    // This is above the signed 32-bit limit of 2147483647 but fits in an unsigned number, so a
    // signed conversion on the way to the file or back would change it.
    row->counter = 4000000000u;
    QDomDocument document;
    QDomElement parent = document.createElement("Breakpoints");
    row->saveElement(document, parent, "/work/solution");
    EXPECT_EQ(parent.firstChildElement().attribute("counter"), "4000000000");
    BreakpointListItem *restored = add("", -1);
    restored->readElement(parent.firstChildElement(), "/work/solution");
    EXPECT_EQ(restored->counter, 4000000000u);
    // Copies of a QDomElement refer to the same node, so setting the attribute on this temporary
    // changes the tree that is read next.
    parent.firstChildElement().setAttribute("counter", "many");
    BreakpointListItem *garbled = add("", -1);
    garbled->readElement(parent.firstChildElement(), "/work/solution");
    EXPECT_EQ(garbled->counter, 0u) << "not a number";

    // The window is created only now, so the saving and reading above run without its sessions.
    TwoSessions window;
    restored->setState(1);
    row->counter = 5;
    row->setState(1);
    // The two rows are placed in this order: 4000000000 is cut to INT32_MAX, while 5 passes
    // unchanged.
    EXPECT_EQ(window.sessions[0].debugger.ignoreCounts, (QList<int>{INT32_MAX, 5}));
}

TEST_F(BreakpointRows, EverySessionIsAskedForTheRowsHardwareUnitAndAction)
{
    TwoSessions window;
    BreakpointListItem *line = add("/src/main.c", 7);
    line->useHWbreakpoint = true;
    line->action = "Trace Start";
    line->hardwareBreakpoint = "Any";
    line->setState(1);
    // An expression without a file goes through the other request, which also takes the trigger as
    // the kind of access. The hardware flag is off here, yet the action and unit are still passed
    // on.
    BreakpointListItem *data = add("", -1, "counter");
    data->trigger = "Write";
    data->action = "Stop";
    data->hardwareBreakpoint = "Any";
    data->setState(1);
    // Each text has the form place, "hw" or "sw", action, unit, in the order in which the rows
    // were enabled.
    const QStringList asked{"line 7 hw Trace Start Any", "counter/Write sw Stop Any"};
    EXPECT_EQ(window.sessions[0].debugger.requests, asked);
    EXPECT_EQ(window.sessions[1].debugger.requests, asked);
}

// State 3 marks a row that could not be placed, either because the debugger refused it or because
// it names no place. Exception rows take another way: they go to catchException() instead of a
// breakpoint request.
TEST_F(BreakpointRows, ARowThatCannotBePlacedKeepsTheReasonAndExceptionRowsStay)
{
    TwoSessions window;
    BreakpointListItem *refused = add("/src/main.c", 99);
    refused->setState(1);
    EXPECT_EQ(refused->state(), 3);
    EXPECT_EQ(refused->reason, "No code for breakpoint");
    BreakpointListItem *nowhere = add("", 5);
    nowhere->setState(1);
    EXPECT_EQ(nowhere->state(), 3) << "no file and no expression: nothing to place";
    EXPECT_TRUE(nowhere->debuggerBreakpoints().isEmpty());

    BreakpointListItem *exception = add("", -1, "HardFault");
    exception->type = false;
    exception->setState(2);
    exception->setState(1);
    exception->setState(0);
    // State 2 lets the exception pass and state 1 catches it. State 0 adds no third entry, because
    // the removal is ignored while a session is active.
    EXPECT_EQ(window.caught, (QStringList{"HardFault passed", "HardFault caught"}));
    EXPECT_EQ(exception->state(), 1) << "while debugging an exception row is never removed";
    EXPECT_EQ(exception->parent(), group);

    // Without a debug session the state is stored and the debuggers hear nothing.
    window.active = false;
    refused->setState(3);
    nowhere->setState(2);
    EXPECT_EQ(refused->state(), 3);
    EXPECT_EQ(nowhere->state(), 2);
    exception->setState(0);
    // The count is still two, so the removal without a session did not go through
    // catchException().
    EXPECT_EQ(window.caught.size(), 2);
    EXPECT_EQ(window.parked, QList<BreakpointListItem *>{exception});
    EXPECT_TRUE(window.sessions[0].debugger.made.empty());
}

TEST_F(BreakpointRows, RemovingTheLastRowOfTheDefaultGroupHidesIt)
{
    TwoSessions window;
    window.active = false;
    // Only this name marks the default group, which is hidden when it becomes empty.
    group->setName("Breakpoints");
    BreakpointListItem *first = add("/src/main.c", 1), *second = add("/src/main.c", 2);
    first->setState(0);
    // One row is still in the group after the first removal, so it must stay visible.
    EXPECT_TRUE(group->isVisible());
    second->setState(0);
    EXPECT_FALSE(group->isVisible());
    auto *again = add("/src/main.c", 3);
    // Setting a state on a row in the hidden group has to bring the group back, or the new
    // breakpoint could not be seen.
    again->setState(1);
    EXPECT_TRUE(group->isVisible()) << "a row with a state shows its group";
}
