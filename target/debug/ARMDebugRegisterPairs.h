#pragma once
// The breakpoint and watchpoint register pairs of the A/R-profile and ARM11 debug units as their
// layers share them: the pair operations a layer supplies, which pairs are in use, and the control
// values the layers program from a breakpoint request.
#include <cstdint>
#include <functional>

class ARMDebugRegisterPairs
{
public:
    virtual ~ARMDebugRegisterPairs() = default;

    virtual void setBreakpointUnit(uint32_t n, uint32_t value, uint32_t control) = 0;
    virtual void clearBreakpointUnit(uint32_t n) = 0;
    virtual void setWatchpointUnit(uint32_t n, uint32_t value, uint32_t control) = 0;
    virtual void clearWatchpointUnit(uint32_t n) = 0;
    // The method of entry (or halt status) the transport captured at the last debug entry.
    virtual uint32_t methodOfEntry() = 0;
    virtual void clearMethodOfEntry() = 0;

    // The byte-address select of the Thumb halfword at the address.
    static uint32_t halfwordSelect(uint32_t address) { return (3u << (address & 2)) << 5; }
    // Pair 0's control for a run to the address: its halfword in Thumb state, else the word.
    static uint32_t runToControl(uint32_t address);
    // An instruction breakpoint's control: the word in ARM state, else the halfword; any mode.
    static uint32_t instructionControl(uint32_t address, uint32_t flags, bool hypervisorMatch);
    // The MASK of a ranged watchpoint; throws for a length or an address the mask cannot cover.
    static uint32_t watchpointMask(uint32_t address, uint32_t length);
    // The control of a watchpoint without its MASK: load/store from flags, any mode, enabled, and
    // the byte-address select for the length (`wideSelect` for lengths above 4).
    static uint32_t watchpointControl(uint32_t address, uint32_t length, uint32_t flags, uint32_t wideSelect);
    // The lowest free pair below count, marked nowhere yet; throws the text when none is free.
    static uint32_t freePair(uint32_t used, uint32_t count, const char *noneFree);

    // A run to the address with pair 0 borrowed: `runAndWait` says whether the core stopped; the
    // pair is cleared afterwards whatever it held and however the run ended.
    bool runToAddressWithPairZero(uint32_t address, const std::function<bool()> &runAndWait);

    uint32_t numBreakpointPairs = 0, numWatchpointPairs = 0;
    uint32_t breakpointPairsUsed = 0, watchpointPairsUsed = 0;
};
