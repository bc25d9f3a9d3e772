#pragma once
// One condition of a breakpoint expression: the watched range and the value it is compared with
// under a mask. Operation 0 is a plain range or an equal value, 1 a value that differs, 2 a range
// that is excluded.
#include <cstdint>

struct BreakpointCondition
{
    enum Operation { Match = 0, Differs = 1, Excluded = 2 };

    int operation = Match;
    uint32_t address = 0;
    uint32_t size = 0;
    uint32_t value = 0;
    uint32_t mask = 0xFFFFFFFF;
};
