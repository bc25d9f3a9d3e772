#pragma once
// Catches fatal signals, writes a minidump of the crash and hands it to a callback; stands in for
// an out-of-process crash client, so everything it does after a crash is async-signal-safe.
#include "MinidumpWriter.h"

#include <climits>

// Where dumps go; each dump gets a new random file name in the directory.
class MinidumpDescriptor
{
public:
    explicit MinidumpDescriptor(const char *directory);
    const char *directory() const { return directoryText; }
    const char *path() const { return pathText; }
    // Chooses the next dump's file name; false when the directory name leaves no room for it.
    bool updatePath();

private:
    char directoryText[PATH_MAX];
    char pathText[PATH_MAX];
};

class MinidumpExceptionHandler
{
public:
    typedef bool (*FilterCallback)(void *context);
    // Returns whether the crash was handled; when not, it goes on to the previous handler.
    typedef bool (*MinidumpCallback)(const MinidumpDescriptor &descriptor, void *context, bool succeeded);

    // Only in-process dumps exist here: a server descriptor other than -1 is not supported.
    MinidumpExceptionHandler(const MinidumpDescriptor &descriptor, FilterCallback filter,
                             MinidumpCallback callback, void *context, bool installHandler, int serverFd);
    ~MinidumpExceptionHandler();
    MinidumpExceptionHandler(const MinidumpExceptionHandler &) = delete;
    MinidumpExceptionHandler &operator=(const MinidumpExceptionHandler &) = delete;

    // Leaves the handler installed but without a context, for owners that go away first.
    void clearContext() { context = nullptr; }

private:
    static void signalHandler(int signal, siginfo_t *info, void *context);
    bool handleSignal(int signal, siginfo_t *info, ucontext_t *context);

    MinidumpDescriptor descriptor;
    FilterCallback filter;
    MinidumpCallback callback;
    void *volatile context;
    bool installed = false;
    MinidumpSystemInfo system;
    MinidumpScratch scratch;
    void *alternateStack = nullptr;
};
