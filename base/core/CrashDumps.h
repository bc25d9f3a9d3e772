#pragma once
// The crash dumps of the IDE and the command-line tools: the dump directory kept small at every
// start, and the handler that writes a minidump on a fatal signal and hands it to the crash reporter.
#include <QString>

// Deletes the oldest "*.dmp" files of the dump directory while they sum to more than 16 MiB, and every
// dump dated more than 14 calendar days back or after today.
void pruneCrashDumps();
// The same tidying, as the command-line tools' start-up names it.
inline void findCrashDumps()
{
    pruneCrashDumps();
}
// Once per process. With passThrough the crash goes on its ordinary course after the dump; otherwise
// the process ends with status 1, once the installation's "crashsend" has the dump's path when
// startReporter is set.
void installCrashHandler(int argc, char *argv[], bool passThrough, bool startReporter);
// The command-line tools' crash handling at start-up: earlier dumps looked for, then a handler that
// leaves a dump and ends the process with status 1, with no reporter to start.
inline void installToolCrashHandler(int argc, char *argv[])
{
    findCrashDumps();
    installCrashHandler(argc, argv, false, false);
}
