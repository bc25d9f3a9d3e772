#pragma once
// Questions about the processors and the suite's own place among the processes.

namespace QTx {

// Processors online now.
int processorCount();
bool isParentProcess(int pid);
// Whether the program has no windows: its application object, if there is one, is not a
// QApplication. Asked by name, so a program without widgets need not link them to ask.
bool isConsoleApplication();

} // namespace QTx
