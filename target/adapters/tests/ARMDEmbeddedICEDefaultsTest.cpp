// The ARM7/ARM9 and XScale defaults of the ARMD record over a scripted TAP (the emulated hardware
// has no EmbeddedICE core): bit order on the wires, repeated register values as idle clocks,
// block transfers in STM/LDM pieces, verification in pieces, the DCC and DBGACK waits and the
// register context at debug entry.
#include "ARMDEmbeddedICEDefaults.h"
#include "ARMDRecord.h"
#include "ARMDStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Pins whose TDO follows a script of the clock count; the TMS and TDI of every clock are kept.
struct ScriptedPins {
    static inline std::function<int(size_t clock)> tdo;
    static inline std::vector<std::pair<int, int>> clocks;  // (TMS, TDI)
    static inline int tms = 1, tdi = 1;
    static void install(ARMDRecord &r)
    {
        clocks.clear();
        tdo = [](size_t) { return 0; };
        r.ARMD_setTMS = [](ARMDRecord *, int level) { tms = level != 0; };
        r.ARMD_setTDI = [](ARMDRecord *, int level) { tdi = level != 0; };
        r.ARMD_clockTCK = [](ARMDRecord *) { clocks.emplace_back(tms, tdi); };
        r.ARMD_getTDO = [](ARMDRecord *) { return tdo(clocks.size()); };
    }
};

// A log of slot calls, one letter each, over the defaults they replace.
struct CallLog {
    static inline std::string log;
    static inline std::vector<uint32_t> arguments;
};

class ARMDEmbeddedICE : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ARMD_init(&r);
        ScriptedPins::install(r);
        CallLog::log.clear();
        CallLog::arguments.clear();
    }
    ARMDRecord r{};
};

} // namespace

TEST_F(ARMDEmbeddedICE, ARM7DataComesOutMostSignificantBitFirstAfterTheBreakpointBit)
{
    const uint32_t value = 0xC0FFEE11;
    // Clocks 0-2 walk to Shift-DR, clock 3 is the breakpoint bit; bit 31 comes with clock 4.
    ScriptedPins::tdo = [value](size_t clock) { return clock >= 5 && clock <= 36 ? int((value >> (36 - clock)) & 1) : 0; };
    EXPECT_EQ(r.ARMD_readDataARM(&r), value);
    EXPECT_EQ(ScriptedPins::clocks.size(), 3u + 33 + 2);

    // Instruction in: the breakpoint bit, then bits 31 down to 0; the padding after goes out too.
    ScriptedPins::install(r);
    r.drPost = 2;
    r.ARMD_scanInstruction(&r, 0x80000001, 1);
    const auto &c = ScriptedPins::clocks;
    ASSERT_EQ(c.size(), 3u + 33 + 2 + 2);
    EXPECT_EQ(c[3].second, 1);   // BREAKPT
    EXPECT_EQ(c[4].second, 1);   // bit 31
    EXPECT_EQ(c[5].second, 0);   // bit 30
    EXPECT_EQ(c[35].second, 1);  // bit 0
    EXPECT_EQ(c.back().first, 0) << "ends in Run-Test/Idle";
}

TEST_F(ARMDEmbeddedICE, RepeatedRegisterValuesCostIdleClocksInsteadOfScans)
{
    r.ARMD_scanInstruction = [](ARMDRecord *, uint32_t, int) { CallLog::log += 'S'; };
    r.ARMD_writeDataARM = [](ARMDRecord *, uint32_t) { CallLog::log += 'D'; };
    r.ARMD_idleClock = [](ARMDRecord *) { CallLog::log += 'I'; };
    r.ARMD_scanChain1Data = [](ARMDRecord *, uint32_t, uint32_t) { CallLog::log += 'P'; };
    r.ARMD_scanChain1Word = [](ARMDRecord *, uint32_t v) {
        CallLog::log += 'W';
        CallLog::arguments.push_back(v);
    };
    const uint32_t fives[3] = {5, 5, 5};
    r.ARMD_writeCoreRegisters(&r, 0, 0xE, 3, fives);
    EXPECT_EQ(CallLog::log, "SSIDIISI");
    // ARM9 loads pairs and then 35-bit words; a value equal to both before it is an idle clock.
    CallLog::log.clear();
    r.configFlags = ARMDConfigARM9;
    const uint32_t values[5] = {1, 2, 2, 2, 3};
    r.ARMD_writeCoreRegisters(&r, 0, 0x3E, 5, values);
    EXPECT_EQ(CallLog::log, "SSIPWIW" "W");
    EXPECT_EQ(CallLog::arguments, (std::vector<uint32_t>{2, 3, 0x785}));
}

