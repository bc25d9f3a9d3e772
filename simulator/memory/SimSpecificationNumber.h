#pragma once
// The numbers of a memory specification's "RAM"/"ROM" items: C notation (decimal, 0x hex, 0
// octal), the whole text, 32 bits. Both memory models read them, so both refuse the same texts.
#include <cstdint>
#include <cstdlib>

inline bool parseSpecificationNumber(const char *text, uint32_t &value)
{
    char *end = nullptr;
    const unsigned long long parsed = std::strtoull(text, &end, 0);
    if (end == text || *end || parsed > 0xFFFFFFFFull || *text == '-')
        return false;
    value = uint32_t(parsed);
    return true;
}

// A region's host bytes are allocated whole: a specification may not ask for more in total.
constexpr uint64_t mostSpecifiedBytes = uint64_t(1) << 30;

// True when the region ends at or below the top of the address space.
inline bool regionFitsAddressSpace(uint32_t start, uint64_t size)
{
    return size <= 0x100000000ull - start;
}
