// The breakpoints window's property sheet: the fourteen fields of a breakpoint, the persistent ones
// editable, the current ones read from the breakpoint the row set in the current debug session.
#include "BreakpointPropertyValue.h"
#include "BreakpointWindow.h"

#include <mainwindow/CorvelWindow.h>

#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <debugger/breakpoints/DebuggerBreakpoint.h>
#include <gui/dialogs/SimplePropertiesDialog.h>
#include <gui/lists/BreakpointListItem.h>
#include <gui/lists/CorvelListView.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValueList.h>

namespace {
// One line of the table below, in plain literals so that the table needs no construction at start;
// the strings become QStrings in createPropertyClasses.
struct FieldClass
{
    const char *name;
    int type;
    const char *group, *shortText, *longText;
};

// The names are keys: breakpointPropertyValues looks fields up by them, and uses the classes for
// hardware, trigger and action without a null test. A name changed here must be changed there too.
const FieldClass fieldClasses[] = {
    {"filename", PropertyType::FileName, "Persistent", "File Name", "The source file name the breakpoint is set on."},
    {"linenumber", PropertyType::Integer, "Persistent", "Line Number", "The line number the breakpoint is set on."},
    {"expression", PropertyType::String, "Persistent", "Expression", "The expression the breakpoint is set on."},
    {"count", PropertyType::Integer, "Persistent", "Ignore Count", "The number of times to ignore the breakpoint."},
    {"useHW", PropertyType::Boolean, "Persistent", "Use Hardware Breakpoint",
     "Use a hardware breakpoint rather than a software breakpoint."},
    {"hardware", PropertyType::Enumeration, "Persistent", "Hardware Breakpoint", "The hardware breakpoint to use."},
    {"trigger", PropertyType::Enumeration, "Persistent", "Trigger Type", "Specify the breakpoint trigger type."},
    {"action", PropertyType::Enumeration, "Persistent", "Action Type", "Specify the breakpoint action."},
    {"permanent", PropertyType::Boolean, "Persistent", "Permanent Breakpoint",
     "Shows whether the breakpoint is permanent."},
    {"stopAll", PropertyType::Boolean, "Persistent", "Stop All Breakpoint", "Stop all when the breakpoint is hit."},
    {"currentcount", PropertyType::Integer, "Current", "Ignore Count Value", "The current ignore count value."},
    {"currentaddress", PropertyType::String, "Current", "Start Address", "The start address of the breakpoint."},
    {"currentsize", PropertyType::Integer, "Current", "Size", "The size of the breakpoint."},
    {"currentreason", PropertyType::String, "Current", "Reason", "Reason for no current breakpoint."},
};

QString yesNo(bool on)
{
    return on ? QStringLiteral("Yes") : QStringLiteral("No");
}
} // namespace

// Has to run once before any property sheet is built. A second call would append the same names
// again, and propertyClass would still find the first ones.
void BreakpointWindow::createPropertyClasses()
{
    for (const FieldClass &field : fieldClasses)
        propertyClasses.push_back(std::make_unique<PropertyClass>(
            QLatin1String(field.name), field.type, QString(), QLatin1String(field.group),
            QLatin1String(field.shortText), QLatin1String(field.longText), QLatin1String(""), 0));
}

// The window keeps ownership of the class returned. Null for a name that is not in the table.
PropertyClass *BreakpointWindow::propertyClass(const QString &name) const
{
    for (const std::unique_ptr<PropertyClass> &propertyClass : propertyClasses)
        if (propertyClass->name() == name)
            return propertyClass.get();
    return nullptr;
}

// An empty list is the answer for no row and for an exception row, and breakpointProperties takes
// it as the sign to open no dialog.
std::unique_ptr<PropertyValueList> BreakpointWindow::breakpointPropertyValues(BreakpointListItem *row)
{
    auto values = std::make_unique<PropertyValueList>(0);
    if (!row || !row->type)
        return values;
    SymbolicDebuggerInterface *debugger = currentDebugger();
    // "Default" comes first and is the only trigger when there is no debugger; the debugger's own
    // access choices follow it.
    QStringList triggers{QStringLiteral("Default")};
    if (debugger)
        triggers << debugger->accessChoices();
    // The choices depend on the current debugger but the property classes are shared by all rows,
    // so they are set anew for each sheet. Without a debugger the hardware and action lists become
    // empty, which also clears the choices of an earlier session.
    propertyClass(QStringLiteral("hardware"))
        ->setEnumeration(debugger ? debugger->hardwareBreakpointChoices(QString()) : QStringList());
    propertyClass(QStringLiteral("trigger"))->setEnumeration(triggers);
    propertyClass(QStringLiteral("action"))->setEnumeration(debugger ? debugger->actionChoices() : QStringList());

    // Joins the row, the field's class and its text into one value. The order of the calls below
    // is the order in which the values are appended.
    const auto add = [&](const char *name, const QString &text, bool readOnly) {
        values->append(new BreakpointPropertyValue(row, propertyClass(QLatin1String(name)), text, readOnly));
    };
    add("filename", row->location.toString(), false);
    // Line -1 stands for no line and is shown as an empty field, not as a number.
    add("linenumber", row->line == -1 ? QString() : QString::number(row->line), false);
    add("count", QString::number(row->counter), false);
    add("useHW", yesNo(row->useHWbreakpoint), false);
    add("hardware", row->hardwareBreakpoint, false);
    add("expression", row->expression, false);
    add("trigger", row->trigger, false);
    add("action", row->action, false);
    // The only persistent field that is read-only: the sheet shows it but doesn't let it be
    // changed.
    add("permanent", yesNo(row->permanent), true);
    add("stopAll", yesNo(row->stopAll), false);
    // The current fields appear only while the debugger really has the breakpoint set. Otherwise
    // the reason takes their place, if the row has one, so the sheet never shows both.
    const DebuggerBreakpoint *placed = row->debuggerBreakpoint(currentDebugger());
    if (placed && placed->isSet) {
        add("currentcount", QString::number(placed->remainingIgnoreCount()), true);
        // Hexadecimal with the prefix, so 4096 reads 0x1000. placedAddress is used because it
        // gives the full address for host programs.
        add("currentaddress", QStringLiteral("0x") + QString::number(placedAddress(placed), 16), true);
        add("currentsize", QString::number(placed->size()), true);
    } else if (!row->reason.isEmpty()) {
        add("currentreason", row->reason, true);
    }
    return values;
}

// Without a suitable selection the row is null and the list empty, so the early return also keeps
// a null row from replaceBreakpoint.
void BreakpointWindow::breakpointProperties()
{
    BreakpointListItem *row = asSourceBreakpoint(list->selectedItem());
    std::unique_ptr<PropertyValueList> values = breakpointPropertyValues(row);
    if (values->isEmpty())
        return;
    // The dialog works on a plain pointer into values. Since values is declared first, it is
    // destroyed after the dialog.
    SimplePropertiesDialog dialog(QStringLiteral("Set breakpoint properties"), mainWindow, values.get());
    dialog.setWindowTitle(QStringLiteral("Breakpoint Properties"));
    // The result isn't looked at: the breakpoint is made again however the dialog was closed.
    dialog.exec();
    // The edits went into the row as they were accepted; the debugger's breakpoint is made again.
    replaceBreakpoint(row);
}
