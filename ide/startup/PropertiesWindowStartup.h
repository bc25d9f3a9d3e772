#pragma once
// The properties dock window, and the main window's services for property rows and editors.

class CorvelWindow;

void createPropertiesWindow(CorvelWindow *window);
