// The ARM7/ARM9 debug interface of the maker's engine, end to end over the default pin engine on
// an emulated ARM7TDMI and ARM9 cores with an ETB's TAP beside them (connect, stop, registers of
// every mode, hardware breakpoints, steps, memory, the debug communications channel, at the stops
// the simulator gives alone; the resets, the ETB and ETM script pages, a loaded debug handler
// serving memory at each stop, a resident monitor in monitor mode reporting breakpoint, watchpoint
// and requested stops and serving every request), and over a record whose ARM7/ARM9 operations are logged:
// identification retries, byte ranges split into head bytes, word blocks and tail bytes, the
// channel's time-outs, and CP15 access by each core's rule.
#include "TaviskARMDIDebugInterface.h"

#include "ARMDIChannelEcho.h"
#include "ARMDITestMonitor.h"
#include "ARTestProgram.h"
#include "PinEngineLayerFixture.h"
#include "debugger/arm/nextpc/ARMJumpStepCalculator.h"
#include "target/adapters/ARMDRecord.h"
#include "target/arm/ARMRegisters.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// What the record's operations see and answer; one at a time, as the slots are plain functions.
struct LoggedRecord {
    std::vector<std::string> log;
    std::map<unsigned, uint32_t> ice;
    std::vector<uint8_t> memory = std::vector<uint8_t>(64, 0);
    std::function<uint32_t()> idcode = [] { return 0x1F0F0F0Fu; };
    std::function<unsigned(unsigned count)> dcc = [](unsigned count) { return count; };
    std::function<uint32_t(unsigned addr, unsigned chain)> scanChainValue = [](unsigned, unsigned) { return 0u; };
    int resets = 0, idcodeReads = 0;

    static inline LoggedRecord *current = nullptr;
    void note(const char *what, uint32_t a, uint32_t b, uint32_t c = 0)
    {
        log.push_back(QString("%1 %2 %3 %4").arg(what).arg(a, 0, 16).arg(b, 0, 16).arg(c, 0, 16).toStdString());
    }

    void install(ARMDRecord &r)
    {
        ARMD_init(&r);
        current = this;
        r.ARMD_setSRST = [](ARMDRecord *, int) {};
        r.ARMD_driveTRST = [](ARMDRecord *, int) {};
        r.ARMD_setRunningLED = [](ARMDRecord *, int) {};
        r.ARMD_idleClock = [](ARMDRecord *) {};
        r.ARMD_resetTAP = [](ARMDRecord *) { ++current->resets; };
        r.ARMD_setIR = [](ARMDRecord *, unsigned) {};
        r.ARMD_selectScanChain = [](ARMDRecord *, unsigned) {};
        r.ARMD_readDR32 = [](ARMDRecord *) {
            ++current->idcodeReads;
            return current->idcode();
        };
        r.ARMD_writeICERegister = [](ARMDRecord *, unsigned reg, uint32_t value) { current->ice[reg] = value; };
        r.ARMD_readICERegister = [](ARMDRecord *, unsigned reg) { return current->ice[reg]; };
        r.ARMD_writeBytes = [](ARMDRecord *, uint32_t a, unsigned n, const uint8_t *d) {
            current->note("bytes", a, n);
            std::copy(d, d + n, current->memory.begin() + a);
        };
        r.ARMD_readBytes = [](ARMDRecord *, uint32_t a, unsigned n, uint8_t *d) {
            current->note("read bytes", a, n);
            std::copy(current->memory.begin() + a, current->memory.begin() + a + n, d);
        };
        r.ARMD_writeBlock = [](ARMDRecord *, uint32_t a, unsigned n, const uint8_t *d, int swap) {
            current->note("block", a, n, uint32_t(swap));
            std::copy(d, d + n, current->memory.begin() + a);
        };
        r.ARMD_verifyBlock = [](ARMDRecord *, uint32_t a, unsigned n, const uint8_t *d, int swap) {
            current->note("verify block", a, n, uint32_t(swap));
            return int(std::equal(d, d + n, current->memory.begin() + a));
        };
        r.ARMD_writeWords = [](ARMDRecord *, uint32_t a, unsigned n, const uint32_t *) { current->note("words", a, n); };
        r.ARMD_writeDCC = [](ARMDRecord *, unsigned n, const uint32_t *) {
            current->note("dcc", n, 0);
            return current->dcc(n);
        };
        r.ARMD_readDCC = [](ARMDRecord *, unsigned n, uint32_t *) {
            current->note("dcc read", n, 0);
            return current->dcc(n);
        };
        r.ARMD_readScanChain = [](ARMDRecord *, unsigned addr, unsigned bits, unsigned chain, uint32_t *v, unsigned n) {
            current->note("chain read", chain, addr, bits);
            for (unsigned i = 0; i < n; ++i)
                v[i] = current->scanChainValue(addr, chain);
        };
        r.ARMD_writeScanChain = [](ARMDRecord *, unsigned addr, unsigned bits, unsigned chain, const uint32_t *v, unsigned) {
            current->note("chain write", chain, addr, v[0]);
            (void)bits;
        };
        r.ARMD_executeSystemSpeed = [](ARMDRecord *, uint32_t instruction, int) { current->note("system speed", instruction, 0); };
        r.ARMD_writeCoreRegister = [](ARMDRecord *, unsigned, uint32_t) {};
        r.ARMD_readCoreRegister = [](ARMDRecord *, unsigned) { return 0x55u; };
        r.configFlags = ARMDConfigFastMemory;
    }
};

class TaviskARMDI : public BoundTargetFixture
{
protected:
    void connect(const char *core = "ARM966E-S")
    {
        set("arm_core_type", core);
        set("arm_target_debug_interface_type", "ARM9TDI");
        target.setProject(project, debug);
        logged.install(record);
        layer = connectWith(std::make_unique<TaviskARMDIDebugInterface>(&target, &record));
        logged.log.clear();
        // Halted, so the access bracket stops nothing.
        logged.ice[ARMDIDebugInterface::DebugStatus] = 1;
        layer->attach();
        logged.log.clear();
    }
    using Log = std::vector<std::string>;

