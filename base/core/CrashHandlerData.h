#pragma once
// The state a crash needs, kept ready before any crash: where dumps go and which reporter runs.
#include <QDir>
#include <QString>

class MinidumpExceptionHandler;

class CrashHandlerData
{
public:
    CrashHandlerData(const QDir &dumpDirectory, const QString &reporter, bool dumpOnly);
    virtual ~CrashHandlerData();
    CrashHandlerData(const CrashHandlerData &) = delete;
    CrashHandlerData &operator=(const CrashHandlerData &) = delete;

    // Runs in the crashed process: starts the reporter with the dump and ends the process.
    bool onDumpWritten(bool succeeded, const char *dumpPath);

private:
    MinidumpExceptionHandler *exceptionHandler;
    bool dumpOnly;
    QDir dumpDirectory;
    char *dumpDirectoryPath = nullptr;
    char *reporterPath = nullptr;
};
