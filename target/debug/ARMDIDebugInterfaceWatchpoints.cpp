// The two EmbeddedICE watchpoint units of the ARM7/ARM9 layer: the wanted and the programmed copy
// of each, writing a unit in full or only what changed (always switched off while it changes),
// hardware breakpoints claiming a unit, and the temporary stop of a run to an address.
#include "ARMDIDebugInterface.h"

#include "ARMDIHardwareBreakpoint.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"
#include "target/arm/ARMRegisters.h"

#include <QElapsedTimer>

namespace {

// The one core kind told apart here, because its units lay out the control value and mask
// differently.
enum Kind { ARM7DI = 0 };
using Flag = ARMBreakpoint::Flag;
// The request flags that bind a breakpoint to a unit.
constexpr uint32_t UseUnit1 = ARMBreakpoint::SetChain, UseUnit0 = ARMBreakpoint::StopWhenChainSet;
// Unit 0 starts at register 8 and unit 1 at 16, so index 4 of unit 1 is register 20.
constexpr uint32_t registerOf(int unit, int which) { return (unit ? 16u : 8u) + uint32_t(which); }

} // namespace

// The flag stays set until programUnit consumes it, so a request made while the core is halted
// survives until the unit is really written.
bool ARMDIDebugInterface::unitNeedsFullProgram(int unit) { return fullProgramPending[unit]; }

bool ARMDIDebugInterface::setWatchpointUnit(int unit, uint32_t addressValue, uint32_t addressMask, uint32_t dataValue,
                                            uint32_t dataMask, uint32_t controlValue, uint32_t controlMask)
{
    return setWatchpointUnit(unit, {addressValue, addressMask, dataValue, dataMask, controlValue, controlMask});
}

bool ARMDIDebugInterface::setWatchpointUnit(int unit, const UnitValues &values)
{
    if (unit < 0 || unit > 1)
        return false;
    // The wanted copy is stored whether or not the core is halted, so it can differ from
    // unitProgrammed until the unit is written.
    unitRequest[unit] = values;
    // A halted core gets its units written just before it runs.
    if (!halted)
        programUnit(unit, values, true);
    // True means the request was accepted; on a halted core nothing has reached the unit yet.
    return true;
}

bool ARMDIDebugInterface::clearWatchpointUnit(int unit)
{
    if (unit < 0 || unit > 1)
        return false;
    // Unlike setting a unit, clearing it takes effect at once even on a halted core. The other
    // five wanted values stay as they were, since a control value of 0 is enough to keep the unit
    // off.
    disableWatchpointUnit(unit);
    unitRequest[unit][ControlValue] = 0;
    return true;
}

void ARMDIDebugInterface::disableWatchpointUnit(int unit)
{
    // The programmed copy decides, which saves a register write when the unit is already off.
    if (unitProgrammed[unit][ControlValue] & UnitEnable)
        writeUnitRegister(unit, ControlValue, 0);
}

void ARMDIDebugInterface::writeUnitRegister(int unit, int which, uint32_t value)
{
    // The copy keeps the untranslated value, so the comparisons and enable tests elsewhere work on
    // one layout for all cores.
    unitProgrammed[unit][which] = value;
    // For this kind a control value of 0x109 (write, data access, enabled) goes out as 0x85. A
    // control mask of 0xFFFFFFF7 goes out as 0xFFFFFFFB, which leaves just bit 2, the data access
    // bit of this layout, compared.
    if (coreKind() == ARM7DI) {
        // ARM7DI units know no Prot[0] and ENABLE at the later cores' places.
        if (which == ControlValue)
            value = (value & 1) | (value & 8 ? 4 : 0) | (value & UnitEnable ? 0x80 : 0);
        else if (which == ControlMask)
            value = 0xFFFFFFFA | (value & 1) | (value & 8 ? 4 : 0);
    }
    writeICERegister(registerOf(unit, which), value);
}

void ARMDIDebugInterface::programUnit(int unit, const UnitValues &values, bool onlyChanges)
{
    // Monitor mode has to agree with handlerMode before the unit is armed. The bit is flipped just
    // when it differs, so the exclusive-or both sets and clears it.
    const uint32_t control = readICERegister(DebugControl);
    const bool monitor = handlerMode == 2;
    if (bool(control & MonitorModeEnable) != monitor)
        writeICERegister(DebugControl, control ^ MonitorModeEnable);

    bool full = !onlyChanges;
    // The pending flag is used up here: it turns one incremental call into a full one, and later
    // calls write differences again.
    if (unitNeedsFullProgram(unit)) {
        fullProgramPending[unit] = false;
        full = true;
    }
    // This is a reference, not a snapshot: each writeUnitRegister call changes it. The comparisons
    // below must therefore be finished before the first write.
    const UnitValues &old = unitProgrammed[unit];
    auto write = [&](int which) { writeUnitRegister(unit, which, values[which]); };
    if (full) {
        // The unit goes off first and its control value comes last, so no half-written mix of old
        // and new values can match.
        writeUnitRegister(unit, ControlValue, 0);
        for (int which : {AddressValue, AddressMask, DataValue, DataMask, ControlMask})
            write(which);
        write(ControlValue);
        return;
    }
    // A unit that is to be off needs at most its control value written. Its other registers keep
    // their old contents, and the programmed copy keeps them too, so a later enable still finds
    // what differs.
    if (!(values[ControlValue] & UnitEnable)) {
        if (old[ControlValue] & UnitEnable)
            write(ControlValue);
        return;
    }
    // A value under an all-ones mask compares nothing, so its change does not count.
    const bool addressValue = values[AddressMask] != 0xFFFFFFFF && values[AddressValue] != old[AddressValue];
    const bool dataValue = values[DataMask] != 0xFFFFFFFF && values[DataValue] != old[DataValue];
    // A value skipped under an all-ones mask stays old in the programmed copy, so once the mask
    // compares bits again the difference shows up and the value is written.
    const bool addressMask = values[AddressMask] != old[AddressMask];
    const bool dataMask = values[DataMask] != old[DataMask];
    const bool controlMask = values[ControlMask] != old[ControlMask];
    // The control value's entry is false because it is written separately, after the loop.
    const bool changed[UnitValueCount] = {addressValue, addressMask, dataValue, dataMask, false, controlMask};
    int first = -1;
    if (addressValue || addressMask)
        first = AddressValue;
    else if (dataValue || dataMask)
        first = DataValue;
    else if (controlMask)
        first = ControlMask;
    // If just the data mask changed, the loop starts at the data value, skips it, writes the data
    // mask and passes over the rest.
    if (first >= 0) {
        writeUnitRegister(unit, ControlValue, 0);
        for (int which = first; which <= ControlMask; ++which)
            if (changed[which])
                write(which);
        // This write is needed even when the control value did not change, because the unit was
        // switched off above.
        write(ControlValue);
    } else if (values[ControlValue] != old[ControlValue]) {
        // A lone control change is a single write, so the unit needs no switching off around it.
        write(ControlValue);
    }
}

