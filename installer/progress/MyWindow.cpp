#include "MyWindow.h"

#include "InstallerDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstring>

MyWindow::MyWindow(int width, int height, const char *title) : width(width), height(height)
{
    Display *display = InstallerDisplay::display;
    const int screen = InstallerDisplay::screen;
    x = DisplayWidth(display, screen) / 2 - width / 2;
    y = DisplayHeight(display, screen) / 2 - height / 2;
    id = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, unsigned(width), unsigned(height), 1,
                             BlackPixel(display, screen), WhitePixel(display, screen));
    XSizeHints hints{};
    hints.flags = USPosition;
    hints.x = x;
    hints.y = y;
    XSetWMNormalHints(display, id, &hints);
    setTitle(title);
    XSelectInput(display, id, ExposureMask);
}

void MyWindow::setTitle(const char *text)
{
    XChangeProperty(InstallerDisplay::display, id, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(text), int(std::strlen(text)));
}
