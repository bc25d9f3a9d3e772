#pragma once
// The call stack window: one row per call frame of the stopped program, innermost first, the
// main window's selected frame marked; it switches frames and opens a frame's source.
#include "DisplayWindow.h"

class SymbolicDebuggerInterface;

class CallsWindow : public DisplayWindow
{
    Q_OBJECT

public:
    explicit CallsWindow(QWidget *parent);

    QString defaultDockSite(const QString &perspective) override;
    void showMessage(const QString &text) override;

    // One line per frame, "function(parameters)" or "Unknown function at " and the program
    // counter; innermost first or, with the flag clear, outermost first. Empty without a debugger.
    static QStringList callStackLines(SymbolicDebuggerInterface *debugger, bool innermostFirst);
    // The main window's current stop, outermost first, as the frame combo lists it.
    QStringList frameDescriptions() const;

    // The calls window offers no text export.
    bool canExport() const override { return false; }

    void clearFrames();
    // Marks the row of the frame as current and makes it the list's current row; only rows whose
    // mark changes are repainted.
    void markCurrentFrame(int frameIndex);

public slots:
    // Takes the rows' breakpoint icons afresh; the breakpoints window's changes call it.
    void repaintRows();
    // Asks the main window to select the current row's frame.
    void switchToFrame();
    // Shows the current row's source line; nothing for a frame without source.
    void goToSource();

protected:
    // Reads the frames of the main window's debugger again, keeping the selected frame marked.
    void updateDisplay() override;
};