// Checks the request, derives the address mask and picks a unit. The returned object claims that
// unit in its constructor, so a request that throws here leaves unitsInUse unchanged.
ARMRangedBreakpoint *ARMDIDebugInterface::setHardwareBreakpoint(uint32_t address, uint32_t length, uint32_t value,
                                                                uint32_t mask, int ignoreCount, uint32_t flags)
{
    if (!(flags & (Flag::Execute | Flag::DataRead | Flag::DataWrite)))
        throw DebuggerBreakpointFailure("Breakpoint must be execute, data read or data write");
    // Address 0 with length 0 keeps the all-ones mask, which matches any address.
    uint32_t addressMask = 0xFFFFFFFF;
    if (address != 0 || length != 0) {
        if (flags & Flag::Execute) {
            // Execution breakpoints ignore the length: the mask drops the low two address bits for
            // ARM instructions and the low bit otherwise.
            addressMask = flags & Flag::ARMInstruction ? 3 : 1;
        } else {
            // A mask can describe just a power-of-two block aligned to its own size. Length 8
            // gives mask 7, so address 0x1000 is accepted and 0x1004 is refused. A length of 0
            // with a nonzero address fails here.
            if (length == 0 || (length & (length - 1)) != 0)
                throw DebuggerBreakpointFailure("Invalid ranged hardware breakpoint length");
            if (address % length != 0)
                throw DebuggerBreakpointFailure("Invalid ranged hardware breakpoint address");
            addressMask = length - 1;
        }
    }
    // A chained pair has fixed places: unit 1 drives the chain and unit 0 waits for it. Other
    // requests take unit 0 first, then unit 1.
    int unit = 0;
    if (flags & UseUnit1) {
        if (unitsInUse & 2)
            throw DebuggerBreakpointFailure("Watchpoint 1 in use");
        unit = 1;
        requireFullProgram(1);
    } else if (flags & UseUnit0) {
        if (unitsInUse & 1)
            throw DebuggerBreakpointFailure("Watchpoint 0 in use");
    } else if (unitsInUse & 1) {
        if (unitsInUse & 2)
            throw DebuggerBreakpointFailure("Not enough hardware breakpoints");
        unit = 1;
    }
    return new ARMDIHardwareBreakpoint(unit, addressMask, this, address, length, value, mask, ignoreCount, flags);
}

// This resets the bookkeeping alone; no unit register is written here.
void ARMDIDebugInterface::clearHardwareBreakpoints() { unitsInUse = 0; }

bool ARMDIDebugInterface::runToAddress(uint32_t address, uint32_t timeout)
{
    const uint32_t cpsr = registerFile().registerValue(16);
    const std::array<UnitValues, 2> saved = unitRequest;
    // Bit 0 of the address selects Thumb: 0x8001 gives value 0x8000 with mask 1, while 0x8000 gets
    // mask 3. Control mask 0xF7 leaves bit 3 compared with 0, so data accesses do not match.
    programUnit(0, {address & ~1u, address & 1 ? 1u : 3u, 0, 0xFFFFFFFF, UnitEnable, 0xF7}, false);
    // Unit 1 is written with its enable bit clear, so a breakpoint it held cannot end this run.
    programUnit(1, {0, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0, 0xF7}, false);
    // Bit 5 of the CPSR is the Thumb state bit. The choice is made once, so restoring and saving
    // use the same instruction set.
    const int instructionSet = cpsr & 0x20 ? 2 : 1;
    restoreCoreState(instructionSet);
    QElapsedTimer clock;
    clock.start();
    // The first poll comes before the time check, so even a timeout of 0 asks the core at least
    // once.
    bool stopped = isInDebugState();
    while (!stopped && uint64_t(clock.elapsed()) <= timeout)
        stopped = isInDebugState();
    saveCoreState(instructionSet);
    // Just the wanted copy is put back. The programmed copy records what was written for the run,
    // so a later incremental programUnit can find the differences.
    unitRequest = saved;
    return stopped;
}
