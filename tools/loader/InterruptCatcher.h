#pragma once
// Turns Ctrl-C (SIGINT) into a request the debug run's event loop takes, instead of ending the
// loader with the target left running; the earlier handling comes back when it goes.
#include <csignal>

class InterruptCatcher
{
public:
    InterruptCatcher();
    ~InterruptCatcher();
    InterruptCatcher(const InterruptCatcher &) = delete;
    InterruptCatcher &operator=(const InterruptCatcher &) = delete;

    // Whether an interrupt came since the last call; clears it.
    static bool take();

private:
    static void onInterrupt(int signal);
    struct sigaction previous;
};
