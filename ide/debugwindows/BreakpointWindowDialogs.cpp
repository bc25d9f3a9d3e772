// The breakpoints window's dialogs: new source-line, function and data breakpoints, and the
// settings of the selected breakpoint edited in the dialog of its kind.
#include "BreakpointWindow.h"

#include "ExpressionBreakpointDialog.h"
#include "SourceCodeBreakpointDialog.h"

#include <mainwindow/CorvelWindow.h>

#include <debugger/frontend/SymbolicDebuggerInterface.h>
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

#include <algorithm>

namespace {
enum DialogKind { SourceLine, Function, Data };

// The entry with exactly the text; else the text in the edit field of an editable box, or over
// the current entry of one that is not.
void setBoxText(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchExactly);
    if (index >= 0)
        box->setCurrentIndex(index);
    else if (box->isEditable())
        box->setEditText(text);
    else if (box->count() > 0)
        box->setItemText(box->currentIndex(), text);
    else
        box->addItem(text);
}

// What the user confirmed in a dialog, for a new row or the edited one.
struct Settings
{
    Path location;
    int line = -1;
    QString expression, trigger, action, hardwareBreakpoint;
    bool useHWbreakpoint = false, isFunctionBreakpoint = false;

    // An edited row keeps what its dialog does not show: an expression row its place, which
    // gives the expression its scope.
    void takeRow(const BreakpointListItem *row)
    {
        location = row->location;
        line = row->line;
        expression = row->expression;
        trigger = row->trigger;
        action = row->action;
        hardwareBreakpoint = row->hardwareBreakpoint;
        useHWbreakpoint = row->useHWbreakpoint;
        isFunctionBreakpoint = row->isFunctionBreakpoint;
    }
    void takeShared(const BreakpointDialog &dialog)
    {
        useHWbreakpoint = dialog.hardwareCheck->isChecked();
        action = dialog.actionCombo->currentText();
        hardwareBreakpoint = dialog.hardwareCombo->currentText();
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

// The source-line dialog, for a new row at a place (none for line -1) or the edited row. The
// dialog checks nothing: an empty file gives a row without one, a line that is no number line 0.
bool askSourceLine(CorvelWindow *window, const BreakpointListItem *row, QWidget *parent, Settings &settings)
{
    SourceCodeBreakpointDialog dialog(window, parent);
    if (row) {
        // A file the debugger does not know stays the row's own, so the edit keeps it.
        const QPair<QString, Path> mapped = window ? window->mapDebugFilePath(row->location) : QPair<QString, Path>();
        dialog.fileEdit->setText((mapped.second.isEmpty() ? row->location : mapped.second).toString());
        if (Q3ListViewItem *first = dialog.fileList->firstChild())
            dialog.selectionChanged(first);
        setBoxText(dialog.lineCombo, QString::number(row->line));
        if (!row->action.isEmpty())
            setBoxText(dialog.actionCombo, row->action);
        dialog.hardwareCheck->setChecked(row->useHWbreakpoint);
        // The last entry of that name; none leaves the box as it is.
        for (int index = dialog.hardwareCombo->count() - 1; row->useHWbreakpoint && index >= 0; --index)
            if (dialog.hardwareCombo->itemText(index) == row->hardwareBreakpoint) {
                dialog.hardwareCombo->setCurrentIndex(index);
                break;
            }
    } else if (settings.line != -1) {
        dialog.fileEdit->setText(settings.location.toString());
        setBoxText(dialog.lineCombo, QString::number(settings.line));
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings.location = Path(dialog.fileEdit->text());
    settings.line = dialog.lineCombo->currentText().toInt();
    settings.takeShared(dialog);
    return true;
}

// The function or data breakpoint dialog; an empty expression makes nothing.
bool askExpression(CorvelWindow *window, bool function, const BreakpointListItem *row, QWidget *parent,
                   Settings &settings)
{
    ExpressionBreakpointDialog dialog(window, function, parent);
    if (row) {
        dialog.expressionEdit->setText(row->expression);
        if (!row->trigger.isEmpty())
            setBoxText(dialog.triggerCombo, row->trigger);
        if (!row->action.isEmpty())
            setBoxText(dialog.actionCombo, row->action);
        dialog.hardwareCheck->setChecked(row->useHWbreakpoint);
        if (row->useHWbreakpoint) {
            dialog.actionChanged(row->action);
            setBoxText(dialog.hardwareCombo, row->hardwareBreakpoint);
        }
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings.expression = dialog.expressionEdit->text();
    settings.trigger = dialog.triggerCombo->currentText();
    if (settings.trigger == QLatin1String("Default"))
        settings.trigger.clear();
    settings.isFunctionBreakpoint = function;
    settings.takeShared(dialog);
    return !settings.expression.isEmpty();
}

bool askSettings(int kind, CorvelWindow *window, const BreakpointListItem *row, QWidget *parent, Settings &settings)
{
    return kind == SourceLine ? askSourceLine(window, row, parent, settings)
                              : askExpression(window, kind == Function, row, parent, settings);
}

int dialogKind(const BreakpointListItem *row)
{
    return row->expression.isEmpty() ? SourceLine : row->isFunctionBreakpoint ? Function : Data;
}
} // namespace

bool BreakpointWindow::runDialog(int kind, BreakpointListItem *row, const Path &place, int line)
{
    Settings settings;
    if (row) {
        settings.takeRow(row);
    } else {
        settings.location = place;
        settings.line = line;
    }
    if (!askSettings(kind, mainWindow, row, this, settings))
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
    ProjectElement *project = projects ? projects->findProject(mainWindow->activeProjectName()) : nullptr;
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
                                           int(std::min<uint32_t>(row->counter, 2147483647)), 0, 2147483647, 1,
                                           &confirmed);
    if (!confirmed)
        return;
    row->counter = uint32_t(count);
    replaceBreakpoint(row);
}

void BreakpointWindow::resetIgnoreCount()
{
    if (BreakpointListItem *row = asSourceBreakpoint(list->selectedItem()))
        replaceBreakpoint(row);
}