TEST_F(ARMDEmbeddedICE, BlocksMoveInPiecesOfFourteenRegistersAndVerifyInPiecesOf16K)
{
    r.configFlags = ARMDConfigFastMemory;  // no DBGACK polling
    r.ARMD_executeSystemSpeed = [](ARMDRecord *, uint32_t instruction, int) { CallLog::arguments.push_back(instruction); };
    std::vector<uint8_t> data(60, 0x11);
    r.ARMD_writeBlock(&r, 0x1000, 60, data.data(), 0);
    EXPECT_EQ(CallLog::arguments, (std::vector<uint32_t>{0xE8A07FFE, 0xE8A00002}));

    static std::vector<uint8_t> memory;
    memory.assign(20000, 0);
    for (size_t i = 0; i < memory.size(); ++i)
        memory[i] = uint8_t(i * 7);
    CallLog::arguments.clear();
    r.ARMD_readBlock = [](ARMDRecord *, uint32_t addr, unsigned bytes, uint8_t *out, int) {
        CallLog::arguments.push_back(bytes);
        std::copy(memory.begin() + (addr - 0x1000), memory.begin() + (addr - 0x1000) + bytes, out);
    };
    std::vector<uint8_t> expected = memory;
    EXPECT_EQ(r.ARMD_verifyBlock(&r, 0x1000, 20000, expected.data(), 0), 1);
    EXPECT_EQ(CallLog::arguments, (std::vector<uint32_t>{16384, 3616}));
    expected[19999] ^= 1;
    EXPECT_EQ(r.ARMD_verifyBlock(&r, 0x1000, 20000, expected.data(), 0), 0);
}

TEST_F(ARMDEmbeddedICE, ChannelAndDebugAcknowledgeWaitsGiveUp)
{
    // R stays set: the target never takes a word, so none is written after ten polls.
    ScriptedPins::tdo = [](size_t) { return 1; };
    const uint32_t words[2] = {1, 2};
    EXPECT_EQ(r.ARMD_writeDCC(&r, 2, words), 0u);
    ScriptedPins::tdo = [](size_t) { return 0; };
    EXPECT_EQ(r.ARMD_writeDCC(&r, 2, words), 2u);
    uint32_t in[2];
    EXPECT_EQ(r.ARMD_readDCC(&r, 2, in), 0u) << "W never set";
    EXPECT_EQ(r.ARMD_getDCCStatus(&r), 0u);
    ScriptedPins::tdo = [](size_t) { return 1; };
    EXPECT_EQ(r.ARMD_getDCCStatus(&r), 2u);

    // DBGACK never comes: the access fails after 10 ms; with fast memory access nobody waits.
    ScriptedPins::tdo = [](size_t) { return 0; };
    EXPECT_EQ(ARMD_systemSpeedAccess(&r, 0xE5801000), 0);
    r.configFlags = ARMDConfigFastMemory;
    EXPECT_EQ(ARMD_systemSpeedAccess(&r, 0xE5801000), 1);
    // XScale: a handler with nothing to send ends the read at once.
    uint32_t tx[4];
    EXPECT_EQ(r.ARMD_xscaleReadTX(&r, 4, tx), 0u);
}

TEST_F(ARMDEmbeddedICE, ContextSavesTheRegistersOfEveryModeStartingAfterTheCurrentOne)
{
    static uint32_t cpsr;
    cpsr = 0x600000D3;  // SVC
    r.ARMD_readCoreRegisters = [](ARMDRecord *, unsigned, unsigned mask, unsigned count, uint32_t *values) {
        for (unsigned i = 0; i < count; ++i)
            values[i] = 0x100 * (mask == 0x80FF) + i;
        if (mask == 0x80FF)
            values[8] = 0x8000 + 24;
    };
    r.ARMD_readCoreRegister = [](ARMDRecord *, unsigned) { return cpsr; };
    r.ARMD_writeCoreRegister = [](ARMDRecord *, unsigned reg, uint32_t value) {
        if (reg == 0)
            CallLog::arguments.push_back(value & 0x1F);
    };
    ARMDCoreContext context;
    context.words[8] = 0x88888888;
    EXPECT_EQ(r.ARMD_saveContext(&r, &context, 1), 1);
    EXPECT_EQ(context.words[ARMDCoreContext::PC], 0x8000u);
    EXPECT_EQ(context.words[7], 0x107u);
    EXPECT_EQ(context.words[8], 0x88888888u) << "r8 keeps what it held";
    EXPECT_EQ(context.words[ARMDCoreContext::CPSR], cpsr);
    EXPECT_TRUE(CallLog::arguments.empty());

    EXPECT_EQ(r.ARMD_saveContext(&r, &context, 0), 1);
    EXPECT_EQ(CallLog::arguments, (std::vector<uint32_t>{17, 18, 23, 27, 16, 19}));
    EXPECT_EQ(context.words[ARMDCoreContext::SPSR_SVC], cpsr);
    cpsr = 0x600000D5;  // not a mode of the table
    EXPECT_EQ(r.ARMD_saveContext(&r, &context, 0), 0);
}

