/*
 * Derives control values and masks for the debug register pairs and runs to an address using pair
 * 0. The derivations are static and depend on their arguments alone, so they reserve nothing. The
 * run goes through the virtual setBreakpointUnit, which each layer supplies.
 */
#include "ARMDebugRegisterPairs.h"

#include "debugger/breakpoints/ARMBreakpoint.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"

uint32_t ARMDebugRegisterPairs::runToControl(uint32_t address)
{
    // Bit 0 marks a Thumb address: 0x8003 gives 0x187, the upper halfword, while 0x8000 gives
    // 0x1E7, the whole word.
    return address & 1 ? halfwordSelect(address) | 7 : 0x1E7;
}

uint32_t ARMDebugRegisterPairs::instructionControl(uint32_t address, uint32_t flags, bool hypervisorMatch)
{
    const uint32_t select = flags & ARMBreakpoint::ARMInstruction ? 0x1E0 : halfwordSelect(address);
    return select | (hypervisorMatch ? 0x2007 : 7);
}

uint32_t ARMDebugRegisterPairs::watchpointMask(uint32_t address, uint32_t length)
{
    if (length == 1)
        return 0;
    if (length == 0 || (length & (length - 1)) != 0)
        throw DebuggerBreakpointFailure("Invalid ranged hardware breakpoint length");
    // Lengths 2 and 4 need no mask because the byte select covers them. From 8 on the mask is the
    // number of ignored address bits: 8 gives 3 and 16 gives 4.
    if (length < 8)
        return 0;
    if (address % length != 0)
        throw DebuggerBreakpointFailure("Invalid ranged hardware breakpoint address");
    return uint32_t(__builtin_ctz(length));
}

uint32_t ARMDebugRegisterPairs::watchpointControl(uint32_t address, uint32_t length, uint32_t flags,
                                                  uint32_t wideSelect)
{
    uint32_t select = wideSelect;
    // A single byte at 0x1002 selects bit 2 of the field, which is 0x80 in the control value.
    if (length == 1)
        select = (1u << (address & 3)) << 5;
    else if (length == 2)
        select = halfwordSelect(address);
    else if (length == 4)
        select = 0x1E0;
    // The flags go in unshifted, so the DataRead and DataWrite values must equal the register's
    // load and store bits.
    return (flags & (ARMBreakpoint::DataRead | ARMBreakpoint::DataWrite)) | 7 | select;
}

uint32_t ARMDebugRegisterPairs::freePair(uint32_t used, uint32_t count, const char *noneFree)
{
    // The limit of 32 keeps the shift within the mask even if count is larger.
    for (uint32_t n = 0; n < count && n < 32; ++n)
        if (!(used & (1u << n)))
            return n;
    throw DebuggerBreakpointFailure(noneFree);
}

bool ARMDebugRegisterPairs::runToAddressWithPairZero(uint32_t address, const std::function<bool()> &runAndWait)
{
    // The pair takes a word address; the bits dropped here are already reflected in the control
    // value.
    setBreakpointUnit(0, address & ~3u, runToControl(address));
    bool stopped = false;
    try {
        stopped = runAndWait();
    } catch (...) {
        setBreakpointUnit(0, 0, 0);
        throw;
    }
    setBreakpointUnit(0, 0, 0);
    return stopped;
}
