// The Cortex-A/R debug interface of the maker's engine, end to end: the default pin engine on an
// emulated Cortex-A9 over JTAG-DP and an emulated Cortex-R5 over SW-DP. Connect and identify,
// reset and halt, hardware breakpoints and a watchpoint, registers of every mode written and read
// back, steps in ARM and Thumb state, memory of every width through the core and the system bus,
// the communications channel both ways, and an instruction that never completes. The stops give
// the registers and memory the simulator gives alone.
#include "TaviskARMv7ARDebugInterface.h"

#include "ARTestProgram.h"
#include "ChannelEchoProgram.h"
#include "CoreMemoryRoundTrip.h"
#include "PinEngineLayerFixture.h"
#include "debugger/arm/nextpc/ARMJumpStepCalculator.h"

#include "QemuGdbStub.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using ARTestProgram::work;
constexpr uint32_t NoValue = 0xFFFFFFFF;

struct BoardCase {
    const char *model, *coreType, *march;
    int architecture;
    bool swd;
};

// A board with an A/R core whose debug interface the target connects over the pin engine.
class TaviskCortexARBoard : public PinEngineLayerFixture<TaviskARMv7ARDebugInterface>
{
protected:
    void TearDown() override
    {
        BoundTargetFixture::TearDown();
        ARMDebugInterface::setStepCalculatorMaker(nullptr);
    }
    void connectBoard(const EmulatedCortexAR::Model &model, const char *coreType, bool swd)
    {
        ARMJumpStepCalculator::install();
        set("arm_core_type", coreType);
        set("arm_has_hypervisor_mode", "No");
        board = std::make_unique<EmulatedBoard>(model, EmulatedBoard::Wiring{});
        host.core = &board->coreAR();
        wirePins();
        if (swd)
            record.configFlags |= ARMDConfigSWD;
        layer = connectWith(std::make_unique<TaviskARMv7ARDebugInterface>(&target, &record));
    }
};

class TaviskCortexAR : public TaviskCortexARBoard, public ::testing::WithParamInterface<BoardCase>
{
protected:
    void SetUp() override
    {
        BoundTargetFixture::SetUp();
        image = ARTestProgram::assembled(GetParam().march);
        connectBoard(EmulatedCortexAR::model(GetParam().model), GetParam().coreType, GetParam().swd);
    }
    // The program written through the core after a reset that stops at the reset vector.
    void loadAndReset()
    {
        layer->haltAfterReset(0);
        ASSERT_EQ(layer->stopReason(), ARMDebugInterface::VectorCatch);
        ASSERT_EQ(reg(15), 0u);
        ASSERT_TRUE(layer->writeByteBlock(0, uint32_t(image.size()), image.data()));
        ASSERT_TRUE(layer->verifyBytes(0, uint32_t(image.size()), image.data()));
    }
    EmulatedCortexAREngine &engine() { return board->coreAR().engine(); }
    void place(uint32_t address, const char *source, bool thumb)
    {
        placeAssembled(GetParam().march, address, source, thumb);
    }

    std::vector<uint8_t> image;
};

TEST_P(TaviskCortexAR, ConnectsAndStopsWhereTheSimulatorStops)
{
    EXPECT_TRUE(layer->coreIdentified());
    EXPECT_TRUE(layer->identification().startsWith(GetParam().model[7] == 'a' ? "Cortex-A9" : "Cortex-R5"));
    // Access-port registers for scripts: the APB-AP's IDR, and the AHB-AP's TAR written and read;
    // the debug registers are reached again afterwards.
    EXPECT_NE(callScript(*layer, 69, {"0x010000FC"}), 0u);
    EXPECT_EQ(callScript(*layer, 70, {"0x00000004", "0x1234"}), 0x1234u);
    EXPECT_EQ(callScript(*layer, 69, {"0x00000004"}), 0x1234u);
    loadAndReset();

    ARTestProgram::ReferenceStop reference(image, GetParam().architecture, work);
    auto bp = breakpoint(work, 4, ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction);
    ASSERT_NO_FATAL_FAILURE(expectStopLikeReference(*bp, reference));

    // A write watchpoint on the counter the loop stores.
    auto wp = breakpoint(ARTestProgram::data, 4, ARMBreakpoint::DataWrite);
    ASSERT_NO_FATAL_FAILURE(expectWatchpointStop(*wp));
    EXPECT_EQ(layer->readWord(ARTestProgram::data), reg(0)) << "the stored count, read through the core";
    EXPECT_EQ(engine().readWord(ARTestProgram::data), reg(0));
    wp->removeFromTarget();

    // A stop request while the loop runs, and a run to an address.
    layer->run();
    layer->stop();
    EXPECT_TRUE(board->coreAR().halted());
    ASSERT_TRUE(layer->runToAddress(work, 5000));
    EXPECT_EQ(reg(15), work);
}

