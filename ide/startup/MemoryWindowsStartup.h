#pragma once
// The memory dock windows of the main window: memory usage, the four memory windows and the frame
// buffer window, with their session names.

class CorvelWindow;

void createMemoryUsageWindow(CorvelWindow *window);
// "Memory &1" to "Memory &4", in the session as "Memory1" to "Memory4".
void createMemoryWindows(CorvelWindow *window);
void createFrameBufferWindow(CorvelWindow *window);
