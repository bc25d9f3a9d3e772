#include "HelpStartup.h"
#include "StartupMessages.h"

#include <mainwindow/CorvelWindow.h>

#include <QString>

void createHelpSystem(CorvelWindow *window)
{
    showStartupMessage(QStringLiteral("Creating Help System..."));
    // The window makes its help system with the installation's contents file and initialises it.
    window->helpSystemObject();
    window->helpBrowserWindow();
}
