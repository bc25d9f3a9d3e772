#pragma once
// The registers a debugger must see at a stop, from the M-profile simulator alone: the oracle of
// the emulated cores and of the debug layers driven over them.
#include "ARMSimulatorBreakpoint.h"
#include "CM3BaseSimulator.h"
#include "SimRegionMemory.h"
#include "TargetProgram.h"

#include <cstdint>
#include <vector>

namespace EmulatedTestProgram {

// The simulator alone, run from reset to the first stop at address: the registers a debugger
// must see there.
inline std::vector<uint32_t> referenceStop(const TargetProgram::Built &built, uint32_t address)
{
    const TargetProgram::Board &board = built.board;
    SimRegionMemory memory;
    memory.addRegion(board.codeBase, 0x400000);
    if (board.codeBase)
        memory.addRegion(0, 0x400);
    memory.addRegion(board.ramBase, 0x10000);
    CM3BaseSimulator simulator(&memory, board.architecture, false, false, board.fpu, true, board.singlePrecisionOnly,
                               board.securityExtension);
    simulator.coreType = board.coreType;
    memory.writeBytes(board.codeBase, uint32_t(built.image.size()), built.image.data());
    if (board.codeBase)
        memory.writeBytes(0, 0x400, built.image.data());
    simulator.reset();
    simulator.vectorCatchMask = 0;
    simulator.breakpoints.add(new ARMSimulatorBreakpoint(address, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute));
    simulator.collectBreakpoints();
    simulator.running = true;
    for (int i = 0; i < 100 && simulator.running && simulator.breakpoints.hitList().empty(); ++i)
        simulator.run(100000);
    std::vector<uint32_t> registers;
    for (int n = 0; n <= 16; ++n)
        registers.push_back(simulator.registerFile.registerValue(n));
    simulator.breakpoints.deleteAll(false);
    return registers;
}

} // namespace EmulatedTestProgram
