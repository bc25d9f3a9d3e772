/*
 * Polls standard input for up to a millisecond and hands readiness to a virtual hook, from which a
 * derived class can fetch the bytes with read.
 */
#include "ConsoleInput.h"

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

ConsoleInput::~ConsoleInput() = default;

void ConsoleInput::inputAvailable() {}

void ConsoleInput::poll()
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&input, 1, 1);
    if (ready < 0)
        printf("poll error: %d\n", errno);
    else if (ready > 0)
        inputAvailable();
}

long ConsoleInput::read(unsigned size, void *buffer)
{
    return ::read(STDIN_FILENO, buffer, size);
}
