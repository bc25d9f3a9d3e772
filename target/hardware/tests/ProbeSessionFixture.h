#pragma once
// One debug session through a hardware target over an emulated probe, the same for every probe
// family: connect and identify, download and verify (and a verify a flipped byte fails), reset and
// halt, a breakpoint in code whose stop shows the simulator's registers, a step, a variable, and a
// disconnect that leaves nothing planted.
#include "BoundProbeFixture.h"
#include "EmulatedReferenceStop.h"
#include "EmulatedTestProgram.h"
#include "ProbeSessionSteps.h"

#include "debugger/breakpoints/ARMBreakpoint.h"

#include <gtest/gtest.h>

class ProbeSessionFixture : public BoundProbeFixture
{
protected:
    using BoundProbeFixture::BoundProbeFixture;
    void SetUp() override
    {
        BoundProbeFixture::SetUp();
        built = TargetProgram::build(EmulatedTestProgram::loop(), "-O1 -g", TargetProgram::an385);
        ASSERT_FALSE(built.image.empty());
    }
    void TearDown() override
    {
        BoundProbeFixture::TearDown();
        TargetProgram::remove(built);
    }

    void runSession(ARMHardwareTargetInterface &target)
    {
        try {
            target.connect(QString(), true);
        } catch (const HException &e) {
            FAIL() << e.message << "\n" << host.messages.join("\n").toStdString();
        }
        EXPECT_TRUE(target.connected());
        EXPECT_TRUE(target.deviceType().startsWith("Cortex-M3")) << target.deviceType().toStdString();

        const uint32_t code = TargetProgram::an385.codeBase;
        TargetMemoryInterface &memory = *target.memoryInterface();
        memory.writeBytes(code, uint32_t(built.image.size()), built.image.data());
        EXPECT_TRUE(memory.verify(code, uint32_t(built.image.size()), built.image.data()));
        const uint32_t word = coreWord(code + 64);
        board.core().busWrite(code + 64, 4, word ^ 0x10);
        EXPECT_FALSE(memory.verify(code, uint32_t(built.image.size()), built.image.data()));
        board.core().busWrite(code + 64, 4, word);

        target.resetTarget(true, false);
        EXPECT_TRUE(target.isStopped());
        EXPECT_EQ(target.armRegisters()->registerValue(15), coreWord(code + 4) & ~1u);
        target.debugBegin();

        const uint32_t mix = EmulatedTestProgram::symbol(built, "mix") & ~1u;
        ARMBreakpoint *atMix = target.setBreakpoint(mix, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
        ASSERT_NE(atMix, nullptr);
        ASSERT_TRUE(runUntilStopped(target));
        // The stop shows the registers the simulator alone gives there.
        EXPECT_EQ(stopRegisters(target), EmulatedTestProgram::referenceStop(built, mix));
        EXPECT_EQ(target.hitBreakpoints(), std::vector<ARMBreakpoint *>({atMix}));
        target.deleteBreakpoint(atMix);
        target.stepInstruction();
        EXPECT_GT(target.armRegisters()->registerValue(15), mix);
        const uint32_t counter = EmulatedTestProgram::symbol(built, "counter");
        EXPECT_EQ(memory.peekUint32(counter), coreWord(counter));

        target.disconnect();
        EXPECT_FALSE(target.connected());
        for (uint32_t comparator = 0; comparator < 6; ++comparator)
            EXPECT_EQ(coreWord(0xE0002008 + 4 * comparator) & 1, 0u) << comparator;
        std::vector<uint8_t> left(built.image.size());
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = uint8_t(coreWord(code + uint32_t(i & ~size_t(3))) >> (8 * (i & 3)));
        EXPECT_EQ(left, built.image);
    }

    // The core runs on from a bkpt whose PC the debugger moved past it, and from a breakpoint at
    // the PC both when resumed and when stepped, instead of stopping where it stands.
    void runOnFromBreakpoints(ARMHardwareTargetInterface &target)
    {
        target.connect(QString(), true);
        target.debugBegin();
        target.resetTarget(true, false);
        const uint32_t at = 0x00300000;
        // bkpt 0x09; 1: adds r0, #1; b 1b
        board.core().busWrite(at, 4, 0x3001BE09);
        board.core().busWrite(at + 4, 4, 0xBF00E7FD);
        ARMRegisters &registers = *target.armRegisters();
        registers.setThumbState(true);
        registers.setProgramCounter(at);
        registers.setRegisterValue(0, 0);
        ASSERT_TRUE(runUntilStopped(target));
        ASSERT_EQ(registers.programCounter(), at);
        registers.setProgramCounter(at + 2);
        ARMBreakpoint *loop = target.setBreakpoint(at + 2, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
        ASSERT_NE(loop, nullptr);
        for (uint32_t round = 1; round <= 2; ++round) {
            ASSERT_TRUE(runUntilStopped(target));
            EXPECT_EQ(registers.programCounter(), at + 2);
            EXPECT_EQ(registers.registerValue(0), round);
        }
        target.stepInstruction();
        EXPECT_EQ(registers.programCounter(), at + 4);
        EXPECT_EQ(registers.registerValue(0), 3u);
        // Resumed at a breakpoint whose instruction leads to another: the step off ends there.
        ARMBreakpoint *branch = target.setBreakpoint(at + 4, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
        target.go();
        EXPECT_TRUE(target.isStopped());
        EXPECT_EQ(registers.programCounter(), at + 2);
        EXPECT_EQ(registers.registerValue(0), 3u);
        EXPECT_EQ(target.hitBreakpoints(), std::vector<ARMBreakpoint *>({loop}));
        // Outside a debug session the breakpoint at the PC stays in and the core stops on it again.
        target.debugEnd();
        ASSERT_TRUE(runUntilStopped(target));
        EXPECT_EQ(registers.programCounter(), at + 2);
        EXPECT_EQ(registers.registerValue(0), 3u);
        target.deleteBreakpoint(branch);
        target.deleteBreakpoint(loop);
        target.disconnect();
    }

    TargetProgram::Built built;
};
