#pragma once
// A breakpoint row of the breakpoints window: what the user asked for (place, expression, ignore
// count, hardware unit, action, trigger), its state, and the breakpoints each debugger made for it.
// Its group is the name of its parent row.
#include "CorvelListViewItem.h"

#include <base/core/Path.h>

#include <QList>
#include <QPair>

#include <cstdint>

class BreakpointListItem;
class DebuggerBreakpoint;
class ElfDwarfFrame;
class QDomDocument;
class QDomElement;
class QDomNode;
class SymbolicDebuggerInterface;

// What a row needs of the window that owns every row to carry its state into the debug sessions.
class BreakpointRowOwner
{
public:
    virtual ~BreakpointRowOwner() = default;
    // The current debugger while a debug session is active; else null, and states are only stored.
    virtual SymbolicDebuggerInterface *activeDebugger() const = 0;
    // Every debug session in turn, each made the current one; the end of the walk gives null and
    // makes the current session current again.
    virtual SymbolicDebuggerInterface *firstDebugger() = 0;
    virtual SymbolicDebuggerInterface *nextDebugger() = 0;
    // The program context text and the file as the debugger knows them.
    virtual QPair<QString, Path> mapDebugFilePath(const Path &file) = 0;
    virtual ElfDwarfFrame *currentFrame() = 0;
    // The current debugger catches the exception of an exception row, or no longer.
    virtual void catchException(BreakpointListItem *row, bool on) = 0;
    // A row taken out of the view, kept alive until the owner destroys it.
    virtual void parkRemovedRow(BreakpointListItem *row) = 0;
};

class BreakpointListItem : public CorvelListViewItem
{
public:
    enum { Rtti = 0x4000 };
    // 0 removed, 1 enabled (placed while debugging), 2 disabled, 3 enabled but not placed.
    enum BreakpointState { Removed = 0, Enabled = 1, Disabled = 2, NotPlaced = 3 };

    BreakpointListItem(Q3ListView *parent, Q3ListViewItem *after);
    BreakpointListItem(Q3ListViewItem *parent, Q3ListViewItem *after);
    // A fresh enabled copy of the other row's settings in the same group, placed in no debugger.
    explicit BreakpointListItem(const BreakpointListItem &other);
    BreakpointListItem &operator=(const BreakpointListItem &) = delete;

    int rtti() const override { return Rtti; }
    // Bold while the row is the breakpoint of the last stop.
    void paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment) override;
    int state() const { return stateCode; }
    // Applies the state: while a debug session is active an enabled row is placed in every
    // session and ends at 1 when the current one holds it, else 3; disabling or removing deletes
    // its breakpoints; an exception row is caught or not and is never removed. State 0 takes the
    // row out of the view; any other state shows its group, its icon and its text.
    void setState(int state);
    void reapplyState() { setState(stateCode); }
    // The window that owns the rows; without one a state is only stored.
    static void setOwner(BreakpointRowOwner *owner);
    static BreakpointRowOwner *owner();
    // The parent row's first column; null for a row without a parent.
    QString group() const;

    QString displayText() const;
    void updateText();
    // A line of -1 matches any line of the file.
    bool matchesLocation(const Path &path, int line) const;
    QString typeName() const;
    // Only the exact names "Breakpoint" and "Exception" change the type.
    void setTypeName(const QString &name);
    bool isTracePoint() const { return action.contains(QLatin1String("Trace")); }
    // The icon of states 1 to 3, in the trace colours for a trace action; other states keep the icon.
    void setStateIcon(int state);
    void saveElement(QDomDocument &document, QDomNode &parent, const QString &baseDirectory) const;
    // The settings and the state of a saved element; relative file names are below the directory.
    void readElement(const QDomElement &element, const QString &baseDirectory);

    // The breakpoints the debuggers made for the row; the debuggers own them.
    using DebuggerPair = QPair<SymbolicDebuggerInterface *, DebuggerBreakpoint *>;
    const QList<DebuggerPair> &debuggerBreakpoints() const { return placed; }
    void addDebuggerBreakpoint(SymbolicDebuggerInterface *debugger, DebuggerBreakpoint *breakpoint);
    DebuggerBreakpoint *debuggerBreakpoint(const SymbolicDebuggerInterface *debugger) const;
    DebuggerBreakpoint *currentDebuggerBreakpoint(const SymbolicDebuggerInterface *current) const
    {
        return debuggerBreakpoint(current);
    }
    // The current debugger's description of the placed breakpoint, else why it is not placed.
    QString tipText(const SymbolicDebuggerInterface *current) const;
    void forgetDebuggerBreakpoints();

    // Code or data breakpoint (true) or exception (false).
    bool type = true;
    // The ignore count: how many hits the debugger passes over before it stops.
    uint32_t counter = 0;
    QString reason;
    Path location;
    int line = -1;
    bool useHWbreakpoint = false;
    // The debugger's breakpoint, when made, said it is permanent.
    bool permanent = false;
    bool stopAll = false;
    bool isFunctionBreakpoint = false;
    QString expression;
    QString action;
    QString trigger;
    QString hardwareBreakpoint;
    // The breakpoint of the last stop, drawn bold.
    bool hit = false;

private:
    // Makes the row's breakpoint in the debugger unless it has one; the reason follows the
    // debugger's answer.
    void placeIn(SymbolicDebuggerInterface *debugger);
    // Each session still running deletes its breakpoint; the list is emptied in any case.
    void removeDebuggerBreakpoints();
    void leaveView();

    int stateCode = Enabled;
    QList<DebuggerPair> placed;
};
