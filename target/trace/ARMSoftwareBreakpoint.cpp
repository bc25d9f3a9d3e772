/*
 * Plants a breakpoint instruction over the program's own and puts the original back later. A
 * planted breakpoint holds the original in savedInstruction, and setSavedInstruction() stores it
 * and sets planted together. In RAM the writes go to the target at once; in flash they are queued
 * in the shared flashBreakpoints list, which must outlive the object because the destructor may
 * still append to it.
 */
#include "ARMSoftwareBreakpoint.h"

#include "HException.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

#include <algorithm>

ARMSoftwareBreakpoint::ARMSoftwareBreakpoint(FlashBreakpointList &flashBreakpoints,
                                             ARMHardwareTargetInterface &target, uint32_t address,
                                             uint32_t size, uint32_t value, uint32_t mask,
                                             int ignoreCount, uint32_t flags)
    : ARMRangedBreakpoint(address, size, value, mask, ignoreCount, flags), target(target),
      flashBreakpoints(flashBreakpoints)
{
    inReadOnlyMemory = target.isReadOnlyRange(target.targetMemoryInterface(), address, instructionSize());
    if (!inReadOnlyMemory)
        return;
    // An instruction waiting to go back into flash means a breakpoint is still there: it is
    // adopted, not planted again.
    auto left = std::find_if(flashBreakpoints.begin(), flashBreakpoints.end(),
                             [address](const FlashBreakpoint &f) { return f.address == address && !f.planting; });
    if (left != flashBreakpoints.end()) {
        setSavedInstruction(left->savedInstruction);
        flashBreakpoints.erase(left);
    }
}

ARMSoftwareBreakpoint::~ARMSoftwareBreakpoint()
{
    // Whatever ends the breakpoint, the instruction goes back; a failure here cannot be thrown.
    try {
        remove();
    } catch (const HException &) {
    }
}

uint32_t ARMSoftwareBreakpoint::breakpointInstruction() const
{
    // The mask makes a Thumb value comparable with the halfword refresh() reads: 0xBE00BE00
    // becomes 0xBE00.
    return isArmInstruction() ? armBreakpointInstruction() : thumbBreakpointInstruction() & 0xFFFF;
}

uint32_t ARMSoftwareBreakpoint::readInstruction() const
{
    ARMDebugInterface *debug = target.debugInterface();
    if (!debug)
        throw HException("target is not connected");
    return isArmInstruction() ? debug->readWord(start) : debug->readHalfWord(start);
}

void ARMSoftwareBreakpoint::insertIntoTarget()
{
    insert();
}

void ARMSoftwareBreakpoint::insert()
{
    if (planted)
        return;
    // Read before the write, or the breakpoint instruction itself would be saved as the original.
    const uint32_t original = readInstruction();
    if (inReadOnlyMemory)
        flashBreakpoints.push_back({start, instructionSize(), breakpointInstruction(), true});
    else
        target.pokeInstruction(start, breakpointInstruction(), isArmInstruction());
    // Last, so that a write that throws leaves the breakpoint unplanted.
    setSavedInstruction(original);
}

// Runs from the destructor too, when the derived part is gone, so it must not call
// breakpointInstruction(), which needs the pure virtual functions.
void ARMSoftwareBreakpoint::remove()
{
    if (!planted)
        return;
    // Cleared before the write, so a restore that throws is not tried again by the destructor.
    planted = false;
    if (inReadOnlyMemory) {
        flashBreakpoints.push_back({start, instructionSize(), savedInstruction});
        return;
    }
    try {
        target.restoreInstruction(start, savedInstruction, isArmInstruction());
    } catch (const HException &e) {
        target.helper()->error(QString("Cannot remove the breakpoint at 0x%1: %2")
                                   .arg(start, 8, 16, QChar('0'))
                                   .arg(QString::fromStdString(e.message)));
        throw;
    }
}

void ARMSoftwareBreakpoint::refresh()
{
    if (!planted || inReadOnlyMemory)
        return;
    const uint32_t found = readInstruction();
    // The breakpoint is still in place, so the saved instruction stays valid; taking the found
    // value here would lose the original.
    if (found == breakpointInstruction())
        return;
    target.pokeInstruction(start, breakpointInstruction(), isArmInstruction());
    savedInstruction = found;
}

bool ARMSoftwareBreakpoint::matches(uint32_t address)
{
    // Only the first byte matches: a 4-byte breakpoint at 0x8000 does not match 0x8002.
    return address == start;
}

bool ARMSoftwareBreakpoint::plantedAt(uint32_t address) const
{
    return planted && address == start;
}

void ARMSoftwareBreakpoint::plantInfo(uint32_t &address, uint32_t &size,
                                      uint32_t &savedInstruction) const
{
    address = start;
    size = instructionSize();
    // The parameter hides the member, hence this->. The value means something only while planted.
    savedInstruction = this->savedInstruction;
}

void ARMSoftwareBreakpoint::setSavedInstruction(uint32_t value)
{
    savedInstruction = value;
    planted = true;
}
