#pragma once
// A register as the debugger's register windows show it: name, address (or core register number),
// size, access and its bit fields. Names and descriptions point into text that the maker keeps.
#include <cstdint>
#include <memory>
#include <vector>

// One named value of a bit field.
struct DebuggerRegisterEnum
{
    const char *name = nullptr;
    const char *description = nullptr;
    uint64_t value = 0;
};

// A bit field: `size` bits from bit `start`, and a second part at `start2` for fields split in two.
struct DebuggerRegisterField
{
    const char *name = nullptr;
    const char *description = nullptr;
    unsigned start = 0;
    unsigned size = 0;
    unsigned start2 = 0;
    unsigned size2 = 0;
    std::vector<DebuggerRegisterEnum> enums;
};

class DebuggerRegister
{
public:
    enum Access { ReadWrite = 0, ReadOnly = 1, WriteOnly = 2, NoAccess = 3 };

    DebuggerRegister() = default;
    DebuggerRegister(const DebuggerRegister &) = delete;
    DebuggerRegister &operator=(const DebuggerRegister &) = delete;
    virtual ~DebuggerRegister();

    // The bit fields and their number; descriptions read from a tree build them on the first call.
    virtual const DebuggerRegisterField *bitFields(int &count);
    virtual const std::vector<DebuggerRegisterField> &fieldDescriptions();

    const char *name = nullptr;
    // The address, or the core register number; the ARM debug interfaces put a register index in
    // the low 16 bits and a selector above it.
    uint64_t number = 0;
    int size = 0;
    int access = NoAccess;
    const char *description = nullptr;
    // Set for descriptions read from XML, clear for the ARM debug interfaces' registers.
    bool flag1 = true;
    // Set when the number designates a register of a debug or trace component (its part number
    // above the low 16 bits) rather than a memory address: the ARM debug interfaces store the
    // inverse of their memory-mapped argument, and the views reach such a register through the
    // debugger's debug-register operations.
    bool flag2 = false;
    // Descriptions read from XML set it exactly for the "fp" format.
    bool flag3 = true;
    int fieldCount = 0;
    // The number is a core register's (a "start" written as "@" and its name), not an address.
    bool isRegisterNumber = false;

protected:
    std::vector<DebuggerRegisterField> fields;

public:
    // Clear for the ARM debug interfaces' registers.
    bool flag4 = true;
};

using DebuggerRegisterList = std::vector<std::unique_ptr<DebuggerRegister>>;