    LoggedRecord logged;
    ARMDRecord record{};
    TaviskARMDIDebugInterface *layer = nullptr;
};

} // namespace

TEST_F(TaviskARMDI, IdentificationRetriesTenTimesThenPassesTheLastAnswerOn)
{
    set("arm_target_debug_interface_type", "ARM7TDI");
    target.setProject(project, debug);
    logged.install(record);
    logged.idcode = [] { return 0xFFFFFFFFu; };
    target.nextDebugInterface = std::make_unique<TaviskARMDIDebugInterface>(&target, &record);
    EXPECT_EQ(thrownMessage([&] { target.connect(QString(), true); }),
              "Cannot identify target, please check JTAG connections and target power");
    EXPECT_EQ(logged.idcodeReads, 10);
    EXPECT_EQ(logged.resets, 10);

    // An answer after a few bad ones ends the retries.
    logged.idcodeReads = 0;
    logged.idcode = [] { return LoggedRecord::current->idcodeReads < 3 ? 0u : 0x3F0F0F0Fu; };
    layer = connectWith(std::make_unique<TaviskARMDIDebugInterface>(&target, &record));
    EXPECT_EQ(logged.idcodeReads, 3);
    EXPECT_EQ(layer->identification(), "Device ID: 0x3F0F0F0F");
}

TEST_F(TaviskARMDI, ByteRangesMoveAsHeadBytesWordBlocksAndTailBytes)
{
    connect();
    struct Case {
        uint32_t address, length;
        bool bigEndian;
        Log expected;
    } cases[] = {
        {0x11, 3, false, {"bytes 11 3 0"}},
        {0x12, 9, false, {"bytes 12 2 0", "block 14 4 0", "bytes 18 3 0"}},
        {0x12, 9, true, {"bytes 12 2 0", "block 14 4 1", "bytes 18 3 0"}},
        {0x20, 8, false, {"block 20 8 0"}},
    };
    const uint8_t data[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        target.setMemoryBigEndian(c.bigEndian);
        logged.log.clear();
        ASSERT_TRUE(layer->storeMemory(c.address, c.length, data));
        EXPECT_EQ(logged.log, c.expected);
    }
    target.setMemoryBigEndian(false);
    EXPECT_TRUE(layer->verifyMemory(0x12, 9, data));
    uint8_t changed[9] = {1, 2, 3, 4, 5, 6, 7, 8, 0};
    logged.log.clear();
    EXPECT_FALSE(layer->verifyMemory(0x12, 9, changed));
    EXPECT_EQ(logged.log, (Log{"read bytes 12 2 0", "verify block 14 4 0", "read bytes 18 3 0"}));
    changed[0] = 0;
    logged.log.clear();
    EXPECT_FALSE(layer->verifyMemory(0x12, 9, changed));
    EXPECT_EQ(logged.log.size(), 1u) << "the first difference ends the comparison";
    EXPECT_TRUE(layer->verifyMemory(0x12, 0, changed));
}

TEST_F(TaviskARMDI, TheCommsChannelFailsOnlyAfterItsTimeOut)
{
    connect();
    const uint32_t words[2] = {1, 2};
    logged.dcc = [](unsigned) { return 0u; };
    EXPECT_EQ(thrownMessage([&] { layer->commWriteWords(2, words, 0, false); }), "Write to ARM debug comm port timed out");
    EXPECT_EQ(logged.log.size(), 2u) << "the second call in a row that moves nothing fails";
    uint32_t in[2];
    EXPECT_EQ(thrownMessage([&] { layer->commReadWordsRaw(2, in, 0); }), "Read from ARM debug comm port timed out");

    // Without a limit the channel waits for the target however long it takes.
    static int calls;
    calls = 0;
    logged.dcc = [](unsigned) { return ++calls > 200 ? 1u : 0u; };
    logged.log.clear();
    layer->commWriteWords(2, words, 0xFFFFFFFF, false);
    EXPECT_EQ(logged.log.size(), 202u);
}

