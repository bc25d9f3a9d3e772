#pragma once
// A breakpoint planted as a breakpoint instruction in target memory by a hardware target. It keeps
// the instruction it replaced; in flash its writes wait in the session's list of flash writes,
// elsewhere they go through the target at once.
#include "debugger/breakpoints/ARMRangedBreakpoint.h"

#include <cstdint>
#include <vector>

class ARMHardwareTargetInterface;

// An instruction write to flash that waits for the next programming pass: a breakpoint going in,
// or a replaced instruction going back, which a breakpoint made later at the address adopts.
struct FlashBreakpoint
{
    uint32_t address;
    uint32_t size;
    uint32_t savedInstruction;
    // A breakpoint instruction going in, which holds no replaced instruction to adopt.
    bool planting = false;
};
using FlashBreakpointList = std::vector<FlashBreakpoint>;

class ARMSoftwareBreakpoint : public ARMRangedBreakpoint
{
public:
    ARMSoftwareBreakpoint(FlashBreakpointList &flashBreakpoints, ARMHardwareTargetInterface &target,
                          uint32_t address, uint32_t size, uint32_t value, uint32_t mask,
                          int ignoreCount, uint32_t flags);
    ~ARMSoftwareBreakpoint() override;

    virtual uint32_t armBreakpointInstruction() const = 0;
    virtual uint32_t thumbBreakpointInstruction() const = 0;

    void insertIntoTarget() override;
    bool matches(uint32_t address) override;

    void insert();
    void remove();
    // Plants the breakpoint again where a reset or a download put code over it.
    void refresh();

    bool plantedAt(uint32_t address) const;
    void plantInfo(uint32_t &address, uint32_t &size, uint32_t &savedInstruction) const;
    void setSavedInstruction(uint32_t value);

    bool isPlanted() const { return planted; }
    bool isInReadOnlyMemory() const { return inReadOnlyMemory; }
    bool isArmInstruction() const { return flags & ARMInstruction; }
    uint32_t instructionSize() const { return instructionSize(flags); }
    // The breakpoint instruction of the breakpoint's size.
    uint32_t breakpointInstruction() const;
    static uint32_t instructionSize(uint32_t flags) { return (flags & ARMInstruction) ? 4 : 2; }

private:
    // The instruction at the address as the target holds it, breakpoints included.
    uint32_t readInstruction() const;

    uint32_t savedInstruction = 0;
    bool planted = false;
    bool inReadOnlyMemory = false;
    ARMHardwareTargetInterface &target;
    FlashBreakpointList &flashBreakpoints;
};
