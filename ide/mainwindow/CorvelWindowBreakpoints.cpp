// The main window's breakpoints window: made at start-up, told of the editors' line edits, and
// the target of the breakpoint commands.
#include "CorvelWindow.h"
#include "WindowLookups.h"

#include <debugwindows/BreakpointWindow.h>
#include <widget/CodeEdit.h>

void CorvelWindow::createBreakpointWindow()
{
    // The pointer is not stored here, yet the next line already uses breakpointWindow: the
    // constructor has to set it through the main window it is given.
    new BreakpointWindow(this);
    sessionObjects.insert(QStringLiteral("Breakpoints"), breakpointWindow);
    connect(breakpointWindow, &BreakpointWindow::sourceBreakpointStateChanged, this,
            &CorvelWindow::sourceBreakpointStateChanged);
    // A breakpoint bound, moved or dropped by a session changes what the margins show.
    connect(breakpointWindow, &BreakpointWindow::breakpointsChanged, this, &CorvelWindow::invalidateDebugBreakPointCache);
    // Connected after the cache reset, since Qt calls slots in the order of connection and the
    // editors must update from fresh data.
    connect(breakpointWindow, &BreakpointWindow::breakpointsChanged, this, qOverload<>(&CorvelWindow::updateEditor));
    connect(this, &CorvelWindow::fileLinesChanged, breakpointWindow, &BreakpointWindow::editorLinesChanged);
}

// Needs createBreakpointWindow to have run, because each command is connected to its window. Names
// that registeredAction does not find are skipped.
void CorvelWindow::connectBreakpointCommands()
{
    // The slots are matched by their text at run time, so renaming one in the window must be
    // followed in this table.
    const std::pair<const char *, const char *> commands[] = {
        {"BreakpointDeleteAll", SLOT(deleteAllBreakpoints())},
        {"BreakpointEnableAll", SLOT(enableAllBreakpoints())},
        {"BreakpointDisableAll", SLOT(disableAllBreakpoints())},
        {"BreakpointEnableGroup", SLOT(enableBreakpointGroup())},
        {"BreakpointDisableGroup", SLOT(disableBreakpointGroup())},
        {"BreakpointGoToNext", SLOT(nextBreakpoint())},
        {"BreakpointGoToPrev", SLOT(previousBreakpoint())},
        {"BreakpointNewGroup", SLOT(newBreakpointGroup())},
        {"BreakpointDeleteGroup", SLOT(deleteBreakpointGroup())},
        {"BreakpointProperties", SLOT(breakpointProperties())}};
    for (const auto &[name, slot] : commands)
        if (QObject *action = registeredAction(name))
            connect(action, SIGNAL(activated()), breakpointWindow, slot);
}

void CorvelWindow::newSourceCodeBreakpoint()
{
    breakpointWindow->newSourceCodeBreakpoint();
}

void CorvelWindow::newFunctionBreakpoint()
{
    breakpointWindow->newFunctionBreakpoint();
}

void CorvelWindow::newDataBreakpoint()
{
    breakpointWindow->newDataBreakpoint();
}

void CorvelWindow::editBreakpoint()
{
    if (auto *edit = qobject_cast<CodeEdit *>(sender()))
        breakpointWindow->editBreakpoint(edit->filePath(), edit->caretPosition().line + 1);
}
