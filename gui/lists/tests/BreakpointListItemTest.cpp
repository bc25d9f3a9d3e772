// Breakpoint rows: their text, place, type name, state icon, copy and saved element.
#include "ListTestSupport.h"

#include <gui/lists/BreakpointGroupItem.h>
#include <gui/lists/BreakpointListItem.h>

#include <QDomDocument>
#include <QImage>
#include <memory>

namespace {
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
        row->updateText();
        return row;
    }
};

// The red or green of the icon's centre.
QColor iconColour(const BreakpointListItem *row)
{
    return row->pixmap(0)->toImage().pixelColor(6, 6);
}
} // namespace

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
        row->updateText();
        EXPECT_EQ(row->text(0), c.text);
    }
}

TEST_F(BreakpointRows, PlaceMatchesTheFileOnAnyLineOrTheSameLine)
{
    BreakpointListItem *row = add("/src/app/main.c", 12);
    EXPECT_TRUE(row->matchesLocation(Path("/src/app/main.c"), 12));
    EXPECT_TRUE(row->matchesLocation(Path("/src/app/main.c"), -1));
    EXPECT_FALSE(row->matchesLocation(Path("/src/app/main.c"), 13));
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
    EXPECT_TRUE(row->type);
}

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
    EXPECT_EQ(iconColour(row).alpha(), 0) << "state 0 keeps the ring";
}

TEST_F(BreakpointRows, ACopyTakesTheSettingsButStartsEnabledAndUnplaced)
{
    BreakpointListItem *row = add("/src/main.c", 7, "limit");
    row->counter = 3;
    row->useHWbreakpoint = true;
    row->hardwareUsed = true;
    row->action = "Stop";
    row->trigger = "Write";
    row->hardwareBreakpoint = "Any";
    row->reason = "No code for breakpoint";
    row->setTypeName("Exception");
    row->setState(2);
    const auto *copy = new BreakpointListItem(*row);
    EXPECT_EQ(copy->parent(), group);
    EXPECT_EQ(copy->group(), "Motors");
    EXPECT_EQ(copy->text(0), "limit - Stop - Any");
    EXPECT_EQ(copy->counter, 3);
    EXPECT_EQ(copy->location, row->location);
    EXPECT_EQ(copy->line, 7);
    EXPECT_EQ(copy->trigger, "Write");
    EXPECT_EQ(copy->typeName(), "Breakpoint");
    EXPECT_EQ(copy->state(), 1);
    EXPECT_FALSE(copy->hardwareUsed);
    EXPECT_TRUE(copy->reason.isEmpty());
    EXPECT_TRUE(copy->debuggerBreakpoints().isEmpty());
}

TEST_F(BreakpointRows, TheSavedElementStoresTheStatePlusOneAndTheFileRelativeToTheBase)
{
    BreakpointListItem *row = add("/work/solution/app/main.c", 12);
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
    const QDomElement saved = parent.firstChildElement();
    EXPECT_EQ(saved.tagName(), "BreakpointListItem");
    const std::pair<const char *, const char *> attributes[] = {
        {"counter", "0"},          {"group", "Motors"},          {"type", "Breakpoint"},
        {"state", "3"},            {"expression", ""},           {"filename", "app/main.c"},
        {"line", "12"},            {"useHWbreakpoint", "false"}, {"hardwareBreakpoint", ""},
        {"isFunctionBreakpoint", "false"}, {"trigger", ""},      {"action", ""},
        {"stopAll", "true"}};
    ASSERT_EQ(saved.attributes().count(), int(std::size(attributes)));
    for (const auto &[name, value] : attributes)
        EXPECT_EQ(saved.attribute(name), value) << name;
    const QDomElement other = saved.nextSiblingElement();
    EXPECT_EQ(other.attribute("type"), "Exception");
    EXPECT_EQ(other.attribute("state"), "2");
    EXPECT_FALSE(other.hasAttribute("filename")) << "an exception has no place";
    EXPECT_EQ(other.attributes().count(), 5);
}
