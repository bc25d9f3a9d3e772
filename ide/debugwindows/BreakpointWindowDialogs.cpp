// The breakpoints window's dialogs: new source-line, function and data breakpoints, and the
// settings of the selected breakpoint edited in the dialog of its kind.
#include "BreakpointWindow.h"

#include "ExpressionBreakpointDialog.h"
#include "SourceCodeBreakpointDialog.h"

#include <mainwindow/CorvelWindow.h>

#include <debugger/arm/core/ARMDebugger.h>
#include <gui/lists/BreakpointGroupItem.h>
#include <gui/lists/BreakpointListItem.h>
#include <gui/lists/CorvelListView.h>

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>

namespace {
enum DialogKind { SourceLine, Function, Data };

void fillChoices(BreakpointDialog &dialog, SymbolicDebuggerInterface *debugger, const BreakpointListItem *row)
{
    auto *arm = dynamic_cast<ARMDebugger *>(debugger);
    if (arm)
        dialog.actionCombo->addItems(arm->breakpointActions());
    if (!row)
        return;
    dialog.hardwareCheck->setChecked(row->useHWbreakpoint);
    dialog.actionCombo->setCurrentText(row->action);
    dialog.actionChanged(row->action);
    dialog.hardwareCombo->setCurrentText(row->hardwareBreakpoint);
}

// What the user confirmed in a dialog, for a new row or the edited one.
struct Settings
{
    Path location;
    int line = -1;
    QString expression, trigger, action, hardwareBreakpoint;
    bool useHWbreakpoint = false, isFunctionBreakpoint = false;

    void takeShared(const BreakpointDialog &dialog)
    {
        useHWbreakpoint = dialog.hardwareCheck->isChecked();
        action = useHWbreakpoint ? dialog.actionCombo->currentText() : QString();
        hardwareBreakpoint = useHWbreakpoint ? dialog.hardwareCombo->currentText() : QString();
    }
    void applyTo(BreakpointListItem *row) const
    {
        row->location = location;
        row->line = line;
        row->expression = expression;
        row->trigger = trigger;
        row->action = action;
        row->hardwareBreakpoint = hardwareBreakpoint;
        row->useHWbreakpoint = useHWbreakpoint;
        row->isFunctionBreakpoint = isFunctionBreakpoint;
        row->updateText();
    }
};

// False when the user cancelled or left out the file, the line or the expression.
// A new source-line breakpoint may start at a place; an edited row starts at its own.
bool askSettings(int kind, CorvelWindow *window, SymbolicDebuggerInterface *debugger, const BreakpointListItem *row,
                 QWidget *parent, Settings &settings)
{
    if (kind == SourceLine) {
        SourceCodeBreakpointDialog dialog(window, parent);
        fillChoices(dialog, debugger, row);
        const Path place = row ? row->location : settings.location;
        const int line = row ? row->line : settings.line;
        if (line != -1) {
            dialog.fileEdit->setText(place.toString());
            dialog.lineCombo->setCurrentText(QString::number(line));
        }
        if (dialog.exec() != QDialog::Accepted)
            return false;
        settings.location = Path(dialog.fileEdit->text().trimmed());
        settings.line = dialog.lineCombo->currentText().toInt();
        settings.takeShared(dialog);
        return settings.line > 0 && !settings.location.isEmpty();
    }
    ExpressionBreakpointDialog dialog(window, kind == Function, parent);
    fillChoices(dialog, debugger, row);
    if (dynamic_cast<ARMDebugger *>(debugger))
        dialog.triggerCombo->addItems(ARMDebugger::dataAccessChoices());
    if (row) {
        dialog.expressionEdit->setText(row->expression);
        dialog.triggerCombo->setCurrentText(row->trigger);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings.expression = dialog.expressionEdit->text().trimmed();
    settings.trigger = dialog.triggerCombo->currentText();
    settings.isFunctionBreakpoint = kind == Function;
    settings.takeShared(dialog);
    return !settings.expression.isEmpty();
}


int dialogKind(const BreakpointListItem *row)
{
    return row->expression.isEmpty() ? SourceLine : row->isFunctionBreakpoint ? Function : Data;
}
} // namespace

bool BreakpointWindow::runDialog(int kind, BreakpointListItem *row, const Path &place, int line)
{
    Settings settings;
    settings.location = place;
    settings.line = line;
    if (!askSettings(kind, mainWindow, currentDebugger(), row, this, settings))
        return false;
    if (row) {
        settings.applyTo(row);
        replaceBreakpoint(row);
        return true;
    }
    row = new BreakpointListItem(activeGroup(), nullptr);
    settings.applyTo(row);
    enableNewRow(row);
    emit breakpointsChanged();
    return true;
}

void BreakpointWindow::newSourceCodeBreakpoint()
{
    runDialog(SourceLine, nullptr);
}

void BreakpointWindow::newFunctionBreakpoint()
{
    runDialog(Function, nullptr);
}

void BreakpointWindow::newDataBreakpoint()
{
    runDialog(Data, nullptr);
}

void BreakpointWindow::editBreakpoint()
{
    if (BreakpointListItem *row = asSourceBreakpoint(list->selectedItem()))
        runDialog(dialogKind(row), row);
}

void BreakpointWindow::editBreakpoint(const Path &path, int line)
{
    if (BreakpointListItem *row = findBreakpoint(path, line))
        runDialog(dialogKind(row), row);
    else
        runDialog(SourceLine, nullptr, path, line);
}

void BreakpointWindow::setIgnoreCount()
{
    BreakpointListItem *row = asSourceBreakpoint(list->selectedItem());
    if (!row)
        return;
    bool confirmed = false;
    const int count = QInputDialog::getInt(this, QStringLiteral("Breakpoint"), QStringLiteral("Ignore Count:"),
                                           row->counter, 0, 2147483647, 1, &confirmed);
    if (!confirmed)
        return;
    row->counter = count;
    replaceBreakpoint(row);
}

void BreakpointWindow::resetIgnoreCount()
{
    if (BreakpointListItem *row = asSourceBreakpoint(list->selectedItem()))
        replaceBreakpoint(row);
}
