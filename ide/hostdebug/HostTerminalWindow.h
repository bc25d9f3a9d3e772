#pragma once
// The dock window of the debugged program's terminal: the terminal widget with its log, fed with
// what the program writes and giving out what the user types; its context menu holds the
// terminal's own entries.
#include <gui/shell/CorvelDockWindow.h>

class DebugTerminalWidget;

class HostTerminalWindow : public CorvelDockWindow
{
public:
    HostTerminalWindow(const QString &caption, const QPixmap &pixmap, const char *objectName, QWidget *parent,
                       const char *dockIdentifier, Qt::WindowFlags options = {});

    DebugTerminalWidget *terminalWidget() const { return terminal; }
    // "*DockBottom" in the "Debug" perspective, "DockBottom" elsewhere.
    QString defaultDockSite(const QString &perspective) override;

protected:
    // The terminal's own entries, the first one active; their keys are hidden only while it is open.
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    DebugTerminalWidget *terminal = nullptr;
};
