/*
 * Wraps POSIX calls for time, waiting, the terminal, the environment and processes in functions
 * that do not call one another. Sleeping and endless waiting carry on after a signal without the
 * caller's help. The terminal mode is changed only for the length of one read.
 */
#include "SystemServices.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

namespace QTx {

int sleepMilliseconds(int milliseconds)
{
    // Not usleep: its 32-bit microseconds wrap after 71 minutes, and a negative count
    // would become such a wrapped sleep. A signal does not cut the sleep short.
    if (milliseconds <= 0)
        return 0;
    // 2500 becomes 2 s and 500000000 ns. nanosleep writes the unslept rest back, so the loop
    // continues the sleep instead of starting it over.
    timespec remaining{milliseconds / 1000, long(milliseconds % 1000) * 1000000};
    int result;
    while ((result = nanosleep(&remaining, &remaining)) != 0 && errno == EINTR) {
    }
    return result;
}

void waitForInput(const std::vector<int> &descriptors, int timeoutMilliseconds)
{
    std::vector<pollfd> watched;
    for (int descriptor : descriptors)
        watched.push_back({descriptor, POLLIN, 0});
    // Only an endless wait is resumed after a signal; a timed one returns early, as a restart
    // would wait the full time again.
    while (::poll(watched.data(), nfds_t(watched.size()), timeoutMilliseconds) < 0 && errno == EINTR &&
           timeoutMilliseconds < 0) {
    }
}

uint64_t currentTimeMilliseconds()
{
    timeval now;
    gettimeofday(&now, nullptr);
    return uint64_t(now.tv_sec) * 1000 + uint64_t(now.tv_usec) / 1000;
}

uint64_t monotonicTimeMilliseconds()
{
    // This clock does not follow changes to the system's date, so it suits measuring intervals and
    // says nothing about the calendar.
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000 + uint64_t(now.tv_nsec) / 1000000;
}

int readCharacterNoEcho()
{
    static termios saved;
    static termios raw;
    if (tcgetattr(STDIN_FILENO, &saved) != 0)
        return getchar(); // no terminal: nothing to switch
    raw = saved;
    // Without ICANON a key arrives before Enter is pressed. The saved mode must be put back after
    // the read, or the terminal would stay without echo.
    raw.c_lflag &= ~tcflag_t(ICANON | ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    int c = getchar();
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return c;
}

bool consoleSize(int *columns, int *rows)
{
    winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0)
        return false;
    // Either pointer may be null; when the size cannot be read, neither is written.
    if (columns)
        *columns = size.ws_col;
    if (rows)
        *rows = size.ws_row;
    return true;
}

bool isRootUser()
{
    // Tests the real user id, not the effective one.
    return getuid() == 0;
}

void setHomeFromPasswordEntry()
{
    const passwd *entry = getpwuid(getuid());
    // An existing HOME is overwritten; without a password entry it stays as it was.
    if (entry && entry->pw_dir)
        setenv("HOME", entry->pw_dir, 1);
}

int setEnvironmentVariable(const char *name, const char *value)
{
    return setenv(name, value, 1);
}

const char *hostArchitectureName()
{
    return "x64";
}

int systemColorScheme()
{
    return 0;
}

bool interruptProcess(int pid)
{
    // 0 and negative ids would reach a whole process group or every process.
    return pid > 0 && ::kill(pid, SIGINT) == 0;
}

} // namespace QTx

int currentProcessId()
{
    return getpid();
}
