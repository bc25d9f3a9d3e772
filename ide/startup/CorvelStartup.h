#pragma once
// The IDE's entry: the start-up sequence from the logging options to the event loop, and what it
// leaves for the steps that assemble and restore the main window.

class HalvaneArgParse;
class SystemMacros;
class QString;

// The whole start-up and the event loop; the program's exit status.
int corvelMain(int argc, char *argv[]);
// Starts the program again, as a new process with the same words, without waiting for it.
void restartProgram(int argc, char *argv[]);
// Restarts the program with the same words when the main window asked for it, after corvelMain ended.
int halvaneMain(int argc, char *argv[]);
