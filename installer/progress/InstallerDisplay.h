#pragma once
// The X display connection the installer opened at start-up, and its default screen; none without X.
#include <X11/Xlib.h>

struct InstallerDisplay
{
    static Display *display;
    static int screen;
};
