#pragma once
// The call stack window: one row per call frame of the stopped program, with the columns the
// "Environment/Call Stack" settings ask for; the main window's selected frame is marked, and a row
// switches to its frame, opens its source or toggles a breakpoint there.
#include "DisplayWindow.h"

class CorvelAction;
class EnvironmentPropertyValue;
class Q3ListViewItem;
class SymbolicDebuggerInterface;

class CallsWindow : public DisplayWindow
{
    Q_OBJECT

public:
    explicit CallsWindow(QWidget *parent);

    QString defaultDockSite(const QString &perspective) override;
    void showMessage(const QString &text) override;

    // One line per frame of the main window's debugger, "function(parameters)" or "Unknown
    // function at " and the program counter; innermost first or, with the flag clear, outermost
    // first. Empty without a debugger.
    QStringList callStackLines(bool innermostFirst) const;

    // The calls window offers no text export.
    bool canExport() const override { return false; }

    // The main window's debugger; tests hand in their own.
    SymbolicDebuggerInterface *debugger() const;
    void setDebugger(SymbolicDebuggerInterface *debugger) { testDebugger = debugger; }

    // The list's column of each optional column; 0 while it is not shown.
    int callAddressColumn = 0, fileColumn = 0, stackPointerColumn = 0, frameSizeColumn = 0, stackUsedColumn = 0;
    bool stackUsageInBytes() const;
    bool cumulativeStackUsageInBytes() const;

    CorvelAction *goToSourceAction() const { return goToSourceCommand; }
    CorvelAction *switchToFrameAction() const { return switchToFrameCommand; }

    void clearFrames();
    // Marks the row of the frame as current and makes it the list's current row; only rows whose
    // mark changes are repainted.
    void markCurrentFrame(int frameIndex);

public slots:
    // A session's start shows no "Running..." here; its end removes the rows and says so.
    void start(ProjectElement *project, const QString &configuration) override;
    void reset() override;
    // Asks the main window to select the current row's frame.
    void switchToFrame();
    // Shows the current row's source line; nothing for a frame without source.
    void goToSource();
    // Toggles a breakpoint at the current row's source line; nothing for a frame without source.
    void toggleBreakpoint();
    // The row's menu: go to source, switch to frame and toggle breakpoint; off the rows the
    // display menu.
    void callContextMenuRequested(Q3ListViewItem *item, const QPoint &position, int column);
    // The optional columns as their settings say; the header shows while any of them is on.
    void setUpColumns();
    // A change of a call-stack setting sets up the columns, and reads the frames again while stopped.
    void settingChanged(const QString &key);
    // Takes the rows' breakpoint icons afresh; the breakpoints window's changes call it.
    void repaintRows();

protected:
    // Reads the frames of the main window's debugger again, keeping the selected frame marked.
    void updateDisplay() override;

private:
    enum Option { ShowCallAddress, ShowCallLocation, ShowStackPointer, ShowStackUsage, ShowCumulativeStackUsage,
                  OptionCount };
    bool optionSet(Option option) const;

    EnvironmentPropertyValue *options[OptionCount] = {};
    CorvelAction *goToSourceCommand = nullptr;
    CorvelAction *switchToFrameCommand = nullptr;
    SymbolicDebuggerInterface *testDebugger = nullptr;
};
