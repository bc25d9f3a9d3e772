#pragma once
// An ARM target breakpoint: the ignore counts and the flags word that the target's planting and hit
// tests read, with the links of a group made for one request.
#include "DebuggerBreakpoint.h"

#include <cstdint>

class ARMBreakpoint : public DebuggerBreakpoint
{
public:
    enum Flag : uint32_t {
        Inverted = 0x1,
        Temporary = 0x2,
        Execute = 0x4,
        DataRead = 0x8,
        DataWrite = 0x10,
        ARMInstruction = 0x20,
        Permanent = 0x40,
        SetChain = 0x80,
        StopWhenChainSet = 0x100,
        TraceInclude = 0x10000,
        TraceExclude = 0x20000,
        TraceStart = 0x40000,
        TraceStop = 0x80000,
        TraceData = 0x100000,
        TracepointMask = TraceStart | TraceStop,
        TraceActionMask = 0x1F0000,
    };

    ARMBreakpoint() = default;
    ARMBreakpoint(int ignoreCount, uint32_t flags);

    int remainingIgnoreCount() const override;
    bool isPermanent() const override;

    // What every kind answers: planting in and removing from the target, the hit test, the test by
    // which a list finds the breakpoint at an address, the range test, the same-address test
    // against another breakpoint (never itself), and a line on standard output.
    virtual void removeFromTarget() = 0;
    virtual void insertIntoTarget() = 0;
    // Whether a stop at the address is a hit that stands; ignoredHit tells of a hit swallowed by the
    // ignore count.
    virtual bool checkHit(uint32_t address, bool &ignoredHit) = 0;
    virtual bool matches(uint32_t address) = 0;
    virtual bool contains(uint32_t address) const = 0;
    virtual bool sameAddress(const ARMBreakpoint *other) const = 0;
    virtual void dump() const = 0;

    // Sets both the remaining count and the value it is reloaded with.
    void setIgnoreCount(int n);
    void setTemporary(bool on);
    bool isTemporary() const { return flags & Temporary; }
    bool isInverted() const { return flags & Inverted; }

    int remainingIgnore = 0;
    int ignoreCount = 0;
    uint32_t flags = 0;
    // The next breakpoint of the group the target made for one request; deleting one deletes all.
    ARMBreakpoint *linked = nullptr;
    // The breakpoint this one was made for; a hit is reported for the end of this chain.
    ARMBreakpoint *owner = nullptr;
    // How many of the calls inlined at the address that start there a stop at it enters; -1 for
    // all of them (the innermost code there).
    int inlineEntries = -1;
};
