#pragma once
// One compiled function body or program: code bytes with a source line each, number constants
// and the name table of parameters and locals.
#include "ESProperty.h"

#include <vector>

class ESCodeUnit
{
public:
    ESCodeUnit() = default;
    ESCodeUnit(const ESCodeUnit &) = delete;
    ESCodeUnit &operator=(const ESCodeUnit &) = delete;

    void append(uint8_t byte, int32_t line);
    ESCodeUnit *clone() const;
    // Drops the code for a second generation pass; constants and names stay.
    void truncate(int32_t length);

    int32_t length() const { return int32_t(code.size()); }
    uint16_t operandAt(int32_t offset) const { return uint16_t(code[offset] << 8 | code[offset + 1]); }
    void setOperandAt(int32_t offset, uint16_t value)
    {
        code[offset] = uint8_t(value >> 8);
        code[offset + 1] = uint8_t(value);
    }

    std::vector<uint8_t> code;
    std::vector<int32_t> lines;
    std::vector<double> numbers;
    int32_t parameterCount = 0;
    int32_t localCount = 0;
    bool needsArguments = false;
    bool needsActivation = false;
    std::vector<ESProperty> names;
};

// Prints the listing line of the instruction at the offset; returns the next instruction's offset.
struct ESObjectRecord;
int esDisassemble(ESObjectRecord *globalObject, const ESCodeUnit *unit, int offset);
