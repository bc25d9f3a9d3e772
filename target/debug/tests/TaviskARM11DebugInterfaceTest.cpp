// The ARM11 debug interface of the maker's engine, end to end: the default pin engine on emulated
// ARM1136JF-S and ARM1176JZF-S debug TAPs behind another device on the chain. Connect and identify,
// halt, hardware breakpoints, a watchpoint and vector catch, registers of every mode written and
// read back, steps in ARM and Thumb state, memory of every width, the DTR channel both ways and its
// batches each way, a word for the core kept through the debug state, and the waits that end: a
// core that never restarts, a DTR word never taken, an instruction that never completes, a target
// that never identifies; a unit of debug version 0 and the reset held for its delay. The stops give
// the registers the simulator gives alone.
#include "TaviskARM11DebugInterface.h"

#include "ARMDebugPairBreakpoint.h"
#include "ARTestProgram.h"
#include "ChannelEchoProgram.h"
#include "CoreMemoryRoundTrip.h"
#include "PinEngineLayerFixture.h"
#include "debugger/arm/nextpc/ARMJumpStepCalculator.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using ARTestProgram::work;

struct Arm11Case {
    const char *model, *coreType;
};

// The scans of the data register a record's shiftInOut2 was asked for: bits and count of each.
std::vector<std::pair<unsigned, unsigned>> *recordedScans = nullptr;
void (*realShift)(ARMDRecord *, unsigned, unsigned, const uint8_t *, uint8_t *, unsigned) = nullptr;
void recordingShift(ARMDRecord *r, unsigned bits, unsigned count, const uint8_t *in, uint8_t *out, unsigned flags)
{
    if (recordedScans && !(flags & 1))
        recordedScans->push_back({bits, count});
    realShift(r, bits, count, in, out, flags);
}

class TaviskArm11 : public PinEngineLayerFixture<TaviskARM11DebugInterface>,
                    public ::testing::WithParamInterface<Arm11Case>
{
protected:
    void SetUp() override
    {
        BoundTargetFixture::SetUp();
        ARMJumpStepCalculator::install();
        set("arm_core_type", GetParam().coreType);
        image = ARTestProgram::assembled("armv6");
        connectTo(EmulatedArm11::model(GetParam().model));
    }
    // The other device on the chain is another TAP, or an ETB of etbDepth words.
    void connectTo(const EmulatedArm11::Model &model, unsigned etbDepth = 0)
    {
        EmulatedBoard::Wiring wiring;
        if (etbDepth)
            wiring.etbDepth = etbDepth;
        else
            wiring.after = {{4, 0x1BA00477}};
        board = std::make_unique<EmulatedBoard>(model, wiring);
        host.core = &board->coreArm11();
        wirePins();
        record.irPre = 4;
        record.drPre = 1;
        layer = connectWith(std::make_unique<TaviskARM11DebugInterface>(&target, &record));
    }
    void TearDown() override
    {
        recordedScans = nullptr;
        BoundTargetFixture::TearDown();
        ARMDebugInterface::setStepCalculatorMaker(nullptr);
    }
    // The program written through the core with the core halted, and the PC at its start.
    void loadAndStop()
    {
        layer->stop();
        ASSERT_TRUE(layer->writeByteBlock(0, uint32_t(image.size()), image.data()));
        ASSERT_TRUE(layer->verifyBytes(0, uint32_t(image.size()), image.data()));
        setReg(15, 0);
    }
    EmulatedCortexAREngine &engine() { return board->coreArm11().engine(); }
    void place(uint32_t address, const char *source, bool thumb) { placeAssembled("armv6", address, source, thumb); }
    // The scans of DTR words (34 bits each) a transfer makes: how many words each carried.
    template <class Transfer>
    std::vector<unsigned> dtrBatches(Transfer transfer)
    {
        std::vector<std::pair<unsigned, unsigned>> scans;
        realShift = record.ARMD_shiftInOut2;
        record.ARMD_shiftInOut2 = recordingShift;
        recordedScans = &scans;
        transfer();
        recordedScans = nullptr;
        record.ARMD_shiftInOut2 = realShift;
        std::vector<unsigned> batches;
        for (const auto &[bits, count] : scans)
            if (bits == 34)
                batches.push_back(count);
        return batches;
    }

    std::vector<uint8_t> image;
};

