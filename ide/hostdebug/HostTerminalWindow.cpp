/*
 * Wraps the terminal widget in a dock window and builds its context menu anew for each request.
 */
#include "HostTerminalWindow.h"

#include <debug/DebugTerminalWidget.h>

#include <gui/menus/CorvelPopupMenu.h>
#include <target/terminal/TargetIOServerWindowServices.h>

#include <QContextMenuEvent>
#include <QVBoxLayout>

HostTerminalWindow::HostTerminalWindow(const QString &caption, const QPixmap &pixmap, const char *objectName,
                                       QWidget *parent, const char *dockIdentifier, Qt::WindowFlags options)
    : CorvelDockWindow(caption, pixmap, objectName, parent, dockIdentifier, options)
{
    setObjectName(QLatin1String(objectName));
    terminal = new DebugTerminalWidget(this);
    contentLayout()->addWidget(terminal, 0);
    // Giving the dock window the focus puts it in the terminal, so typing goes to the program.
    setFocusProxy(terminal);
}

QString HostTerminalWindow::defaultDockSite(const QString &perspective)
{
    return TargetIOServerWindowServices::defaultDockSite(perspective);
}

void HostTerminalWindow::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new CorvelPopupMenu(this, "DebugTerminalMenu");
    terminal->populateContextMenu(menu);
    // The entries are the main window's own commands: their keys must come back afterwards.
    clearShortcuts(menu);
    // The first entry is handed to exec as the active one; an empty menu passes null instead.
    QList<QAction *> entries = menu->actions();
    menu->exec(event->globalPos(), entries.isEmpty() ? nullptr : entries.first());
    // exec returns once the menu has closed, so the menu can be deleted here.
    delete menu;
}
