#pragma once
// The few operating-system calls the suite needs for time, sleeping, the console,
// the environment, the user and signals, behind one set of free functions.
#include <cstdint>
#include <vector>

namespace QTx {

int sleepMilliseconds(int milliseconds);
// Sleeps until one of the descriptors is readable or closed, or the time-out ends; with no
// time-out (-1) a signal does not end the sleep either.
void waitForInput(const std::vector<int> &descriptors, int timeoutMilliseconds);
// Wall-clock milliseconds since 1970: for time stamps only, it jumps when the clock is set.
uint64_t currentTimeMilliseconds();
// Milliseconds of a clock that never goes back: use it for every time-out and wait.
uint64_t monotonicTimeMilliseconds();

// One character from standard input with line buffering and echo off; EOF at the end.
int readCharacterNoEcho();
// The terminal size of standard output; false (outputs untouched) when it is no terminal.
bool consoleSize(int *columns, int *rows);

bool isRootUser();
void setHomeFromPasswordEntry();
int setEnvironmentVariable(const char *name, const char *value);
const char *hostArchitectureName();
// 2 means dark; this platform has no desktop preference and answers 0.
int systemColorScheme();
// Sends the Ctrl-C signal to one process; ids that name a group or every process are refused.
bool interruptProcess(int pid);

} // namespace QTx

int currentProcessId();
