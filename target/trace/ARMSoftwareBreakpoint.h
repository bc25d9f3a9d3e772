#pragma once
// A breakpoint planted as a breakpoint instruction in target memory. It keeps the instruction it
// replaced and puts it back when removed, in flash too, and at the latest when it is destroyed,
// so that no session leaves its breakpoints in the target's memory.
#include "debugger/breakpoints/ARMRangedBreakpoint.h"

#include <cstdint>
#include <vector>

class ARMTargetInterface;

// A breakpoint instruction that a session could not take out of flash, for the next session to
// adopt.
struct FlashBreakpoint
{
    uint32_t address;
    uint32_t size;
    uint32_t savedInstruction;
};
using FlashBreakpointList = std::vector<FlashBreakpoint>;

class ARMSoftwareBreakpoint : public ARMRangedBreakpoint
{
public:
    ARMSoftwareBreakpoint(FlashBreakpointList &flashBreakpoints, ARMTargetInterface &target,
                          uint32_t address, uint32_t size, uint32_t value, uint32_t mask,
                          int ignoreCount, uint32_t flags);
    ~ARMSoftwareBreakpoint() override;

    virtual uint32_t armBreakpointInstruction() const = 0;
    virtual uint32_t thumbBreakpointInstruction() const = 0;

    void insertIntoTarget() override;
    bool matches(uint32_t address) override;

    bool plantedAt(uint32_t address) const;
    void plantInfo(uint32_t &address, uint32_t &size, uint32_t &savedInstruction) const;
    void setSavedInstruction(uint32_t value);
    void remove();

    bool isPlanted() const { return planted; }
    bool isInReadOnlyMemory() const { return inReadOnlyMemory; }
    uint32_t instructionSize() const { return (flags & ARMInstruction) ? 4 : 2; }

private:
    void write(uint32_t instruction);

    uint32_t savedInstruction = 0;
    bool planted = false;
    bool inReadOnlyMemory = false;
    ARMTargetInterface &target;
    FlashBreakpointList &flashBreakpoints;
};
