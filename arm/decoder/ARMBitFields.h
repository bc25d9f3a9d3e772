#pragma once
// Bit fields of instruction words, numbered from bit 0 as the architecture manuals do.
#include <cstdint>

namespace ARMBitFields {

inline uint32_t bits(uint32_t value, int high, int low)
{
    return (value >> low) & ((2u << (high - low)) - 1);
}

inline bool bit(uint32_t value, int n)
{
    return (value >> n) & 1;
}

} // namespace ARMBitFields
