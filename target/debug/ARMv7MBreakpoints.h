#pragma once
// The M-profile layer's breakpoint-unit bookkeeping: which FPB code comparators and DWT
// comparators are taken, and the choice of a unit for each breakpoint or watchpoint request.
#include <cstdint>

class ARMRangedBreakpoint;
class ARMv7MDataBreakpoint;
class ARMv8MDataBreakpoint;

class ARMv7MBreakpoints
{
public:
    static constexpr uint32_t FP_COMP0 = 0xE0002008;
    static constexpr uint32_t DWT_COMP0 = 0xE0001020;
    // The FPB of revision 0 matches only the code region.
    static constexpr uint32_t FPBv1Limit = 0x20000000;

    virtual ~ARMv7MBreakpoints();

    // The layer's word accesses; every unit register goes through them.
    virtual void writeUnitRegister(uint32_t address, uint32_t value) = 0;
    virtual uint32_t readUnitRegister(uint32_t address) = 0;
    virtual void writeUnitRegisters(uint32_t address, const uint32_t *words) = 0;

    // A data mask of 0xFFFFFFFF (-1) asks for no data-value match. Refusals throw
    // DebuggerBreakpointFailure and take no unit.
    ARMRangedBreakpoint *createBreakpoint(uint32_t address, uint32_t length, uint32_t dataValue, uint32_t dataMask,
                                          int ignoreCount, uint32_t flags);
    // An MTB DWT base of 0 means the core's DWT.
    ARMv7MDataBreakpoint *createV7DataBreakpoint(uint32_t address, uint32_t length, uint32_t dataValue,
                                                 uint32_t dataMask, int ignoreCount, uint32_t flags,
                                                 uint32_t mtbDwtBase);
    ARMv8MDataBreakpoint *createV8DataBreakpoint(uint32_t address, uint32_t length, uint32_t dataValue,
                                                 uint32_t dataMask, int ignoreCount, uint32_t flags);
    bool probeDataValueMatch();
    void clearAllUnits();

    bool armv8M = false;
    uint32_t numCodeComparators = 0;
    uint32_t numWatchpoints = 0;
    uint32_t fpbRevision = 0;
    uint32_t codeComparatorsUsed = 0;
    uint32_t watchpointsUsed = 0;
    uint32_t mtbWatchpointsUsed = 0;

private:
    // The lowest n below count for which comparators n and n + 1 are free and comparator n + 1's
    // FUNCTION word has every bit of `features`; -1 when there is none.
    int freeComparatorPair(uint32_t features);
};
