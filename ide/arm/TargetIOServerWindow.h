#pragma once
// The dock window of the debug terminal: what the program on the target writes, and what the
// user types as its input.
#include <gui/shell/CorvelDockWindow.h>

class DebugTerminalWidget;

class TargetIOServerWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    TargetIOServerWindow(const QIcon &icon, QWidget *parent);

    DebugTerminalWidget *terminal() const { return terminalView; }
    // "*DockBottom" in the "Debug" perspective, "DockBottom" elsewhere.
    QString defaultDockSite(const QString &perspective) override;

protected:
    // The terminal's own entries without their shortcuts, the first one active.
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    DebugTerminalWidget *terminalView;
};
