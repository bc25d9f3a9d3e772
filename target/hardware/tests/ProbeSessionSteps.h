#pragma once
// Steps of a debug session that the tests of every probe family take alike: download and reset,
// the registers of a stop held against the simulator's, and a free run stopped on request.
#include "EmulatedCore.h"
#include "TargetProgram.h"

#include "target/arm/ARMRegisters.h"
#include "target/arm/ARMTargetInterface.h"
#include "target/memory/TargetMemoryInterface.h"

#include <gtest/gtest.h>

#include <vector>

// Writes the image at the board's code base and verifies it, then resets the target, which
// stops; the memory interface the download went through.
inline TargetMemoryInterface &downloadAndReset(ARMTargetInterface &target, const std::vector<uint8_t> &image)
{
    const uint32_t code = TargetProgram::an385.codeBase;
    TargetMemoryInterface &memory = *target.memoryInterface();
    memory.writeBytes(code, uint32_t(image.size()), image.data());
    EXPECT_TRUE(memory.verify(code, uint32_t(image.size()), image.data()));
    target.resetTarget(true, false);
    EXPECT_TRUE(target.isStopped());
    return memory;
}

// r0 to r15 and the xPSR as the target reads them, in the order of
// EmulatedTestProgram::referenceStop.
inline std::vector<uint32_t> stopRegisters(ARMTargetInterface &target)
{
    std::vector<uint32_t> registers;
    for (int n = 0; n <= 16; ++n)
        registers.push_back(target.armRegisters()->registerValue(n));
    return registers;
}

// With every breakpoint cleared the core runs free, and stops when asked to.
inline void runFreeThenStop(ARMTargetInterface &target, EmulatedCore &core)
{
    target.clearAllBreakpoints();
    target.go();
    core.advance(1000);
    EXPECT_FALSE(target.isStopped());
    target.stop();
    EXPECT_TRUE(target.isStopped());
}
