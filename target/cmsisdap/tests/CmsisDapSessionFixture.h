#pragma once
// The CMSIS-DAP target bound to a project and the emulated probe and Cortex-M3 board it reaches,
// for whole debug sessions: the board's core runs while the target waits.
#include "CMSIS_DAP_ARMTargetInterface.h"
#include "EmulatedCmsisDapBulk.h"
#include "EmulatedUsbHost.h"
#include "ProbeSessionFixture.h"
#include "ProbeSessionSteps.h"
#include "SimulatorTargetFixture.h"
#include "target/debug/ARMv7MDebugInterface.h"

#include "base/core/HException.h"
#include "target/core/TargetInterfacePropertyValue.h"
#include "debugger/arm/core/ARMDebugger.h"
#include "debugger/arm/core/LoaderDebuggerTarget.h"
#include "debugger/breakpoints/ARMBreakpoint.h"
#include "debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h"
#include "debugger/programs/ElfDwarfFiles.h"

#include <gtest/gtest.h>

class CmsisDapSessionFixture : public ProbeSessionFixture
{
protected:
    CmsisDapSessionFixture() : ProbeSessionFixture(swdOnly(), "SWD") {}
    void SetUp() override
    {
        ProbeSessionFixture::SetUp();
        bindSessionTarget(target);
        usb.attach(probe);
    }
    uint32_t mixAddress() const { return EmulatedTestProgram::symbol(built, "mix") & ~1u; }
    // Runs to a breakpoint at mix and checks that the stop is the simulator's; the breakpoint.
    ARMBreakpoint *runToMix(bool hardware)
    {
        const uint32_t mix = mixAddress();
        target.debugBegin();
        ARMBreakpoint *atMix = target.setBreakpoint(mix, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, hardware);
        EXPECT_NE(atMix, nullptr);
        EXPECT_TRUE(runUntilStopped());
        EXPECT_EQ(stopRegisters(target), EmulatedTestProgram::referenceStop(built, mix));
        EXPECT_EQ(target.hitBreakpoints(), std::vector<ARMBreakpoint *>({atMix}));
        return atMix;
    }
    // On from the stop at mix to its fourth call, where the loop has added to the global: mix's
    // arguments and the global as the debugger reads them over the program's DWARF are what it
    // reads on the simulator target at the same stop.
    void expectDebuggerVariablesAsOnTheSimulator()
    {
        for (int call = 2; call <= 4; ++call)
            ASSERT_TRUE(runUntilStopped()) << call;
        ASSERT_EQ(reg(15), mixAddress());
        const QStringList texts = {"a", "b", "counter", "&counter", "(a * 33u) ^ (b + 7u)"};
        const std::vector<uint64_t> onHardware = debuggerValues(target, texts);
        ASSERT_EQ(onHardware.size(), size_t(texts.size()));
        EXPECT_EQ(onHardware[1], 3u);
        EXPECT_NE(onHardware[2], 0u);
        EXPECT_EQ(onHardware[3], EmulatedTestProgram::symbol(built, "counter"));

        ARMSimulatorTargetInterface::registerProjectProperties(system.get());
        set("arm_simulator_memory_simulation_filename", QUENMARK_INSTALL_DIR "/bin/simmemory.so_x64");
        set("arm_simulator_memory_simulation_parameter", "RX 0x0 0x400000;RWX 0x20000000 0x10000");
        SimulatorTestHelper helper;
        ARMSimulatorTargetInterface simulator(&helper);
        simulator.setProjectSystem(system.get());
        simulator.setProject(project, debug);
        simulator.connect(QString(), false);
        simulator.pokeBytes(0, uint32_t(built.image.size()), built.image.data());
        simulator.resetTarget(true, false);
        simulator.setBreakpoint(mixAddress(), 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
        simulator.debugBegin();
        for (int call = 1; call <= 4; ++call) {
            simulator.go();
            bool stopped = false;
            for (int batch = 0; !stopped && batch < 10000; ++batch)
                simulator.poll(stopped);
            ASSERT_TRUE(stopped) << call;
        }
        EXPECT_EQ(debuggerValues(simulator, texts), onHardware);
        simulator.debugEnd();
        simulator.disconnect();
    }
    // The texts' values at the target's stop, in the innermost frame, as a watch shows them.
    std::vector<uint64_t> debuggerValues(ARMTargetInterface &on, const QStringList &texts)
    {
        ElfDwarfFiles files;
        LoaderDebuggerTarget context(&on, [](const QString &) {});
        ARMDebugger debugger(nullptr, nullptr, &files, &context, v7M, Endian::LittleEndian, false, 0, false,
                             "Breakpoint");
        debugger.bindTarget(&on);
        debugger.loadProgramFile(Path(QString::fromStdString(built.elf)), 0);
        debugger.refreshFrames();
        EvaluationContext scope;
        scope.frame = debugger.frame(0);
        std::vector<uint64_t> values;
        for (const QString &text : texts) {
            ExpressionValue value;
            if (scope.frame && debugger.evaluateExpressionValue(scope, text, value))
                values.push_back(value.toUnsigned());
        }
        debugger.unloadProgramFile(Path());
        return values;
    }
    // A step moves on from mix; a variable reads as the core holds it.
    void stepOffMixAndReadAVariable()
    {
        target.stepInstruction();
        EXPECT_GT(reg(15), mixAddress());
        const uint32_t watched = EmulatedTestProgram::symbol(built, "watched");
        EXPECT_EQ(target.memoryInterface()->peekUint32(watched), coreWord(watched));
    }
    // A breakpoint in RAM, on a loop copied there, stops the core; then it runs and stops on request.
    void breakInRamThenRunAndStop()
    {
        const uint32_t ram = TargetProgram::an385.ramBase + 0x8000;
        const uint16_t loop[] = {0x3001, 0xE7FD}; // adds r0, #1; b .-2
        target.memoryInterface()->writeBytes(ram, 4, reinterpret_cast<const uint8_t *>(loop));
        target.armRegisters()->setRegisterValue(15, ram);
        target.setBreakpoint(ram + 2, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
        EXPECT_TRUE(runUntilStopped());
        EXPECT_EQ(reg(15), ram + 2);
        runFreeThenStop(target, board.core());
    }
    // A program-sized image that does not repeat.
    static std::vector<uint8_t> pattern(size_t size, uint32_t seed)
    {
        std::vector<uint8_t> bytes(size);
        for (uint8_t &b : bytes) {
            seed = seed * 1103515245u + 12345u;
            b = uint8_t(seed >> 16);
        }
        return bytes;
    }
    static void useSerial(CMSIS_DAP_ARMTargetInterface &cmsisDap, const QString &serial)
    {
        cmsisDap.value(CMSIS_DAP_ARMTargetInterface::connectToSerialNumber)->setPropertyValue(serial);
    }

    EmulatedUsbHost usb;
    EmulatedCmsisDapBulk probe{board};
    CMSIS_DAP_ARMTargetInterface target{&host, false};
};
