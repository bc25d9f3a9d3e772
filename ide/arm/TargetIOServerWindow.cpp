#include "TargetIOServerWindow.h"

TargetIOServerWindow::TargetIOServerWindow(const QPixmap &pixmap, QWidget *parent)
    : HostTerminalWindow(QStringLiteral("&Debug Terminal"), pixmap, "DebugTerminalWindow", parent,
                         "$ide_debug_terminal_window")
{
}
