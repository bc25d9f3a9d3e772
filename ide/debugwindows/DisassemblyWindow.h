#pragma once
// The disassembly dock window: the current debugger's listing around an address in a read-only
// editor, and a location box that names the function and offset at the caret and takes an address.
#include <gui/shell/CorvelDockWindow.h>

class DisassemblyCodeEdit;
class SearchBox;
class SymbolicDebuggerInterface;

class DisassemblyWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    explicit DisassemblyWindow(QWidget *parent);

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockRightMiddle"); }
    DisassemblyCodeEdit *view() const { return editor; }
    SearchBox *locationBox() const { return location; }
    // Forgets the located line and the listing; the location box shows its hint "Location".
    void clear();

    // The listing's cursor commands, for the address of the cursor line. A temporary hardware
    // breakpoint at the address ("0x" and lower-case hexadecimal) for Run To Cursor; false when
    // the debugger sets none.
    static bool setCursorBreakpoint(SymbolicDebuggerInterface *debugger, uint64_t address);
    // The program counter moved to the address; the debugger's answer.
    static bool setPCToCursor(SymbolicDebuggerInterface *debugger, uint64_t address);

public slots:
    void updateEditor();
    // The location box's hint: the symbol at the address of the caret line or of the first
    // instruction after it, with " + 0x" and the offset past the symbol's start.
    void updateLocation();
    // Shows the code at the value of the expression typed into the location box, evaluated in the
    // selected frame (0 when it does not evaluate); the box is then cleared and the listing focused.
    void locate();

private:
    DisassemblyCodeEdit *editor;
    SearchBox *location;
};
