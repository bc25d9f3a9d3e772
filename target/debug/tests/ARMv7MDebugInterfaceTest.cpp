// The M-profile layer over each emulated Cortex-M's bus: identification from the ROM table,
// reset and halt, breakpoints in the FPB (both revisions, and the DWT where revision 1 cannot
// reach), a DWT watchpoint, vector catch, stepping, register transfers, the faults of a core that
// will not halt; the stops give the registers the simulator gives alone.
#include "BusCortexMLayer.h"
#include "EmulatedReferenceStop.h"
#include "EmulatedTestProgram.h"

#include "CortexMLayerFixture.h"
#include "DebugLayerFixture.h"

#include <gtest/gtest.h>

namespace {

using EmulatedTestProgram::symbol;

struct CoreCase {
    const char *model;
    TargetProgram::Board board;
    const char *name;  // as identification names the core
    uint32_t fpbRevision;
};

class CortexMLayer : public CortexMLayerFixture<CoreCase, BusCortexMLayer>
{
protected:
    void SetUp() override
    {
        CortexMLayerFixture::SetUp();
        core = std::make_unique<EmulatedCortexM>(EmulatedCortexM::model(GetParam().model), faults);
        host.core = core.get();
        layer = connectWith(std::make_unique<BusCortexMLayer>(&target, *core));
    }
    // The program written through the layer, then a reset that stops at its first instruction.
    void loadAndReset()
    {
        const uint32_t base = GetParam().board.codeBase;
        ASSERT_TRUE(layer->writeBytes(base, uint32_t(built.image.size()), built.image.data()));
        layer->haltAfterReset(0);
        EXPECT_TRUE(layer->isHalted());
        EXPECT_EQ(layer->stopReason(), ARMDebugInterface::VectorCatch);
        layer->writeWord(0xE000ED30, 0x1F);
    }
    std::vector<uint32_t> registers()
    {
        std::vector<uint32_t> values;
        for (int n = 0; n <= 16; ++n)
            values.push_back(reg(n));
        return values;
    }

    EmulatedFaults faults;
    std::unique_ptr<EmulatedCortexM> core;
};

TEST_P(CortexMLayer, IdentifiesTheCoreAndItsUnitsFromTheROMTable)
{
    EXPECT_TRUE(layer->coreIdentified());
    EXPECT_EQ(layer->identification().toStdString(), GetParam().name);
    EXPECT_EQ(layer->fpbRevision, GetParam().fpbRevision);
    EXPECT_EQ(layer->numCodeComparators, core->description().fpbCode);
    EXPECT_EQ(layer->numWatchpoints, core->description().dwtComparators);
    EXPECT_EQ(layer->armv8M, GetParam().board.architecture >= int(v8M_Baseline));
    EXPECT_TRUE(host.messages.contains(QString("Num Breakpoints %1").arg(core->description().fpbCode)));
    EXPECT_FALSE(layer->targetConnectionLost());
    EXPECT_EQ(layer->hasSecurityExtension(), core->description().securityExtension);
}

TEST_P(CortexMLayer, ThePartNameTheProjectsScriptGivesNamesTheCore)
{
    set("target_get_partname_script", "GetPartName()");
    target.setProject(project, debug);
    host.scriptAnswer = QStringList{"LPC55S69JBD100"};
    layer->identify(true, false, false);
    EXPECT_EQ(layer->identification().toStdString(), "LPC55S69JBD100");
    EXPECT_TRUE(host.messages.contains(GetParam().name));
}

TEST_P(CortexMLayer, StopsAtABreakpointWithTheRegistersTheSimulatorGives)
{
    loadAndReset();
    const uint32_t mix = symbol(built, "mix") & ~1u;
    auto bp = breakpoint(mix, 2, ARMBreakpoint::Execute);
    bp->insertIntoTarget();
    ASSERT_TRUE(runAndWait());
    EXPECT_EQ(reg(15), mix);
    EXPECT_EQ(registers(), EmulatedTestProgram::referenceStop(built, mix));
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::BreakpointOrRequest);
    bool ignored = false;
    EXPECT_TRUE(bp->checkHit(reg(15), ignored));
    bp->removeFromTarget();

    // A step moves on by one instruction and stops again.
    layer->singleStep();
    EXPECT_TRUE(layer->isHalted());
    EXPECT_NE(reg(15), mix);
    EXPECT_GT(reg(15), mix);
}

