#pragma once
// The variable dock windows of the main window: locals, globals, autos and the four watch windows.

class CorvelWindow;

void createVariableWindows(CorvelWindow *window);
