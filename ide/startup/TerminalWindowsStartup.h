#pragma once
// The text-log windows of the main window: the serial terminal emulator, and the text pages of the
// build log and the target log set up for their logs.

class CorvelWindow;

void createTerminalEmulatorWindow(CorvelWindow *window);
// The output window's pages of the build log and the target log, set up for their logs.
void setUpLogPages(CorvelWindow *window);
