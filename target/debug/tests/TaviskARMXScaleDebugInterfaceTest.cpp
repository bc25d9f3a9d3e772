// XScale debug over the maker's engine, end to end: the default pin engine on an emulated XScale
// debug TAP behind another device, with a debug handler built at test time. Connect and identify
// (5- and 7-bit instruction registers), the reset that loads the handler, stops where the
// simulator stops, registers of every mode through the handler, steps, instruction and data
// breakpoints, vector traps, memory of every width and its CRC check, the vector line kept in
// step with memory, and the failures: handler files that cannot work and a handler that stops
// answering, each wait ending with its message.
#include "TaviskARMXScaleDebugInterface.h"

#include "ARMXScaleBreakpoint.h"
#include "ARTestProgram.h"
#include "EmulatedXScaleBoard.h"
#include "LoaderFailure.h"
#include "StepSimulator.h"
#include "PinEngineLayerFixture.h"
#include "XScaleTestHandler.h"
#include "debugger/arm/nextpc/ARMJumpStepCalculator.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ARTestProgram::work;
constexpr uint32_t NoValue = 0xFFFFFFFF;

class TaviskXScale : public PinEngineLayerFixture<TaviskARMXScaleDebugInterface, EmulatedXScaleBoard>
{
protected:
    void SetUp() override
    {
        BoundTargetFixture::SetUp();
        ARMJumpStepCalculator::install();
        ARMXScaleDebugInterface::setInstructionStepper([](ARMTargetInterface *target, ARMRegisters &registers, int arch) {
            StepSimulator step(target, &registers, arch);
            return step.stepInstruction();
        });
        image = ARTestProgram::assembled("armv5te");
        ASSERT_TRUE(directory.isValid());
        writeHandler(XScaleTestHandler::file(image));
        set("arm_target_debug_handler_file_path", handlerPath());
    }
    void TearDown() override
    {
        BoundTargetFixture::TearDown();
        ARMDebugInterface::setStepCalculatorMaker(nullptr);
        ARMXScaleDebugInterface::setInstructionStepper(nullptr);
    }
    QString handlerPath() const { return directory.filePath("handler.bin"); }
    void writeHandler(const QByteArray &bytes)
    {
        QFile file(handlerPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A board whose XScale TAP sits behind a 4-bit TAP nearer TDI.
    void makeBoard(bool longIR = false)
    {
        target.setProject(project, debug);  // the handler settings as the test set them
        board = std::make_unique<EmulatedXScaleBoard>(longIR, std::vector<EmulatedXScaleBoard::Tap>{{4, 0x1BA00477}});
        host.core = &board->core();
        wirePins();
        record.configFlags = longIR ? uint32_t(ARMDConfigLongIR7) : 0u;
        record.irPost = 4;
        record.drPost = 1;
    }
    // Connected and identified.
    void connect(bool longIR = false)
    {
        makeBoard(longIR);
        layer = connectWith(std::make_unique<TaviskARMXScaleDebugInterface>(&target, &record));
    }
    // Connected, reset into the handler and the program written and checked through it.
    void connectResetAndLoad()
    {
        connect();
        layer->prepareForReset();
        ASSERT_TRUE(layer->isHalted());
        ASSERT_TRUE(layer->writeByteBlock(0, uint32_t(image.size()), image.data()));
        ASSERT_TRUE(layer->verifyBytes(0, uint32_t(image.size()), image.data()));
    }
    std::unique_ptr<ARMRangedBreakpoint> breakpoint(uint32_t address, uint32_t flags, uint32_t value = NoValue)
    {
        return std::unique_ptr<ARMRangedBreakpoint>(layer->setHardwareBreakpoint(address, 4, value, NoValue, 0, flags));
    }
    uint32_t memoryWord(uint32_t address)
    {
        uint32_t value = 0;
        board->core().memory().readWord(address, value);
        return value;
    }
    QTemporaryDir directory;
    std::vector<uint8_t> image;
};

TEST_F(TaviskXScale, IdentifiesThroughEitherInstructionRegisterLength)
{
    for (bool longIR : {false, true}) {
        connect(longIR);
        EXPECT_TRUE(layer->identification().contains("29264013")) << layer->identification().toStdString();
        EXPECT_EQ(layer->idcode(), EmulatedXScaleBoard::idcode);
        EXPECT_EQ(board->tap().instruction(), longIR ? 0x7Eu : 0x1Eu);
        target.disconnect(true);
    }
}

TEST_F(TaviskXScale, TakesItsSettingsAsDebugInterfaceProperties)
{
    connect();
    struct Case {
        const char *name, *value;
        uint32_t ARMXScaleDebugInterface::*field;
        uint32_t expected;
    };
    for (const Case &c : {Case{"reset_delay", "7", &ARMXScaleDebugInterface::resetDelay, 7},
                          Case{"post_reset_delay", "0x10", &ARMXScaleDebugInterface::postResetDelay, 16},
                          Case{"post_reset_cycles", "100", &ARMXScaleDebugInterface::postResetCycles, 100},
                          Case{"post_ldic_cycles", "3", &ARMXScaleDebugInterface::postLdicCycles, 3}}) {
        callScript(*layer, 66, {c.name, c.value});
        EXPECT_EQ(layer->*c.field, c.expected) << c.name;
    }
    callScript(*layer, 66, {"sync_exception_vectors", "true"});
    EXPECT_TRUE(layer->syncExceptionVectors);
    EXPECT_EQ(failure([&] { callScript(*layer, 66, {"reset_delays", "1"}); }),
              "cannot set debug interface property : reset_delays");
    target.disconnect(true);
}

TEST_F(TaviskXScale, ResetLoadsTheHandlerAndStopsWhereTheSimulatorStops)
{
    connectResetAndLoad();
    EXPECT_EQ(reg(15), 0u) << "halted at the reset vector";
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::VectorCatch);
    EXPECT_EQ(layer->vectorCatchReason(), 1u);
    EXPECT_EQ(layer->handlerVersion, 2u);
    // The default load address: the branches of both vector lines, and the handler in the cache.
    EXPECT_EQ(layer->vectorLines[0][0], 0xEABFFF06u);
    EXPECT_EQ(layer->vectorLines[1][0], 0xEAC03F06u);
    uint32_t cached = 0;
    EXPECT_TRUE(board->core().cachedInstruction(0xFFFF0000, cached));
    EXPECT_TRUE(board->core().cachedInstruction(0xFEFFFC20, cached));
    EXPECT_EQ(board->core().dcsr() & EmulatedXScale::GE, EmulatedXScale::GE);

    // Run from the reset vector: its own instruction runs on the host, not the cached branch.
    ARTestProgram::ReferenceStop reference(image, v5TE, work);
    auto bp = breakpoint(work, ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction);
    ASSERT_NO_FATAL_FAILURE(expectStopLikeReference(*bp, reference));

    // Runs on, stops on request, and runs to an address.
    layer->run();
    bool stopped = true;
    layer->pollStopped(stopped);
    EXPECT_FALSE(stopped);
    layer->stop();
    EXPECT_TRUE(layer->isHalted());
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::BreakpointOrRequest);
    EXPECT_TRUE(layer->runToAddress(work, 5000));
    EXPECT_EQ(reg(15), work);
    EXPECT_EQ(layer->debugRegister(ARMXScaleDebugInterface::IBCR0), 0u) << "IBCR0 as it was";
}

