#pragma once
// The breakpoints dock window, the one owner of the user's breakpoints: rows under named groups,
// one of them the active group that takes new breakpoints. It places enabled rows in the main
// window's debugger, answers the editors' questions about a line and follows their edits.
#include <gui/shell/CorvelDockWindow.h>
#include <settings/SessionObject.h>

#include <base/core/Path.h>

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <vector>

class BreakpointGroupItem;
class BreakpointListItem;
class BreakpointWindowRowOwner;
class CorvelAction;
class CorvelListView;
class CorvelWindow;
class DebuggerBreakpoint;
class PropertyClass;
class PropertyValueList;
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
    void selectBreakpointAt(const Path &path, int line);
    // Rows of the file at or after the 1-based line move down by the count; the debugger is not told.
    void linesInserted(const Path &path, int line, int count);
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
    // While debugging, places the rows again; then marks the row of the stop.
    void refreshDebugState();
    // Clears every hit mark, then marks, selects and shows the row of the breakpoint or caught
    // exception the target stopped at; a stop-all row stops the other sessions too.
    void markStopLocation();
    // Rebuilds the current debugger's exception group from its exception names; the saved set of
    // the group, when there is one, says which are caught.
    void updateExceptions();
    // The enabled exceptions of each exception group, by group title, as the session had them.
    QMap<QString, QStringList> &exceptionSets() { return savedExceptions; }
    // A user breakpoint row's fields as property values bound to it; empty for none or an exception row.
    std::unique_ptr<PropertyValueList> breakpointPropertyValues(BreakpointListItem *row);
    PropertyClass *propertyClass(const QString &name) const;
    // Re-creates the row in the debugger after its settings changed (a copy replaces it while placed).
    void replaceBreakpoint(BreakpointListItem *row);
    // Deletes every row and group; the next active group is a new "Breakpoints".
    void clearAll();
    // Outside a debug session the active project's program is loaded so that a dialog can list
    // its files and symbols; true when a load was asked for.
    bool loadProgramForDialog();
    // With the flag, the program loaded for a dialog is unloaded from the current debugger.
    void unloadProgramForDialog(bool unload);
    // The source-line dialog for a new row, starting at the place when the line is not -1.
    void newSourceCodeBreakpointAt(const Path &path, int line);
    // The function (flag set) or data breakpoint dialog for a new row.
    void newExpressionBreakpoint(bool function);
    // The row in the dialog of its kind; no program is loaded for it.
    void editItem(BreakpointListItem *row);

public slots:
    void setBreakpoint(const Path &path, int line, int state);
    // The same for the expression breakpoint whose row text is the expression.
    void setBreakpoint(const Path &path, int line, const QString &expression, int state);
    // The breakpoint whose debugger breakpoint starts at the address; state 1 makes a new address
    // breakpoint when there is none.
    void setBreakpoint(uint64_t address, int state);
    void newSourceCodeBreakpoint();
    void newFunctionBreakpoint();
    void newDataBreakpoint();
    // Always a new enabled row at the place, with the expression.
    void setBreakpoint(const Path &path, int line, const QString &expression);
    // The row at the line in its dialog, else the dialog for a new one there.
    void editBreakpoint(const Path &path, int line);
    void toggleBreakpoint(const Path &path, int line);
    void contextMenuRequested(Q3ListViewItem *row, const QPoint &position, int column);
    void goToSource();
    // A user breakpoint goes to its source; an exception row is caught or no longer caught.
    void doubleClicked();
    void toggleBreakpointEnable();
    void deleteBreakpoint();
    void disableAllBreakpoints();
    void enableAllBreakpoints();
    void deleteAllBreakpoints();
    void disableBreakpointGroup();
    void enableBreakpointGroup();
    void nextBreakpoint();
    void previousBreakpoint();
    void newBreakpointGroup();
    // The selected breakpoint's property sheet; the row is made again afterwards, whatever the button.
    void breakpointProperties();
    void deleteBreakpointGroup();
    void setActiveGroup();
    void setActiveGroup(BreakpointGroupItem *group);
    BreakpointGroupItem *createGroup(const QString &name);
    // Rows of the file at or after the 1-based line move by the delta; for a negative delta the
    // rows on the deleted lines are deleted.
    void editorLinesChanged(const Path &path, int line, int delta);
    void del() { deleteBreakpoint(); }
    BreakpointGroupItem *activeGroup();
    BreakpointGroupItem *defaultGroup();
    // The selected breakpoint in the dialog of its kind.
    void editBreakpoint();
    void setIgnoreCount();
    // Made again in the debugger, so that its remaining count starts again.
    void resetIgnoreCount();

signals:
    // Before a row's state changes: the editors drop what they know of the file's line.
    void sourceBreakpointStateChanged(const Path &file, int line);
    // After changes: the call-stack window and the editors repaint.
    void breakpointsChanged();

private:
    SymbolicDebuggerInterface *currentDebugger() const;
    bool isDebugging() const;
    // Where the debugger placed the breakpoint, at the full width of a host program's addresses.
    static uint64_t placedAddress(const DebuggerBreakpoint *placed);
    friend class BreakpointWindowRowOwner;
    void setGroupState(int state);
    void setAllStates(int state);
    // A new row in the active group, state 1, selected.
    BreakpointListItem *newRow(const Path &path, int line, const QString &expression);
    void enableNewRow(BreakpointListItem *row);
    void showRow(Q3ListViewItem *row);
    void deleteParkedRows();
    void buildToolStrip();
    void createPropertyClasses();
    // Runs the dialog of the row's kind (a new row for null, starting at the place when its line
    // is not -1); true when the user confirmed.
    bool runDialog(int kind, BreakpointListItem *row, const Path &place = Path(), int line = -1);

    CorvelWindow *mainWindow;
    CorvelListView *list;
    BreakpointGroupItem *activeGroupRow = nullptr;
    BreakpointGroupItem *defaultGroupRow = nullptr;
    Path dialogProgram;
    // Rows in state 0, out of the view until the next clean-up.
    QList<BreakpointListItem *> parkedRows;
    QMap<QString, QStringList> savedExceptions;
    CorvelAction *goToSourceAction = nullptr;
    std::vector<std::unique_ptr<PropertyClass>> propertyClasses;
    // The rows carry their states into the debug sessions through it.
    std::unique_ptr<BreakpointWindowRowOwner> rowOwner;
};
