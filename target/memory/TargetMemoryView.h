#pragma once
// What the debugger's memory window reads: units of 1, 2, 4 or 8 bytes up to the end of the
// segment that holds the start.
#include <cstdint>

class MemoryValueReceiver;
class TargetMemoryInterface;

class TargetMemoryView
{
public:
    // The bytes from the address to the end of its segment; 0 outside every segment.
    static uint64_t bytesToSegmentEnd(TargetMemoryInterface *memory, uint64_t address);
    // With unitAccess the memory is read in units of the size (aligned down), else as bytes
    // converted in the memory's byte order.
    static void readMemoryView(TargetMemoryInterface *memory, uint64_t start, uint64_t length, int unitSize,
                               bool unitAccess, MemoryValueReceiver &sink);
};
