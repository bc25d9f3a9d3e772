// The breakpoints window's dialogs: new source-line, function and data breakpoints, and the
// settings of the selected breakpoint edited in the dialog of its kind.
#include "BreakpointWindow.h"

#include "ExpressionBreakpointDialog.h"
#include "SourceCodeBreakpointDialog.h"

#include <mainwindow/CorvelWindow.h>

#include <debugger/arm/core/ARMDebugger.h>
#include <project/StandardProjectSystem.h>
#include <gui/lists/BreakpointGroupItem.h>
#include <gui/lists/BreakpointListItem.h>
#include <gui/lists/CorvelListView.h>

#include <base/core/HException.h>

#include <QCheckBox>
#include <QDir>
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

bool BreakpointWindow::loadProgramForDialog()
{
    SymbolicDebuggerInterface *debugger = currentDebugger();
    StandardProjectSystem *projects = mainWindow ? mainWindow->projectSystem() : nullptr;
    ProjectElement *project = projects ? projects->findProjectNamed(mainWindow->activeProjectName()) : nullptr;
    if (isDebugging() || !debugger || !project)
        return false;
    const QString configuration = mainWindow->buildConfiguration();
    const QString type = projects->getProjectType(project, configuration);
    QString program;
    if (type == QLatin1String("Externally Built Executable"))
        if (PropertyClass *external = projects->findPropertyClass(QStringLiteral("external_build_file_name")))
            program = projects->getExpandedPropertyValue(project, external, configuration);
    if (program.isEmpty() && (type == QLatin1String("Executable") || type == QLatin1String("Externally Built Executable")))
        program = projects->outputFilePath(project, configuration, true);
    // A project's file name is relative to its project.
    if (!program.isEmpty() && QDir::isRelativePath(program))
        program = projects->projectDirectory(project) + QLatin1Char('/') + program;
    dialogProgram = Path(program);
    // Nothing to load for other kinds of project; the unload after the dialog stays harmless.
    // A program that does not load leaves the dialog's lists empty, unreported.
    if (!dialogProgram.isEmpty()) {
        try {
            debugger->loadProgramFile(dialogProgram, 0);
        } catch (const HException &) {
            dialogProgram = Path();
        }
    }
    return true;
}

void BreakpointWindow::unloadProgramForDialog(bool unload)
{
    SymbolicDebuggerInterface *debugger = currentDebugger();
    // An empty path would unload every program of the session.
    if (!unload || !debugger || dialogProgram.isEmpty())
        return;
    debugger->unloadProgramFile(dialogProgram);
    dialogProgram = Path();
}

namespace {
// Loads the program for a dialog and unloads it again on every way out.
struct DialogProgram
{
    explicit DialogProgram(BreakpointWindow *window) : window(window), loaded(window->loadProgramForDialog()) {}
    ~DialogProgram() { window->unloadProgramForDialog(loaded); }
    BreakpointWindow *window;
    bool loaded;
};
} // namespace

void BreakpointWindow::newSourceCodeBreakpointAt(const Path &path, int line)
{
    DialogProgram program(this);
    runDialog(SourceLine, nullptr, path, line);
}

void BreakpointWindow::newExpressionBreakpoint(bool function)
{
    DialogProgram program(this);
    runDialog(function ? Function : Data, nullptr);
}

void BreakpointWindow::editItem(BreakpointListItem *row)
{
    runDialog(dialogKind(row), row);
}

void BreakpointWindow::newSourceCodeBreakpoint()
{
    newSourceCodeBreakpointAt(Path(), -1);
}

void BreakpointWindow::newFunctionBreakpoint()
{
    newExpressionBreakpoint(true);
}

void BreakpointWindow::newDataBreakpoint()
{
    newExpressionBreakpoint(false);
}

void BreakpointWindow::editBreakpoint()
{
    if (BreakpointListItem *row = asSourceBreakpoint(list->selectedItem())) {
        DialogProgram program(this);
        editItem(row);
    }
}

void BreakpointWindow::editBreakpoint(const Path &path, int line)
{
    if (BreakpointListItem *row = findBreakpoint(path, line))
        editItem(row);
    else
        newSourceCodeBreakpointAt(path, line);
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
