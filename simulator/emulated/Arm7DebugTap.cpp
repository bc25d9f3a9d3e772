/*
 * Maps JTAG scans onto calls to the core. A SCAN_N update sets the chain, and that choice then
 * decides the length, capture and update of later INTEST and EXTEST scans, so it has to come
 * first. The addressed chains go through AddressedScanChain and the others through the virtual
 * chain methods, while passes through Run-Test/Idle clock or restart the core.
 */
#include "Arm7DebugTap.h"

namespace {

constexpr unsigned chain1Bits = 33, iceAddressBits = 5, etmAddressBits = 7;

// Chain 1 holds BREAKPT in bit 0 and data bit i in bit 32 - i.
uint64_t toChain1(uint32_t data)
{
    // Data 0x80000001 becomes 0x100000002: bit 0 moves to bit 32 and bit 31 to bit 1. Bit 0 of the
    // result stays clear.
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

// Reading an ETM register that was never written yields zero and adds it to etmRegisters.
Arm7DebugTap::Arm7DebugTap(EmulatedArm7 &core, uint32_t idcode, unsigned selectBits)
    : JtagTap(4, idcode, IDCODE), core(core), selectBits(selectBits),
      iceChain(iceAddressBits, [&core](uint32_t n) { return core.readIceRegister(n); },
               [&core](uint32_t n, uint32_t value) { core.writeIceRegister(n, value); }),
      etmChain(etmAddressBits, [this](uint32_t n) { return etmRegisters[n]; },
               [this](uint32_t n, uint32_t value) { etmRegisters[n] = value; })
{
}

unsigned Arm7DebugTap::chainLength(unsigned n) const { return n == 1 ? chain1Bits : 0; }

JtagTap::Wide Arm7DebugTap::captureChain(unsigned n) { return n == 1 ? toChain1(core.dataBusOut()) : 0; }

void Arm7DebugTap::updateChain(unsigned n, Wide value)
{
    if (n == 1)
        core.setDataBus(fromChain1(uint64_t(value)), value & 1);
}

unsigned Arm7DebugTap::dataRegisterLength(uint32_t instruction) const
{
    if (instruction == SCAN_N)
        return selectBits;
    if (chainAccess(instruction)) {
        // The addressed chains are tried first, so an override of chainLength has no effect on
        // chains 2 and 6.
        if (const AddressedScanChain *addressed = addressedChain())
            return addressed->length();
        if (const unsigned length = chainLength(chain))
            return length;
    }
    return JtagTap::dataRegisterLength(instruction);
}

JtagTap::Wide Arm7DebugTap::captureWideData(uint32_t instruction)
{
    if (instruction == SCAN_N)
        return chain;
    if (chainAccess(instruction) && addressedChain())
        return addressedChain()->capture();
    if (chainAccess(instruction) && chainLength(chain))
        return captureChain(chain);
    return JtagTap::captureData(instruction);
}

void Arm7DebugTap::updateWideData(uint32_t instruction, Wide value)
{
    if (instruction == SCAN_N) {
        // With a 4-bit select register, a value of 0x12 selects chain 2.
        chain = unsigned(value & ((1u << selectBits) - 1));
        return;
    }
    if (!chainAccess(instruction))
        return;
    // Logged before the update is applied, and also for a selected chain that has no length.
    note(Event::Update, value);
    if (AddressedScanChain *addressed = addressedChain()) {
        addressed->update(value);
    } else if (chainLength(chain)) {
        updateChain(chain, value);
    }
}

void Arm7DebugTap::enteredRunTestIdle()
{
    // Runs once per entry to the state, whereas clockedInRunTestIdle gives the core one clock for
    // each TCK spent there.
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
