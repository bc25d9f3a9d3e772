#pragma once
// The main window's dock windows, made one row of the table after the other, with the package
// system between the tasks and the calculator pad.

class CorvelWindow;
struct StartupState;

void createDockWindows(CorvelWindow *window, const StartupState &state);
