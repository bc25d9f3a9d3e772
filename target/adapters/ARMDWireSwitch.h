#pragma once
// The TMS runs that switch a SWJ debug port between JTAG and SWD, shared by the adapters that clock
// TMS themselves: a line reset of 50 high clocks, the 16-bit select sequence least significant bit
// first as runs of one level, then a line reset (to SWD) or a TAP reset (to JTAG).

struct ARMDTmsRun
{
    bool high;
    unsigned clocks;
};

// 0xE79E, then a line reset.
constexpr ARMDTmsRun kARMDJtagToSwdRuns[] = {{true, 50}, {false, 1}, {true, 4}, {false, 2},
                                             {true, 4},  {false, 2}, {true, 53}};
// 0xE73C, then a TAP reset.
constexpr ARMDTmsRun kARMDSwdToJtagRuns[] = {{true, 50}, {false, 2}, {true, 4}, {false, 2},
                                             {true, 3},  {false, 2}, {true, 8}};