TEST_F(TaviskARMDI, CP15RegistersByEachCoresRule)
{
    struct Case {
        const char *core;
        int crn, crm, opc1, opc2;
        const char *expected;  // the log of a read; empty when the core has no such register
    } cases[] = {
        {"ARM946E-S", 0, 0, 0, 2, "chain read f 8 6"},
        {"ARM946E-S", 6, 3, 0, 0, "chain read f 26 6"},
        {"ARM946E-S", 7, 6, 1, 0, "chain read f 2f 6"},
        {"ARM946E-S", 7, 6, 0, 3, "chain read f 1d 6"},
        {"ARM946E-S", 7, 6, 0, 2, "chain read f 1c 6"},
        {"ARM946E-S", 9, 1, 0, 1, "chain read f 33 6"},
        {"ARM946E-S", 1, 0, 1, 0, ""},
        {"ARM946E-S", 4, 0, 0, 0, ""},
        {"ARM966E-S", 1, 0, 0, 1, "chain read f 3 6"},
        {"ARM966E-S", 2, 0, 0, 0, ""},
        {"ARM7TDMI", 1, 0, 0, 0, ""},
        // The ARM920T runs the instruction on CP15 for what its physical registers lack.
        {"ARM920T", 2, 0, 0, 0, "system speed e5900000 0 0"},
        {"ARM920T", 1, 0, 0, 1, "system speed e5900000 0 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.core) + " " + std::to_string(c.crn));
        connect(c.core);
        uint32_t value = 0;
        EXPECT_EQ(layer->readCoprocessorRegister(15, c.opc1, c.crn, c.crm, c.opc2, value), *c.expected != 0);
        EXPECT_EQ(logged.log.empty() ? std::string() : logged.log.front(), c.expected);
        target.disconnect();
    }
}

TEST_F(TaviskARMDI, ARM946LineOperationsGoToTheSegmentThatHoldsTheLine)
{
    connect("ARM946E-S");
    // Segment 2 holds the line at 0x1000.
    logged.scanChainValue = [](unsigned, unsigned) {
        return LoggedRecord::current->log.size() == 6 ? 0x1010u : 0u;
    };
    ASSERT_TRUE(layer->writeCoprocessorRegister(15, 0, 7, 10, 1, 0x1000));
    EXPECT_EQ(logged.log, (Log{"chain write f 3a 1000", "chain read f 16 6", "chain write f 3a 40001000", "chain read f 16 6",
                               "chain write f 3a 80001000", "chain read f 16 6", "chain write f 35 1000"}));
}

TEST_F(TaviskARMDI, AnInstructionWriteOnACachelessCoreOnlyWritesIt)
{
    connect("ARM966E-S");
    layer->writeInstructionCoherent(0x40, 0xE1200070, true);
    EXPECT_EQ(logged.log, (Log{"words 40 1 0"}));
}

// ---- Over the emulated ARM7TDMI ----

namespace {

// The layer connected over the default pin engine to an emulated EmbeddedICE core, with the test
// program's image to load.
class EmulatedEmbeddedICE : public PinEngineLayerFixture<TaviskARMDIDebugInterface>
{
protected:
    static EmulatedBoard::Wiring withETB()
    {
        EmulatedBoard::Wiring wiring;
        wiring.etbDepth = 16;
        return wiring;
    }
    void start(const char *core, const char *kind, std::unique_ptr<EmulatedBoard> made, uint32_t flags)
    {
        ARMJumpStepCalculator::install();
        set("arm_core_type", core);
        set("arm_target_debug_interface_type", kind);
        target.setProject(project, debug);
        image = ARTestProgram::assembled("armv4t");
        board = std::move(made);
        host.core = &board->coreArm7();
        wirePins();
        record.configFlags = flags;
        // The ETB's TAP stands before the core's in the record's counts.
        record.irPre = 4;
        record.drPre = 1;
        target.scanRecord = &record;
        layer = connectWith(std::make_unique<TaviskARMDIDebugInterface>(&target, &record));
    }
    void TearDown() override
    {
        BoundTargetFixture::TearDown();
        ARMDebugInterface::setStepCalculatorMaker(nullptr);
    }
    void loadAndStop()
    {
        target.stop();
        ASSERT_TRUE(layer->isHalted());
        ASSERT_TRUE(layer->writeByteBlock(0, uint32_t(image.size()), image.data()));
        ASSERT_TRUE(layer->verifyBytes(0, uint32_t(image.size()), image.data()));
        setReg(15, 0);
        setReg(16, 0xD3);
    }
    // Runs to the program's work function and checks the stop against the simulator's own.
    void stopsWhereTheSimulatorStops(int architecture)
    {
        loadAndStop();
        ARTestProgram::ReferenceStop reference(image, architecture, ARTestProgram::work);
        auto bp = breakpoint(ARTestProgram::work, 4, ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction);
        bp->insertIntoTarget();
        ASSERT_TRUE(runAndWait());
        EXPECT_TRUE(bp->matches(reg(15)));
        expectRegistersLike(reference);
    }
    // The FIQ bank, then r13, r14 and the SPSR of SVC, ABT, IRQ and UND written while stopped,
    // kept over a run, and read again at the next stop; the program's BL writes r14_svc.
    void bankedRegistersGoInAndComeBack()
    {
        loadAndStop();
        std::vector<int> banked;
        for (int n = 17; n <= 36; ++n)
            if (n != 26)
                banked.push_back(n);
        for (int n : banked)
            setReg(n, 0x10000000u * uint32_t(n % 8) + 0x10u + uint32_t(n));
        layer->run();
        layer->stop();
        ASSERT_TRUE(layer->isHalted());
        for (int n : banked) {
            EXPECT_EQ(entry(n), 0x10000000u * uint32_t(n % 8) + 0x10u + uint32_t(n)) << "slot " << n;
            EXPECT_EQ(engine().registerFile.registerValue(n), entry(n)) << "slot " << n;
        }
        EXPECT_EQ(entry(16) & 0x3F, 0x13u);
        EXPECT_EQ(reg(15), board->coreArm7().stoppedAt());
    }
    // A stop at the start of work, two ARM steps through it and back, then the steps in Thumb state.
    void stepsInARMAndThumbState(const char *backFromWork)
    {
        loadAndStop();
        auto bp = breakpoint(ARTestProgram::work, 4, ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction);
        bp->insertIntoTarget();
        ASSERT_TRUE(runAndWait());
        bp->removeFromTarget();
        layer->singleStep();
        EXPECT_EQ(reg(15), ARTestProgram::work + 4);
        EXPECT_EQ(reg(1), reg(0) * 5);
        layer->singleStep();
        EXPECT_EQ(reg(15), 16u) << backFromWork;
        stepsInThumbState();
    }
    // Two Thumb instructions stepped from a stop in Thumb state, the core staying in it.
    void stepsInThumbState()
    {
        const std::vector<uint8_t> code = SimulatorTestBench::assemble("movs r0, #1\n adds r0, r0, #2\n b .\n", "armv4t", true);
        ASSERT_TRUE(layer->writeByteBlock(0x2000, uint32_t(code.size()), code.data()));
        setReg(15, 0x2000);
        setReg(16, 0x33);
        layer->singleStep();
        EXPECT_EQ(reg(15), 0x2002u);
        EXPECT_EQ(reg(0), 1u);
        layer->singleStep();
        EXPECT_EQ(reg(15), 0x2004u);
        EXPECT_EQ(reg(0), 3u);
        EXPECT_TRUE(reg(16) & 0x20);
        EXPECT_EQ(board->coreArm7().stoppedAt(), 0x2004u) << "where the core itself stopped";
    }
    // A DBGRQ stop in a loop of two counting instructions, in ARM and in Thumb state: the counts
    // tell which instruction comes next, so the PC must name it, and a step must run it.
    // Where the stop lands varies from run to run, so `rounds` repeats it to reach every instruction.
    void stopsOnRequestBeforeTheNextInstruction(int rounds = 1)
    {
        loadAndStop();
        set("arm_target_stop_cpu_using_dbgrq", "Yes");
        target.setProject(project, debug);
        for (int round = 0; round < rounds; ++round) {
            for (const bool thumb : {false, true}) {
                SCOPED_TRACE(QString("%1 round %2").arg(thumb ? "Thumb" : "ARM").arg(round).toStdString());
                const std::vector<uint8_t> code =
                    SimulatorTestBench::assemble("loop: adds r0, r0, #1\n adds r1, r1, #1\n b loop\n", "armv4t", thumb);
                ASSERT_TRUE(layer->writeByteBlock(0x4000, uint32_t(code.size()), code.data()));
                setReg(0, 0);
                setReg(1, 0);
                setReg(15, 0x4000);
                setReg(16, thumb ? 0x33 : 0xD3);
                layer->run();
                board->coreArm7().advance(1001);
                layer->stop();
                ASSERT_TRUE(layer->isHalted());
                const uint32_t width = thumb ? 2 : 4, r0 = reg(0), r1 = reg(1), pc = reg(15);
                ASSERT_GT(r0, 0u);
                if (r0 == r1 + 1)
                    EXPECT_EQ(pc, 0x4000 + width);
                else
                    EXPECT_TRUE(r0 == r1 && (pc == 0x4000 || pc == 0x4000 + 2 * width)) << r0 << " " << r1 << " " << pc;
                EXPECT_EQ(pc, board->coreArm7().stoppedAt());
                layer->singleStep();
                const unsigned next = (pc - 0x4000) / width;
                EXPECT_EQ(reg(0), r0 + (next == 0 ? 1 : 0));
                EXPECT_EQ(reg(1), r1 + (next == 1 ? 1 : 0));
                EXPECT_EQ(reg(15), next == 2 ? 0x4000 : pc + width);
            }
        }
    }
    // The reset script functions halt the looping program again after a reset: by a breakpoint set
    // before the reset on its first fetch, at address 0 in the reset's SVC mode; by DBGRQ, the PC
    // on the instruction the core runs next; and each lets the core run on from the stop.
    void resetsHaltTheProgramAgain()
    {
        loadAndStop();
        struct Case {
            int function;
            bool dbgrq, atZero;
        } cases[] = {{62, false, true}, {62, true, false}, {63, false, false}, {63, true, false}, {64, false, true}};
        for (const Case &c : cases) {
            SCOPED_TRACE(QString("function %1%2").arg(c.function).arg(c.dbgrq ? " by DBGRQ" : "").toStdString());
            set("arm_target_stop_cpu_using_dbgrq", c.dbgrq ? "Yes" : "No");
            target.setProject(project, debug);
            setReg(16, 0x10);
            layer->run();
            board->coreArm7().advance(3000);
            const uint32_t counted = engine().readWord(ARTestProgram::data);
            ASSERT_GT(counted, 100u);
            callScript(*layer, c.function, {"1"});
            ASSERT_TRUE(layer->isHalted());
            EXPECT_EQ(reg(16) & 0xFF, 0xD3u) << "the reset's mode";
            EXPECT_EQ(reg(15), board->coreArm7().stoppedAt());
            if (c.atZero)
                EXPECT_EQ(reg(15), 0u);
            else
                EXPECT_LT(reg(0), counted) << "counting from the start again";
            layer->run();
            board->coreArm7().advance(500);
            EXPECT_FALSE(board->coreArm7().halted()) << "no unit left to stop it";
            layer->stop();
        }
    }
    // Before a reset the layer lets the core run and forgets the units it was asked for.
    void prepareForResetLetsTheCoreRunWithoutUnits()
    {
        loadAndStop();
        auto bp = breakpoint(ARTestProgram::work, 4, ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction);
        bp->insertIntoTarget();
        layer->prepareForReset();
        EXPECT_FALSE(layer->isHalted());
        EXPECT_EQ(layer->requestedUnit(0), ARMDIDebugInterface::UnitValues{});
        EXPECT_EQ(layer->programmedUnit(0), ARMDIDebugInterface::UnitValues{}) << "written in full as nothing";
        board->coreArm7().advance(500);
        EXPECT_FALSE(board->coreArm7().halted()) << "the breakpoint at work never reached the unit";
        EXPECT_EQ(layer->mode(), 0u);
    }
    // The trace units by their script pages: the ETB through its own TAP (the core's padded for each
    // access and back after it), the ETM on scan chain 6 through the layer's register cache.
    void traceUnitsAnswerOnTheirPages()
    {
        loadAndStop();
        EtbTap &etb = board->etb();
        for (uint32_t i = 0; i < etb.ram.size(); ++i)
            etb.ram[i] = 0xE7B00000 + i;
        EXPECT_EQ(callScript(*layer, 52, {"0x9070001"}), 16u) << "RAM depth";
        EXPECT_EQ(callScript(*layer, 51, {"0x9070005", "3"}), 3u);
        EXPECT_EQ(callScript(*layer, 52, {"0x9070004"}), 0xE7B00003u);
        EXPECT_EQ(callScript(*layer, 52, {"0x9070005"}), 4u) << "the read moved the read pointer";
        // Wrapped at word 5: the oldest word first.
        etb.wrapped = true;
        callScript(*layer, 51, {"0x9070006", "5"});
        const std::vector<uint32_t> trace = layer->readTraceBuffer();
        ASSERT_EQ(trace.size(), 16u);
        EXPECT_EQ(trace.front(), 0xE7B00005u);
        EXPECT_EQ(trace.back(), 0xE7B00004u);

        // ETMCCR from the hardware; a register a script sets is kept in the cache, not written.
        std::map<uint32_t, uint32_t> &etm = board->tapArm7().etmRegisters;
        etm[ARMETMInterface::ETMCCR] = 0x8C802000;
        EXPECT_EQ(callScript(*layer, 52, {"0x9100001"}), 0x8C802000u);
        EXPECT_EQ(callScript(*layer, 51, {"0x9100010", "0x4020"}), 0x4020u);
        EXPECT_EQ(callScript(*layer, 52, {"0x9100010"}), 0x4020u);
        EXPECT_EQ(etm.count(ARMETMInterface::ETMACVR), 0u);
        layer->writeETMRegister(ARMETMInterface::ETMACVR, 0x4024);
        EXPECT_EQ(etm[ARMETMInterface::ETMACVR], 0x4024u);
        EXPECT_EQ(layer->readETMRegister(ARMETMInterface::ETMACVR), 0x4024u);
        // A designator past the ETM's registers names none.
        EXPECT_EQ(callScript(*layer, 51, {"0x910FFFF", "1"}), 0u);
        EXPECT_EQ(callScript(*layer, 52, {"0x910FFFF"}), 0u);

        // The EmbeddedICE page, and the core reached as before.
        EXPECT_EQ(callScript(*layer, 51, {"0x2", "0x11"}), 0x11u);
        EXPECT_EQ(board->coreArm7().readIceRegister(EmulatedArm7::VectorCatch), 0x11u);
        layer->pokeWord(0x9020, 0x600D);
        EXPECT_EQ(engine().readWord(0x9020), 0x600Du);
    }
    // Monitor mode with Monitor Mode Enable: the resident monitor of ARMDITestMonitor on the abort
    // vectors, started from a halting-mode stop.
    void startMonitor()
    {
        loadAndStop();
        image = SimulatorTestBench::assemble(ARMDITestMonitor::source(), "armv4t", false);
        ASSERT_TRUE(layer->writeByteBlock(0, uint32_t(image.size()), image.data()));
        set("arm_target_use_debug_handler", "Yes");
        set("arm_target_monitor_mode_debug", "Yes");
        set("arm_target_debug_handler_load_address", QString::number(ARMDITestMonitor::monitor));
        target.setProject(project, debug);
        layer->debugBegin();
        layer->startDebugMonitor();
        ASSERT_EQ(layer->mode(), 2u);
        ASSERT_FALSE(board->coreArm7().halted()) << "the monitor runs";
    }
    // The monitor's announcement, polled as the target polls a running core.
    bool monitorReportsAStop()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            bool stopped = false;
            layer->pollStopped(stopped);
            if (stopped)
                return true;
        }
        return false;
    }
    // A breakpoint aborts into the monitor, which reports the stop the simulator gives alone; the
    // registers written there reach the application, a watchpoint's data abort stops it after the
    // store, and a requested stop lands on the monitor's stop address. The core never enters Debug state.
    void monitorStopsAsTheSimulatorDoes(int architecture)
    {
        ASSERT_NO_FATAL_FAILURE(startMonitor());
        EXPECT_EQ(board->coreArm7().readIceRegister(EmulatedArm7::DebugControl) & 0x10, 0x10u) << "Monitor Mode Enable";
        EXPECT_EQ(reg(15), 0u) << "the application's registers wait";

        ARTestProgram::ReferenceStop reference(image, architecture, ARMDITestMonitor::work);
        auto bp = breakpoint(ARMDITestMonitor::work, 4, ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction);
        bp->insertIntoTarget();
        layer->run();
        ASSERT_TRUE(monitorReportsAStop());
        EXPECT_TRUE(layer->isHalted());
        EXPECT_FALSE(board->coreArm7().halted());
        EXPECT_EQ(layer->stopReason(), ARMDebugInterface::VectorCatch);
        EXPECT_EQ(layer->vectorCatchReason(), 8u) << "a prefetch abort";
        expectRegistersLike(reference);
        EXPECT_EQ(layer->peekWord(ARMDITestMonitor::data), engine().readWord(ARMDITestMonitor::data));

        // Written at the stop: the count and r13_irq go back through the save area with the resume.
        bp->removeFromTarget();
        setReg(0, 100);
        setReg(31, 0x1234);
        auto wp = breakpoint(ARMDITestMonitor::data, 4, ARMBreakpoint::DataWrite);
        wp->insertIntoTarget();
        layer->run();
        ASSERT_TRUE(monitorReportsAStop());
        EXPECT_EQ(layer->stopReason(), ARMDebugInterface::VectorCatch);
        EXPECT_EQ(layer->vectorCatchReason(), 16u) << "a data abort";
        EXPECT_EQ(engine().readWord(ARMDITestMonitor::data), 100u) << "the store completed";
        EXPECT_EQ(reg(15), ARMDITestMonitor::loop + 12) << "the instruction after the store";
        EXPECT_EQ(reg(1), 500u);
        EXPECT_EQ(entry(31), 0x1234u);
        wp->removeFromTarget();

        // A stop asked for while the application runs: the monitor's stop address aborts into it.
        layer->run();
        board->coreArm7().advance(500);
        EXPECT_FALSE(layer->isHalted());
        layer->stop();
        EXPECT_TRUE(layer->isHalted());
        EXPECT_EQ(reg(15), ARMDITestMonitor::loop);

        layer->stopDebugMonitor();
        EXPECT_EQ(layer->mode(), 0u);
        EXPECT_EQ(board->coreArm7().readIceRegister(EmulatedArm7::DebugControl) & 0x10, 0u);
        const uint32_t counted = engine().readWord(ARMDITestMonitor::data);
        board->coreArm7().advance(500);
        EXPECT_GT(engine().readWord(ARMDITestMonitor::data), counted) << "the application runs on";
    }
    // Each request the monitor serves at a stop, checked against the core's memory and the channel.
    void monitorServesEveryRequest()
    {
        ASSERT_NO_FATAL_FAILURE(startMonitor());
        const unsigned systemSpeed = board->coreArm7().systemSpeedAccesses;
        const uint8_t bytes[7] = {1, 2, 3, 4, 5, 6, 7};
        const uint16_t halves[3] = {0xBEEF, 0xCAFE, 0xF00D};
        struct Case {
            const char *name;
            std::function<bool()> write, readBack;
            uint32_t address, word;
        };
        uint8_t bytesBack[7] = {};
        uint16_t halvesBack[3] = {};
        const Case cases[] = {
            {"bytes", [&] { return layer->writeBytes(0x9001, 7, bytes); },
             [&] { return layer->readBytes(0x9001, 7, bytesBack) && std::equal(bytes, bytes + 7, bytesBack); }, 0x9004,
             0x07060504},
            {"halfwords", [&] { return layer->writeHalfWords(0x9012, 3, halves); },
             [&] { return layer->readHalfWords(0x9012, 3, halvesBack) && std::equal(halves, halves + 3, halvesBack); },
             0x9014, 0xF00DCAFE},
            {"words", [&] { layer->pokeWord(0x9020, 0x12345678); return true; },
             [&] { return layer->peekWord(0x9020) == 0x12345678u; }, 0x9020, 0x12345678},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_TRUE(c.write());
            // A write has no reply: the read's reply comes after the monitor stored the data.
            EXPECT_TRUE(c.readBack());
            EXPECT_EQ(engine().readWord(c.address), c.word);
        }
        EXPECT_EQ(engine().readWord(0x9000) & 0xFF, 0u) << "nothing before the bytes";
        EXPECT_EQ(engine().readWord(0x9018) & 0xFFFF, 0u) << "nothing after the halfwords";

        // The monitor's CRC stands for the range read back.
        EXPECT_TRUE(layer->verifyBytes(0x9001, 7, bytes));
        const uint8_t other[7] = {1, 2, 3, 4, 5, 6, 8};
        EXPECT_FALSE(layer->verifyBytes(0x9001, 7, other));

        // Coprocessor transfers, also on a Feroceon, whose own form needs Debug state: an MCR to the
        // channel's data register reaches the host; an MRC of its control register finds both
        // directions empty.
        ASSERT_TRUE(layer->writeCoprocessorRegister(14, 0, 1, 0, 0, 0xC0FFEE));
        uint32_t word = 0;
        layer->commReadWords(1, &word, 1000);
        EXPECT_EQ(word, 0xC0FFEEu);
        uint32_t control = 0xFF;
        ASSERT_TRUE(layer->readCoprocessorRegister(14, 0, 0, 0, 0, control));
        EXPECT_EQ(control & 3, 0u);
        EXPECT_NE(control >> 28, 0u) << "the EmbeddedICE version";

        // A function call with the monitor's registers: r0 * 3 and r1 + r2 come back.
        uint32_t second = 0;
        ASSERT_TRUE(layer->canCallFunction());
        EXPECT_EQ(layer->callFunction(ARMDITestMonitor::function, 5, 6, 7, 8, 0x7000, 100, &second), 15u);
        EXPECT_EQ(second, 13u);
        EXPECT_EQ(board->coreArm7().systemSpeedAccesses, systemSpeed) << "the monitor did it all";
        EXPECT_EQ(reg(15), 0u) << "the application's registers wait";
    }
    // Bytes across a word boundary from 0x9001, two halfwords at 0x9010 and a word at 0x9020
    // written through the layer, found in the core's memory and read back.
    void memoryOfEveryWidth()
    {
        const uint8_t bytes[7] = {1, 2, 3, 4, 5, 6, 7};
        ASSERT_TRUE(layer->writeByteBlock(0x9001, 7, bytes));
        EXPECT_EQ(engine().readWord(0x9004), 0x07060504u);
        uint8_t back[7] = {};
        ASSERT_TRUE(layer->readBytes(0x9001, 7, back));
        EXPECT_TRUE(std::equal(bytes, bytes + 7, back));
        const uint16_t halves[2] = {0xBEEF, 0xCAFE};
        ASSERT_TRUE(layer->writeHalfWords(0x9010, 2, halves));
        EXPECT_EQ(engine().readWord(0x9010), 0xCAFEBEEFu);
        uint16_t halvesBack[2] = {};
        ASSERT_TRUE(layer->readHalfWords(0x9010, 2, halvesBack));
        EXPECT_EQ(halvesBack[1], 0xCAFE);
        layer->pokeWord(0x9020, 0x12345678);
        EXPECT_EQ(layer->peekWord(0x9020), 0x12345678u);
        EXPECT_EQ(engine().readWord(0x9020), 0x12345678u);
    }
    EmulatedCortexAREngine &engine() { return board->coreArm7().engine(); }

    std::vector<uint8_t> image;
};