TEST_P(TaviskCortexAR, RegistersOfEveryModeAreWrittenBackAndReadAgain)
{
    loadAndReset();
    registersOfEveryModeComeBack(engine(), [](int n) {
        return 0x5A000000u | uint32_t(n) << 8 | (n == 24 || n % 3 == 0 ? 0x10 : 0);
    });
}

TEST_P(TaviskCortexAR, StepsInARMAndThumbState)
{
    loadAndReset();
    ASSERT_TRUE(layer->runToAddress(work, 5000));
    layer->singleStep();
    EXPECT_EQ(reg(15), work + 4);
    EXPECT_EQ(reg(1), reg(0) * 5);
    layer->singleStep();
    EXPECT_EQ(reg(15), 16u) << "bx lr returns after the call";
    stepsAndStopsInThumbState(GetParam().march, engine());
}

TEST_P(TaviskCortexAR, MemoryOfEveryWidthThroughTheCoreAndTheSystemBus)
{
    loadAndReset();
    for (bool systemBus : {false, true}) {
        if (systemBus)
            layer->setSystemBusRange(7, 0, 0xFFFFFFFF);
        checkMemoryRoundTrip(*layer, engine(), systemBus ? 0x6000 : 0x4000);
    }
    // An access the core's bus refuses is a failure, not a success with stale data.
    layer->setSystemBusRange(0, 0, 0xFFFFFFFF);
    uint32_t word = 0;
    EXPECT_FALSE(layer->readWords(0x40000000, 1, &word));
    EXPECT_EQ(reg(16) & 0x1F, uint32_t(ARMRegisters::SVC)) << "the core is still in debug state and usable";
    EXPECT_TRUE(layer->readWords(0x4020, 1, &word));
}

TEST_P(TaviskCortexAR, ASystemBusAccessAfterTheAccessPortIsSetAgainReadsMemory)
{
    // The halt left the instruction window open; setting the access port again must give the
    // system bus its port back, or the read goes through the debug registers.
    loadAndReset();
    layer->setSystemBusRange(7, 0, 0xFFFFFFFF);
    layer->setAccessPort(0);
    uint32_t word = 0;
    ASSERT_TRUE(layer->readWords(0, 1, &word));
    EXPECT_EQ(word, engine().readWord(0));
    EXPECT_EQ(reg(15), 0u) << "the core is still halted where it was";
}