TEST_P(TaviskArm11, ConnectsAndStopsWhereTheSimulatorStops)
{
    const uint32_t didr = board->coreArm11().description().didr;
    EXPECT_TRUE(host.messages.contains(QString::asprintf("WRPs %u BRPs %u CTX_CMPs %u", didr >> 28, didr >> 24 & 0xF,
                                                         didr >> 20 & 0xF)));
    EXPECT_TRUE(host.messages.contains((didr >> 16 & 0xF) == 1 ? "ARMv6, v6 Debug architecture"
                                                                : "ARMv6, v6.1 Debug architecture"));
    EXPECT_EQ(layer->numBreakpointPairs, (didr >> 24 & 0xF) + 1);
    EXPECT_EQ(layer->numWatchpointPairs, (didr >> 28) + 1);
    host.registered.clear();
    layer->registerScriptFunctions(nullptr, nullptr);
    QStringList functions;
    for (const QString &line : host.registered.mid(0, 3))
        functions << line.section(' ', 0, 1);
    EXPECT_EQ(functions.join(", ").toStdString(), "63 resetAndStop, 51 setICEBreakerRegister, 52 getICEBreakerRegister");
    loadAndStop();

    ARTestProgram::ReferenceStop reference(image, v6, work);
    auto bp = breakpoint(work, 4, ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction);
    EXPECT_EQ(dynamic_cast<ARMDebugPairBreakpoint &>(*bp).controlValue, 0x1E7u);
    ASSERT_NO_FATAL_FAILURE(expectStopLikeReference(*bp, reference));

    auto wp = breakpoint(ARTestProgram::data, 4, ARMBreakpoint::DataWrite);
    ASSERT_NO_FATAL_FAILURE(expectWatchpointStop(*wp));
    EXPECT_FALSE(wp->matches(reg(15))) << "an ARM11 watchpoint stops after the access";
    EXPECT_EQ(layer->readWord(ARTestProgram::data), engine().readWord(ARTestProgram::data));
    wp->removeFromTarget();

    layer->setVectorCatch(0x1A);
    EXPECT_EQ(layer->readDebugRegister(ARMv6DebugInterface::DBGVCR), 0x1Au);
    // An undefined instruction under the undefined-instruction catch stops at its vector.
    layer->setVectorCatch(2);
    place(0x2000, "udf #0", false);
    setReg(15, 0x2000);
    ASSERT_TRUE(runAndWait());
    EXPECT_EQ(reg(15), 4u);
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::VectorCatch);
    EXPECT_EQ(layer->vectorCatchReason(), 1u);
    layer->setVectorCatch(0);
    // Reset and stop: the core runs from its reset vector until the halt request stops it.
    layer->resetAndStop(0);
    EXPECT_TRUE(board->coreArm11().halted());
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::BreakpointOrRequest);
    EXPECT_EQ(layer->vectorCatchReason(), 0u);

    setReg(15, 0);
    ASSERT_TRUE(layer->runToAddress(work, 5000));
    EXPECT_EQ(reg(15), work);
}

TEST_P(TaviskArm11, RegistersOfEveryModeAreWrittenBackAndReadAgain)
{
    loadAndStop();
    registersOfEveryModeComeBack(engine(), [](int n) { return 0x5A000000u | uint32_t(n) << 8 | 0x10; });
}

TEST_P(TaviskArm11, StepsInARMAndThumbState)
{
    loadAndStop();
    ASSERT_TRUE(layer->runToAddress(work, 5000));
    layer->singleStep();
    EXPECT_EQ(reg(15), work + 4);
    EXPECT_EQ(reg(1), reg(0) * 5);
    stepsAndStopsInThumbState("armv6", engine());
}

TEST_P(TaviskArm11, MemoryOfEveryWidthThroughTheCore)
{
    loadAndStop();
    checkMemoryRoundTrip(*layer, engine(), 0x4000);
}