TEST_F(TaviskXScale, RegistersOfEveryModeGoThroughTheHandlerBothWays)
{
    connectResetAndLoad();
    ASSERT_TRUE(layer->runToAddress(work, 5000));
    // Every banked word gets its own value; the step leaves them alone, so the dump brings them back.
    std::vector<uint32_t> written(TaviskARMXScaleDebugInterface::registerWords);
    for (int n = 0; n < 37; ++n) {
        if (n == 15 || n == 16 || n == 0 || n == 1)
            continue;
        written[size_t(n)] = 0x1000 * uint32_t(n) + 0x5A;
        setReg(n, written[size_t(n)]);
    }
    setReg(16, ARMRegisters::IRQ);  // interrupts enabled
    layer->singleStep();
    EXPECT_EQ(reg(15), work + 4);
    EXPECT_EQ(reg(16) & 0x1F, uint32_t(ARMRegisters::IRQ));
    EXPECT_EQ(reg(16) & 0xC0, 0u) << "interrupts enabled again after the step";
    for (int n = 2; n < 37; ++n) {
        if (n == 15 || n == 16)
            continue;
        EXPECT_EQ(entry(n), written[size_t(n)]) << target.armRegisters()->registerName(n).toStdString();
    }
}

TEST_F(TaviskXScale, StepsFollowBranchesAndKeepTheUsersBreakpoint)
{
    connectResetAndLoad();
    auto bp = breakpoint(ARTestProgram::work + 4, ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction);
    ASSERT_EQ(dynamic_cast<ARMXScaleBreakpoint &>(*bp).unit, 0u);
    bp->insertIntoTarget();
    ASSERT_TRUE(layer->runToAddress(12, 5000));  // bl work
    layer->singleStep();
    EXPECT_EQ(reg(15), work) << "the branch is taken";
    layer->singleStep();
    EXPECT_EQ(reg(15), work + 4);
    EXPECT_EQ(layer->debugRegister(ARMXScaleDebugInterface::IBCR0), (work + 4) | 1);
    layer->singleStep();
    ASSERT_TRUE(runAndWait());
    EXPECT_EQ(reg(15), work + 4) << "the breakpoint in IBCR0 still stops the core after steps";
}

