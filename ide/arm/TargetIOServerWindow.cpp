#include "TargetIOServerWindow.h"

#include <debug/DebugTerminalWidget.h>

#include <gui/menus/CorvelPopupMenu.h>
#include <target/terminal/TargetIOServerWindowServices.h>

#include <QContextMenuEvent>
#include <QVBoxLayout>

TargetIOServerWindow::TargetIOServerWindow(const QIcon &icon, QWidget *parent)
    : CorvelDockWindow(QStringLiteral("&Debug Terminal"), icon, "DebugTerminalWindow", parent,
                       "$ide_debug_terminal_window")
{
    setObjectName(QStringLiteral("DebugTerminalWindow"));
    terminalView = new DebugTerminalWidget(this);
    contentLayout()->addWidget(terminalView, 0);
    setFocusProxy(terminalView);
}

QString TargetIOServerWindow::defaultDockSite(const QString &perspective)
{
    return TargetIOServerWindowServices::defaultDockSite(perspective);
}

void TargetIOServerWindow::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new CorvelPopupMenu(this, "DebugTerminalMenu");
    terminalView->populateContextMenu(menu);
    for (QAction *action : menu->actions())
        action->setShortcut(QKeySequence());
    QList<QAction *> entries = menu->actions();
    menu->exec(event->globalPos(), entries.isEmpty() ? nullptr : entries.first());
    delete menu;
}