// An adapter that moves one unit fewer than asked fails the transfer with its own text, and the
// core stopped for it runs again.
TEST_P(TaviskArm11, AShortTransferThroughTheCoreFailsAndLetsTheCoreRunAgain)
{
    loadAndStop();
    record.ARMD_arm11WriteBytes = [](ARMDRecord *, uint32_t, unsigned n, const uint8_t *) { return int(n) - 1; };
    record.ARMD_arm11ReadBytes = [](ARMDRecord *, uint32_t, unsigned n, uint8_t *) { return int(n) - 1; };
    record.ARMD_arm11WriteHalfWords = [](ARMDRecord *, uint32_t, unsigned n, const uint16_t *) { return int(n) - 1; };
    record.ARMD_arm11ReadHalfWords = [](ARMDRecord *, uint32_t, unsigned n, uint16_t *) { return int(n) - 1; };
    record.ARMD_arm11WriteWords = [](ARMDRecord *, uint32_t, unsigned n, const uint32_t *) { return int(n) - 1; };
    record.ARMD_arm11ReadWords = [](ARMDRecord *, uint32_t, unsigned n, uint32_t *) { return int(n) - 1; };
    uint8_t bytes[4] = {};
    uint16_t halves[2] = {};
    uint32_t words[2] = {};
    const std::vector<std::pair<const char *, std::function<void()>>> cases = {
        {"Failed to pokeBytes", [&] { layer->writeBytes(0x4000, 4, bytes); }},
        {"Failed to peekBytes", [&] { layer->readBytes(0x4000, 4, bytes); }},
        {"Failed to pokeHalfWords", [&] { layer->writeHalfWords(0x4000, 2, halves); }},
        {"Failed to peekHalfWords", [&] { layer->readHalfWords(0x4000, 2, halves); }},
        {"pokeWords failed", [&] { layer->writeWords(0x4000, 2, words); }},
        {"peekWords failed", [&] { layer->readWords(0x4000, 2, words); }},
    };
    for (const auto &[text, call] : cases) {
        layer->run();
        EXPECT_EQ(thrownMessage(call), text);
        EXPECT_FALSE(layer->isHalted()) << text;
        layer->stop();
    }
}

// The core an access stopped is started again at its end; when it does not restart, the access
// fails with the restart's message (and the program goes on).
TEST_P(TaviskArm11, AnAccessWhoseCoreDoesNotRestartFailsWithTheRestartsMessage)
{
    loadAndStop();
    layer->run();
    board->coreArm11().neverRestarts = true;
    const uint32_t word = 0x12345678;
    EXPECT_EQ(thrownMessage([&] { layer->writeWords(0x4000, 1, &word); }),
              "Processor did not restart: DSCR.Core restarted stayed clear");
    EXPECT_EQ(engine().readWord(0x4000), word);
}

TEST_P(TaviskArm11, TheChannelCarriesWordsBothWays)
{
    loadAndStop();
    place(0x2000, channelEchoProgram, false);
    setReg(15, 0x2000);
    layer->run();
    const uint32_t first = 41;
    layer->commWriteWords(1, &first, 1000, false);
    // The answer arrives while the core runs; a poll queues it, and the next word is read directly.
    for (int i = 0; i < 20 && layer->queuedChannelWords().empty(); ++i) {
        bool stopped = false;
        layer->pollStopped(stopped);
        ASSERT_FALSE(stopped);
    }
    ASSERT_EQ(layer->queuedChannelWords().size(), 1u);
    uint32_t answer = 0;
    layer->commReadWords(1, &answer, 1000);
    EXPECT_EQ(answer, 42u);
    const uint32_t second = 99;
    layer->commWriteWords(1, &second, 1000, false);
    for (int i = 0; i < 20 && !layer->commDataAvailable(); ++i)
        board->coreArm11().advance(100);
    layer->commReadWords(1, &answer, 1000);
    EXPECT_EQ(answer, 100u);

    layer->stop();
    EXPECT_EQ(thrownMessage([&] { layer->commReadWords(1, &answer, 1000); }), "comm read words called when !wDTRfull");
    // A running core that does not read the channel leaves the first word there, also once it
    // halts: the next word is refused.
    place(0x3000, "b .", false);
    setReg(15, 0x3000);
    layer->run();
    layer->commWriteWords(1, &answer, 1000, false);
    EXPECT_EQ(thrownMessage([&] { layer->commWriteWords(1, &answer, 1000, false); }), "comm write words called when rDTRfull");
    layer->stop();
    EXPECT_EQ(thrownMessage([&] { layer->commWriteWords(1, &answer, 1000, false); }), "comm write words called when rDTRfull");
}