TEST_P(CortexMLayer, RunsToAnAddressAndRestoresTheComparatorItBorrowed)
{
    loadAndReset();
    const uint32_t mix = symbol(built, "mix") & ~1u;
    ASSERT_TRUE(layer->runToAddress(mix | 1, 2000));
    EXPECT_EQ(reg(15), mix);
    EXPECT_EQ(layer->readWord(0xE0002008), 0u);
    // An address the core never reaches times out and still gives the comparator back.
    layer->writeWord(0xE0002008, 0x1234 | 1);
    EXPECT_FALSE(layer->runToAddress(GetParam().board.codeBase + 0x3FFFF0, 50));
    layer->stop();
    EXPECT_EQ(layer->readWord(0xE0002008), 0x1235u);
}

TEST_P(CortexMLayer, AWatchpointStopsOnTheWriteAndReportsIt)
{
    loadAndReset();
    // Past the start-up code, which clears the variable too.
    ASSERT_TRUE(layer->runToAddress(symbol(built, "mix"), 2000));
    expectWatchedWriteStop();
}

TEST_P(CortexMLayer, ReadsAndWritesEveryCoreRegisterThroughDebugEntryAndExit)
{
    loadAndReset();
    for (int n = 0; n <= 12; ++n)
        target.armRegisters()->setRegisterValue(n, 0x11110000u + uint32_t(n));
    target.armRegisters()->setRegisterValue(14, 0xFFFFFFFF);
    // Leave and enter debug state by a step on the first instruction: what was written came back,
    // but the step may change the register it writes, so compare the rest with the core itself.
    layer->exitDebugState(true);
    ASSERT_TRUE(layer->waitForDebugState(1000));
    int same = 0;
    for (int n = 0; n <= 12; ++n)
        same += reg(n) == 0x11110000u + uint32_t(n);
    EXPECT_GE(same, 12);
    EXPECT_EQ(reg(16) & 0x01000000u, 0x01000000u);  // Thumb
}

TEST_P(CortexMLayer, DecodesTheITMsSWOStreamInChunksIntoTheTraceList)
{
    if (!core->description().trace)
        GTEST_SKIP() << "no ITM";
    loadAndReset();
    layer->writeWord(0xE000EDFC, 0x01000000);  // TRCENA, as the target's trace set-up does
    layer->startITMTrace(1, 0, 1, 0, 0, false, false, -1);
    const uint32_t mix = symbol(built, "mix") & ~1u;
    auto bp = breakpoint(mix, 2, ARMBreakpoint::Execute);
    bp->insertIntoTarget();
    for (int turn = 0; turn < 5; ++turn) {
        bp->removeFromTarget();
        layer->singleStep();
        bp->insertIntoTarget();
        ASSERT_TRUE(runAndWait());
    }
    const std::vector<uint8_t> swo = core->takeSwo();
    ASSERT_GE(swo.size(), 10u);
    // Cut inside a packet: its bytes wait for the next chunk.
    layer->decodeSWOData(swo.data(), 7);
    layer->decodeSWOData(swo.data() + 7, uint32_t(swo.size() - 7));
    std::vector<uint32_t> written;
    for (const TraceItem &item : layer->traceItems().all())
        if (item.kind == Instrumentation && item.address == 0)
            written.push_back(item.value);
    // Each turn writes its number after the call the breakpoint stops in: four turns ran past it.
    EXPECT_EQ(written, (std::vector<uint32_t>{0, 1, 2, 3}));
}

std::string caseName(const ::testing::TestParamInfo<CoreCase> &info)
{
    std::string name = info.param.model;
    for (char &c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cores, CortexMLayer,
                         ::testing::Values(CoreCase{"cortex-m0+", TargetProgram::m0plus, "Cortex-M0+ r15p0", 0},
                                           CoreCase{"cortex-m3", TargetProgram::an385, "Cortex-M3 r15p0", 0},
                                           CoreCase{"cortex-m4f", TargetProgram::an386, "Cortex-M4 r15p0", 0},
                                           CoreCase{"cortex-m7", TargetProgram::an500, "Cortex-M7 r15p0", 1},
                                           CoreCase{"cortex-m33", TargetProgram::an505, "Cortex-M33 r15p0", 1},
                                           CoreCase{"cortex-m55", TargetProgram::an547, "Cortex-M55 r15p0", 1}),
                         caseName);

} // namespace
