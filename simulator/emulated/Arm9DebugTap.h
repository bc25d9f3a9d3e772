#pragma once
// The ARM9TDMI TAP: the ARM7 TAP with a 5-bit scan chain select register, scan chain 1 of 67
// bits (the data bus least significant bit first in bits 0-31, three control bits of which bit 34
// is SYSSPEED, the instruction bus most significant bit first in bits 35-66) and scan chain 15 to
// CP15. Capturing chain 1 loads only the data bus: the instruction field keeps what was shifted
// last, so that a 35-bit scan moves it into the data field.
#include "Arm7DebugTap.h"
#include "EmulatedArm9.h"

class Arm9DebugTap : public Arm7DebugTap
{
public:
    explicit Arm9DebugTap(EmulatedArm9 &core);

protected:
    unsigned chainLength(unsigned chain) const override;
    Wide captureChain(unsigned chain) override;
    void updateChain(unsigned chain, Wide value) override;

private:
    EmulatedArm9 &core;
    Wide held = 0;
};
