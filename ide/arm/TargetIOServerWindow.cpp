#include "TargetIOServerWindow.h"

TargetIOServerWindow::TargetIOServerWindow(const QIcon &icon, QWidget *parent)
    : HostTerminalWindow(QStringLiteral("&Debug Terminal"), icon, "DebugTerminalWindow", parent,
                         "$ide_debug_terminal_window")
{
}
