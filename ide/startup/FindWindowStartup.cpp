#include "FindWindowStartup.h"

#include <find/FindWindow.h>
#include <gui/icons/IconCatalogue.h>
#include <mainwindow/CorvelWindow.h>

void createFindWindow(CorvelWindow *window)
{
    const QIcon *icon = iconPixmap(QStringLiteral("Locate"));
    ideFindWindow = new FindWindow(QStringLiteral("Find And Replace"), icon ? *icon : QIcon(), "FindWindow", window,
                                   "$ide_find_window");
}
