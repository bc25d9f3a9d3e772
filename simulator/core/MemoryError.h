#pragma once
// Thrown by a failed simulated memory access; abandons the current instruction.
#include <cstdint>

struct MemoryError {
    enum Kind : uint32_t { Fetch = 1, Store = 2, Load = 4 };
    uint32_t kind;
    uint32_t address;
    uint32_t size;
};
