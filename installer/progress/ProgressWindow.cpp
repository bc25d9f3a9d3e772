#include "ProgressWindow.h"

#include "InstallerDisplay.h"

#include <cstdio>

namespace {

const int BarLeft = 20, BarTop = 20, BarWidth = 320, BarHeight = 20;

GC defaultGc()
{
    return DefaultGC(InstallerDisplay::display, InstallerDisplay::screen);
}

} // namespace

ProgressWindow::ProgressWindow(const char *title) : MyWindow(360, 60, title) {}

void ProgressWindow::fillBar(GC gc)
{
    if (scaledTotal == 0)
        return;
    // Scaled values stay below 65536, so the product fits 32 bits.
    const uint32_t fill = scaledCurrent >= scaledTotal ? BarWidth : scaledCurrent * BarWidth / scaledTotal;
    XFillRectangle(InstallerDisplay::display, id, gc, BarLeft, BarTop, fill, BarHeight);
}

void ProgressWindow::draw(GC gc)
{
    fillBar(gc);
    XDrawRectangle(InstallerDisplay::display, id, gc, BarLeft, BarTop, BarWidth, BarHeight);
}

void ProgressWindow::begin(const char *text, uint32_t total)
{
    label = text;
    divisor = (total >> 16) + 1;
    scaledTotal = total / divisor;
    hide();
    show();
    processEvents();
}

void ProgressWindow::setProgress(uint32_t value)
{
    scaledCurrent = value / divisor;
    fillBar(defaultGc());
    if (scaledTotal != 0) {
        char title[128];
        std::snprintf(title, sizeof title, "%s (%d%%)", label,
                      int(double(scaledCurrent) / double(scaledTotal) * 100.0));
        setTitle(title);
    }
    if (scaledCurrent >= scaledTotal)
        hide();
    processEvents();
}

void ProgressWindow::processEvents()
{
    Display *display = InstallerDisplay::display;
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose)
            draw(defaultGc());
    }
}

void ProgressWindow::show()
{
    XMapWindow(InstallerDisplay::display, id);
}

void ProgressWindow::hide()
{
    XWithdrawWindow(InstallerDisplay::display, id, InstallerDisplay::screen);
    XUnmapWindow(InstallerDisplay::display, id);
}
