#pragma once
// One MVE encoding written as its two halfwords' bit patterns, most significant bit first:
// "0" and "1" must match, "ss" is a 2-bit size field that may hold anything but 11, every
// other character is free.
#include <cstdint>

struct MveEncodingPattern {
    uint32_t mask = 0, value = 0;
    // The "ss" field's bits, 0 when the pattern has none.
    uint32_t sizeField = 0;
    int sizeLow = 20;

    constexpr MveEncodingPattern(const char *first, const char *second)
    {
        const char *pattern[2] = {first, second};
        for (int half = 0; half < 2; ++half)
            for (int i = 0; i < 16; ++i) {
                int position = 31 - half * 16 - i;
                uint32_t b = 1u << position;
                char c = pattern[half][i];
                if (c == '0' || c == '1')
                    mask |= b;
                if (c == '1')
                    value |= b;
                if (c == 's') {
                    sizeField |= b;
                    sizeLow = position;
                }
            }
    }

    constexpr bool matches(uint32_t word) const
    {
        return (word & mask) == value && (sizeField == 0 || (word & sizeField) != sizeField);
    }

    // The element size field: "ss" where the pattern has it, else bits 21..20.
    uint32_t size(uint32_t word) const { return word >> sizeLow & 3; }
};
