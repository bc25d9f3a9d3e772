#pragma once
// What the debugger engine needs of one target memory interface: raw reads and writes, string and
// sized reads, and the memory map. The target layer adapts its memory interfaces to it; reads may throw.
#include <QString>
#include <cstdint>

class MemorySegmentList;

class DebuggerMemoryInterface
{
public:
    virtual ~DebuggerMemoryInterface();
    // False when the read failed.
    virtual bool readMemory(uint64_t address, uint32_t length, unsigned char *buffer) = 0;
    virtual void writeMemory(uint64_t address, uint32_t length, const unsigned char *buffer) = 0;
    // The text up to the first NUL, read in chunks that do not cross a multiple of the alignment.
    virtual QString readString(uint64_t address, uint32_t maxLength, uint32_t chunkSize, uint32_t alignment) = 0;
    virtual uint64_t peekAddress(uint64_t address) = 0;
    virtual uint64_t peekSized(uint64_t address, int size) = 0;
    virtual const MemorySegmentList &memoryMap() = 0;
};
