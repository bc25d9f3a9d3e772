#pragma once
// The two output-window panes of the GDB sessions, shared by the whole process: "GDB Console"
// (what GDB prints) and "GDB Debug" (every command and line of the channel). A pane appears in the
// output window the first time text is written to it.
#include <QString>

class OutputWindow;
class TextLogWidget;

// The output window the panes join; without one the text is dropped.
void setGdbLogOutputWindow(OutputWindow *window);
// Set at every session start from the project.
void setGdbLogOutputEnabled(bool console, bool debug);
bool gdbConsoleOutputEnabled();
bool gdbDebugOutputEnabled();
// Clears the panes that exist; makes none.
void clearGdbLogs();
void gdbConsoleOutput(const QString &text);
void gdbDebugOutput(const QString &text);
// The pane of that name, null until text was written to it.
TextLogWidget *gdbLogPane(const QString &name);