class TaviskARM7 : public EmulatedEmbeddedICE
{
protected:
    void SetUp() override
    {
        BoundTargetFixture::SetUp();
        start("ARM7TDMI", "ARM7TDI", std::make_unique<EmulatedBoard>(withETB(), std::make_unique<EmulatedArm7>()),
              ARMDConfigThumb);
    }
};

} // namespace

TEST_F(TaviskARM7, ConnectsAndStopsWhereTheSimulatorStops)
{
    EXPECT_EQ(layer->identification(), "Device ID: 0x3F0F0F0F");
    stopsWhereTheSimulatorStops(v4T);
}

TEST_F(TaviskARM7, BankedRegistersOfEveryModeGoInAndComeBack) { bankedRegistersGoInAndComeBack(); }

TEST_F(TaviskARM7, StepsInARMAndThumbState)
{
    stepsInARMAndThumbState("back from work: a step leaves the banked registers alone");
}

TEST_F(TaviskARM7, StopsOnAWatchpointAndOnRequest)
{
    loadAndStop();
    auto wp = breakpoint(ARTestProgram::data, 4, ARMBreakpoint::DataWrite);
    wp->insertIntoTarget();
    ASSERT_TRUE(runAndWait());
    EXPECT_EQ(engine().readWord(ARTestProgram::data), reg(0)) << "stopped after the store";
    wp->removeFromTarget();

    stopsOnRequestBeforeTheNextInstruction();
}

