#include "TaviskARMv7ARDebugInterface.h"

#include "target/adapters/ARMDRecord.h"
#include "target/arm/ARMRegisters.h"

namespace {

using R = ARMDRecord;

const CoreTransfers armTransfers{
    [](R *r, unsigned n, uint32_t *v) { return r->ARMD_v7ReadCoreRegister(r, n, v); },
    [](R *r, unsigned n, uint32_t v) { return r->ARMD_v7WriteCoreRegister(r, n, v); },
    [](R *r, unsigned m, uint32_t *v) { return r->ARMD_v7ReadCoreRegisters(r, m, v); },
    [](R *r, uint32_t a, unsigned n, const uint8_t *d) { return r->ARMD_v7WriteBytes(r, a, n, d); },
    [](R *r, uint32_t a, unsigned n, uint8_t *d) { return r->ARMD_v7ReadBytes(r, a, n, d); },
    [](R *r, uint32_t a, unsigned n, const uint16_t *d) { return r->ARMD_v7WriteHalfWords(r, a, n, d); },
    [](R *r, uint32_t a, unsigned n, uint16_t *d) { return r->ARMD_v7ReadHalfWords(r, a, n, d); },
    [](R *r, uint32_t a, unsigned n, const uint32_t *d) { return r->ARMD_v7WriteWords(r, a, n, d); },
    [](R *r, uint32_t a, unsigned n, uint32_t *d) { return r->ARMD_v7ReadWords(r, a, n, d); },
    ARMv7ARDebugInterface::TXfull_l,
    TaviskARMv7ARDebugInterface::RXfull_l,
    false,
    0};

} // namespace

TaviskARMv7ARDebugInterface::TaviskARMv7ARDebugInterface(ARMHardwareTargetInterface *owner, ARMDRecord *adapter)
    : TaviskCoreSightTransport(owner, adapter, armTransfers)
{
}

TaviskARMv7ARDebugInterface::~TaviskARMv7ARDebugInterface() = default;

void TaviskARMv7ARDebugInterface::writeCPSR(uint32_t value)
{
    TaviskARMv6DebugInterface::writeCPSR(value);
    executeARMInstruction(0xF57FF06F);  // ISB
}

void TaviskARMv7ARDebugInterface::haltEntered(uint32_t dscr)
{
    lastMethodOfEntry = dscr >> 2 & 0xF;
    writeBank1DebugRegister(DSCR, dscr | ITRen | StallMode);
    executeARMInstruction(0xF57FF04F);  // DSB
}

uint32_t TaviskARMv7ARDebugInterface::methodOfEntry() { return lastMethodOfEntry; }
void TaviskARMv7ARDebugInterface::clearMethodOfEntry() { lastMethodOfEntry = 0; }

void TaviskARMv7ARDebugInterface::readBanksAtHalt(ARMRegisters &registers)
{
    if ((registers.slotArray()[16] & 0x1F) != ARMRegisters::System)
        readBankedRegisters(registers, withMonitorBank());
}

void TaviskARMv7ARDebugInterface::restartCore()
{
    writeBank1DebugRegister(DSCR, readBank1DebugRegister(DSCR) & ~(ITRen | StallMode));
    writeDebugRegister(DRCR, 2);
}

bool TaviskARMv7ARDebugInterface::withMonitorBank() { return didr & (1u << 12); }
