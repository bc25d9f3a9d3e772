/*
 * Extends the engine's reset with the cp15 start values, and answers the virtual questions about
 * unaligned accesses from the engine's own state.
 */
#pragma once
// The A/R-profile simulator: an ARMSimulator engine over the memory model.
#include "ARMSimulator.h"
#include "SimulatorMemoryPaths.h"

class ARMBaseSimulator : public SimulatorMemoryPaths<ARMSimulator>
{
public:
    ARMBaseSimulator(SimMemoryInterface *memory, int architecture, bool bigEndian, bool be8, bool fpuPresent,
                     bool d16, bool singlePrecisionOnly);

    void reset() override;
    // Both answers are asked for afresh on each call, so nothing here needs updating when the
    // alignment settings change.
    bool unalignedAccessFaults() override { return alignmentFaults(); }
    bool unalignedAccessSupported() override { return unalignedSupported(); }
    unsigned pollMemoryInterrupt() override;
};
