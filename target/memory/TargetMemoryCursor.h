#pragma once
// Where the target I/O server reads and writes the arguments of a request in target memory: a
// memory and an address that each operation advances by one target word.
#include <cstdint>

class TargetMemoryInterface;

class TargetMemoryCursor
{
public:
    static void setCursor(TargetMemoryInterface *memory, uint64_t address);
    static uint64_t address();
    // One word, truncated to 16 bits where words are 2 bytes.
    static uint64_t cursorReadUnit();
    static uint64_t cursorReadWord();
    static uint32_t cursorReadUint32();
    // Takes the next word as a target address and stores the value there as one word.
    static void cursorWriteWord(uint64_t value);
};