TEST_P(TaviskCortexAR, TheChannelCarriesWordsBothWays)
{
    loadAndReset();
    place(0x2000, channelEchoProgram, false);
    setReg(15, 0x2000);
    layer->run();
    // Two answers arrive while the core runs and the polls queue them; the third is read directly.
    for (uint32_t word : {10u, 20u}) {
        layer->commWriteWords(1, &word, 1000, false);
        for (int i = 0; i < 20 && layer->queuedChannelWords().size() < (word == 10 ? 1u : 2u); ++i) {
            bool stopped = false;
            layer->pollStopped(stopped);
            ASSERT_FALSE(stopped);
        }
    }
    EXPECT_EQ(layer->queuedChannelWords().size(), 2u);
    EXPECT_TRUE(layer->commDataAvailable());
    const uint32_t third = 30;
    layer->commWriteWords(1, &third, 1000, false);
    uint32_t answers[3] = {};
    layer->commReadWords(3, answers, 1000);
    EXPECT_EQ(std::vector<uint32_t>(answers, answers + 3), (std::vector<uint32_t>{11, 21, 31}));

    // A word left in the channel is emptied before a reset.
    const uint32_t left = 50;
    layer->commWriteWords(1, &left, 1000, false);
    for (int i = 0; i < 20 && !(layer->readDebugRegister(ARMv7ARDebugInterface::DBGDSCR) & ARMv7ARDebugInterface::TXfull_l); ++i)
        board->coreAR().advance(100);
    layer->prepareForReset();
    EXPECT_FALSE(layer->readDebugRegister(ARMv7ARDebugInterface::DBGDSCR) & ARMv7ARDebugInterface::TXfull_l);
    // Reading with no word coming fails after its polls; with the core halted it says so at once.
    EXPECT_EQ(thrownMessage([&] { layer->commReadWords(1, answers, 1000); }),
              "Timeout in commReadWords waiting for TXfull_l");
    layer->stop();
    for (const uint32_t word : {1u, 2u})
        try {
            layer->commWriteWords(1, &word, 1000, false);
        } catch (const HException &e) {
            EXPECT_EQ(e.message, "Entered debug state in commWriteWords waiting for !RXfull_l");
        }
}

TEST_P(TaviskCortexAR, CountsCyclesWithThePerformanceMonitorAndReleasesDebug)
{
    loadAndReset();
    ASSERT_TRUE(layer->canCycleCount());
    EXPECT_FALSE(layer->cycleCountEnabled());
    layer->enableCycleCount(true, true);
    EXPECT_TRUE(layer->cycleCountEnabled());
    EXPECT_EQ(layer->cycleCount(), 0u);
    ASSERT_TRUE(layer->runToAddress(work, 5000));
    const uint64_t counted = layer->cycleCount();
    EXPECT_GT(counted, 0u);
    layer->enableCycleCount(false, false);
    ASSERT_TRUE(layer->runToAddress(16, 5000));
    EXPECT_EQ(layer->cycleCount(), counted) << "stopped counting";

    // Letting go switches cycle counting and halting debug off.
    layer->enableCycleCount(true, false);
    layer->releaseDebug();
    EXPECT_FALSE(layer->cycleCountEnabled());
    EXPECT_FALSE(layer->readDebugRegister(ARMv7ARDebugInterface::DBGDSCR) & ARMv7ARDebugInterface::HDBGen);
}

TEST_P(TaviskCortexAR, AnInstructionThatNeverCompletesIsAnErrorAndItsRegistersAreNotTrusted)
{
    loadAndReset();
    ASSERT_TRUE(layer->runToAddress(work, 5000));
    const uint32_t r5 = reg(5);
    setReg(5, 0xBAD0BAD0);
    board->coreAR().instructionsStall = true;
    uint32_t value = 0;
    EXPECT_EQ(thrownMessage([&] { layer->readCoprocessorRegister(15, 0, 1, 0, 0, value); }),
              "Instruction through DBGITR did not complete: the core registers are not known")
        << "the lost instruction was taken as done";
    EXPECT_FALSE(layer->registerCacheTrusted());
    board->coreAR().instructionsStall = false;
    // Nothing of the untrusted cache goes back to the core; the next halt reads it again.
    layer->run();
    layer->stop();
    EXPECT_TRUE(layer->registerCacheTrusted());
    EXPECT_NE(reg(5), 0xBAD0BAD0u);
    EXPECT_EQ(engine().registerFile.registerValue(5), reg(5));
    (void)r5;
}

