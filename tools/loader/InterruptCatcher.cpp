/*
 * Installs a SIGINT handler for the object's lifetime; the handler only sets a flag, which take
 * reads and clears in ordinary code.
 */
#include "InterruptCatcher.h"

namespace {
// Volatile sig_atomic_t is a type that a signal handler may portably write.
volatile sig_atomic_t interrupted = 0;
}

InterruptCatcher::InterruptCatcher()
{
    interrupted = 0;
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous);
}

InterruptCatcher::~InterruptCatcher()
{
    sigaction(SIGINT, &previous, nullptr);
}

bool InterruptCatcher::take()
{
    const bool was = interrupted != 0;
    interrupted = 0;
    return was;
}

void InterruptCatcher::onInterrupt(int)
{
    interrupted = 1;
}
