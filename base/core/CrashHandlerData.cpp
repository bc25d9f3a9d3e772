#include "CrashHandlerData.h"

#include "MinidumpExceptionHandler.h"

#include <cstring>
#include <unistd.h>

extern char **environ;

namespace {

char *copyOf(const QString &text)
{
    if (text.isEmpty())
        return nullptr;
    const QByteArray utf8 = text.toUtf8();
    char *copy = new char[size_t(utf8.size()) + 1];
    std::memcpy(copy, utf8.constData(), size_t(utf8.size()) + 1);
    return copy;
}

bool crashDumpFilter(void *)
{
    return true;
}

bool crashDumpWritten(const MinidumpDescriptor &descriptor, void *context, bool succeeded)
{
    if (!context)
        return false;
    return static_cast<CrashHandlerData *>(context)->onDumpWritten(succeeded, descriptor.path());
}

} // namespace

CrashHandlerData::CrashHandlerData(const QDir &directory, const QString &reporter, bool dumpOnly)
    : dumpOnly(dumpOnly), dumpDirectory(directory)
{
    dumpDirectoryPath = copyOf(dumpDirectory.absolutePath());
    exceptionHandler = new MinidumpExceptionHandler(MinidumpDescriptor(dumpDirectoryPath), crashDumpFilter,
                                                    crashDumpWritten, this, true, -1);
    reporterPath = copyOf(reporter);
}

CrashHandlerData::~CrashHandlerData()
{
    // The handler stays installed for crashes during shutdown, but must not reach this object.
    exceptionHandler->clearContext();
    delete[] dumpDirectoryPath;
    delete[] reporterPath;
}

bool CrashHandlerData::onDumpWritten(bool succeeded, const char *dumpPath)
{
    if (dumpOnly || !succeeded)
        return false;
    if (reporterPath) {
        // Not fork(): its handlers take the allocator's and stdio's locks, which the crashed thread
        // may hold, and the reporter would never start. The parent goes on once the reporter runs.
        char *const argv[] = {reporterPath, const_cast<char *>(dumpPath), nullptr};
        if (vfork() == 0) {
            execve(reporterPath, argv, environ);
            _exit(255);
        }
    }
    // Exit handlers are skipped: after a crash they could fault again or deadlock.
    _exit(1);
}
