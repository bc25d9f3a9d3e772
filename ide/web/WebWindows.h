#pragma once
// The web dialogs and web windows that the GUI definition adds: "dialog" elements become actions
// that open their page as a dialog, "window" elements dock windows showing their page.
class CorvelWindow;

// Before the menus are built, so that they can name the dialogs' actions.
void registerWebDialogs();
// One window per named "window" element, a child of the main window.
void createWebWindows(CorvelWindow *window);
