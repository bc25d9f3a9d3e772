#pragma once
// The web-page dock windows of the main window: the windows that the GUI definition describes and
// the HTML watch window.

#include <QPointer>

class CorvelWebViewWatchWindow;
class CorvelWindow;

extern QPointer<CorvelWebViewWatchWindow> htmlWatchWindow;

// The GUI definition's windows first, then the HTML watch window.
void createWebWindowsAtStartup(CorvelWindow *window);
