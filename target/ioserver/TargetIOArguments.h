#pragma once
// Reads a debug I/O request's arguments one after another from its argument list in target
// memory, and keeps the host copies of the strings it read until the request completes.
#include <QString>
#include <cstdint>
#include <list>
#include <string>

class TargetMemoryInterface;

class TargetIOArguments
{
public:
    void start(TargetMemoryInterface *memory, uint64_t address, bool aligned);
    // The argument pointer is the process-wide memory cursor.
    void moveTo(uint64_t address);
    uint64_t address() const;
    TargetMemoryInterface *memory() const { return argumentMemory; }
    int wordSize() const;

    // One target word; a two-byte word is taken as 16 bits, zero-extended.
    uint64_t readInt();
    // The same word as a signed C int.
    int readSignedInt();
    uint64_t readLong();
    uint64_t readLongLong();
    double readDouble();
    double readFloat();
    uint64_t readPointer();
    // A pointer argument and the text it points at in `textMemory` (the argument memory when
    // null); null for a null pointer.
    const char *readString(TargetMemoryInterface *textMemory = nullptr);
    // The text at an address, at most 1024 characters, kept until the request completes.
    const char *stringAt(uint64_t address, TargetMemoryInterface *textMemory = nullptr);
    void releaseStrings() { strings.clear(); }

private:
    TargetMemoryInterface *argumentMemory = nullptr;
    bool aligned = false;
    std::list<std::string> strings;
};
