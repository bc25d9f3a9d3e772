/*
 * Installs one handler for a set of fatal signals and, on a crash, picks a fresh file name, has
 * writeMinidump fill the file and lets the callback decide whether the crash counts as handled.
 * The newest installed object is found through `current`, while the actions that were in force
 * before are shared by all objects. Whatever the outcome, the earlier actions are put back before
 * the signal is raised or repeats, so the process does not loop in this handler.
 */
#include "MinidumpExceptionHandler.h"

#include "CrashAssertion.h"

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS, SIGTRAP};
const int kSignalCount = sizeof kFatalSignals / sizeof kFatalSignals[0];
const size_t kAlternateStackSize = 256 * 1024;
const size_t kMapsCapacity = 1024 * 1024;

// Parallel to kFatalSignals and shared by all handler objects, so it outlives the one that filled
// it.
struct sigaction previousActions[kSignalCount];
std::atomic<MinidumpExceptionHandler *> current{nullptr};
// Set by the first crash that finds a handler and not cleared again, so a second crash writes no
// dump.
std::atomic<bool> handling{false};

void restorePreviousHandlers()
{
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kFatalSignals[i], &previousActions[i], nullptr);
}

// Appends at `at`, which must be below capacity, and always leaves a NUL. Returning `capacity`
// signals truncation: with capacity 4, "abc" returns 3, while "abcd" stores "abc" and returns 4.
size_t copyText(char *to, size_t capacity, size_t at, const char *text)
{
    while (*text && at + 1 < capacity)
        to[at++] = *text++;
    to[at] = 0;
    return *text ? capacity : at;
}

} // namespace

MinidumpDescriptor::MinidumpDescriptor(const char *directory)
{
    copyText(directoryText, sizeof directoryText, 0, directory ? directory : "");
    pathText[0] = 0;
}

bool MinidumpDescriptor::updatePath()
{
    unsigned char random[16] = {};
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        if (::read(fd, random, sizeof random) != ssize_t(sizeof random))
            random[0] ^= uint8_t(getpid());
        ::close(fd);
    }
    char uuid[37];
    static const char hex[] = "0123456789abcdef";
    int n = 0;
    for (int i = 0; i < 16; ++i) {
        // Hyphens before these bytes give the 8-4-4-4-12 grouping: 32 digits, 4 hyphens and the
        // NUL fill the 37 characters.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            uuid[n++] = '-';
        uuid[n++] = hex[random[i] >> 4];
        uuid[n++] = hex[random[i] & 15];
    }
    uuid[n] = 0;
    size_t at = copyText(pathText, sizeof pathText, 0, directoryText);
    if (at < sizeof pathText)
        at = copyText(pathText, sizeof pathText, at, "/");
    if (at < sizeof pathText)
        at = copyText(pathText, sizeof pathText, at, uuid);
    if (at < sizeof pathText)
        at = copyText(pathText, sizeof pathText, at, ".dmp");
    // An unusable name is cleared, so that path() does not return a truncated one.
    if (at >= sizeof pathText || directoryText[0] == 0) {
        pathText[0] = 0;
        return false;
    }
    return true;
}

MinidumpExceptionHandler::MinidumpExceptionHandler(const MinidumpDescriptor &descriptor, FilterCallback filter,
                                                   MinidumpCallback callback, void *context, bool installHandler,
                                                   int /*serverFd*/)
    : descriptor(descriptor), filter(filter), callback(callback), context(context),
      system(MinidumpSystemInfo::ofThisMachine())
{
    if (!installHandler)
        return;
    // Buffers the crash path needs are made now, since nothing may be allocated after a crash.
    void *maps = mmap(nullptr, kMapsCapacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (maps != MAP_FAILED) {
        scratch.mapsText = static_cast<char *>(maps);
        scratch.mapsCapacity = kMapsCapacity;
    }
    // A separate stack lets the handler run after a stack overflow, when the normal stack has no
    // room left. It applies to the thread that runs this constructor.
    void *stack = mmap(nullptr, kAlternateStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (stack != MAP_FAILED) {
        stack_t alternate = {};
        alternate.ss_sp = stack;
        alternate.ss_size = kAlternateStackSize;
        if (sigaltstack(&alternate, nullptr) == 0)
            alternateStack = stack;
        else
            munmap(stack, kAlternateStackSize);
    }
    struct sigaction action = {};
    action.sa_sigaction = signalHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // While the handler runs, these signals are blocked in its thread, so one that it sends to
    // itself arrives only after it returns.
    for (int signal : kFatalSignals)
        sigaddset(&action.sa_mask, signal);
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction previous;
        sigaction(kFatalSignals[i], &action, &previous);
        // A handler that replaces one of ours keeps passing crashes to what came before us.
        if (!((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction == signalHandler))
            previousActions[i] = previous;
    }
    current = this;
    installed = true;
    CrashAssertion::recordFatalMessages();
}

MinidumpExceptionHandler::~MinidumpExceptionHandler()
{
    if (!installed)
        return;
    MinidumpExceptionHandler *self = this;
    // Only the newest object puts the earlier actions back; if another has taken over since, its
    // handler must stay installed.
    if (current.compare_exchange_strong(self, nullptr))
        restorePreviousHandlers();
    if (scratch.mapsText)
        munmap(scratch.mapsText, scratch.mapsCapacity);
    // The alternate stack stays: another handler may still run on it.
}

bool MinidumpExceptionHandler::handleSignal(int signal, siginfo_t *info, ucontext_t *uc)
{
    if (filter && !filter(context))
        return false;
    // A missing buffer or file name does not end the work here: the callback still runs and is
    // told that no dump succeeded.
    bool succeeded = scratch.mapsText && descriptor.updatePath();
    if (succeeded)
        succeeded = writeMinidump(descriptor.path(), signal, info, uc, system, scratch);
    return callback ? callback(descriptor, context, succeeded) : succeeded;
}

void MinidumpExceptionHandler::signalHandler(int signal, siginfo_t *info, void *uc)
{
    MinidumpExceptionHandler *handler = current.load();
    bool handled = false;
    // A crash inside the handler itself goes straight to the previous handlers.
    if (handler && !handling.exchange(true))
        handled = handler->handleSignal(signal, info, static_cast<ucontext_t *>(uc));
    restorePreviousHandlers();
    // For a handled crash the default action replaces the earlier handler, so the process ends by
    // this signal without that handler running too.
    if (handled) {
        struct sigaction fallback = {};
        fallback.sa_handler = SIG_DFL;
        sigaction(signal, &fallback, nullptr);
    }
    // A fault repeats when the instruction runs again; a sent signal has to be sent again.
    if (info->si_code <= 0 || signal == SIGABRT)
        syscall(SYS_tgkill, getpid(), syscall(SYS_gettid), signal);
}
