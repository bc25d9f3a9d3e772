#pragma once
// What the emulated A/R-profile debug units share: the engine over its memory, the breakpoint and
// watchpoint pairs and the vector catch register as the engine's debug events, nRESET, and the run
// until a debug event, which each unit turns into its own Debug-state entry.
#include "DebugBreakpointPairs.h"
#include "EmulatedCore.h"
#include "EmulatedCortexAREngine.h"
#include "SimRegionMemory.h"

#include <memory>

class EmulatedARCore : public EmulatedCore
{
public:
    // didr gives the numbers of pairs (BRPs in bits 27:24, WRPs in 31:28); vfp a VFPv4-D32 unit.
    EmulatedARCore(int architecture, uint32_t coreType, uint32_t memoryBase, uint32_t memorySize, uint32_t didr,
                   bool vfp = false);
    ~EmulatedARCore() override;

    void advance(uint64_t instructions) override;
    void setResetHeld(bool held) override;
    virtual bool halted() const = 0;
    EmulatedCortexAREngine &engine() { return *simulator; }

protected:
    // Whether halting debug is on: only then do the pairs and the vector catch stop the core.
    virtual bool debugEnabled() const = 0;
    // Debug state for the event (the unit's method of entry), and out of it at a reset.
    virtual void enterDebugState(EmulatedCortexAREngine::Stop event) = 0;
    virtual void leaveDebugStateForReset() = 0;
    void reset();
    // After a change of the pairs, the vector catch register or the enable.
    void applyDebugEvents();

    SimRegionMemory regions;
    std::unique_ptr<EmulatedCortexAREngine> simulator;
    DebugBreakpointPairs pairs;
    uint32_t vcr = 0;

private:
    uint32_t memoryBase;
    bool resetHeld = false;
};
