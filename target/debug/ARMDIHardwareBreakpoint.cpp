/*
 * Translates a breakpoint request into the six values of one watchpoint unit, where a set mask bit
 * means that the bit is not compared. The constructor works the values out once; inserting passes
 * them to the debug interface and removing passes zeros. The constructor also takes the unit and
 * the destructor gives it back, so the debug interface must outlive the breakpoint.
 */
#include "ARMDIHardwareBreakpoint.h"

#include "ARMDIDebugInterface.h"

namespace {

// Control bits of a watchpoint unit: Write, Prot[0] (data access), CHAIN and ENABLE.
enum : uint32_t { Write = 0x1, DataAccess = 0x8, Chain = 0x40, Enable = 0x100 };

} // namespace

ARMDIHardwareBreakpoint::ARMDIHardwareBreakpoint(int unit, uint32_t addressMask, ARMDIDebugInterface *layer,
                                                 uint32_t address, uint32_t length, uint32_t dataValue,
                                                 uint32_t dataMask, int ignoreCount, uint32_t flags)
    : ARMRangedBreakpoint(address, length, dataValue, dataMask, ignoreCount, flags),
      debugInterface(layer), unit(unit), addressValue(address), addressMask(addressMask)
{
    const bool read = flags & DataRead, write = flags & DataWrite, execute = flags & Execute;
    if (read || write) {
        if (!execute) {
            controlValue = Enable | DataAccess;
            // With just the data access bit compared, loads and stores both match; the branches
            // below add the direction when one of them is wanted.
            controlMask = ~DataAccess;
            if (read && !write) {
                controlMask = ~(DataAccess | Write);
            } else if (write && !read) {
                controlValue |= Write;
                controlMask = ~(DataAccess | Write);
            }
        } else if (read != write) {
            // Execution combined with one direction compares the direction alone. Combined with
            // both, the mask stays all ones and no control bit is compared.
            controlMask = ~Write;
            if (write)
                controlValue |= Write;
        }
        // The data bus carries a byte or a halfword in its lane; the other lanes are don't care.
        if (length == 1) {
            const unsigned s = (3 - (address & 3)) * 8;
            mask = ~(0xFFu << s) | (mask & 0xFF) << s;
            value = (value & 0xFF) << s;
        } else if (length == 2) {
            const unsigned s = address & 1 ? 0 : 16;
            mask = (s == 16 ? 0x0000FFFFu : 0xFFFF0000u) | (mask & 0xFFFF) << s;
            value = (value & 0xFFFF) << s;
        }
    } else {
        // The control value has the data access bit clear, so comparing that bit restricts the
        // match to instruction fetches.
        controlMask = ~DataAccess;
    }
    if (flags & StopWhenChainSet) {
        // The chain bit is both set and compared, so this unit matches just while the other one
        // drives the chain.
        controlValue |= Chain;
        controlMask &= ~Chain;
    } else if (flags & SetChain) {
        // Without the enable bit this unit does not stop the core itself. programUnit then writes
        // its address and data registers just in a full program, as the incremental path returns
        // early for a disabled unit.
        controlValue &= ~Enable;
    }
    debugInterface->takeUnit(unit);
}

ARMDIHardwareBreakpoint::~ARMDIHardwareBreakpoint() { debugInterface->releaseUnit(unit); }

// The control value of 0 is what switches the unit off. The unit stays taken, so the breakpoint
// can be inserted again.
void ARMDIHardwareBreakpoint::removeFromTarget() { debugInterface->setWatchpointUnit(unit, 0, 0, 0, 0, 0, 0); }

void ARMDIHardwareBreakpoint::insertIntoTarget()
{
    debugInterface->setWatchpointUnit(unit, addressValue, addressMask, value, mask, controlValue, controlMask);
}

bool ARMDIHardwareBreakpoint::matches(uint32_t address)
{
    // Bits under the address mask are ignored, so with mask 3 a stop at 0x8002 matches a start of
    // 0x8000. A breakpoint that also compares data does not match by address alone.
    return (flags & Execute) && ((address ^ start) & ~addressMask) == 0 && mask == 0xFFFFFFFF;
}
