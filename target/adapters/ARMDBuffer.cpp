/*
 * Manages an owned byte array that at least doubles when an append does not fit.
 */
#include "ARMDBuffer.h"

#include <cstring>

ARMDBuffer::ARMDBuffer(size_t size) : start(new uint8_t[size ? size : 1]), end(start + size), current(start) {}

ARMDBuffer::~ARMDBuffer()
{
    delete[] start;
}

void ARMDBuffer::reserve(size_t bytes)
{
    if (room() >= bytes)
        return;
    const size_t kept = used();
    size_t size = size_t(end - start);
    // With 10 of 16 bytes used and 30 more wanted, 32 leaves 22, so the size becomes 64.
    while (size - kept < bytes)
        size = size ? size * 2 : bytes;
    uint8_t *grown = new uint8_t[size];
    std::memcpy(grown, start, kept);
    // Pointers kept into the old array end here.
    delete[] start;
    start = grown;
    end = start + size;
    current = start + kept;
}

void ARMDBuffer::append(const uint8_t *bytes, size_t count)
{
    reserve(count);
    std::memcpy(current, bytes, count);
    current += count;
}
