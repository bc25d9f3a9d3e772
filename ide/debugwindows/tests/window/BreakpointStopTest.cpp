// The breakpoints window in a session of the example on the simulator: ignore counts skip hits,
// the stopping breakpoint's row is marked, the property sheet reads and re-creates the breakpoint.
#include <debug/tests/window/DebugWindowFixture.h>

#include <debugger/breakpoints/DebuggerBreakpoint.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <debugwindows/BreakpointWindow.h>
#include <gui/lists/BreakpointListItem.h>
#include <gui/lists/CorvelListView.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>
#include <settings/PropertyValueList.h>

#include <QDialog>
#include <QInputDialog>

#include <ModalSteps.h>

class BreakpointStopTest : public DebugWindowTest
{
protected:
    BreakpointWindow *breakpoints() { return arm->breakpointWindow; }
    Path file(const QString &name) { return Path(sourceFolder() + name); }
    // The loop counter of sum_of_squares at the stop.
    uint64_t loopCounter()
    {
        EvaluationContext scope;
        scope.frame = arm->debugger()->frame(0);
        ExpressionValue value;
        return arm->debugger()->evaluateExpressionValue(scope, "i", value) ? value.toUnsigned() : 0;
    }
    QString property(BreakpointListItem *row, const QString &name)
    {
        const std::unique_ptr<PropertyValueList> values = breakpoints()->breakpointPropertyValues(row);
        for (PropertyValue *value : *values)
            if (value->propertyClass()->name() == name)
                return value->value();
        return "(absent)";
    }
    void select(BreakpointListItem *row) { breakpoints()->listView()->setSelected(row, true); }
};

TEST_F(BreakpointStopTest, AnIgnoreCountSkipsHitsAndTheStoppingRowIsMarked)
{
    const int loop = lineOf("format/format.c", "sum += i * i;");
    const int count = lineOf("app/main.c", "print_value(\"count\"");
    breakpoints()->setBreakpoint(file("app/main.c"), count, 1);
    breakpoints()->setBreakpoint(file("format/format.c"), loop, 1);
    BreakpointListItem *other = breakpoints()->findBreakpoint(file("app/main.c"), count);
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());

    select(breakpoints()->findBreakpoint(file("format/format.c"), loop));
    ModalSteps answers({[](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->labelText(), "Ignore Count:");
        dialog->setIntValue(3);
        dialog->accept();
    }});
    breakpoints()->setIgnoreCount();
    ASSERT_EQ(answers.done, 1);
    // A placed breakpoint is never changed: a copy with the new count replaces it.
    BreakpointListItem *row = breakpoints()->findBreakpoint(file("format/format.c"), loop);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->counter, 3);
    EXPECT_EQ(row->state(), 1);
    EXPECT_EQ(property(row, "currentcount"), "3");

    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(here().line, loop);
    EXPECT_EQ(loopCounter(), 4u) << "three hits ignored";
    EXPECT_TRUE(row->hit);
    EXPECT_FALSE(other->hit);
    EXPECT_TRUE(row->isSelected());

    // The sheet shows where the breakpoint is; closing it, whatever the button, makes it again.
    const DebuggerBreakpoint *placed = row->currentDebuggerBreakpoint(arm->debugger());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(property(row, "currentaddress"), "0x" + QString::number(placed->address(), 16));
    EXPECT_EQ(property(row, "currentreason"), "(absent)");
    select(row);
    ModalSteps cancel({[](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); }});
    breakpoints()->breakpointProperties();
    EXPECT_EQ(cancel.done, 1);
    BreakpointListItem *again = breakpoints()->findBreakpoint(file("format/format.c"), loop);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->currentDebuggerBreakpoint(arm->debugger()), nullptr);
    EXPECT_EQ(again->counter, 3);
    EXPECT_EQ(property(again, "currentcount"), "3") << "the new breakpoint counts from the start";

    // A step stops at no breakpoint: the mark goes.
    arm->debugStepOverClicked();
    ASSERT_TRUE(stopped());
    for (BreakpointListItem *each : breakpoints()->breakpointRows())
        EXPECT_FALSE(each->hit) << each->text(0).toStdString();

    // With the count edited away in the sheet the next pass stops.
    std::unique_ptr<PropertyValueList> values = breakpoints()->breakpointPropertyValues(again);
    for (PropertyValue *value : *values)
        if (value->propertyClass()->name() == "count")
            value->setPropertyValue("0");
    breakpoints()->replaceBreakpoint(again);
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(here().line, loop);
    EXPECT_EQ(loopCounter(), 5u);
}
