#pragma once
// What the breakpoints window gives its rows so that they can carry their states into the debug
// sessions: the sessions, the saved exception sets and the list of removed rows.
#include <gui/lists/BreakpointListItem.h>

class BreakpointWindow;

class BreakpointWindowRowOwner : public BreakpointRowOwner
{
public:
    explicit BreakpointWindowRowOwner(BreakpointWindow *window) : window(window) {}

    SymbolicDebuggerInterface *activeDebugger() const override;
    SymbolicDebuggerInterface *firstDebugger() override;
    SymbolicDebuggerInterface *nextDebugger() override;
    QPair<QString, Path> mapDebugFilePath(const Path &file) override;
    ElfDwarfFrame *currentFrame() override;
    // The saved set of the row's group follows what is caught.
    void catchException(BreakpointListItem *row, bool on) override;
    void parkRemovedRow(BreakpointListItem *row) override;

private:
    BreakpointWindow *window;
};
