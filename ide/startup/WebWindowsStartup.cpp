/*
 * Keeps the HTML watch window in a global QPointer, null until the start-up call runs and again
 * once the window has been destroyed.
 */
#include "WebWindowsStartup.h"

#include <mainwindow/CorvelWindow.h>
#include <web/CorvelWebViewWatchWindow.h>
#include <web/WebWindows.h>

QPointer<CorvelWebViewWatchWindow> htmlWatchWindow;

void createWebWindowsAtStartup(CorvelWindow *window)
{
    createWebWindows(window);
    htmlWatchWindow = new CorvelWebViewWatchWindow(QStringLiteral("&HTML Watch Window"), QIcon(), "HtmlWatchWindow",
                                                   window, "$ide_html_watch_window");
}