// A word for the core outlives the debug state, whether the host left it while the core ran or
// wrote it while the core was halted: the registers and memory written meanwhile are the host's,
// the word is the one the program reads once it runs; a second word finds the DTR full.
TEST_P(TaviskArm11, AChannelWordForTheCoreWaitsOutTheDebugState)
{
    for (const bool whileRunning : {true, false}) {
        SCOPED_TRACE(whileRunning ? "left while running" : "written while halted");
        loadAndStop();
        place(0x3000, "b .", false);
        place(0x3100, R"(
wait:
    mrc p14, 0, r3, c0, c1, 0
    tst r3, #0x40000000
    beq wait
    mrc p14, 0, r4, c0, c5, 0
    b .
)",
              false);
        const uint32_t word = whileRunning ? 0x600DF00D : 0xC0DE0042;
        if (whileRunning) {
            setReg(15, 0x3000);
            layer->run();
            layer->commWriteWords(1, &word, 1000, false);
            board->coreArm11().advance(100);
            layer->stop();
        } else {
            layer->commWriteWords(1, &word, 1000, false);
        }
        uint32_t again = 1;
        EXPECT_EQ(thrownMessage([&] { layer->commWriteWords(1, &again, 1000, false); }), "comm write words called when rDTRfull");
        const std::vector<uint32_t> block{1, 2, 3, 4};
        ASSERT_TRUE(layer->writeWords(0x9000, uint32_t(block.size()), block.data()));
        setReg(0, 0xA0);
        setReg(1, 0xA1);
        setReg(4, 0);
        setReg(15, 0x3100);
        layer->run();
        board->coreArm11().advance(100);
        layer->stop();
        EXPECT_EQ(reg(4), word);
        EXPECT_EQ(reg(0), 0xA0u);
        EXPECT_EQ(reg(1), 0xA1u);
        for (uint32_t i = 0; i < block.size(); ++i)
            EXPECT_EQ(engine().readWord(0x9000 + 4 * i), block[i]);
    }
}

TEST_P(TaviskArm11, FastChannelWritesGoInBatchesOfTheLargestScan)
{
    // A running core: a halted one holds a single word for later.
    loadAndStop();
    place(0x3000, "b .", false);
    setReg(15, 0x3000);
    layer->run();
    target.fastMemory = true;
    const unsigned batch = record.ARMD_maxScanBits(&record) / 34;
    std::vector<uint32_t> words(2 * batch + 20, 7);
    EXPECT_EQ(dtrBatches([&] { layer->commWriteWords(uint32_t(words.size()), words.data(), 1000, false); }),
              (std::vector<unsigned>{batch, batch, 20}));
}

TEST_P(TaviskArm11, FastChannelReadsGoInBatchesOfTheLargestScan)
{
    loadAndStop();
    // The program counts up through the DTR whenever the host has taken the last word.
    place(0x2000, R"(
    mov r4, #0
loop:
    mrc p14, 0, r3, c0, c1, 0
    tst r3, #0x20000000
    bne loop
    add r4, r4, #1
    mcr p14, 0, r4, c0, c5, 0
    b loop
)",
          false);
    setReg(15, 0x2000);
    layer->run();
    for (int i = 0; i < 20 && !layer->commDataAvailable(); ++i)
        board->coreArm11().advance(100);
    target.fastMemory = true;
    const unsigned batch = record.ARMD_maxScanBits(&record) / 34;
    std::vector<uint32_t> words(2 * batch + 20);
    EXPECT_EQ(dtrBatches([&] { layer->commReadWords(uint32_t(words.size()), words.data(), 1000); }),
              (std::vector<unsigned>{batch, batch, 20}));
    // Without a check per word a scan may see the word before again, where this core, a batch of
    // instructions per 64 clocks, has not put the next one yet; never one out of order.
    EXPECT_EQ(words.front(), 1u);
    EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
    EXPECT_GT(words.back(), words.size() / 2);
}

