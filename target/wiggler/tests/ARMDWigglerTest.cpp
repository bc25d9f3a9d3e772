// The wiggler's pin operations over the emulated cable and fake ppdev port: the data byte at
// open for both cables, the clock delay count, nSRST, refusals, and a debug session over the
// record's defaults (JTAG debug port, memory).
#include "ARMDDebugPortSteps.h"
#include "ARMDWiggler.h"
#include "EmulatedBoard.h"
#include "EmulatedWiggler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint32_t ram = 0x20000000;

// One emulated board, cable and record for each test. The board is declared before the cable that
// is built on it, so it is also destroyed after it.
struct WigglerFixture {
    WigglerFixture(bool fourteenPin, bool inverted = true)
        : board(EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring()), cable(board, fourteenPin, inverted)
    {
        wigglerInitialise(&record);
        config.configFlags = (fourteenPin ? uint32_t(ARMDWiggler14Pin) : 0u) | (inverted ? 0u : uint32_t(ARMDWigglerSRSTNotInverted));
    }
    ~WigglerFixture()
    {
        // Runs after refused opens too, so ARMD_close has to cope with a record whose open
        // returned 0. The release follows because the port lives in the adapter area.
        record.ARMD_close(&record);
        wigglerRelease(&record);
    }
    int open(const std::string &path = "/dev/parport0")
    {
        return record.ARMD_open(&record, path.c_str(), &config, nullptr);
    }
    // The delay count lives in the clock field of the record's own flags, not in the config passed
    // to open.
    unsigned delay() const { return (record.configFlags & ARMDConfigClockMask) >> ARMDConfigClockShift; }

    EmulatedBoard board;
    EmulatedWiggler cable;
    ARMDRecord record{};
    ARMDConfig config;
};

TEST(ARMDWigglerTest, OpensWithTheCablesHighLinesAndReleasedReset)
{
    struct Case { bool fourteen; bool inverted; uint8_t data; };
    // With the 14-pin cable D5-D7 are high and nSRST on D4 is low when released: 0xE0. With the
    // 20-pin one D4-D7 are high and nSRST is D0, low when inverted (0xF0) and high when not
    // (0xF1).
    for (const Case &c : {Case{true, true, 0xE0}, Case{false, true, 0xF0}, Case{false, false, 0xF1}}) {
        WigglerFixture wiggler(c.fourteen, c.inverted);
        ASSERT_EQ(wiggler.open(), 1);
        EXPECT_TRUE(wiggler.cable.claimed());
        EXPECT_EQ(wiggler.cable.data(), c.data) << c.fourteen << c.inverted;
        EXPECT_FALSE(wiggler.board.systemReset());
        // Asserting reset twice writes the data register once.
        const uint64_t writes = wiggler.cable.dataWrites();
        // Level 0 asserts reset and 1 releases it. The second call would leave the data byte
        // unchanged, so it must not reach the port.
        wiggler.record.ARMD_setSRST(&wiggler.record, 0);
        wiggler.record.ARMD_setSRST(&wiggler.record, 0);
        EXPECT_EQ(wiggler.cable.dataWrites(), writes + 1);
        EXPECT_TRUE(wiggler.board.systemReset());
        wiggler.record.ARMD_setSRST(&wiggler.record, 1);
        EXPECT_FALSE(wiggler.board.systemReset());
    }
}

TEST(ARMDWigglerTest, SetsTheClockDelayCount)
{
    WigglerFixture wiggler(false);
    struct Case { unsigned hz; unsigned count; };
    // The counts fit 600000 / hz held to 1..255: 3000 gives 200, 2000 would give 300 and stops at
    // 255, and a huge rate still gets 1. Zero hertz gets the longest delay.
    for (const Case &c : {Case{0, 255}, Case{600000, 1}, Case{2000, 255}, Case{3000, 200}, Case{0xFFFFFFFF, 1}}) {
        EXPECT_EQ(wiggler.record.ARMD_setClockFrequency(&wiggler.record, c.hz), 1);
        EXPECT_EQ(wiggler.delay(), c.count) << c.hz;
    }
    // Each clock writes the data byte count times per half period.
    ASSERT_EQ(wiggler.open(), 1);
    wiggler.record.ARMD_setClockFrequency(&wiggler.record, 3000);
    const uint64_t writes = wiggler.cable.dataWrites();
    wiggler.record.ARMD_clockTCK(&wiggler.record);
    // A count of 200 means 200 writes for each of the two half periods.
    EXPECT_EQ(wiggler.cable.dataWrites(), writes + 400);
}

TEST(ARMDWigglerTest, RefusesABusyPortAndNamesAMissingOneWhateverItsLength)
{
    WigglerFixture busy(false);
    busy.cable.setBusy(true);
    EXPECT_EQ(busy.open(), 0);
    EXPECT_STREQ(busy.record.lastError, "parallel port already in use");
    busy.config.configFlags |= ARMDWigglerSharing;
    EXPECT_EQ(busy.open(), 0) << "sharing skips exclusive access but still claims";

    WigglerFixture missing(false);
    // The path is 405 characters long, and the comparison below needs the whole of it in
    // lastError, so a message cut to a short fixed length would fail.
    const std::string path = "/dev/" + std::string(400, 'p');
    EXPECT_EQ(missing.open(path), 0);
    EXPECT_EQ(std::string(missing.record.lastError), "cannot open " + path + " (No such file or directory)");
}

TEST(ARMDWigglerTest, ReadsTheDebugPortAndMemoryOverTheDefaults)
{
    for (bool fourteen : {false, true}) {
        WigglerFixture wiggler(fourteen);
        ASSERT_EQ(wiggler.open(), 1);
        // Needed before the first scan, as a delay count of 0 never clocks.
        wiggler.record.ARMD_setClockFrequency(&wiggler.record, 600000);
        wiggler.record.ARMD_resetTAP(&wiggler.record);
        wiggler.record.ARMD_idleClock(&wiggler.record);
        // A TAP reset selects the ID code register, so this first data scan reads the ID with no
        // instruction scan before it.
        EXPECT_EQ(wiggler.record.ARMD_readDR32(&wiggler.record), 0x4BA00477u);
        // A fatal assertion in a helper returns only from the helper; the wrapper stops this test
        // as well.
        ASSERT_NO_FATAL_FAILURE(powerUpAndSelectFirstAP(wiggler.record));
        const uint32_t words[3] = {0x11223344, 0x55667788, 0x99AABBCC};
        ASSERT_EQ(wiggler.record.ARMD_apWriteWords(&wiggler.record, ram, 3, words), 3);
        uint32_t back[3] = {};
        ASSERT_EQ(wiggler.record.ARMD_apReadWords(&wiggler.record, ram, 3, back), 3);
        // The last word is right only if the address advanced past the two before it.
        EXPECT_EQ(back[2], words[2]);
    }
}

} // namespace
