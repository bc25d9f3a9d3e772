// The default JTAG engine and debug-port operations of the ARMD record on an emulated board,
// driven through nothing but the pin slots: instruction loads and scans with padding around the
// selected device, JTAG-DP and SW-DP transactions with their WAIT, FAULT and abort paths, the
// JTAG/SWD switch and the dormant wake-up.
#include "ARMDBoardFixture.h"
#include "ARMDChainScan.h"
#include "ARMDDebugPortDefaults.h"
#include "JtagDebugPortTap.h"

#include <gtest/gtest.h>

namespace {

using Device = ARMDChainScan::Device;

JtagTap &tapAt(EmulatedBoard &board, unsigned index) { return *board.chain().all().at(index); }

} // namespace

TEST(ARMDDefaultEngine, ChainScanFindsEveryDeviceWithItsIdcodeAndInstructionLength)
{
    ARMDBoardFixture f;
    const std::vector<Device> expected{{0x0BA0A477, 7}, {0x4BA00477, 4}, {0x06413041, 5}};
    EXPECT_EQ(ARMDChainScan::scan(&f.record), expected);
    // After a reset the first device's IDCODE is what a plain 32-bit read gives.
    f.record.drPre = 0;
    f.record.ARMD_resetTAP(&f.record);
    f.record.ARMD_idleClock(&f.record);
    EXPECT_EQ(f.record.ARMD_readDR32(&f.record), 0x0BA0A477u);
    // With the padding of the debug port the same read reaches it behind the device nearer TDO.
    f.record.drPre = 1;
    f.record.ARMD_resetTAP(&f.record);
    f.record.ARMD_idleClock(&f.record);
    f.record.ARMD_setIR(&f.record, JtagDebugPortTap::IDCODE);
    EXPECT_EQ(f.record.ARMD_readDR32(&f.record), 0x4BA00477u);
}

TEST(ARMDDefaultEngine, ANewChainPositionReachesTheScansAndKeepsTheClockUnlessAskedToChange)
{
    // A bit-banging adapter keeps the default ARMD_configure: selecting another device on the
    // chain must move the scans there.
    ARMDBoardFixture f;
    f.record.irPre = f.record.irPost = f.record.drPre = f.record.drPost = 0;
    f.record.configFlags = 0x0500 | ARMDConfigThumb;
    const ARMDConfig debugPort{0x0900 | ARMDConfigARM9, 7, 5, 1, 1};
    f.record.ARMD_configure(&f.record, &debugPort, 0);
    EXPECT_EQ(f.record.configFlags, 0x0500u | ARMDConfigARM9) << "the clock byte stays";
    f.record.ARMD_resetTAP(&f.record);
    f.record.ARMD_idleClock(&f.record);
    f.record.ARMD_setIR(&f.record, JtagDebugPortTap::IDCODE);
    EXPECT_EQ(f.record.ARMD_readDR32(&f.record), 0x4BA00477u);

    const ARMDConfig last{0x0900, 0, 0, 0, 0};
    f.record.ARMD_configure(&f.record, &last, 1);
    EXPECT_EQ(f.record.configFlags, 0x0900u);
    EXPECT_EQ(f.record.irPre + f.record.irPost + f.record.drPre + f.record.drPost, 0u);
}

