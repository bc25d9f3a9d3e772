#pragma once
// Turns the target's terminal bytes into characters as UTF-8, keeping an incomplete character
// pending from one request to the next.
#include <QString>

class TerminalUtf8Decoder
{
public:
    // The characters the bytes complete; bad sequences are dropped with the byte that broke them.
    QString decode(const char *bytes, size_t count);
    void reset();

private:
    int expected = 0;
    uint32_t codePoint = 0;
};