TEST_F(TaviskARM7, ResetsHaltTheProgramAgain) { resetsHaltTheProgramAgain(); }

TEST_F(TaviskARM7, PrepareForResetLetsTheCoreRunWithoutUnits) { prepareForResetLetsTheCoreRunWithoutUnits(); }

TEST_F(TaviskARM7, TraceUnitsAnswerOnTheirScriptPages) { traceUnitsAnswerOnTheirPages(); }

// A halting-mode debug handler of the least the layer asks of one: its identification when it
// starts, read words (0), write words (3) and return (8), over the core's side of the channel.
std::string wordHandler()
{
    return std::string(R"(
    ldr r0, =0x48444C52
    bl send
command:
    bl receive
    cmp r0, #0
    beq readWords
    cmp r0, #3
    beq writeWords
    cmp r0, #8
    bne command
    mov r0, #0
    bl send
    b .
readWords:
    bl receive
    mov r4, r0
    bl receive
    mov r5, r0
1:  ldr r0, [r4], #4
    bl send
    subs r5, r5, #1
    bne 1b
    b command
writeWords:
    bl receive
    mov r4, r0
    bl receive
    mov r5, r0
1:  bl receive
    str r0, [r4], #4
    subs r5, r5, #1
    bne 1b
    b command
)") + ARMDITestMonitor::channelRoutines + "    .ltorg\n";
}

