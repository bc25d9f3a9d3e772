// Crashes on purpose under the suite's crash handler: "crashtarget MODE DUMPDIR" with MODE null, abort,
// overflow, thread (a null write in a second thread, the others parked), fatal (a fatal Qt message),
// assert (an assertion recorded, then an abort), inline (a null write in inlined calls) or wait ("ready"
// on standard output, then a read of standard input, there to be killed). Dumps go to DUMPDIR.
#include "ParkedThreads.h"
#include <base/core/CrashAssertion.h>
#include <base/core/CrashHandler.h>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

extern "C" {

__attribute__((noinline)) void writeThroughNull(volatile int *target)
{
    *target = 1;
}

__attribute__((noinline)) void crashByNullWrite()
{
    writeThroughNull(nullptr);
}

__attribute__((noinline)) void crashByAbort()
{
    std::abort();
}

__attribute__((noinline)) int recurseForever(int depth)
{
    if (depth == -1)
        return 0;
    volatile char pad[512];
    pad[0] = char(depth);
    return recurseForever(depth + 1) + pad[0];
}

__attribute__((noinline)) void *secondThread(void *)
{
    waitUntilTheOthersAreParked();
    crashByNullWrite();
    return nullptr;
}
__attribute__((noinline)) void crashInSecondThread()
{
    pthread_t worker;
    if (startParkedThreads() && pthread_create(&worker, nullptr, secondThread, nullptr) == 0)
        pthread_join(worker, nullptr);
}

__attribute__((noinline)) void crashByFatalMessage()
{
    qFatal("the row model lost row %d", 7);
}

// The expression is longer than the record holds.
__attribute__((noinline)) void crashByAssertion()
{
    CrashAssertion::record(QString(QStringLiteral("rows.size() == columns.size() ")).repeated(8), __func__, __FILE__,
                           __LINE__);
    std::abort();
}

// Inlined even without optimisation, one into the other: the write lies inside both.
static inline __attribute__((always_inline)) void storeThrough(volatile int *target, int value)
{
    *target = value;
}

static inline __attribute__((always_inline)) void fillRow(volatile int *row)
{
    storeThrough(row, 2);
}

__attribute__((noinline)) void crashInInlinedCode()
{
    fillRow(nullptr);
}

__attribute__((noinline)) int waitForInput()
{
    static const char ready[] = "ready\n";
    char byte;
    if (write(1, ready, sizeof ready - 1) != sizeof ready - 1)
        return 4;
    return int(read(0, &byte, 1));
}

}

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    new CrashHandler(QString::fromLocal8Bit(argv[2]), QString(), false);
    const char *mode = argv[1];
    if (std::strcmp(mode, "null") == 0)
        crashByNullWrite();
    else if (std::strcmp(mode, "abort") == 0)
        crashByAbort();
    else if (std::strcmp(mode, "overflow") == 0)
        return recurseForever(0);
    else if (std::strcmp(mode, "thread") == 0)
        crashInSecondThread();
    else if (std::strcmp(mode, "fatal") == 0)
        crashByFatalMessage();
    else if (std::strcmp(mode, "assert") == 0)
        crashByAssertion();
    else if (std::strcmp(mode, "inline") == 0)
        crashInInlinedCode();
    else if (std::strcmp(mode, "wait") == 0)
        return waitForInput();
    return 3;
}
