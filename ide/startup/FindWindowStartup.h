#pragma once
// The main window's "Find And Replace" dock window.

class CorvelWindow;

void createFindWindow(CorvelWindow *window);
