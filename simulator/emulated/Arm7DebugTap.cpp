#include "Arm7DebugTap.h"

namespace {

constexpr unsigned chain1Bits = 33, chain2Bits = 38;

// Chain 1 holds BREAKPT in bit 0 and data bit i in bit 32 - i.
uint64_t toChain1(uint32_t data)
{
    uint64_t bits = 0;
    for (unsigned i = 0; i < 32; ++i)
        bits |= uint64_t(data >> i & 1) << (32 - i);
    return bits;
}

uint32_t fromChain1(uint64_t bits)
{
    uint32_t data = 0;
    for (unsigned i = 0; i < 32; ++i)
        data |= uint32_t(bits >> (32 - i) & 1) << i;
    return data;
}

} // namespace

Arm7DebugTap::Arm7DebugTap(EmulatedArm7 &core) : JtagTap(4, EmulatedArm7::idcodeARM7TDMI, IDCODE), core(core) {}

unsigned Arm7DebugTap::dataRegisterLength(uint32_t instruction) const
{
    if (instruction == SCAN_N)
        return 4;
    if (chainAccess(instruction)) {
        if (chain == 1)
            return chain1Bits;
        if (chain == 2)
            return chain2Bits;
    }
    return JtagTap::dataRegisterLength(instruction);
}

uint64_t Arm7DebugTap::captureData(uint32_t instruction)
{
    if (instruction == SCAN_N)
        return chain;
    if (chainAccess(instruction) && chain == 1)
        return toChain1(core.dataBusOut());
    if (chainAccess(instruction) && chain == 2)
        return core.readIceRegister(selected);
    return JtagTap::captureData(instruction);
}

void Arm7DebugTap::updateData(uint32_t instruction, uint64_t value)
{
    if (instruction == SCAN_N) {
        chain = unsigned(value & 0xF);
        return;
    }
    if (!chainAccess(instruction))
        return;
    note(Event::Update, value);
    if (chain == 1) {
        core.setDataBus(fromChain1(value), value & 1);
    } else if (chain == 2) {
        const uint32_t address = uint32_t(value >> 32) & 0x1F;
        if (value >> 37 & 1)
            core.writeIceRegister(address, uint32_t(value));
        else
            selected = address;
    }
}

void Arm7DebugTap::enteredRunTestIdle()
{
    if (instruction() == RESTART) {
        note(Event::Restart);
        core.restart();
    }
}

void Arm7DebugTap::clockedInRunTestIdle()
{
    if (instruction() == INTEST && chain == 1) {
        note(Event::DebugClock);
        core.debugClock();
    }
}
