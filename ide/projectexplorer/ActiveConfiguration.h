#pragma once
// The build configuration the main window works in, empty before it exists.
#include <mainwindow/CorvelWindow.h>

inline QString activeConfiguration()
{
    return corvelWindow ? corvelWindow->buildConfiguration() : QString();
}
