/*
 * Counts characters past the capacity too, but delivers only those within it.
 */
#include "FormatSink.h"

void FormatSink::put(int character)
{
    if (count < capacity) {
        // With a buffer and capacity 4, "abcd" is stored as "abc" and a NUL, while count still
        // reaches 4.
        const int stored = (buffer && count == capacity - 1) ? 0 : character;
        if (buffer)
            buffer[count] = char(stored);
        if (callback)
            callback(stored, this);
    }
    ++count;
}

void writeRepeated(int character, int n, FormatSink *sink)
{
    for (int i = 0; i < n; ++i)
        sink->put(character);
}

void writePadding(unsigned flags, int n, FormatSink *sink)
{
    if (flags & FormatLeft)
        return;
    writeRepeated((flags & FormatZero) ? '0' : ' ', n, sink);
}
