#pragma once
// Unwinds a long target operation once the run's terminal has asked to quit.
#include <exception>

class TerminalExited : public std::exception
{
public:
    const char *what() const noexcept override { return "terminal exited"; }
};