// The same program on qemu's Cortex-A9 board, stopped by gdb at the same breakpoint hit, gives the
// registers and memory the emulated Cortex-A9 gives through this debug interface.
class TaviskCortexA9AgainstQemu : public TaviskCortexARBoard
{
protected:
    static constexpr uint32_t ram = 0x60000000;
    void SetUp() override
    {
        BoundTargetFixture::SetUp();
        EmulatedCortexAR::Model model = EmulatedCortexAR::model("cortex-a9");
        model.memoryBase = ram;
        connectBoard(model, "Cortex-A9", false);
    }
    // Builds the program at the board's RAM; the ELF and its bytes.
    void build()
    {
        const QString source = directory.filePath("loop.s"), elf = directory.filePath("loop.elf"),
                      bin = directory.filePath("loop.bin");
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(".syntax unified\n.arm\n.global _start\n_start:\n"
                   "    mov r0, #0\n    ldr r2, =0x60008000\nloop:\n    add r0, r0, #1\n    bl work\n"
                   "    str r0, [r2]\n    b loop\n.global work\nwork:\n    add r1, r0, r0, lsl #2\n    bx lr\n.ltorg\n");
        file.close();
        ASSERT_EQ(QProcess::execute("arm-none-eabi-gcc", {"-nostdlib", "-mcpu=cortex-a9", "-marm", "-Wl,-Ttext=0x60000000",
                                                          "-o", elf, source}),
                  0);
        ASSERT_EQ(QProcess::execute("arm-none-eabi-objcopy", {"-O", "binary", elf, bin}), 0);
        QFile image(bin);
        ASSERT_TRUE(image.open(QIODevice::ReadOnly));
        const QByteArray bytes = image.readAll();
        program.assign(bytes.begin(), bytes.end());
        elfPath = elf;
    }
    // A register from gdb's "info registers" lines ("r0  0x3  3").
    static uint32_t gdbValue(const QString &output, const QString &name)
    {
        const QRegularExpression line("^" + name + "\\s+0x([0-9a-f]+)", QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(output);
        return match.hasMatch() ? match.captured(1).toUInt(nullptr, 16) : 0xDEADBEEF;
    }

    std::vector<uint8_t> program;
    QString elfPath;
};

TEST_F(TaviskCortexA9AgainstQemu, TheThirdStopAtABreakpointMatchesQemusGdbStub)
{
    build();
    const QString gdb = gdbOnQemu("vexpress-a9", elfPath,
                                  {"break work", "continue", "continue", "continue", "info registers", "x/1xw 0x60008000"});
    ASSERT_TRUE(gdb.contains("Breakpoint 1")) << gdb.toStdString();

    layer->haltAfterReset(0);
    ASSERT_EQ(reg(15), ram);
    ASSERT_TRUE(layer->writeByteBlock(ram, uint32_t(program.size()), program.data()));
    const uint32_t work = ram + 24;
    auto bp = std::unique_ptr<ARMRangedBreakpoint>(
        layer->setHardwareBreakpoint(work, 4, 0, NoValue, 0, ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction));
    // As a debugger does: off the breakpoint by a step, then on to the next hit.
    for (int hit = 0; hit < 3; ++hit) {
        if (hit) {
            bp->removeFromTarget();
            layer->singleStep();
        }
        bp->insertIntoTarget();
        ASSERT_TRUE(runAndWait());
    }
    for (const auto &[name, n] : {std::pair<const char *, int>{"r0", 0}, {"r1", 1}, {"r2", 2}, {"lr", 14}, {"pc", 15}})
        EXPECT_EQ(reg(n), gdbValue(gdb, name)) << name << "\n" << gdb.toStdString();
    const QRegularExpression memory("0x60008000:\\s+0x([0-9a-f]+)");
    const QRegularExpressionMatch stored = memory.match(gdb);
    ASSERT_TRUE(stored.hasMatch()) << gdb.toStdString();
    EXPECT_EQ(layer->readWord(0x60008000), stored.captured(1).toUInt(nullptr, 16));
}

INSTANTIATE_TEST_SUITE_P(Boards, TaviskCortexAR,
                         ::testing::Values(BoardCase{"cortex-a9", "Cortex-A9", "armv7-a", v7A, false},
                                           BoardCase{"cortex-r5", "Cortex-R5", "armv7-r", v7R, true}),
                         [](const auto &info) { return std::string(info.param.swd ? "R5OverSWD" : "A9OverJTAG"); });

} // namespace
