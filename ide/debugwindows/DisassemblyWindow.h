#pragma once
// The disassembly dock window: the current debugger's listing around an address in a read-only
// editor, and a location box that names the function and offset at the caret and takes an address.
#include <gui/shell/CorvelDockWindow.h>

class DisassemblyCodeEdit;
class SearchBox;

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
