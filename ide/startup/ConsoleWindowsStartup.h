#pragma once
// The console dock windows of the main window: the script console and the immediate window.

class CorvelWindow;

void createScriptWindow(CorvelWindow *window);
void createImmediateWindow(CorvelWindow *window);
