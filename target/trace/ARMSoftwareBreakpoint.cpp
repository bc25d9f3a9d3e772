#include "ARMSoftwareBreakpoint.h"

#include "HException.h"
#include "target/arm/ARMTargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"

#include <algorithm>

ARMSoftwareBreakpoint::ARMSoftwareBreakpoint(FlashBreakpointList &flashBreakpoints,
                                             ARMTargetInterface &target, uint32_t address,
                                             uint32_t size, uint32_t value, uint32_t mask,
                                             int ignoreCount, uint32_t flags)
    : ARMRangedBreakpoint(address, size, value, mask, ignoreCount, flags), target(target),
      flashBreakpoints(flashBreakpoints)
{
    inReadOnlyMemory = target.isReadOnlyRange(target.memoryInterface(), address, instructionSize());
    if (!inReadOnlyMemory)
        return;
    // A breakpoint an earlier session could not take out of flash is adopted, not planted again.
    auto left = std::find_if(flashBreakpoints.begin(), flashBreakpoints.end(),
                             [address](const FlashBreakpoint &f) { return f.address == address; });
    if (left != flashBreakpoints.end()) {
        setSavedInstruction(left->savedInstruction);
        flashBreakpoints.erase(left);
    }
}

ARMSoftwareBreakpoint::~ARMSoftwareBreakpoint()
{
    // Whatever ends the session, the instruction goes back; a failure here cannot be thrown.
    try {
        remove();
    } catch (const HException &) {
    }
}

void ARMSoftwareBreakpoint::write(uint32_t instruction)
{
    TargetMemoryInterface *memory = target.memoryInterface();
    if (instructionSize() == 4)
        memory->pokeUint32(start, instruction);
    else
        memory->pokeUint16(start, uint16_t(instruction));
}

void ARMSoftwareBreakpoint::insertIntoTarget()
{
    if (planted)
        return;
    TargetMemoryInterface *memory = target.memoryInterface();
    const uint32_t original =
        instructionSize() == 4 ? memory->peekUint32(start) : memory->peekUint16(start);
    write(instructionSize() == 4 ? armBreakpointInstruction() : thumbBreakpointInstruction());
    setSavedInstruction(original);
}

bool ARMSoftwareBreakpoint::matches(uint32_t address)
{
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
    savedInstruction = this->savedInstruction;
}

void ARMSoftwareBreakpoint::setSavedInstruction(uint32_t value)
{
    savedInstruction = value;
    planted = true;
}

void ARMSoftwareBreakpoint::remove()
{
    if (!planted)
        return;
    planted = false;
    try {
        write(savedInstruction);
    } catch (const HException &e) {
        // The instruction stays where it is; the next session adopts it from the list.
        if (inReadOnlyMemory)
            flashBreakpoints.push_back({start, instructionSize(), savedInstruction});
        target.helper()->error(QString("Cannot remove the breakpoint at 0x%1: %2")
                                   .arg(start, 8, 16, QChar('0'))
                                   .arg(QString::fromStdString(e.message)));
        throw;
    }
}
