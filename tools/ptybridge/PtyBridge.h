#pragma once
// Connects the terminal it runs in to a pseudo-terminal device: typed bytes go to the device as they
// are typed, bytes from the device are shown. The host debugger starts it in an external terminal.
#include <termios.h>

class PtyBridge
{
public:
    // Clears line editing, echo, signals and output processing; false when the descriptor is no terminal.
    static bool setNonCanonicalMode(int fd);
    // Passes every byte pending on `from` to `to`; false when a request, read or write fails.
    static bool relayAvailable(int from, int to);

    // The whole program: usage, set-up, relay until one side ends; the exit status.
    static int run(int argc, char *argv[]);

private:
    // A side the wait reports readable with nothing pending has reached its end.
    static bool atEnd(int fd);
    static int relay(int device);
};