TEST(ARMDDefaultEngine, InstructionLoadsPadWithBypassAndTrimTrailingZerosOnlyWithoutPadding)
{
    struct Case {
        bool chain;
        unsigned instruction;
        uint64_t clocks;
    } cases[] = {
        // 12 = 0b1100 alone on the chain: two bits shifted after the four walking clocks.
        {false, 12, 4 + 2 + 1},
        // An all-zero instruction has nothing to trim: all four bits go out.
        {false, 0, 4 + 4 + 1},
        // With padding the whole instruction and 7 + 5 bypass bits go out.
        {true, 12, 4 + 7 + 4 + 5 + 1},
        {true, 10, 4 + 7 + 4 + 5 + 1},
    };
    for (const Case &c : cases) {
        const EmulatedBoard::Wiring wiring = c.chain ? ARMDBoardFixture::chainWiring() : EmulatedBoard::Wiring();
        ARMDBoardFixture f(wiring);
        f.record.ARMD_resetTAP(&f.record);
        f.record.ARMD_idleClock(&f.record);
        f.board.resetCounters();
        f.record.ARMD_setIR(&f.record, c.instruction);
        EXPECT_EQ(f.board.counters().tckCycles, c.clocks) << c.instruction;
        const unsigned port = c.chain ? 1 : 0;
        EXPECT_EQ(tapAt(f.board, port).instruction(), c.instruction);
        EXPECT_EQ(tapAt(f.board, port).state(), JtagTapStates::UpdateIR);
        if (c.chain) {
            EXPECT_EQ(tapAt(f.board, 0).instruction(), 0x1Fu);
            EXPECT_EQ(tapAt(f.board, 2).instruction(), 0x7Fu);
        }
    }
    // setIRLong loads 5 bits, or 7 with the XScale flag; here into the device nearest TDO.
    ARMDBoardFixture f;
    f.record.irPre = 0;
    f.record.irPost = 4 + 5;
    f.record.configFlags = ARMDConfigLongIR7;
    f.record.ARMD_resetTAP(&f.record);
    f.record.ARMD_idleClock(&f.record);
    f.record.ARMD_setIRLong(&f.record, 0x55);
    EXPECT_EQ(tapAt(f.board, 2).instruction(), 0x55u);
    EXPECT_EQ(tapAt(f.board, 1).instruction(), 0xFu);
}

TEST(ARMDDefaultEngine, ScansSkipPaddingThatCarriesNoDataAndEndWhereTheFlagsSay)
{
    ARMDBoardFixture f;
    const uint8_t ones[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    uint8_t out[12] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};

    struct Case {
        bool in, out;
        unsigned count, flags;
        uint64_t clocks;
        JtagTapStates::State end;
    } cases[] = {
        // Read only: drPre is shifted, drPost is not.
        {false, true, 1, 0, 3 + 1 + 32 + 1, JtagTapStates::UpdateDR},
        // Write only: drPost is shifted, drPre is not.
        {true, false, 1, 0, 3 + 32 + 1 + 1, JtagTapStates::UpdateDR},
        // Three scans, only the last one ends in Pause-DR.
        {false, true, 3, 2, 3 * (3 + 1 + 32 + 1), JtagTapStates::PauseDR},
        // A Run-Test/Idle clock after every scan.
        {false, true, 3, 4, 3 * (3 + 1 + 32 + 1 + 1), JtagTapStates::RunTestIdle},
        // Count 0 shifts nothing and leaves the TAP where it was.
        {true, true, 0, 0, 0, JtagTapStates::RunTestIdle},
    };
    for (const Case &c : cases) {
        f.record.ARMD_resetTAP(&f.record);
        f.record.ARMD_idleClock(&f.record);
        f.record.ARMD_setIR(&f.record, JtagDebugPortTap::IDCODE);
        f.record.ARMD_idleClock(&f.record);
        f.board.resetCounters();
        f.record.ARMD_shiftInOut2(&f.record, 32, c.count, c.in ? ones : nullptr, c.out ? out : nullptr, c.flags);
        EXPECT_EQ(f.board.counters().tckCycles, c.clocks) << c.count << " " << c.flags;
        EXPECT_EQ(tapAt(f.board, 1).state(), c.end) << c.count << " " << c.flags;
        for (unsigned rep = 0; c.out && rep < c.count; ++rep)
            EXPECT_EQ(ARMD_getBits(out, int(rep * 32), int(rep * 32 + 31)), 0x4BA00477u)
                << c.count << " " << c.flags << " " << rep;
    }
}

