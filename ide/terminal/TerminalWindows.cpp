/*
 * Defines the shared window pointer, which turns null when the window is destroyed.
 */
#include "TerminalWindows.h"

#include "TerminalEmulatorWindow.h"

QPointer<TerminalEmulatorWindow> terminalEmulatorWindow;
