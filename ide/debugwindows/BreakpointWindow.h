#pragma once
// The breakpoints dock window, the one owner of the user's breakpoints: rows under named groups,
// one of them the active group that takes new breakpoints. It places enabled rows in the main
// window's debugger, answers the editors' questions about a line and follows their edits.
#include <gui/shell/CorvelDockWindow.h>
#include <settings/SessionObject.h>

#include <base/core/Path.h>

#include <QList>

class BreakpointGroupItem;
class BreakpointListItem;
class CorvelListView;
class CorvelWindow;
class Q3ListViewItem;
class SymbolicDebuggerInterface;

class BreakpointWindow : public CorvelDockWindow, public SessionObject
{
    Q_OBJECT

public:
    // The main window is the parent, when it is one; without it there is never a debugger.
    explicit BreakpointWindow(QWidget *parent);
    ~BreakpointWindow() override;

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockRightMiddle"); }
    // The element "Breakpoints" of the session file: the groups, the active group and the rows.
    void saveSession(QDomDocument &document, QDomElement &element, const QString &sessionDirectory) override;
    void restoreSession(QDomDocument &document, const QDomElement &element, const QString &sessionDirectory) override;

    CorvelListView *listView() const { return list; }
    // The active group as it stands, without making the default group active.
    BreakpointGroupItem *currentActiveGroup() const { return activeGroupRow; }

    // Look-ups; all give null (or state 0) where there is no breakpoint.
    BreakpointGroupItem *findGroup(const QString &name) const;
    BreakpointListItem *findBreakpoint(const Path &path, int line) const;
    BreakpointListItem *findBreakpointAtAddress(uint64_t address) const;
    BreakpointListItem *findBreakpointByText(const QString &text) const;
    static BreakpointListItem *asSourceBreakpoint(Q3ListViewItem *row);
    int lineBreakpointState(const Path &path, int line, bool &trace) const;
    int addressBreakpointState(uint64_t address, bool &trace) const;
    // The tip of the breakpoint at the file's 1-based line; false (tip untouched) for none.
    bool marginTip(const Path &path, int line, QString &tip) const;
    bool breakpointTip(const Path &path, int line, QString &tip) const { return marginTip(path, line, tip); }
    void selectBreakpointAt(const Path &path, int line);
    // Every breakpoint row, group by group in view order.
    QList<BreakpointListItem *> breakpointRows() const;

    // The one way rows change state: tells the editors first, then places or removes the row.
    void setItemState(BreakpointListItem *row, int state);
    // Places every row again, hardware units first, and repaints; the number of enabled rows.
    int updateEditorMarkers();
    void disableAddressBreakpoints();
    // The end of a debug session: rows forget their debugger breakpoints; with the flag the
    // address rows go. Rows waiting for deletion are deleted.
    void debuggingStopped(bool deleteAddressBreakpoints);
    // Clears the selection and the hit marks and, while debugging, places the rows again.
    void refreshDebugState();
    // Deletes every row and group, then the main window's call frames go too.
    void discardAll();
    void clearAll();
    // The program loaded only to fill a dialog is unloaded from the current debugger.
    void unloadResolutionProgram(bool unload);

public slots:
    void setBreakpoint(const Path &path, int line, int state);
    // Always a new enabled row at the place, with the expression.
    void setBreakpoint(const Path &path, int line, const QString &expression);
    void toggleBreakpoint(const Path &path, int line);
    void newSourceCodeBreakpoint();
    void newFunctionBreakpoint();
    void newDataBreakpoint();
    void goToSource();
    void toggleBreakpointEnable();
    void deleteBreakpoint();
    void del() { deleteBreakpoint(); }
    void disableAllBreakpoints();
    void enableAllBreakpoints();
    void deleteAllBreakpoints();
    void disableBreakpointGroup();
    void enableBreakpointGroup();
    void nextBreakpoint();
    void previousBreakpoint();
    void newBreakpointGroup();
    // The selected breakpoint's settings in its dialog; the row is made again from them.
    void breakpointProperties();
    void deleteBreakpointGroup();
    void setActiveGroup();
    void setActiveGroup(BreakpointGroupItem *group);
    BreakpointGroupItem *createGroup(const QString &name);
    // Rows of the file at or after the 1-based line move by the delta.
    void editorLinesChanged(const Path &path, int line, int delta);
    BreakpointGroupItem *activeGroup();
    BreakpointGroupItem *defaultGroup();

signals:
    // Before a row's state changes: the editors drop what they know of the file's line.
    void sourceBreakpointStateChanged(const Path &file, int line);
    // After changes: the call-stack window and the editors repaint.
    void breakpointsChanged();

private:
    SymbolicDebuggerInterface *currentDebugger() const;
    bool isDebugging() const;
    // Places the row in the current debugger or takes it out, then stores the state.
    void applyState(BreakpointListItem *row, int state);
    void placeRow(BreakpointListItem *row, SymbolicDebuggerInterface *debugger);
    void removeFromDebuggers(BreakpointListItem *row);
    void setGroupState(int state);
    void setAllStates(int state);
    // A new row in the active group, state 1, selected.
    BreakpointListItem *newRow(const Path &path, int line, const QString &expression);
    void enableNewRow(BreakpointListItem *row);
    void showRow(Q3ListViewItem *row);
    // Replaces the row by an enabled copy of its settings (when placed) or enables it.
    void replaceBreakpoint(BreakpointListItem *row);
    void deleteParkedRows();
    // Runs the dialog of the row's kind (a new row for null); true when the user confirmed.
    bool runDialog(int kind, BreakpointListItem *row);

    CorvelWindow *mainWindow;
    CorvelListView *list;
    BreakpointGroupItem *activeGroupRow = nullptr;
    BreakpointGroupItem *defaultGroupRow = nullptr;
    Path resolutionProgram;
    // Rows in state 0, out of the view until the next clean-up.
    QList<BreakpointListItem *> parkedRows;
};
