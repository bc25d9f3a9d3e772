/*
 * Decodes a bus address into one of three 4 KB windows: the core's debug registers, an empty
 * second core slot, or the DBGMCU block, whose written words are kept in a map.
 */
#include "EmulatedStm32MP1DebugBus.h"

#include "EmulatedCortexAR.h"

bool EmulatedStm32MP1DebugBus::busRead(uint32_t address, unsigned size, uint32_t &value)
{
    // The subtraction is unsigned, so an address below the base wraps to a huge offset and fails
    // the same test. 0xE00D0FB0 becomes debugBase + 0xFB0.
    if (address - coreDebug < 0x1000)
        return core.busRead(EmulatedCortexAR::debugBase + (address - coreDebug), size, value);
    // A single-core device: the second core's slot reads as powered down and absent.
    if (address - secondCoreDebug < 0x1000) {
        value = 0;
        return size == 4;
    }
    if (size != 4 || address - dbgmcu >= 0x1000)
        return false;
    value = address == dbgmcu ? identity : dbgmcuRegister(address - dbgmcu);
    return true;
}

bool EmulatedStm32MP1DebugBus::busWrite(uint32_t address, unsigned size, uint32_t value)
{
    if (address - coreDebug < 0x1000)
        return core.busWrite(EmulatedCortexAR::debugBase + (address - coreDebug), size, value);
    if (address - secondCoreDebug < 0x1000)
        return size == 4;
    if (size != 4 || address - dbgmcu >= 0x1000)
        return false;
    // A write to the identity word succeeds but is dropped.
    if (address != dbgmcu)
        dbgmcuRegisters[address - dbgmcu] = value;
    return true;
}

uint32_t EmulatedStm32MP1DebugBus::dbgmcuRegister(uint32_t offset) const
{
    const auto found = dbgmcuRegisters.find(offset);
    return found == dbgmcuRegisters.end() ? 0 : found->second;
}
