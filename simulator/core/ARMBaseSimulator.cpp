/*
 * Supplies what the A and R cores add to the shared engine: cp15 start values chosen by core type
 * and architecture, and interrupt polling through the memory model. The constructor only resets
 * the run state; the cp15 values appear with reset().
 */
#include "ARMBaseSimulator.h"

#include "ARMArchitecture.h"

namespace {

// Main ID value for a core type; a type that is not listed reads as 0.
uint32_t midrOf(uint32_t coreType)
{
    switch (coreType) {
    case ARM720T: return 0x54807201;
    case ARM920T: return 0x54029201;
    case ARM966E_S: return 0x54059661;
    case ARM926EJ_S: return 0x54059261;
    case ARM1136J_S: case ARM1136JF_S: return 0x5407B361;
    case Cortex_R4: case Cortex_R4F: return 0x540FC141;
    case Cortex_R5: return 0x540FC151;
    case Cortex_R7: return 0x540FC171;
    case Cortex_R8: return 0x540FC181;
    case Cortex_A5: return 0x540FC051;
    case Cortex_A7: return 0x540FC071;
    case Cortex_A8: return 0x540FC081;
    case Cortex_A9: return 0x540FC091;
    case Cortex_A15: return 0x540FC0F1;
    case Cortex_A17: return 0x540FC0E1;
    case Cortex_A32: return 0x540FD011;
    case Cortex_A35: return 0x540FD041;
    case Cortex_A53: return 0x540FD031;
    case Cortex_A57: return 0x540FD071;
    case Cortex_A72: return 0x540FD081;
    case Cortex_A73: return 0x540FD091;
    case Cortex_A75: return 0x540FD0A1;
    case XScale: return 0x54050001;
    default: return 0;
    }
}

} // namespace

ARMBaseSimulator::ARMBaseSimulator(SimMemoryInterface *memory, int architecture, bool bigEndian, bool be8,
                                   bool fpuPresent, bool d16, bool singlePrecisionOnly)
    : SimulatorMemoryPaths<ARMSimulator>(true, memory, bigEndian, be8, architecture, bigEndian, fpuPresent, d16,
                                         singlePrecisionOnly)
{
    resetRunState();
}

// Clears cp15 before filling in the few registers that do not start at 0, then lets the engine
// reset itself with those values already in place.
void ARMBaseSimulator::reset()
{
    std::fill(cp15.begin(), cp15.end(), 0);
    cp15[0] = midrOf(coreType);
    // Relies on the order of the core type constants: a new one placed inside either range gets
    // the affinity value too.
    if ((coreType >= Cortex_A9 && coreType <= Cortex_A53) || (coreType >= Cortex_A57 && coreType <= Cortex_A75))
        cp15[cp15Index(0, 0, 0, 5)] = multiprocessorAffinity;
    switch (architecture) {
    case v6: case v7R: case v7A: case v8A: case v8R: cp15[cp15Index(1, 0, 0, 0)] = 0x00400000; break;
    default: break;
    }
    ARMSimulator::reset();
}

// The memory model is given the instruction count, which serves as its measure of elapsed time.
unsigned ARMBaseSimulator::pollMemoryInterrupt() { return memory->pollForInterrupt(instructionCount); }
