#include "TaviskARMv8ADebugInterface.h"

#include "target/adapters/ARMDMemoryDefaults.h"
#include "target/arm/ARMRegisters.h"

namespace {

// T32 instructions, first halfword in bits 31:16.
enum : uint32_t {
    MoveR0ToDSPSR = 0xEE640F15, MoveR0ToDLR = 0xEE640F35, MoveR0ToSPSR = 0xF3908F00, MoveCPSRToR0 = 0xF3EF8000,
    DCPS1 = 0xF78F8001, ExceptionReturn = 0xF3DE8F00
};

const CoreTransfers thumbTransfers{ARMD_v8ReadCoreRegister, ARMD_v8WriteCoreRegister, ARMD_v8ReadCoreRegisters,
                                   ARMD_v8WriteBytes,       ARMD_v8ReadBytes,         ARMD_v8WriteHalfWords,
                                   ARMD_v8ReadHalfWords,    ARMD_v8WriteWords,        ARMD_v8ReadWords,
                                   ARMv8ADebugInterface::TXfull, TaviskARMv8ADebugInterface::RXfull, true,
                                   TaviskARMv8ADebugInterface::ERR};

// MSR SPSR_<mode>, R0 (banked form), for the modes DCPS1 can leave the core in.
uint32_t moveR0ToBankedSPSR(uint32_t mode)
{
    const uint32_t sysm = mode == ARMRegisters::Hyp ? 0x1E : mode == ARMRegisters::Monitor ? 0x1C : 0x12;
    return 0xF3908020u | (sysm & 0xF) << 8 | (sysm >> 4) << 4;
}

} // namespace

TaviskARMv8ADebugInterface::TaviskARMv8ADebugInterface(ARMHardwareTargetInterface *owner, ARMDRecord *adapter)
    : TaviskCoreSightTransport(owner, adapter, thumbTransfers)
{
}

TaviskARMv8ADebugInterface::~TaviskARMv8ADebugInterface() = default;

bool TaviskARMv8ADebugInterface::pcIncludesPipelineOffset() { return false; }

void TaviskARMv8ADebugInterface::writeThroughR0(uint32_t instruction, uint32_t value)
{
    writeARMRegister(0, value);
    executeARMInstruction(instruction);
}

uint32_t TaviskARMv8ADebugInterface::currentMode()
{
    executeARMInstruction(MoveCPSRToR0);
    return readARMRegister(0) & 0x1F;
}

void TaviskARMv8ADebugInterface::writeCPSR(uint32_t value)
{
    writeThroughR0(MoveR0ToDSPSR, value);
    // DSPSR only takes effect at the restart; the registers written after it belong to the mode the
    // core halted in, which a bank's write-back may have left.
    const uint32_t mode = value & 0x1F;
    if (mode != ARMRegisters::Hyp && currentMode() != mode)
        changeMode(mode);
}

void TaviskARMv8ADebugInterface::writePC(uint32_t value) { writeThroughR0(MoveR0ToDLR, value); }
void TaviskARMv8ADebugInterface::writeSPSR(uint32_t value) { writeThroughR0(MoveR0ToSPSR, value); }

void TaviskARMv8ADebugInterface::changeMode(uint32_t mode)
{
    executeARMInstruction(DCPS1);
    const uint32_t landed = currentMode();
    if (landed == mode)
        return;
    // The exception return takes the mode from the SPSR of the mode DCPS1 left the core in; that
    // SPSR is the user's and goes back once the core is in the new mode.
    uint32_t values[19] = {};
    readARMRegisters(1u << 17, values);
    writeSPSR(mode);
    executeARMInstruction(ExceptionReturn);
    writeThroughR0(moveR0ToBankedSPSR(landed), values[17]);
}

void TaviskARMv8ADebugInterface::haltEntered(uint32_t dscr) { lastHaltStatus = dscr & 0x3F; }
uint32_t TaviskARMv8ADebugInterface::methodOfEntry() { return lastHaltStatus; }
void TaviskARMv8ADebugInterface::clearMethodOfEntry() { lastHaltStatus = 0; }
void TaviskARMv8ADebugInterface::readBanksAtHalt(ARMRegisters &) {}
void TaviskARMv8ADebugInterface::restartCore() {}
bool TaviskARMv8ADebugInterface::withMonitorBank() { return secureDebugIsAvailable(); }
