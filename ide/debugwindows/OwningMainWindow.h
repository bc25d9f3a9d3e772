#pragma once
// The main window that holds a debugger window: its parent as made, or the main window above the
// window group or floating panel that docked it since.
class CorvelWindow;
class QWidget;

CorvelWindow *owningMainWindow(const QWidget *window);