class ARMDDefaultDebugPort : public ::testing::TestWithParam<bool>
{
protected:
    bool swd() const { return GetParam(); }
    ARMDBoardFixture f{swd() ? EmulatedBoard::Wiring() : ARMDBoardFixture::chainWiring()};
    ARMDRecord &r = f.record;
};

INSTANTIATE_TEST_SUITE_P(Wires, ARMDDefaultDebugPort, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "SWD" : "JTAG"; });

TEST_P(ARMDDefaultDebugPort, DebugPortRegistersAndMemoryAccessPortTransactionsReachTheDevice)
{
    f.connect(swd());
    EXPECT_EQ(f.board.mode(), swd() ? EmulatedBoard::Swd : EmulatedBoard::Jtag);
    uint32_t value = 0;
    ASSERT_EQ(r.ARMD_readDPAP(&r, 0, 1, &value), 1);
    EXPECT_EQ(value, ARMDBoardFixture::dpidr);
    f.powerUp();
    EXPECT_EQ(r.cachedSELECT, 0u);
    EXPECT_EQ(r.cachedCSW, ARMDCSWUnknown);
    EXPECT_TRUE(r.portState & ARMDPortAPSelected);
    // CSW word size, TAR, then a DRW write and a complete DRW read.
    ASSERT_EQ(r.ARMD_setCSWSize(&r, 18), 1);
    EXPECT_EQ(r.cachedCSW & 0x37, 0x12u);
    ASSERT_EQ(r.ARMD_writeDPAP(&r, 4, ARMDBoardFixture::ram + 8), 1);
    ASSERT_EQ(r.ARMD_writeDPAP(&r, 12, 0xCAFEF00D), 1);
    EXPECT_EQ(f.memoryWord(ARMDBoardFixture::ram + 8), 0xCAFEF00Du);
    ASSERT_EQ(r.ARMD_writeDPAP(&r, 4, ARMDBoardFixture::ram + 8), 1);
    const uint64_t before = f.board.counters().dapAccesses;
    ASSERT_EQ(r.ARMD_readDPAP(&r, 12, 1, &value), 1);
    EXPECT_EQ(value, 0xCAFEF00Du);
    // Mode 1 issued the read twice (the second returns the first's data).
    EXPECT_EQ(f.board.counters().dapAccesses - before, 2u);
    // A posted read stores nothing.
    value = 7;
    ASSERT_EQ(r.ARMD_readDPAP(&r, 12, 2, &value), 1);
    EXPECT_EQ(value, 7u);
}

TEST_P(ARMDDefaultDebugPort, ModifyCSWWritesOnlyWhatChangesAndNeverMergesAnUnreadValue)
{
    f.connect(swd());
    f.powerUp();
    ASSERT_EQ(r.ARMD_modifyCSW(&r, 0x37, 0x12), 1);
    const uint64_t before = f.board.counters().dapAccesses;
    ASSERT_EQ(r.ARMD_modifyCSW(&r, 0x37, 0x12), 1);
    EXPECT_EQ(f.board.counters().dapAccesses, before);
    // A CSW read that fails leaves the cache unknown and reports the failure.
    r.ARMD_writeSELECT(&r, 0);
    f.board.faults.disconnected = true;
    EXPECT_EQ(r.ARMD_modifyCSW(&r, 0x37, 0x12), 0);
    EXPECT_EQ(r.cachedCSW, ARMDCSWUnknown);
}

