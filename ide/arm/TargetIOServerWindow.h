#pragma once
// The dock window of the debug terminal in target mode: what the program on the target writes,
// and what the user types as its input.
#include <hostdebug/HostTerminalWindow.h>

class TargetIOServerWindow : public HostTerminalWindow
{
    Q_OBJECT

public:
    TargetIOServerWindow(const QPixmap &pixmap, QWidget *parent);

    DebugTerminalWidget *terminal() const { return terminalWidget(); }
};
