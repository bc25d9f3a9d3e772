#pragma once
// The serial terminal emulator window of the main window, made once by the start-up and kept for
// the program; null where none was made.
#include <QPointer>

class TerminalEmulatorWindow;

extern QPointer<TerminalEmulatorWindow> terminalEmulatorWindow;
