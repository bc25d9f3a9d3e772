/*
 * Supplies chains 1 and 15 to the scan handling inherited from Arm7DebugTap, keeping the last
 * chain 1 value in held between scans.
 */
#include "Arm9DebugTap.h"

namespace {

constexpr unsigned chain1Bits = 67, instructionField = 35, sysSpeedBit = 34;

} // namespace

Arm9DebugTap::Arm9DebugTap(EmulatedArm9 &core) : Arm7DebugTap(core, core.idcode(), 5), core(core) {}

unsigned Arm9DebugTap::chainLength(unsigned chain) const
{
    return chain == 1 ? chain1Bits : chain == 15 ? core.chain15Length() : 0;
}

JtagTap::Wide Arm9DebugTap::captureChain(unsigned chain)
{
    if (chain == 15)
        return core.captureChain15();
    // Only the low 32 bits are replaced; control and instruction bits come from the last update.
    return (held >> 32 << 32) | core.dataBusOut();
}

void Arm9DebugTap::updateChain(unsigned chain, Wide value)
{
    if (chain == 15) {
        core.updateChain15(uint64_t(value));
        return;
    }
    held = value;
    uint32_t instruction = 0;
    // Undoes the reversed order: chain bit 66 is instruction bit 0, and bit 35 is instruction bit
    // 31.
    for (unsigned i = 0; i < 32; ++i)
        instruction |= uint32_t(value >> (instructionField + 31 - i) & 1) << i;
    core.setBuses(uint32_t(value), instruction, value >> sysSpeedBit & 1);
}
