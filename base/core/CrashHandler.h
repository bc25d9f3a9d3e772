#pragma once
// Turns a crash into a minidump in the dump directory and starts the crash reporter on it.
// Installed once at start-up; it stays for the life of the process.
#include <QString>

class CrashHandlerData;

class CrashHandler
{
public:
    // An empty reporter only writes the dump and ends the process with status 1; with dumpOnly
    // the crash goes on to the previous handler after the dump is written.
    CrashHandler(const QString &dumpDirectory, const QString &reporter, bool dumpOnly);
    virtual ~CrashHandler();
    CrashHandler(const CrashHandler &) = delete;
    CrashHandler &operator=(const CrashHandler &) = delete;

private:
    CrashHandlerData *data;
};
