#pragma once
// The part every debug layer over the maker's own JTAG/SWD engine shares: the adapter operation
// record of the hardware target that made it (not owned; the target outlives the layer), and the
// JTAG-level bodies of the reset lines, Run-Test/Idle and IDCODE the layers offer alike.
#include <cstdint>

struct ARMDRecord;

class TaviskDebugInterface
{
public:
    explicit TaviskDebugInterface(ARMDRecord *adapter) : adapter(adapter) {}

    ARMDRecord *adapter;

protected:
    // 1 = released, 0 = asserted.
    void driveSystemReset(bool level);
    void driveTestReset(bool level);
    // The adapter's halted indicator (its running indicator, inverted).
    void setHaltIndicator(bool on);
    // TMS low for one TCK.
    void idleClock();
    // IDCODE (14) of a 4-bit instruction register, then 32 bits out of the data register.
    uint32_t readIdcode();
};
