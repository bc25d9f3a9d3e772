#pragma once
// The disassembly window's editor, with the current debugger's listing around an
// address, the execution point marked, and a range that grows by 256 bytes when the caret or the
// view passes either end.
#include "DisassemblyCodeEditParser.h"

#include <widget/CodeEdit.h>

#include <functional>

class DisassemblyListingSource;

class DisassemblyCodeEdit : public CodeEdit
{
    Q_OBJECT

public:
    explicit DisassemblyCodeEdit(QWidget *parent);
    ~DisassemblyCodeEdit() override;

    // Shows the listing around the address; with mark, the address is the execution point.
    void locate(uint64_t address, bool mark);
    void showLocation();
    void growRange(bool up);
    // A new listing starts at its first line.
    using CodeEdit::setLines;
    void setLines(const QStringList &lines) override;
    // The address of the current debugger's listing line; -1 without a debugger or for a line
    // that is no instruction.
    qint64 lineAddress(int line) const override;
    // Run To and Set Next Statement for the address of the caret line, which has no source file;
    // false when the line shows no instruction or the debugger refuses.
    // The breakpoint of the line's address; none for a line without one.
    int lineBreakpointState(int line, bool &trace) override;
    void setLineBreakpointState(int line, int state) override;
    bool setRunToBreakpoint() override;
    bool setNextStatement() override;
    // Folds each run of indented lines (the instructions) under the unindented line before it
    // (a label or source line). Every disassembly editor calls it after setting a new listing.
    static void markSourceFolds(CodeEdit &edit);
    // The listing's folds follow "Environment/Debugger/Disassembly Show Folds" alone.
    bool showsFoldGutter() const override;
    // While a debugger exists: the listing settings, the breakpoint and run commands, the
    // debugger's disassembly modes, "Refresh" and the folding commands.
    void contextMenu(QContextMenuEvent *event);

    // The main window hands in the current debugger while a program is debugged; null without one.
    static std::function<DisassemblyListingSource *()> currentDebugger;

    uint64_t executionAddress = 0;
    uint64_t shownAddress = 0;
    bool markExecution = false;

signals:
    // A listing was produced and set as the editor's text.
    void finished();

public slots:
    void scrollUp() override;
    void lineUp() override;
    void pageUp() override;
    void scrollDown() override;
    void lineDown() override;
    void pageDown() override;
    void scrollWindow(int lines) override;
    void nextLine();
    void nextPage();
    void prevLine();
    void changeMode(int index);
    void refreshDisassembly();
    void settingChanged(const QString &key) override;

protected:
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    int debugState() const override;
    // The listing's lines are addresses, not lines of a file the debugger knows: its markers show
    // whenever a program is being debugged.
    bool debuggerMarkersOn() const override;
    QStringList listingLines() override;

private:
    bool isAtBottom() const;

    DisassemblyCodeEditParser parser;
};