TEST_P(ARMDDefaultDebugPort, HundredWaitsOnAnAccessPortAbortTheTransactionAndKeepTheSelection)
{
    f.connect(swd());
    f.powerUp();
    ASSERT_EQ(r.ARMD_setCSWSize(&r, 18), 1);
    f.board.faults.waitTransactions = 1000;
    // SW-DP answers WAIT to the access itself; JTAG-DP accepts it and answers WAIT to the next.
    EXPECT_EQ(r.ARMD_writeDPAP(&r, 4, ARMDBoardFixture::ram), swd() ? 0 : 1);
    if (!swd()) {
        EXPECT_EQ(r.ARMD_writeDPAP(&r, 12, 1), 0);
        EXPECT_EQ(f.board.chain().all()[1]->instruction(), JtagDebugPortTap::APACC);
    }
    EXPECT_TRUE(r.portState & ARMDPortAPSelected);
    EXPECT_EQ(f.board.faults.waitTransactions, 1000u - 100u - (swd() ? 0 : 1));
    // The aborted access is gone: with the waits over, the next ones go through, and a few
    // waits are retried transparently.
    f.board.faults.waitTransactions = 0;
    EXPECT_EQ(r.ARMD_writeDPAP(&r, 4, ARMDBoardFixture::ram), 1);
    f.board.faults.waitTransactions = 5;
    EXPECT_EQ(r.ARMD_writeDPAP(&r, 12, 0x600DF00D), 1);
    EXPECT_EQ(r.ARMD_checkStickyError(&r), 0);
    EXPECT_EQ(f.memoryWord(ARMDBoardFixture::ram), 0x600DF00Du);
}

TEST_P(ARMDDefaultDebugPort, BusFaultsLeaveAStickyErrorThatTheCheckReportsAndClears)
{
    f.connect(swd());
    f.powerUp();
    ASSERT_EQ(r.ARMD_setCSWSize(&r, 18), 1);
    EXPECT_EQ(r.ARMD_checkStickyError(&r), 0);
    f.board.faults.faultTransactions = 1;
    r.ARMD_writeDPAP(&r, 4, ARMDBoardFixture::ram);
    r.ARMD_writeDPAP(&r, 12, 1);
    EXPECT_TRUE(f.board.debugPort().sticky());
    EXPECT_EQ(r.ARMD_checkStickyError(&r), 1);
    EXPECT_FALSE(f.board.debugPort().sticky());
    EXPECT_TRUE(r.portState & ARMDPortAPSelected);
    EXPECT_EQ(r.ARMD_checkStickyError(&r), 0);
}

TEST_P(ARMDDefaultDebugPort, BrokenWiresFailTheTransactionsInsteadOfReturningData)
{
    f.connect(swd());
    f.powerUp();
    uint32_t value = 0;
    struct Fault {
        EmulatedFaults::Line line;
        bool disconnected;
    } faults[] = {{EmulatedFaults::TdoLow, false}, {EmulatedFaults::TdoHigh, false},
                  {EmulatedFaults::SwdioLow, false}, {EmulatedFaults::SwdioHigh, false},
                  {EmulatedFaults::NoStuckLine, true}};
    for (const Fault &fault : faults) {
        const bool swdLine = fault.line >= EmulatedFaults::SwdioLow;
        if (!fault.disconnected && swdLine != swd())
            continue;
        f.board.faults.stuckLine = fault.line;
        f.board.faults.disconnected = fault.disconnected;
        r.ARMD_selectAPAccess(&r, 0);
        EXPECT_EQ(r.ARMD_readDPAP(&r, 0, 1, &value), 0) << fault.line;
    }
}

TEST(ARMDDefaultEngineSWD, ParityErrorsFailTheReadAndTheNextReadSucceeds)
{
    ARMDBoardFixture f{EmulatedBoard::Wiring()};
    f.connect(true);
    f.powerUp();
    ARMDRecord &r = f.record;
    r.ARMD_selectAPAccess(&r, 0);
    f.board.faults.parityErrors = 1;
    uint32_t value = 0;
    EXPECT_EQ(r.ARMD_readDPAP(&r, 0, 0, &value), 0);
    EXPECT_EQ(r.ARMD_readDPAP(&r, 0, 0, &value), 1);
    EXPECT_EQ(value, ARMDBoardFixture::dpidr);
}

