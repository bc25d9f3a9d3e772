#pragma once
// The immediate window's console: expressions typed at ">" are printed below in the chosen radix
// and, outside a debug session, as a number of the chosen size. Neither choice is saved.
#include "ConsoleWidget.h"

class DebugImmediateConsole : public ConsoleWidget
{
    Q_OBJECT

public:
    explicit DebugImmediateConsole(QWidget *parent);

    // Bytes of a calculator value: 1, 2, 4 or 8.
    int valueSize() const { return size; }
    // 2, 8, 10 (signed), 16, or 11 for unsigned decimal.
    int valueRadix() const { return radix; }
    // The debugger answers while a session runs or stops, or while the target loads.
    static bool debuggerMode();
    // The context menu as it would open now; the caller owns it.
    CorvelPopupMenu *contextMenu();

public slots:
    void showAsByte() { size = 1; }
    void showAsShort() { size = 2; }
    void showAsLong() { size = 4; }
    void showAsLongLong() { size = 8; }
    void showAsBinary() { radix = 2; }
    void showAsOctal() { radix = 8; }
    void showAsDecimal() { radix = 10; }
    void showAsHexadecimal() { radix = 16; }
    void showAsUnsigned() { radix = 11; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int size = 4;
    int radix = 16;
};
