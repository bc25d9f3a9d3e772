#pragma once
// One undo record of the binary editor.
#include <cstdint>

struct BinaryEditAction {
    enum Kind { Insert = 1, Overwrite = 2, Remove = 4, LengthChange = 8 };
    int32_t kind;
    // For a length change: the caret that caused it.
    uint32_t position;
    // The byte before and after, or for a length change the lengths.
    int32_t oldValue;
    int32_t newValue;
};