TEST_F(TaviskXScale, BreakpointUnitsDataBreakpointsAndVectorTraps)
{
    connectResetAndLoad();
    const uint32_t execute = ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction;
    auto first = breakpoint(0x100, execute), second = breakpoint(0x104, execute);
    EXPECT_EQ(layer->instructionUnitsInUse, 3u);
    EXPECT_EQ(failure([&] { breakpoint(0x108, execute); }), "Not enough hardware breakpoints");
    EXPECT_EQ(failure([&] { breakpoint(0x8000, ARMBreakpoint::DataWrite, 7); }),
              "Data value match breakpoints not supported");
    second.reset();
    EXPECT_EQ(layer->instructionUnitsInUse, 1u);

    auto read = breakpoint(0x9000, ARMBreakpoint::DataRead);
    auto written = breakpoint(ARTestProgram::data, ARMBreakpoint::DataWrite);
    EXPECT_EQ(dynamic_cast<ARMXScaleDataBreakpoint &>(*written).unit, 1u);
    read->insertIntoTarget();
    written->insertIntoTarget();
    EXPECT_EQ(layer->dbconMirror, 3u | 1u << 2);
    ASSERT_TRUE(runAndWait());
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::Watchpoint);
    EXPECT_FALSE(written->matches(reg(15)));
    EXPECT_EQ(memoryWord(ARTestProgram::data), 1u) << "the store happened before the stop";
    written->removeFromTarget();
    read->removeFromTarget();
    EXPECT_EQ(layer->dbconMirror, 0u);

    // A trapped SVC stops at its vector.
    const std::vector<uint8_t> svc = SimulatorTestBench::assemble("svc #1", "armv5te", false);
    ASSERT_TRUE(layer->writeBytes(0x200, 4, svc.data()));
    layer->setVectorCatch(1u << 2);
    setReg(15, 0x200);
    ASSERT_TRUE(runAndWait());
    EXPECT_EQ(reg(15), 8u);
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::VectorCatch);
    EXPECT_EQ(layer->vectorCatchReason(), 1u << 2);
}

TEST_F(TaviskXScale, MemoryOfEveryWidthThroughTheHandler)
{
    connectResetAndLoad();
    const uint32_t at = 0x9001;
    const uint8_t bytes[5] = {0x11, 0x22, 0x33, 0x44, 0x55};
    const uint64_t scans = board->counters().jtagScans;
    EXPECT_TRUE(layer->writeBytes(at, 0, bytes));
    EXPECT_TRUE(layer->readWords(at, 0, nullptr));
    EXPECT_TRUE(layer->verifyBytes(at, 0, bytes));
    layer->setDebugRegister(6, 1);
    EXPECT_EQ(board->counters().jtagScans, scans) << "nothing to move sends nothing";
    ASSERT_TRUE(layer->writeBytes(at, 5, bytes));
    EXPECT_EQ(memoryWord(0x9000), 0x33221100u);
    EXPECT_EQ(memoryWord(0x9004), 0x00005544u);
    uint8_t back[5] = {};
    ASSERT_TRUE(layer->readBytes(at, 5, back));
    EXPECT_EQ(std::vector<uint8_t>(back, back + 5), std::vector<uint8_t>(bytes, bytes + 5));

    const uint16_t halves[3] = {0xA1B2, 0xC3D4, 0xE5F6};
    ASSERT_TRUE(layer->writeHalfWords(0x9102, 3, halves));
    EXPECT_EQ(memoryWord(0x9100), 0xA1B20000u);
    uint16_t halvesBack[3] = {};
    ASSERT_TRUE(layer->readHalfWords(0x9102, 3, halvesBack));
    EXPECT_EQ(std::vector<uint16_t>(halvesBack, halvesBack + 3), std::vector<uint16_t>(halves, halves + 3));

    std::vector<uint32_t> words(300);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = 0x01010101u * uint32_t(i);
    ASSERT_TRUE(layer->writeWords(0xA000, uint32_t(words.size()), words.data()));
    EXPECT_EQ(board->core().rxOverruns, 0u);
    std::vector<uint32_t> wordsBack(words.size());
    ASSERT_TRUE(layer->readWords(0xA000, uint32_t(words.size()), wordsBack.data()));
    EXPECT_EQ(wordsBack, words);
    layer->pokeWord(0xA000, 0xCAFEF00D);
    EXPECT_EQ(layer->peekWord(0xA000), 0xCAFEF00Du);

    // The CRC the handler computes against the host's.
    std::vector<uint8_t> changed(image);
    changed[5] ^= 0x40;
    EXPECT_FALSE(layer->verifyBytes(0, uint32_t(changed.size()), changed.data()));
    EXPECT_TRUE(layer->verifyBytes(0, uint32_t(image.size()), image.data()));
}

