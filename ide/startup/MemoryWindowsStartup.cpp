#include "MemoryWindowsStartup.h"

#include <debugwindows/FrameBufferWindow.h>
#include <debugwindows/MemoryUsageWindow.h>
#include <debugwindows/MemoryWindow.h>
#include <mainwindow/CorvelWindow.h>

void createMemoryUsageWindow(CorvelWindow *window)
{
    window->memoryUsageWindow = new MemoryUsageWindow(QStringLiteral("M&emory Usage"), QIcon(), "MemoryUsageWindow", window,
                                                     "$ide_memory_usage_window");
}

void createMemoryWindows(CorvelWindow *window)
{
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "Memory" + QByteArray::number(i + 1) + "Window";
        auto *memory = new MemoryWindow(QStringLiteral("Memory &%1").arg(i + 1), name.constData(), window);
        window->memoryWindows[i] = memory;
        window->sessionObjects.insert(QStringLiteral("Memory%1").arg(i + 1), memory);
    }
    // Locate requests go to the first memory window until another one handles a stop.
    window->currentMemoryWindow = window->memoryWindows[0];
}

void createFrameBufferWindow(CorvelWindow *window)
{
    window->frameBufferWindow = new FrameBufferWindow(QStringLiteral("Fra&me Buffer"), QIcon(), "FrameBufferWindow", window,
                                                      "$ide_frame_buffer_window", Qt::WindowFlags());
    window->sessionObjects.insert(QStringLiteral("FrameBuffer"), window->frameBufferWindow.data());
}
