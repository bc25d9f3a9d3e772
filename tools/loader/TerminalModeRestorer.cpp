/*
 * Puts the console's attributes back through one shared routine, whichever way the program ends.
 * The first save stores descriptor and attributes in file-level statics and arms an exit hook and
 * signal handlers; the restore that brings the nesting count back to zero undoes this.
 */
#include "TerminalModeRestorer.h"

#include <csignal>
#include <cstdlib>
#include <iterator>

namespace {
const int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Read by the signal handler: plain data, written only while the handlers are disarmed.
int savedFd = -1;
termios savedAttributes;
struct sigaction previousActions[std::size(kSignals)];
bool exitHandlerRegistered = false;
int saveCount = 0;
}

void TerminalModeRestorer::save(int fd, const termios &attributes)
{
    if (saveCount++ > 0)
        return;
    savedAttributes = attributes;
    savedFd = fd;
    if (!exitHandlerRegistered) {
        std::atexit(restoreAttributes);
        exitHandlerRegistered = true;
    }
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &previousActions[i]);
}

void TerminalModeRestorer::restore()
{
    if (saveCount == 0 || --saveCount > 0)
        return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &previousActions[i], nullptr);
    restoreAttributes();
    // The exit hook stays registered, so -1 is what keeps it from touching the console later.
    savedFd = -1;
}

void TerminalModeRestorer::restoreAttributes()
{
    if (savedFd >= 0)
        tcsetattr(savedFd, TCSANOW, &savedAttributes);
}

// Only async-signal-safe calls: the attributes go back, then the signal takes its earlier course.
void TerminalModeRestorer::onSignal(int signal)
{
    restoreAttributes();
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        if (kSignals[i] == signal)
            sigaction(signal, &previousActions[i], nullptr);
    }
    // The signal is blocked while its own handler runs, so the raised one arrives on return, under
    // the previous action.
    raise(signal);
}
