#pragma once
// The crash dumps of the IDE: the dump directory kept small at every start, and the handler that
// writes a minidump on a fatal signal and hands it to the crash reporter.
#include <QString>

// Deletes the oldest "*.dmp" files of the dump directory while they sum to more than 16 MiB, and every
// dump dated more than 14 calendar days back or after today.
void pruneCrashDumps();
// Once per process. With passThrough the crash goes on its ordinary course after the dump; with
// startReporter the installation's "crashsend" gets the dump's path and the IDE ends with status 1.
void installCrashHandler(int argc, char *argv[], bool passThrough, bool startReporter);
