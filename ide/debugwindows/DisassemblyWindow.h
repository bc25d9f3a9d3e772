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
    // Forgets the located line and the listing.
    void reset();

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
    // Shows the address typed into the location box ("0x" hexadecimal, a leading 0 octal, else
    // decimal); other text is left for the user to mend.
    void locate();

private:
    DisassemblyCodeEdit *editor;
    SearchBox *location;
};
