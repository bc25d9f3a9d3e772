/*
 * Builds the pending changes dock window and keeps it in a global pointer.
 */
#include "SourceControlWindowsStartup.h"

#include <gui/icons/IconCatalogue.h>
#include <ide/sourcecontrol/PendingChangesWindow.h>
#include <mainwindow/CorvelWindow.h>

void createPendingChangesWindow(CorvelWindow *window)
{
    // The lookup may yield null; the window then gets an empty icon.
    const QIcon *icon = iconPixmap(QStringLiteral("SourceControlShowDifferences"));
    pendingChangesWindow = new PendingChangesWindow(QStringLiteral("Pending Changes"), icon ? *icon : QIcon(),
                                                    "PendingChangesWindow", window, "$ide_pending_changes");
}