// The program's first words are vectors 1-7 of the cached line: a handler file whose template does
// not hold them runs the program only once the line follows memory.
// A program that sends three words through TX and stores what comes through RX.
TEST_F(TaviskXScale, TheCommsChannelMovesWordsBothWaysAndItsWaitsEnd)
{
    connectResetAndLoad();
    const std::vector<uint8_t> code = SimulatorTestBench::assemble(R"(
    mov r4, #0x100
    mov r5, #0x9000
    mov r6, #3
1:  mrc p14, 0, r12, c14, c0, 0
    tst r12, #0x10000000
    bne 1b
    mcr p14, 0, r4, c8, c0, 0
    add r4, r4, #1
    subs r6, r6, #1
    bne 1b
2:  mrc p14, 0, r12, c14, c0, 0
    tst r12, #0x80000000
    beq 2b
    mrc p14, 0, r0, c9, c0, 0
    str r0, [r5], #4
    b 2b
)", "armv5te", false);
    ASSERT_TRUE(layer->writeByteBlock(0x300, uint32_t(code.size()), code.data()));
    setReg(15, 0x300);
    layer->run();
    uint32_t words[3] = {};
    layer->commReadWords(3, words, 1000);
    EXPECT_EQ(std::vector<uint32_t>(words, words + 3), (std::vector<uint32_t>{0x100, 0x101, 0x102}));
    const uint32_t sent[2] = {7, 8};
    layer->commWriteWords(2, sent, 1000, false);
    EXPECT_EQ(failure([&] { layer->commReadWords(1, words, 50); }), "Read from ARM debug comm port timed out");
    EXPECT_FALSE(layer->commDataAvailable());
    layer->stop();
    EXPECT_EQ(layer->peekWord(0x9000), 7u);
    EXPECT_EQ(layer->peekWord(0x9004), 8u);
}

TEST_F(TaviskXScale, TheCachedVectorLineFollowsMemoryWhenAsked)
{
    writeHandler(XScaleTestHandler::file({}));
    connectResetAndLoad();
    callScript(*layer, 66, {"sync_exception_vectors", "true"});
    ASSERT_TRUE(layer->syncExceptionVectors);
    ASSERT_TRUE(layer->runToAddress(work, 5000));
    for (uint32_t w = 1; w < 8; ++w) {
        uint32_t cached = 0;
        ASSERT_TRUE(board->core().cachedInstruction(4 * w, cached));
        EXPECT_EQ(cached, memoryWord(4 * w)) << w;
        EXPECT_EQ(layer->vectorLines[0][w], cached);
    }
    EXPECT_EQ(layer->vectorLines[0][0], 0xEABFFF06u) << "the branch into the handler stays";
}

