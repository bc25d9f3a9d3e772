/*
 * Opens the named device, puts it and standard input into non-canonical mode, and copies bytes
 * between the two until one side ends. run does the set-up, relay waits in select, and
 * relayAvailable empties whichever side has bytes. The saved array ties the set-up to the way out:
 * saveAndClear fills slot 0 for the device and slot 1 for standard input, and restoreModes reads
 * them for both run and the signal handler.
 */
#include "PtyBridge.h"

#include "ProductInformation.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <initializer_list>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <unistd.h>

namespace {

// The modes found at start, put back on every way out, signals included, so neither the user's
// terminal nor the device is left raw.
struct SavedModes
{
    int fd = -1;
    termios modes{};
};
SavedModes saved[2];

void restoreModes()
{
    for (const SavedModes &side : saved)
        if (side.fd >= 0)
            tcsetattr(side.fd, TCSANOW, &side.modes);
}

// Leaves through _exit because exit would run atexit handlers and flush stdio, which a signal
// handler may not do. The status is 0 whichever signal came.
void restoreAndExit(int)
{
    restoreModes();
    _exit(0);
}

bool saveAndClear(int slot, int fd)
{
    if (tcgetattr(fd, &saved[slot].modes) != 0)
        return false;
    // The descriptor is recorded after its modes are read and before they change, so restoreModes
    // skips a side it has no modes for, and a signal during the change still undoes it.
    saved[slot].fd = fd;
    return PtyBridge::setNonCanonicalMode(fd);
}

bool writeAll(int fd, const char *bytes, ssize_t count)
{
    while (count > 0) {
        const ssize_t written = write(fd, bytes, size_t(count));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        count -= written;
    }
    return true;
}

} // namespace

bool PtyBridge::setNonCanonicalMode(int fd)
{
    termios modes;
    if (tcgetattr(fd, &modes) != 0)
        return false;
    modes.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    modes.c_oflag &= ~tcflag_t(OPOST);
    // With ISIG off, Ctrl-C travels to the device as byte 3 instead of raising SIGINT here.
    modes.c_lflag &= ~tcflag_t(ISIG | ICANON | ECHO | ECHONL | IEXTEN);
    return tcsetattr(fd, TCSANOW, &modes) == 0;
}

bool PtyBridge::relayAvailable(int from, int to)
{
    char buffer[1024];
    for (;;) {
        int pending = 0;
        if (ioctl(from, FIONREAD, &pending) != 0)
            return false;
        if (pending <= 0)
            return true;
        // Asking for no more than is pending keeps read from blocking: 3000 pending bytes go as
        // 1024, 1024 and 952.
        const ssize_t count = read(from, buffer, size_t(pending) < sizeof buffer ? size_t(pending) : sizeof buffer);
        if (count <= 0)
            return false;
        // A short write is continued: dropping the rest would lose what the user typed.
        if (!writeAll(to, buffer, count))
            return false;
    }
}

bool PtyBridge::atEnd(int fd)
{
    int pending = 0;
    return ioctl(fd, FIONREAD, &pending) != 0 || pending == 0;
}

int PtyBridge::relay(int device)
{
    for (;;) {
        // select overwrites the set, so it is rebuilt on each pass.
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(device, &readable);
        FD_SET(STDIN_FILENO, &readable);
        const int ready = select(device + 1, &readable, nullptr, nullptr, nullptr);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return 0;
        if (ready == 0)
            continue;
        // atEnd comes first because relayAvailable returns true when nothing is pending, and an
        // ended side that stays readable would keep this loop spinning.
        if (FD_ISSET(device, &readable) && (atEnd(device) || !relayAvailable(device, STDOUT_FILENO)))
            return 0;
        if (FD_ISSET(STDIN_FILENO, &readable) && (atEnd(STDIN_FILENO) || !relayAvailable(STDIN_FILENO, device)))
            return 0;
    }
}

int PtyBridge::run(int argc, char *argv[])
{
    if (argc < 2) {
        showBanner("Pseudo Terminal Bridge");
        std::fputs("\nUsage:\n  ptybridge device\n\nExample:\n  ptybridge /dev/pts/1\n", stderr);
        return 1;
    }
    const char *path = argv[1];
    const int device = open(path, O_RDWR | O_NOCTTY | O_SYNC);
    if (device < 0) {
        std::fprintf(stderr, "error: cannot open %s\n", path);
        return 1;
    }
    // The handlers go in before the first mode change; while a slot's fd is still -1 they leave
    // that side alone.
    for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT})
        std::signal(signal, restoreAndExit);
    if (!saveAndClear(0, device)) {
        restoreModes();
        std::fprintf(stderr, "error: cannot enable non-canonical mode for %s\n", path);
        return 1;
    }
    if (!saveAndClear(1, STDIN_FILENO)) {
        restoreModes();
        std::fputs("error: cannot enable non-canonical mode for stdin\n", stderr);
        return 1;
    }
    const int status = relay(device);
    restoreModes();
    return status;
}