// The handler loaded from its file serves memory at each stop while the application's registers
// wait, returns, and the application runs on to the stop the simulator gives alone.
TEST_F(TaviskARM7, ALoadedHandlerServesMemoryAtEachStopAndTheProgramRunsOn)
{
    loadAndStop();
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const std::vector<uint8_t> handler = SimulatorTestBench::assemble(wordHandler(), "armv4t", false);
    QFile file(directory.filePath("handler.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(handler.data()), qint64(handler.size()));
    file.close();
    set("arm_target_use_debug_handler", "Yes");
    set("arm_target_debug_handler_file_path", file.fileName());
    set("arm_target_debug_handler_load_address", "0x7000");
    target.setProject(project, debug);
    layer->debugBegin();
    ASSERT_EQ(layer->mode(), 1u);
    EXPECT_FALSE(board->coreArm7().halted()) << "the core runs the handler";

    const unsigned systemSpeed = board->coreArm7().systemSpeedAccesses;
    layer->pokeWord(0x9000, 0xCAFEF00D);
    // The read's reply comes after the handler stored the word.
    EXPECT_EQ(layer->peekWord(0x9000), 0xCAFEF00Du);
    EXPECT_EQ(engine().readWord(0x9000), 0xCAFEF00Du);
    EXPECT_EQ(board->coreArm7().systemSpeedAccesses, systemSpeed) << "the handler moved the words, not the core";
    EXPECT_EQ(reg(15), 0u) << "the application's registers wait";

    ARTestProgram::ReferenceStop reference(image, v4T, ARTestProgram::work);
    auto bp = breakpoint(ARTestProgram::work, 4, ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction);
    bp->insertIntoTarget();
    ASSERT_TRUE(runAndWait());
    expectRegistersLike(reference);
    EXPECT_FALSE(board->coreArm7().halted()) << "the handler again";
    EXPECT_EQ(layer->peekWord(ARTestProgram::data), engine().readWord(ARTestProgram::data));
    layer->stopDebugMonitor();
    EXPECT_EQ(layer->mode(), 0u);
}

TEST_F(TaviskARM7, AMonitorStopsTheApplicationAsTheSimulatorDoes) { monitorStopsAsTheSimulatorDoes(v4T); }

TEST_F(TaviskARM7, AMonitorServesEveryRequestAtAStop) { monitorServesEveryRequest(); }

TEST_F(TaviskARM7, MemoryOfEveryWidthAndTheChannelBothWays)
{
    loadAndStop();
    ASSERT_NO_FATAL_FAILURE(memoryOfEveryWidth());

    EmulatedCortexAREngine &e = engine();
    EXPECT_FALSE(layer->commDataAvailable());
    e.targetToHostWord = 0xA5A5F00D;
    e.targetToHostFull = true;
    EXPECT_TRUE(layer->commDataAvailable());
    uint32_t word = 0;
    layer->commReadWords(1, &word, 100);
    EXPECT_EQ(word, 0xA5A5F00Du);
    EXPECT_FALSE(e.targetToHostFull);
    const uint32_t out = 0x600DCAFE;
    layer->commWriteWords(1, &out, 100, false);
    EXPECT_TRUE(e.hostToTargetFull);
    EXPECT_EQ(e.hostToTargetWord, out);
    EXPECT_EQ(thrownMessage([&] { layer->commWriteWords(1, &out, 10, false); }), "Write to ARM debug comm port timed out")
        << "the core has not taken the first word";
}

TEST_F(TaviskARM7, TheProgramsChannelWordsReachTheHostAndBack)
{
    loadAndStop();
    expectChannelEchoed(*layer, *target.armRegisters());
}

namespace {

// The ARM9 path end to end: an emulated ARM920T, ARM926EJ-S and Feroceon-type core, whose scan
// chain 1 has 67 bits and whose CP15 each core reaches in its own way (the Feroceon through an
// MRC or MCR run at system speed).
class TaviskARM9 : public EmulatedEmbeddedICE, public ::testing::WithParamInterface<EmulatedArm9::Model>
{
protected:
    void SetUp() override
    {
        BoundTargetFixture::SetUp();
        // A Feroceon restarts with three extra NOPs, as the maker's probe target configures it.
        const bool feroceon = GetParam() == EmulatedArm9::Feroceon;
        start(GetParam() == EmulatedArm9::ARM920T ? "ARM920T" : "ARM926EJ-S", feroceon ? "Feroceon" : "ARM9TDI",
              std::make_unique<EmulatedBoard>(withETB(), std::make_unique<EmulatedArm9>(GetParam())),
              ARMDConfigARM9 | ARMDConfigThumb | (feroceon ? uint32_t(ARMDConfigARM9RestartNops) : 0u));
    }
    EmulatedArm9 &core() { return static_cast<EmulatedArm9 &>(board->coreArm7()); }
};

INSTANTIATE_TEST_SUITE_P(Cores, TaviskARM9, ::testing::Values(EmulatedArm9::ARM920T, EmulatedArm9::ARM926EJS, EmulatedArm9::Feroceon),
                         [](const auto &info) {
                             return std::string(info.param == EmulatedArm9::ARM920T     ? "ARM920T"
                                                : info.param == EmulatedArm9::ARM926EJS ? "ARM926EJS"
                                                                                        : "Feroceon");
                         });

} // namespace

TEST_P(TaviskARM9, ConnectsAndStopsWhereTheSimulatorStops)
{
    EXPECT_EQ(layer->idcode(), core().idcode());
    stopsWhereTheSimulatorStops(v5TE);
}

TEST_P(TaviskARM9, AMonitorStopsTheApplicationAsTheSimulatorDoes) { monitorStopsAsTheSimulatorDoes(v5TE); }

TEST_P(TaviskARM9, AMonitorServesEveryRequestAtAStop) { monitorServesEveryRequest(); }

TEST_P(TaviskARM9, BankedRegistersOfEveryModeGoInAndComeBack) { bankedRegistersGoInAndComeBack(); }

// The restart after the stop runs the instruction at the PC and nothing before it, every time.
TEST_P(TaviskARM9, StopsOnRequestBeforeTheNextInstruction) { stopsOnRequestBeforeTheNextInstruction(16); }

TEST_P(TaviskARM9, ResetsHaltTheProgramAgain) { resetsHaltTheProgramAgain(); }

TEST_P(TaviskARM9, TraceUnitsAnswerOnTheirScriptPages) { traceUnitsAnswerOnTheirPages(); }

TEST_P(TaviskARM9, ARequestForDebugStateKeepsTheOtherControlBitsButOnAFeroceon)
{
    loadAndStop();
    set("arm_target_stop_cpu_using_dbgrq", "Yes");
    target.setProject(project, debug);
    layer->run();
    layer->setStepInterruptsEnabled(false);
    ASSERT_EQ(core().readIceRegister(EmulatedArm7::DebugControl), 4u) << "INTDIS while running";
    layer->stop();
    ASSERT_TRUE(layer->isHalted());
    // The Feroceon's request is a fixed pulse of DBGRQ alone.
    EXPECT_EQ(core().readIceRegister(EmulatedArm7::DebugControl), GetParam() == EmulatedArm9::Feroceon ? 0u : 4u);
    layer->setStepInterruptsEnabled(true);
}

TEST_P(TaviskARM9, StepsInARMAndThumbStateAndMemoryOfEveryWidth)
{
    ASSERT_NO_FATAL_FAILURE(stepsInARMAndThumbState("back from work"));

    ASSERT_NO_FATAL_FAILURE(memoryOfEveryWidth());
    std::vector<uint8_t> block(300);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = uint8_t(i * 13 + 5);
    ASSERT_TRUE(layer->writeByteBlock(0xA000, uint32_t(block.size()), block.data()));
    ASSERT_TRUE(layer->verifyBytes(0xA000, uint32_t(block.size()), block.data()));
}

TEST_P(TaviskARM9, CP15RegistersGoThroughEachCoresProtocol)
{
    loadAndStop();
    // The control register (ARM920T: a physical register), the translation table base and the
    // domain access control (ARM920T: interpreted access, the MCR or MRC run at system speed).
    uint32_t control = 0;
    ASSERT_TRUE(layer->readCP15Register(1, 0, 0, 0, control));
    EXPECT_EQ(control, core().cp15Register(1));
    uint32_t id = 0;
    ASSERT_TRUE(layer->readCP15Register(0, 0, 0, 0, id));
    EXPECT_EQ(id, core().cp15Register(0));
    EXPECT_NE(id, 0u);
    struct Case {
        int crn;
        uint32_t value;
    } cases[] = {{1, control ^ 0x1000}, {2, 0x00F04000}, {3, 0x55555555}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.crn);
        ASSERT_TRUE(layer->writeCP15Register(c.crn, 0, 0, 0, c.value));
        EXPECT_EQ(core().cp15Register(uint32_t(c.crn)), c.value);
        uint32_t value = 0;
        ASSERT_TRUE(layer->readCP15Register(c.crn, 0, 0, 0, value));
        EXPECT_EQ(value, c.value);
        EXPECT_FALSE(core().interpreting());
    }
    // Memory still moves with the instruction cache on.
    layer->pokeWord(0x9020, 0xFEEDFACE);
    EXPECT_EQ(engine().readWord(0x9020), 0xFEEDFACEu);
}

TEST_P(TaviskARM9, AnInstructionWriteKeepsTheCachesThatAreOnCoherent)
{
    loadAndStop();
    using W = EmulatedArm9::CP15Write;
    const bool arm920 = GetParam() == EmulatedArm9::ARM920T;
    const uint32_t off = core().cp15Register(1) & ~0x1004u;
    struct Case {
        uint32_t caches, address, value;
        bool isWord;
        std::vector<W> expected;
    } cases[] = {
        {0, 0x4024, 0xE1200070, true, {}},
        // The ARM920T writes through its data cache while c15 says so and drops its whole
        // instruction cache; the ARM926EJ-S cleans and invalidates the line.
        {0x1004, 0x4024, 0xE1200071, true,
         arm920 ? std::vector<W>{{0, 15, 0, 0, 0x20}, {0, 15, 0, 0, 0}, {0, 7, 5, 0, 0}}
                : std::vector<W>{{0, 7, 10, 1, 0x4020}, {0, 7, 5, 1, 0x4020}}},
        {0x1000, 0x4032, 0xBE01, false, {{0, 7, 5, arm920 ? 0u : 1u, arm920 ? 0u : 0x4020u}}},
        {0x0004, 0x4040, 0xE1200072, true,
         arm920 ? std::vector<W>{{0, 15, 0, 0, 0x20}, {0, 15, 0, 0, 0}} : std::vector<W>{{0, 7, 10, 1, 0x4040}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caches);
        ASSERT_TRUE(layer->writeCP15Register(1, 0, 0, 0, off | c.caches));
        core().cp15Writes.clear();
        layer->writeInstructionCoherent(c.address, c.value, c.isWord);
        const uint32_t word = engine().readWord(c.address & ~3u);
        EXPECT_EQ(c.isWord ? word : word >> (c.address & 2) * 8 & 0xFFFF, c.value);
        EXPECT_EQ(core().cp15Writes, c.expected);
        EXPECT_FALSE(core().interpreting());
    }
}