// With SCTLR.V set the handler's control register reply makes the high line the one kept in step,
// and a trap at a high vector names the same vector as at the low one.
TEST_F(TaviskXScale, HighVectorsUseTheHighLine)
{
    connectResetAndLoad();
    EmulatedCortexAREngine &engine = board->core().engine();
    engine.cp15[ARMSimulator::cp15Index(1, 0, 0, 0)] |= 1u << 13;
    EXPECT_EQ(layer->controlRegister() & (1u << 13), 1u << 13);
    callScript(*layer, 66, {"sync_exception_vectors", "true"});
    const std::vector<uint8_t> svc = SimulatorTestBench::assemble("svc #1", "armv5te", false);
    ASSERT_TRUE(layer->writeBytes(0x200, 4, svc.data()));
    const uint32_t highVectors[7] = {0xEAFFFFFE, 0xE1A00000, 0xEAFFFFFE, 0xEAFFFFFE, 0, 0xEAFFFFFE, 0xEAFFFFFE};
    ASSERT_TRUE(layer->writeWords(0xFFFF0004, 7, highVectors));
    layer->setVectorCatch(1u << 2);
    setReg(15, 0x200);
    ASSERT_TRUE(runAndWait());
    EXPECT_EQ(reg(15), 0xFFFF0008u);
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::VectorCatch);
    EXPECT_EQ(layer->vectorCatchReason(), 1u << 2);
    EXPECT_TRUE(std::equal(highVectors, highVectors + 7, layer->vectorLines[1].begin() + 1));
    uint32_t cached = 0;
    ASSERT_TRUE(board->core().cachedInstruction(0xFFFF0008, cached));
    EXPECT_EQ(cached, 0xE1A00000u);
    EXPECT_EQ(layer->vectorLines[1][0], 0xEAC03F06u);
}

