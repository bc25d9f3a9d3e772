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

    // Descriptions read from a tree build their fields on the first call.
    virtual const std::vector<DebuggerRegisterField> &fieldDescriptions();

    const char *name = nullptr;
    uint64_t start = 0;
    int size = 0;
    int access = NoAccess;
    const char *description = nullptr;
    bool floatingPoint = false;

protected:
    std::vector<DebuggerRegisterField> fields;
};

using DebuggerRegisterList = std::vector<std::unique_ptr<DebuggerRegister>>;
