#pragma once
// The code and data sizes of an explorer row's build output; only valid figures are shown.
#include <cstdint>

struct ItemStatistics
{
    enum State : unsigned { NotComputed = 0, Unavailable = 1, Valid = 2 };

    uint32_t codeSize = 0;
    uint32_t dataSize = 0;
    uint32_t readOnlySize = 0;
    unsigned state = NotComputed;
};