// Handler files and load addresses that cannot give a working handler: each reset fails and says why.
TEST_F(TaviskXScale, AHandlerThatCannotWorkFailsTheReset)
{
    struct Case {
        const char *what;
        std::function<void()> arrange;
        const char *message;
        // What the failed reset left in the cache.
        std::function<void()> cached = [] {};
    };
    const auto codeButNoVectors = [this] {
        uint32_t word = 0;
        EXPECT_TRUE(board->core().cachedInstruction(0x4000020, word)) << "the handler code went in first";
        EXPECT_FALSE(board->core().cachedInstruction(0, word)) << "the vector line was never loaded";
    };
    const Case cases[] = {
        {"too small", [this] { writeHandler(QByteArray(64, '\1')); }, "XScale debug handler too small"},
        {"missing", [this] { QFile::remove(handlerPath()); }, "Cannot open file: "},
        {"out of reach", [this] { set("arm_target_debug_handler_load_address", "0x4000000"); },
         "Debug handler load address out of range", codeButNoVectors},
        {"corrupted download", [this] { board->tap().corruptCacheWords = true; }, "Debug monitor not responding"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeHandler(XScaleTestHandler::file(image));
        set("arm_target_debug_handler_load_address", "");
        makeBoard();
        c.arrange();
        target.setProject(project, debug);
        layer = connectWith(std::make_unique<TaviskARMXScaleDebugInterface>(&target, &record));
        const std::string message = failure([&] { layer->prepareForReset(); });
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        EXPECT_FALSE(layer->isHalted());
        c.cached();
        if (board->tap().corruptCacheWords) {
            EXPECT_GT(board->tap().rejectedLines, 0u) << "the corrupted lines were refused";
        }
        target.disconnect(true);
    }
}

// The load address setting is read as C reads a number, in any base, up to its first non-digit,
// and taken to its 4 KiB page plus 0x20.
TEST_F(TaviskXScale, TheHandlerLoadsAtTheNumberTheSettingStartsWith)
{
    for (const char *text : {"0x2000zz", "020000", "8192 bytes", "0x2FFF"}) {
        SCOPED_TRACE(text);
        set("arm_target_debug_handler_load_address", text);
        connect();
        ASSERT_NO_THROW(layer->prepareForReset());
        EXPECT_TRUE(layer->isHalted());
        uint32_t cached = 0;
        EXPECT_TRUE(board->core().cachedInstruction(0x2020, cached)) << "the handler code";
        EXPECT_EQ(layer->vectorLines[0][0], 0xEA000806u) << "the reset vector branches to 0x2020";
        target.disconnect(true);
    }
}

TEST_F(TaviskXScale, AShortHandlerFileLoadsOneCodeLine)
{
    QByteArray file = XScaleTestHandler::file(image).left(65);
    writeHandler(file);
    connect();
    EXPECT_EQ(failure([&] { layer->prepareForReset(); }), "Debug monitor not responding");
    uint32_t cached = 0;
    EXPECT_TRUE(board->core().cachedInstruction(0xFEFFFC20, cached));
    EXPECT_FALSE(board->core().cachedInstruction(0xFEFFFC40, cached));
    EXPECT_FALSE(board->core().cachedInstruction(0xFFFF0000, cached)) << "no high line without the marker";
    EXPECT_EQ(layer->handlerVersion, 0u);
    EXPECT_EQ(failure([&] { layer->controlRegister(); }), "cannot get control register (incorrect debug handler version)");
}

// An adapter that loses its link: the failure passes, and the memory operations close the burst
// and the access bracket they opened first.
TEST_F(TaviskXScale, AnAdapterFailureLeavesNoBracketOpen)
{
    connectResetAndLoad();
    static int bursts;
    bursts = 0;
    record.ARMD_beginBulk = [](ARMDRecord *) { ++bursts; };
    record.ARMD_endBulk = [](ARMDRecord *) { --bursts; };
    record.ARMD_xscaleWriteRXStream = [](ARMDRecord *, unsigned, const uint32_t *) {
        throw HException("hardware error: target JTAG adapter data link write timed out");
    };
    const uint32_t word = 1;
    EXPECT_EQ(failure([&] { layer->writeWords(0x9000, 1, &word); }),
              "hardware error: target JTAG adapter data link write timed out");
    EXPECT_EQ(bursts, 0);
    EXPECT_EQ(target.session()->haltNesting, 0);
}

// The handler's channel misbehaving from one command on: the command refused, every word after it
// refused, the reply falling silent after `answered` words, the first reply word wrong, or the
// reply not there at the first look.
struct FaultyChannel {
    enum Fault { None, Refuse, RefuseAfter, SilentAfter, WrongReply, Late };
    static inline Fault fault = None;
    static inline uint32_t command = 0;
    static inline unsigned answered = 0;
    // The command has gone to the handler.
    static inline bool sent = false;
    static inline unsigned (*writeRX)(ARMDRecord *, unsigned, const uint32_t *) = nullptr;
    static inline unsigned (*readTX)(ARMDRecord *, unsigned, uint32_t *) = nullptr;

    static void install(ARMDRecord &r, Fault f, uint32_t c, unsigned a)
    {
        fault = f;
        command = c;
        answered = a;
        sent = false;
        writeRX = r.ARMD_xscaleWriteRX;
        readTX = r.ARMD_xscaleReadTX;
        // A request's command is the first word of the call that starts it.
        r.ARMD_xscaleWriteRX = [](ARMDRecord *r, unsigned n, const uint32_t *v) -> unsigned {
            const bool isCommand = n && v[0] == command && !sent;
            if ((fault == Refuse && isCommand) || (fault == RefuseAfter && sent))
                return 0;
            const unsigned moved = writeRX(r, n, v);
            sent = sent || (isCommand && moved);
            return moved;
        };
        r.ARMD_xscaleReadTX = [](ARMDRecord *r, unsigned n, uint32_t *v) -> unsigned {
            if (sent && fault == Late) {
                fault = None;
                return 0;
            }
            if (!sent || (fault != SilentAfter && fault != WrongReply))
                return readTX(r, n, v);
            if (fault == SilentAfter) {
                const unsigned got = n ? readTX(r, std::min(n, answered), v) : 0;
                answered -= got;
                return got;
            }
            const unsigned got = readTX(r, n, v);
            if (got) {
                v[0] ^= 1;
                sent = false;
            }
            return got;
        };
    }
};

// Each exchange with the handler that goes wrong ends with its own message.
TEST_F(TaviskXScale, EachBrokenExchangeWithTheHandlerSaysWhich)
{
    using F = FaultyChannel;
    using T = TaviskARMXScaleDebugInterface;
    static uint64_t now;
    const auto syncVectors = [this] {
        callScript(*layer, 66, {"sync_exception_vectors", "true"});
        const uint32_t nop = 0xE1A00000;
        ASSERT_TRUE(layer->writeWords(4, 1, &nop));
    };
    const auto nothing = [] {};
    uint8_t bytes[4] = {1, 2, 3, 4};
    uint16_t halves[2] = {5, 6};
    uint32_t words[2] = {7, 8};
    struct Case {
        const char *what;
        std::function<void()> arrange;
        F::Fault fault;
        uint32_t command;
        unsigned answered;
        std::function<void()> call;
        const char *message;
    };
    const Case cases[] = {
        {"register dump cut short", nothing, F::SilentAfter, T::Resume, 1, [&] { layer->runToAddress(work, 5000); },
         "Cannot read register state"},
        {"no step calculator", [] { ARMDebugInterface::setStepCalculatorMaker(nullptr); }, F::None, 0, 0,
         [&] { layer->singleStep(); }, "Cannot single step"},
        {"step never stops", nothing, F::SilentAfter, T::Resume, 0, [&] { layer->singleStep(); }, "Cannot single step"},
        {"synchronize refused", syncVectors, F::Refuse, T::Synchronize, 0, [&] { layer->run(); },
         "Cannot send synchronize for download command"},
        {"synchronize unanswered", syncVectors, F::SilentAfter, T::Synchronize, 0, [&] { layer->run(); },
         "Cannot synchronize for download"},
        {"synchronize token refused", syncVectors, F::RefuseAfter, T::Synchronize, 0, [&] { layer->run(); },
         "Cannot synchronize for download"},
        // The handler answers the synchronize at once: a reply not there at the first look is none.
        {"synchronize answered late", syncVectors, F::Late, T::Synchronize, 0, [&] { layer->run(); },
         "Cannot synchronize for download"},
        {"control register request refused", nothing, F::Refuse, T::ReadControlRegister, 0,
         [&] { layer->controlRegister(); }, "cannot get control register (write failed)"},
        {"control register unanswered", nothing, F::SilentAfter, T::ReadControlRegister, 0,
         [&] { layer->controlRegister(); }, "cannot get control register (read failed)"},
        {"CRC refused", nothing, F::Refuse, T::ComputeCRC, 0, [&] { layer->verifyBytes(0, 4, bytes); },
         "Cannot transmit 8 bit CRC32 operation"},
        {"CRC unanswered", nothing, F::SilentAfter, T::ComputeCRC, 0, [&] { layer->verifyBytes(0, 4, bytes); },
         "8 bit CRC32 operation timed out"},
        {"read unanswered", nothing, F::SilentAfter, T::ReadHalfWords, 0, [&] { layer->readHalfWords(0x9000, 2, halves); },
         "16 bit memory read operation timed out"},
        {"write refused", nothing, F::Refuse, T::WriteBytes, 0, [&] { layer->writeBytes(0x9000, 4, bytes); },
         "Cannot transmit 8 bit memory write operation"},
        {"write unacknowledged", nothing, F::SilentAfter, T::WriteWords, 0, [&] { layer->writeWords(0x9000, 2, words); },
         "32 bit memory write operation timed out"},
        {"write acknowledged at the wrong end", nothing, F::WrongReply, T::WriteHalfWords, 0,
         [&] { layer->writeHalfWords(0x9000, 2, halves); }, "16 bit memory write operation failed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        connectResetAndLoad();
        set("arm_target_processor_stop_timeout", "200");
        target.setProject(project, debug);
        setReg(15, 8);
        c.arrange();
        // The channel's time-outs pass on a clock of their own.
        now = 0;
        layer->clock = [] { return now += 100; };
        if (c.fault != F::None)
            F::install(record, c.fault, c.command, c.answered);
        EXPECT_EQ(failure(c.call), c.message);
        target.disconnect(true);
        ARMJumpStepCalculator::install();
    }
}

// A handler that stops answering: every operation that needs it ends within its time-out.
TEST_F(TaviskXScale, EveryWaitForAHandlerThatStoppedAnsweringEnds)
{
    // Without a handler the external break has nothing to answer it.
    connect();
    EXPECT_EQ(failure([&] { layer->stop(); }), "Cannot stop processor");
    target.disconnect(true);

    connectResetAndLoad();
    for (uint32_t line = 0xFEFFFC20; line < 0xFEFFFC20 + 0x400; line += 32)
        board->core().invalidateCacheLine(line);
    struct Case {
        std::function<void()> call;
        const char *message;
    };
    uint32_t word = 0;
    const Case cases[] = {
        {[&] { layer->readWords(0, 1, &word); }, "Cannot transmit 32 bit memory read operation"},
        {[&] { layer->setDebugRegister(ARMXScaleDebugInterface::IBCR1, 1); }, "Cannot set debug register"},
        {[&] {
             setReg(15, work);
             layer->run();
         },
         "Cannot write register state"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(failure(c.call), c.message);
    EXPECT_EQ(failure([&] { layer->stop(); }), "no exception") << "a halted core needs no stop";
}

} // namespace