TEST_F(ARMDEmbeddedICE, RestoringTheContextReturnsThroughTheBranchOfTheCoreAndState)
{
    r.ARMD_executeSystemSpeed = [](ARMDRecord *r, uint32_t instruction, int thumb) {
        CallLog::arguments.push_back(instruction);
        CallLog::log += thumb ? 'T' : 'A';
        CallLog::log += (r->portState & ARMDPortAPSelected) ? '1' : '0';
    };
    r.ARMD_writeCoreRegister = [](ARMDRecord *, unsigned reg, uint32_t value) {
        if (reg == 15 || ((value & 1) && value >= 0x1000))  // the PC, or the Thumb return address
            CallLog::arguments.push_back(value);
    };
    struct Case {
        uint32_t flags, cpsr;
        std::vector<uint32_t> calls;
        const char *log;
    } cases[] = {
        {0, 0xD3, {0x8000, 0xEAFFFFFC}, "A0"},
        {ARMDConfigARM9, 0xD3, {0x8000, 0xEAFFFFFD}, "A0"},
        {ARMDConfigARM9 | ARMDConfigARM9RestartNops, 0xD3, {0x8000, 0xEAFFFFFA}, "A1"},
        {0, 0xF3, {(0x8000 - 14) | 1, 0xE000E000}, "T0"},  // Thumb state on ARM7
    };
    for (const Case &c : cases) {
        CallLog::arguments.clear();
        CallLog::log.clear();
        r.configFlags = c.flags;
        r.portState = 0;
        ARMDCoreContext context;
        context.words[ARMDCoreContext::PC] = 0x8000;
        context.words[ARMDCoreContext::CPSR] = c.cpsr;
        EXPECT_EQ(r.ARMD_restoreContext(&r, &context, 1), 1);
        EXPECT_EQ(CallLog::arguments, c.calls) << c.flags << " " << c.cpsr;
        EXPECT_EQ(CallLog::log, c.log);
        EXPECT_EQ(context.words[ARMDCoreContext::CPSR] & 0x20, 0u) << "the T bit is cleared";
    }
}

TEST_F(ARMDEmbeddedICE, BatchedReadsRecordThenReplayEachPieceButNotASingleElement)
{
    ARMDConfig config;
    config.configFlags = ARMDConfigFastMemory;
    ARMD_initMPSSEStream(&r, &config);
    r.configFlags = config.configFlags;
    r.ARMD_shiftInOut = [](ARMDRecord *, unsigned, unsigned, const uint8_t *, uint8_t *, int) {};
    r.ARMD_idleClock = [](ARMDRecord *) {};
    r.ARMD_writeCoreRegister = [](ARMDRecord *r, unsigned reg, uint32_t) {
        if (reg == 0)
            CallLog::log += (r->portState & ARMDPortRecord) ? 'R' : (r->portState & ARMDPortReplay) ? 'P' : '-';
    };
    r.ARMD_flush = [](ARMDRecord *) { CallLog::log += 'F'; };
    uint8_t bytes[200];
    r.ARMD_readBytes(&r, 0x1000, 1, bytes);
    EXPECT_EQ(CallLog::log, "-");
    CallLog::log.clear();
    // 200 bytes with a batch of 128: a piece of 128 and one of 72, each recorded then replayed.
    r.ARMD_readBytes(&r, 0x1000, 200, bytes);
    EXPECT_EQ(CallLog::log, "F" + std::string(128, 'R') + std::string(128, 'P') + std::string(72, 'R') + std::string(72, 'P'));
    EXPECT_EQ(r.portState & (ARMDPortRecord | ARMDPortReplay), 0u);
    CallLog::log.clear();
    uint32_t words[3];
    r.ARMD_readWords(&r, 0x1000, 3, words);  // 128 / 4 words per batch: one piece
    EXPECT_EQ(CallLog::log, "FRRRPPP");
}

TEST_F(ARMDEmbeddedICE, XScaleScansPutTheirFieldsOnTDIInOrder)
{
    r.ARMD_setIRLong = [](ARMDRecord *, unsigned instruction) { CallLog::arguments.push_back(instruction); };
    r.ARMD_xscaleWriteDCSR(&r, 1, 0, 0x80000001);
    const auto &c = ScriptedPins::clocks;
    ASSERT_EQ(c.size(), 3u + 36 + 1 + 1);
    EXPECT_EQ(c[3].second, 0);
    EXPECT_EQ(c[4].second, 1);  // hold reset
    EXPECT_EQ(c[5].second, 0);  // external break
    EXPECT_EQ(c[6].second, 1);  // DCSR bit 0
    EXPECT_EQ(c[37].second, 1); // DCSR bit 31
    EXPECT_EQ(c[38].second, 0);

    // A cache line: the load command and line address, then each word with its parity bit.
    ScriptedPins::install(r);
    uint32_t line[8] = {0x7, 0, 0, 0, 0, 0, 0, 0};
    r.ARMD_xscaleLoadICache(&r, 0x20, line, 1);
    ASSERT_EQ(c.size(), 9u * (3 + 33 + 1));
    EXPECT_EQ(c[3].second, 1);
    EXPECT_EQ(c[4].second, 1);
    EXPECT_EQ(c[5].second, 0);
    EXPECT_EQ(c[9].second, 1) << "line address 1 in the first address bit";
    EXPECT_EQ(c[37 + 3 + 32].second, 1) << "0x7 has odd parity";
    EXPECT_EQ(CallLog::arguments, (std::vector<uint32_t>{9, 7}));
}
