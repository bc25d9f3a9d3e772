#pragma once
// The part every debug layer over the maker's own JTAG/SWD engine shares: the adapter operation
// record of the hardware target that made it (not owned; the target outlives the layer).
struct ARMDRecord;

class TaviskDebugInterface
{
public:
    explicit TaviskDebugInterface(ARMDRecord *adapter) : adapter(adapter) {}

    ARMDRecord *adapter;
};
