// The A/R engine's coprocessor register transfers: the CP15 system-control words and the CP14
// debug communications channel; every other coprocessor is undefined.
#include "ARMArchitecture.h"
#include "ARMSimulator.h"

bool ARMSimulator::channelAccess(bool write, uint32_t CRn, uint32_t CRm, uint32_t &value)
{
    debugChannel = true;
    leaveBlock = true;
    const bool v6Channel = architecture == v6 || architecture == v6T2 || architecture == v7R
                           || architecture == v7A || architecture == v8A || architecture == v8R;
    if (!v6Channel && architecture != v4T && architecture != v5TE) {
        // No channel on this architecture: reads give 0 and writes do nothing.
        if (!write)
            value = 0;
        return true;
    }
    // The status register (DBGDSCR, or the older control register) and the data register.
    const uint32_t statusCRn = 0, statusCRm = v6Channel ? 1 : 0;
    const uint32_t dataCRn = v6Channel ? 0 : 1, dataCRm = v6Channel ? 5 : 0;
    if (!write && CRn == statusCRn && CRm == statusCRm) {
        value = v6Channel ? (hostToTargetFull ? 1u << 30 : 0) | (targetToHostFull ? 1u << 29 : 0)
                          : 0x10000000u | (hostToTargetFull ? 1u : 0) | (targetToHostFull ? 2u : 0);
        return true;
    }
    if (CRn != dataCRn || CRm != dataCRm)
        return false;
    if (write)
        targetToHostWord = value, targetToHostFull = true;
    else
        value = hostToTargetWord, hostToTargetFull = false;
    return true;
}

void ARMSimulator::writeRegister(uint32_t coprocessor, uint32_t opc1, uint32_t CRn, uint32_t CRm, uint32_t opc2,
                                 uint32_t value)
{
    if (coprocessor == 15) {
        cp15[cp15Index(CRn & 15, opc1 & 7, CRm & 15, opc2 & 7)] = value;
        // The system-control words decide what later instructions do: the block ends here.
        leaveBlock = true;
    } else if (coprocessor != 14 || !channelAccess(true, CRn, CRm, value))
        undefinedInstruction();
}

uint32_t ARMSimulator::readRegister(uint32_t coprocessor, uint32_t opc1, uint32_t CRn, uint32_t CRm, uint32_t opc2)
{
    uint32_t value = 0;
    if (coprocessor == 15)
        return cp15[cp15Index(CRn & 15, opc1 & 7, CRm & 15, opc2 & 7)];
    if (coprocessor != 14 || !channelAccess(false, CRn, CRm, value))
        undefinedInstruction();
    return value;
}
