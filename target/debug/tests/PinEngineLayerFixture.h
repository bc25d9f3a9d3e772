#pragma once
// What the tests of the maker's engine layers on an emulated board share: the board, the pin
// adapter that drives it and the record it fills, the layer under test, the registers through
// the target, hardware breakpoints, a run to the next stop and code assembled at test time placed
// through the layer, a stop at a breakpoint checked against the simulator's, the registers of
// every mode, and steps in Thumb state.
#include "ARMDPinAdapter.h"
#include "ARMDebugPairBreakpoint.h"
#include "BoundTargetFixture.h"
#include "EmulatedBoard.h"
#include "EmulatedCortexAREngine.h"
#include "SimulatorTestBench.h"
#include "target/adapters/ARMDRecord.h"
#include "target/arm/ARMRegisters.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

template <class Layer, class Board = EmulatedBoard>
class PinEngineLayerFixture : public BoundLayerFixture<Layer>
{
protected:
    using BoundLayerFixture<Layer>::target;
    using BoundLayerFixture<Layer>::layer;
    using BoundLayerFixture<Layer>::breakpoint;
    using BoundLayerFixture<Layer>::runAndWait;

    // The pin adapter over the board and a record with its operations installed.
    void wirePins()
    {
        pins = std::make_unique<ARMDPinAdapter>(*board);
        ARMD_init(&record);
        pins->install(&record);
    }
    // A register as the current mode sees it, and an entry of the register file.
    uint32_t reg(int n) { return target.armRegisters()->readRegister(n); }
    uint32_t entry(int n) { return target.armRegisters()->registerValue(n); }
    void setReg(int n, uint32_t value) { target.armRegisters()->setRegisterValue(n, value); }
    // The breakpoint inserted, a run to it, the stop compared with the simulator's (r0-r15 and
    // the CPSR's low byte), and the breakpoint removed.
    template <class ReferenceStop>
    void expectStopLikeReference(ARMRangedBreakpoint &bp, ReferenceStop &reference)
    {
        bp.insertIntoTarget();
        ASSERT_TRUE(runAndWait());
        EXPECT_EQ(layer->stopReason(), ARMDebugInterface::BreakpointOrRequest);
        EXPECT_TRUE(bp.matches(reg(15)));
        expectRegistersLike(reference);
        bp.removeFromTarget();
    }
    // The watchpoint inserted and a run to it: the stop is the watchpoint's.
    void expectWatchpointStop(ARMRangedBreakpoint &wp)
    {
        wp.insertIntoTarget();
        ASSERT_TRUE(runAndWait());
        EXPECT_EQ(layer->stopReason(), ARMDebugInterface::Watchpoint);
        bool ignored = false;
        EXPECT_TRUE(wp.checkHit(reg(15), ignored));
    }
    // r0-r15 and the CPSR's low byte as the simulator has them at its stop.
    template <class ReferenceStop>
    void expectRegistersLike(ReferenceStop &reference)
    {
        for (int n = 0; n <= 15; ++n)
            EXPECT_EQ(reg(n), reference.r(n)) << "r" << n;
        EXPECT_EQ(reg(16) & 0xFF, reference.r(16) & 0xFF);
    }
    void placeAssembled(const char *march, uint32_t address, const char *source, bool thumb)
    {
        const std::vector<uint8_t> code = SimulatorTestBench::assemble(source, march, thumb);
        ASSERT_TRUE(layer->writeByteBlock(address, uint32_t(code.size()), code.data()));
    }
    // From a halt in Supervisor mode: every banked entry but the ones the loop program changes
    // itself (the Supervisor R14 and R0-R2) written with value(entry), kept over a run and read
    // again, in the core and through the layer, in the mode the core halted in.
    template <class Value>
    void registersOfEveryModeComeBack(EmulatedCortexAREngine &engine, Value value)
    {
        const uint32_t mode = reg(16) & 0x1F;
        ASSERT_EQ(mode, uint32_t(ARMRegisters::SVC));
        std::vector<int> entries{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 25, 27};
        for (int n = 17; n <= 36; ++n)
            if (n != 25 && n != 26 && n != 27)
                entries.push_back(n);
        for (int n : entries)
            setReg(n, value(n));
        layer->run();
        layer->stop();
        for (int n : entries) {
            EXPECT_EQ(engine.registerFile.slotArray()[n], value(n)) << "entry " << n << " in the core";
            EXPECT_EQ(entry(n), value(n)) << "entry " << n << " read again";
        }
        EXPECT_EQ(reg(16) & 0x1F, mode) << "the mode the core halted in is restored";
    }
    // Thumb code at 0x1000 entered in Thumb state: a step runs its first instruction and the core
    // stays in Thumb state; a halfword breakpoint pair stops two instructions further on.
    void stepsAndStopsInThumbState(const char *march, EmulatedCortexAREngine &engine)
    {
        placeAssembled(march, 0x1000, "movs r0, #1\nadds r0, #2\nadds r0, #3\nb .", true);
        setReg(15, 0x1000);
        setReg(16, reg(16) | 0x20);
        layer->singleStep();
        EXPECT_EQ(reg(15), 0x1002u);
        EXPECT_EQ(reg(0), 1u);
        EXPECT_TRUE(engine.registerFile.registerValue(16) & 0x20) << "the core stays in Thumb state";
        auto bp = breakpoint(0x1006, 2, ARMBreakpoint::Execute);
        EXPECT_EQ(dynamic_cast<ARMDebugPairBreakpoint &>(*bp).controlValue, 0x187u);
        bp->insertIntoTarget();
        ASSERT_TRUE(runAndWait());
        EXPECT_EQ(reg(15), 0x1006u);
        EXPECT_TRUE(bp->matches(reg(15)));
        EXPECT_EQ(reg(0), 6u);
    }

    std::unique_ptr<Board> board;
    std::unique_ptr<ARMDPinAdapter> pins;
    ARMDRecord record{};
};