TEST_P(TaviskArm11, EveryWaitEndsWithAMessage)
{
    loadAndStop();
    // An instruction that waits for a DTR word nobody sends never completes.
    uint32_t first = 0, second = 0;
    EXPECT_EQ(thrownMessage([&] { layer->executeCoprocessorTransfer(0xEE100E15, 0, 1, first, second); }),
              "Failed to execute ARM instruction");
    EXPECT_FALSE(layer->registerCacheTrusted());
    layer->stop();

    board->coreArm11().neverRestarts = true;
    EXPECT_EQ(thrownMessage([&] { layer->run(); }), "Processor did not restart: DSCR.Core restarted stayed clear");
}

// The ETB beside the core answers through its own TAP: its registers and its RAM from the read
// pointer on, and the core's TAP is addressed again afterwards.
TEST_P(TaviskArm11, TheETBBesideTheCoreIsReadThroughItsOwnTAP)
{
    target.disconnect();
    connectTo(EmulatedArm11::model(GetParam().model), 16);
    EtbTap &etb = board->etb();
    for (uint32_t i = 0; i < etb.ram.size(); ++i)
        etb.ram[i] = 0xA11E7B00 + i;
    ARMETBInterface &buffer = *layer;
    EXPECT_EQ(buffer.readRegister(ARMETBInterface::RAMDepth), 16u);
    EXPECT_EQ(buffer.readRegister(ARMETBInterface::Identification), EtbTap::identification);
    buffer.writeRegister(ARMETBInterface::RAMReadPointer, 3);
    uint32_t words[3] = {};
    buffer.readData(3, words);
    EXPECT_EQ(std::vector<uint32_t>(words, words + 3), std::vector<uint32_t>({0xA11E7B03, 0xA11E7B04, 0xA11E7B05}));
    EXPECT_EQ(buffer.readRegister(ARMETBInterface::RAMReadPointer), 6u);
    EXPECT_EQ(record.irPre, 4);
    EXPECT_EQ(record.irPost, 0);
    loadAndStop();
    EXPECT_EQ(reg(15), 0u) << "the core answers again";
}

TEST_P(TaviskArm11, AConnectionThatReadsNoIDCODEGivesUpAfterTenTries)
{
    target.disconnect();
    board->faults.stuckLine = EmulatedFaults::TdoHigh;
    int resets = 0;
    static int *counter = nullptr;
    static void (*realReset)(ARMDRecord *) = nullptr;
    counter = &resets;
    realReset = record.ARMD_resetTAP;
    record.ARMD_resetTAP = [](ARMDRecord *r) {
        ++*counter;
        realReset(r);
    };
    TaviskARM11DebugInterface again(&target, &record);
    EXPECT_EQ(thrownMessage([&] { again.connect(true, false, false); }),
              "Cannot identify target, please check JTAG connections and target power");
    EXPECT_EQ(resets, 11) << "ten tries, then the TAP reset before identification";
    record.ARMD_resetTAP = realReset;
}

