#pragma once
// Keeps the console's saved terminal attributes and puts them back on every way out of the
// program: the owner's restore, a normal exit, and the signals that end a console program.
#include <termios.h>

class TerminalModeRestorer
{
public:
    // The first of nested saves remembers the attributes and arms the exit and signal handlers;
    // later ones would only see the raw mode of the first.
    static void save(int fd, const termios &attributes);
    // The last restore of nested saves puts the attributes back and disarms the handlers.
    static void restore();

private:
    static void restoreAttributes();
    static void onSignal(int signal);
};
