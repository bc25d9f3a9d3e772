#pragma once
// A top-level X11 window centred on the installer's screen, repainted on Expose.
#include <X11/Xlib.h>

#include <cstdint>

class MyWindow
{
public:
    MyWindow(int width, int height, const char *title);
    void setTitle(const char *text);
    virtual void draw(GC gc) = 0;
    Window window() const { return id; }

protected:
    ~MyWindow() = default;

    int32_t x, y;
    int32_t width, height;
    Window id;
};
