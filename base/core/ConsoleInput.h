#pragma once
// Watches the suite's own standard input, for programs that poll it between other work.

class ConsoleInput
{
public:
    virtual ~ConsoleInput();
    // Waits up to 1 ms; calls `inputAvailable` when standard input is readable.
    void poll();
    long read(unsigned size, void *buffer);

protected:
    // Nothing by default; a class that reads standard input replaces it.
    virtual void inputAvailable();
};
