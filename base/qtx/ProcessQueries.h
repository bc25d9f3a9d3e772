#pragma once
// Questions about the processors and the suite's own place among the processes.

namespace QTx {

// Processors online now.
int processorCount();
bool isParentProcess(int pid);

} // namespace QTx
