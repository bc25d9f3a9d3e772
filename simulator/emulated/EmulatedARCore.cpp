/*
 * Runs the engine for a number of instructions and turns whatever stops it into a call of
 * enterDebugState. Breakpoints and vector catches reach the engine through applyDebugEvents, while
 * the reset catch and the mismatch step are handled here.
 */
#include "EmulatedARCore.h"

EmulatedARCore::EmulatedARCore(int architecture, uint32_t coreType, uint32_t memoryBase, uint32_t memorySize,
                               uint32_t didr, bool vfp)
    : pairs(((didr >> 24) & 0xF) + 1, ((didr >> 28) & 0xF) + 1), memoryBase(memoryBase)
{
    // The engine is given a pointer to regions, which is declared before simulator and therefore
    // destroyed after it.
    regions.addRegion(memoryBase, memorySize);
    simulator = std::make_unique<EmulatedCortexAREngine>(&regions, architecture, false, false, vfp, !vfp, false);
    simulator->coreType = coreType;
}

EmulatedARCore::~EmulatedARCore() { simulator->breakpoints.deleteAll(false); }

void EmulatedARCore::applyDebugEvents()
{
    // The catch bits the engine has: undefined, SVC, prefetch and data abort, IRQ, FIQ.
    simulator->vectorCatchMask = debugEnabled() ? vcr & 0xDE : 0;
    pairs.apply(*simulator, debugEnabled());
}

void EmulatedARCore::reset()
{
    simulator->reset();
    simulator->registerFile.setRegisterValue(15, memoryBase);
    applyDebugEvents();
    leaveDebugStateForReset();
    // The reset catch, bit 0, is not in the engine's mask. It is tested last, so that leaving
    // Debug state does not undo the new entry.
    if (debugEnabled() && (vcr & 1))
        enterDebugState(EmulatedCortexAREngine::AtVectorCatch);
}

void EmulatedARCore::setResetHeld(bool held)
{
    if (resetHeld && !held) {
        // Cleared before reset() so that the code it calls already sees the core released.
        resetHeld = false;
        reset();
    }
    resetHeld = held;
}

void EmulatedARCore::advance(uint64_t instructions)
{
    if (halted() || resetHeld || !instructions)
        return;
    // A mismatch pair halts the core at the first instruction away from its address.
    uint32_t stay = 0;
    if (debugEnabled() && pairs.mismatch(stay)) {
        for (uint64_t i = 0; i < instructions; ++i) {
            // Tested before each step, so the first instruction elsewhere has not run when the
            // core halts. If the last allowed step leaves the address, the halt comes on the next
            // call.
            if ((simulator->registerFile.registerValue(15) & ~1u) != stay) {
                enterDebugState(EmulatedCortexAREngine::AtBreakpoint);
                return;
            }
            const EmulatedCortexAREngine::Stop stop = simulator->runUntilDebugEvent(1);
            if (stop != EmulatedCortexAREngine::StillRunning) {
                enterDebugState(stop);
                return;
            }
        }
        return;
    }
    const EmulatedCortexAREngine::Stop stop = simulator->runUntilDebugEvent(instructions);
    if (stop != EmulatedCortexAREngine::StillRunning)
        enterDebugState(stop);
}
