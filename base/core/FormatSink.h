#pragma once
// Destination of the target printf engine: a bounded buffer, a per-character callback, or both.
#include <cstddef>

enum FormatFlag : unsigned {
    FormatLeft = 1,         // "-"
    FormatSign = 2,         // "+"
    FormatBlank = 4,        // " "
    FormatAlternate = 8,    // "#"
    FormatZero = 16,        // "0"
    FormatGroup = 32,       // "'"
    FormatEngineering = 64  // "^"
};

struct FormatSink
{
    size_t count = 0;     // characters produced, including those that did not fit
    size_t capacity = 0;  // bounds both the buffer and the callback calls
    char *buffer = nullptr;
    void (*callback)(int character, FormatSink *sink) = nullptr;

    // The last position within the capacity always receives a NUL, so a full buffer stays terminated.
    void put(int character);
};

void writeRepeated(int character, int n, FormatSink *sink);
void writePadding(unsigned flags, int n, FormatSink *sink);
