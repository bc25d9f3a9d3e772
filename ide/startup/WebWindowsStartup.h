#pragma once
// The web-page dock windows of the main window: the HTML watch window and the windows that the
// GUI definition describes.
#include <QPointer>

class CorvelWebViewWatchWindow;
class CorvelWindow;

extern QPointer<CorvelWebViewWatchWindow> htmlWatchWindow;

void createWebWindowsAtStartup(CorvelWindow *window);