TEST_P(TaviskArm11, ProgramsPairsAndAnswersItsScriptFunctions)
{
    loadAndStop();
    auto thumb = breakpoint(0x8002, 2, ARMBreakpoint::Execute);
    EXPECT_EQ(thumb->start, 0x8000u);
    EXPECT_EQ(dynamic_cast<ARMDebugPairBreakpoint &>(*thumb).controlValue, 0x187u);
    EXPECT_EQ(thumb->startAddress(), 0x8002u);
    EXPECT_TRUE(thumb->matches(0x8002));
    EXPECT_FALSE(thumb->matches(0x8000));
    auto arm = breakpoint(0x8000, 4, ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction);
    EXPECT_TRUE(arm->matches(0x8000));
    EXPECT_FALSE(arm->matches(0x8002));
    const struct {
        uint32_t address, length, flags, control;
    } watchpoints[] = {{0x20000003, 1, ARMBreakpoint::DataRead, 0x10F}, {0x20000002, 2, ARMBreakpoint::DataWrite, 0x197}};
    for (const auto &w : watchpoints)
        EXPECT_EQ(dynamic_cast<ARMDebugPairBreakpoint &>(*breakpoint(w.address, w.length, w.flags)).controlValue,
                  w.control);
    EXPECT_EQ(thrownMessage([&] { layer->setHardwareBreakpoint(0x20000000, 4, 0, 0xFF, 0, ARMBreakpoint::DataWrite); }),
              "Data valued breakpoints not supported");
    std::vector<std::unique_ptr<ARMRangedBreakpoint>> all;
    while (all.size() + 2 < layer->numBreakpointPairs)
        all.push_back(breakpoint(0x100 + 4 * uint32_t(all.size()), 4, ARMBreakpoint::Execute));
    EXPECT_EQ(thrownMessage([&] { breakpoint(0x400, 4, ARMBreakpoint::Execute); }),
              "Not enough hardware instruction breakpoints");
    auto w0 = breakpoint(0x20000000, 4, ARMBreakpoint::DataWrite), w1 = breakpoint(0x20000004, 4, ARMBreakpoint::DataWrite);
    EXPECT_EQ(thrownMessage([&] { breakpoint(0x20000008, 4, ARMBreakpoint::DataWrite); }), "Not enough hardware data breakpoints");

    // The debug registers by number for scripts, and the ETM switch.
    EXPECT_EQ(callScript(*layer, 51, {"0x41", "0x1234"}), 0x1234u);
    EXPECT_EQ(callScript(*layer, 52, {"0x41"}), 0x1234u) << "DBGBVR1 written and read through scan chain 7";
    EXPECT_EQ(board->coreArm11().readRegister(0x41), 0x1234u);
    EXPECT_FALSE(layer->etmTraceEnabled());
    callScript(*layer, 66, {"has_etm", "true"});
    EXPECT_TRUE(layer->etmTraceEnabled());
    // ETM registers through scan chain 6.
    layer->writeETMRegister(0x08, 0x1C0A0);
    layer->writeETMRegister(0x09, 0x55);
    EXPECT_EQ(layer->readETMRegister(0x08), 0x1C0A0u);
    EXPECT_EQ(layer->readETMRegister(0x09), 0x55u);
    const QStringList names = registerViewNames(*layer);
    EXPECT_TRUE(names.contains(QString("DBGBCR%1").arg(layer->numBreakpointPairs - 1)));
    EXPECT_FALSE(names.contains(QString("DBGBCR%1").arg(layer->numBreakpointPairs)));
    EXPECT_TRUE(names.contains("DBGWCR1"));
}

// The reset line's edges as the layer drives them, with the time of each.
std::vector<std::pair<int, qint64>> resetEdges;
QElapsedTimer resetClock;
void (*realSetSRST)(ARMDRecord *, int) = nullptr;

TEST_P(TaviskArm11, AVersionZeroUnitLogsNoArchitectureAndAResetHoldsForItsDelay)
{
    target.disconnect();
    EmulatedArm11::Model versionZero = EmulatedArm11::model(GetParam().model);
    versionZero.didr &= ~0xF0000u;
    host.messages.clear();
    connectTo(versionZero);
    ASSERT_TRUE(target.isConnected());
    EXPECT_TRUE(host.messages.filter("Debug architecture").isEmpty()) << host.messages.join("\n").toStdString();
    EXPECT_EQ(layer->numBreakpointPairs, (versionZero.didr >> 24 & 0xF) + 1);

    resetEdges.clear();
    resetClock.start();
    realSetSRST = record.ARMD_setSRST;
    record.ARMD_setSRST = [](ARMDRecord *r, int level) {
        resetEdges.push_back({level, resetClock.elapsed()});
        realSetSRST(r, level);
    };
    layer->resetAndStop(100);
    EXPECT_TRUE(board->coreArm11().halted());
    ASSERT_GE(resetEdges.size(), 2u);
    EXPECT_EQ(resetEdges[0].first, 0);
    EXPECT_EQ(resetEdges[1].first, 1);
    EXPECT_GE(resetEdges[1].second - resetEdges[0].second, 100) << "held low for the delay";
}

INSTANTIATE_TEST_SUITE_P(Cores, TaviskArm11,
                         ::testing::Values(Arm11Case{"arm1136", "ARM1136JF-S"}, Arm11Case{"arm1176", "ARM1176JZF-S"}),
                         [](const auto &info) { return std::string(info.param.model); });

} // namespace
