#pragma once
// The installer stub's one error: a constant message, shown as "error: <message>".
class Exception
{
public:
    explicit Exception(const char *message) : message(message) {}
    const char *message;
};
