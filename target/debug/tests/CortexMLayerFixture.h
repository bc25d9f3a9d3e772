#pragma once
// What the tests of a Cortex-M debug layer over each emulated board share: the loop program built
// for the case's board, the layer under test, the registers through the target, hardware
// breakpoints, a run to the next stop and a stop at a watchpoint. The case names its board in `board`.
#include "BoundTargetFixture.h"
#include "EmulatedTestProgram.h"

#include <gtest/gtest.h>

#include <memory>

template <class Case, class Layer>
class CortexMLayerFixture : public BoundLayerFixture<Layer>, public ::testing::WithParamInterface<Case>
{
protected:
    using BoundLayerFixture<Layer>::target;
    using BoundLayerFixture<Layer>::layer;
    using BoundLayerFixture<Layer>::breakpoint;
    using BoundLayerFixture<Layer>::runAndWait;

    void SetUp() override
    {
        BoundLayerFixture<Layer>::SetUp();
        built = TargetProgram::build(EmulatedTestProgram::loop(), "-O1", this->GetParam().board);
    }
    void TearDown() override
    {
        BoundLayerFixture<Layer>::TearDown();
        TargetProgram::remove(built);
    }
    uint32_t reg(int n) { return target.armRegisters()->registerValue(n); }
    // A write watchpoint on the program's watched variable: a run stops on the write, the stop is
    // the watchpoint's and the value is stored; the watchpoint is removed again.
    void expectWatchedWriteStop()
    {
        const uint32_t watched = EmulatedTestProgram::symbol(built, "watched");
        auto wp = breakpoint(watched, 4, ARMBreakpoint::DataWrite);
        wp->insertIntoTarget();
        ASSERT_TRUE(runAndWait());
        EXPECT_EQ(layer->stopReason(), ARMDebugInterface::Watchpoint);
        EXPECT_EQ(layer->readWord(watched), EmulatedTestProgram::watchedValue());
        bool ignored = false;
        EXPECT_TRUE(wp->checkHit(reg(15), ignored));
        wp->removeFromTarget();
    }

    TargetProgram::Built built;
};
