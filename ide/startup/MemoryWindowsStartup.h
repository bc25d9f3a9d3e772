#pragma once
// The memory dock windows of the main window: memory usage, the four memory windows and the frame
// buffer window, with their session names.

class CorvelWindow;

void createMemoryWindows(CorvelWindow *window);