TEST(ARMDDefaultEngineSWD, SwitchingBackToJTAGAndWakingFromDormantReachTheDebugPort)
{
    ARMDBoardFixture f{EmulatedBoard::Wiring()};
    f.connect(true);
    ARMDRecord &r = f.record;
    r.configFlags &= ~ARMDConfigSWD;
    EXPECT_EQ(r.ARMD_switchJTAGSWD(&r, 0), 1);
    EXPECT_FALSE(f.pins.swdWiring);
    EXPECT_EQ(f.board.mode(), EmulatedBoard::Jtag);
    r.ARMD_resetTAP(&r);
    r.ARMD_idleClock(&r);
    EXPECT_EQ(r.ARMD_readDR32(&r), 0x4BA00477u);

    EmulatedBoard::Wiring dormant;
    dormant.jtag = false;
    dormant.startDormant = true;
    ARMDBoardFixture d{dormant};
    ARMDRecord &w = d.record;
    w.configFlags = ARMDConfigSWD;
    w.ARMD_driveTRST(&w, 0);
    EXPECT_EQ(d.board.mode(), EmulatedBoard::Dormant);
    EXPECT_EQ(w.ARMD_wakeFromDormant(&w, 0x58, 8), 1);
    EXPECT_EQ(d.board.mode(), EmulatedBoard::Swd);
    w.ARMD_selectAPAccess(&w, 0);
    uint32_t value = 0;
    EXPECT_EQ(w.ARMD_readDPAP(&w, 0, 0, &value), 1);
    EXPECT_EQ(value, ARMDBoardFixture::dpidr);
}

TEST(ARMDDefaultEngineSWD, WritesWithoutAcknowledgeAreForSWDOnly)
{
    ARMDBoardFixture f{EmulatedBoard::Wiring()};
    ARMDRecord &r = f.record;
    r.lastError = "stale";
    EXPECT_EQ(r.ARMD_writeDPNoAck(&r, 12, 0x01002927), 0);
    EXPECT_EQ(r.lastError, nullptr);
    f.connect(true);
    r.ARMD_selectAPAccess(&r, 0);
    // TARGETSEL on a single-drop port: ignored by the port, and the next read still works.
    EXPECT_EQ(r.ARMD_writeDPNoAck(&r, 12, 0x01002927), 1);
    uint32_t value = 0;
    r.ARMD_resetDebugPort(&r);
    EXPECT_EQ(r.ARMD_readDPAP(&r, 0, 0, &value), 1);
    EXPECT_EQ(value, ARMDBoardFixture::dpidr);
}

TEST(ARMDDefaultEngineJTAG, HundredWaitsAbortOnlyAnAccessPortTransaction)
{
    // A scripted TAP that answers WAIT to every request: each attempt is 8 clocks, and the first
    // acknowledge bit comes out with the fourth.
    static size_t clocks;
    static std::vector<unsigned> instructions;
    ARMDRecord r{};
    ARMD_init(&r);
    r.ARMD_clockTCK = [](ARMDRecord *) { ++clocks; };
    r.ARMD_getTDO = [](ARMDRecord *) { return int(clocks % 8 == 4); };
    r.ARMD_setIR = [](ARMDRecord *, unsigned instruction) {
        instructions.push_back(instruction);
        clocks = 0;
    };
    for (const bool ap : {false, true}) {
        clocks = 0;
        instructions.clear();
        r.portState = ap ? uint32_t(ARMDPortAPSelected) : 0u;
        EXPECT_EQ(r.ARMD_writeDPAP(&r, 4, 1), 0);
        const std::vector<unsigned> expected = ap ? std::vector<unsigned>{8, 11} : std::vector<unsigned>();
        EXPECT_EQ(instructions, expected);
        EXPECT_EQ(r.portState, ap ? uint32_t(ARMDPortAPSelected) : 0u);
    }
}
