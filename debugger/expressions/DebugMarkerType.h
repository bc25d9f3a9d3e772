#pragma once
// A program entity with its location: an object in one of four memory spaces, in a register, or a
// computed value; prints, compares and orders by that location.
#include "MarkerType.h"

class DebugMarkerType : public MarkerType
{
public:
    enum Kind { Space0 = 0, Space1 = 1, Space2 = 2, DataSpace = 3, Register = 4, Computed = 5 };

    QString toString(int32_t offset) override;
    // The name of the register a register entity lives in; the entity's own class knows it.
    QString registerText(int32_t offset) override = 0;
    bool equals(MarkerType *other) override;
    bool lessThan(MarkerType *other) override;

    int32_t kind = DataSpace;
    // Bit order of two bit fields of one unit when they are sorted.
    bool highBitsFirst = false;
    int32_t addressSize = 4;
    // The memory address, the register number (low 32 bits) or the computed value.
    uint64_t address = 0;
    int32_t offset = 0;
    int32_t size = 0;
    int32_t bitOffset = 0;
    int32_t bitSize = 0;
    // The bit offset counts from the least significant bit, else from the most significant (DWARF 2).
    bool dataBitOffset = false;
};
