// The MPSSE engine over the emulated FT2232H and FT2232D: open and clock set-up, the command
// bytes of scans and pins, clock refusals, and JTAG and SWD sessions (IDCODE on a chain, DP/AP,
// memory).
#include "ARMDBuffer.h"
#include "ARMDDebugPortSteps.h"
#include "ARMDMpsse.h"
#include "EmulatedBoard.h"
#include "EmulatedFtdiMpsse.h"
#include "EmulatedUsbHost.h"
#include "HDataLink.h"
#include "HException.h"
#include "target/adapters/ARMDStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint32_t ram = 0x20000000;

EmulatedBoard::Wiring chain()
{
    EmulatedBoard::Wiring wiring;
    wiring.before = {{5, 0x06413041}};
    wiring.after = {{7, 0x0BA0A477}};
    return wiring;
}

struct Pins {
    uint16_t runningLed = 0;
    uint16_t connectedLed = 0;
    uint16_t outputValue2 = 0;
};

struct MpsseFixture {
    explicit MpsseFixture(uint32_t flags = 0, const EmulatedBoard::Wiring &wiring = chain(), Pins pins = Pins(),
                          const MpsseEngine::Wiring &cable = MpsseEngine::Wiring(), bool highSpeed = true)
        : board(EmulatedCortexM::model("cortex-m3"), wiring), ftdi(&board, nullptr, cable, "FT000001", highSpeed)
    {
        usb.attach(ftdi);
        config.configFlags = flags;
        // nTRST 0x10 (the SWDIO buffer enable, active low), nSRST 0x20, TMS high.
        mpsseInitialise(&record, &config, 0x0403, 0x6010, "", 0x0038, 0x003B, pins.outputValue2, 0x0010, 0, 0x0020,
                        0, 0, 0, 0, 0, pins.connectedLed, 0, pins.runningLed, 0, 0x0000, 0x0000, 0, 0);
    }
    ~MpsseFixture()
    {
        record.ARMD_close(&record);
        mpsseRelease(&record);
    }
    void setChain()
    {
        config.irPre = 7;
        config.irPost = 5;
        config.drPre = 1;
        config.drPost = 1;
    }
    int open() { return record.ARMD_open(&record, nullptr, &config, nullptr); }
    // What is queued and not yet sent.
    Bytes queued()
    {
        const ARMDBuffer &buffer = *static_cast<ARMDMpsseAdapter *>(record.adapter)->outBuffer;
        return Bytes(buffer.start, buffer.current);
    }
    void sent() { record.ARMD_flush(&record); }

    EmulatedUsbHost usb;
    EmulatedBoard board;
    EmulatedFtdiMpsse ftdi;
    ARMDRecord record{};
    ARMDConfig config;
};

TEST(ARMDMpsseTest, OpensInMpsseModeWithTheStartPinsAndClock)
{
    MpsseFixture plain(0x0500);
    ASSERT_EQ(plain.open(), 1);
    EXPECT_EQ(plain.queued(), (Bytes{0x8A, 0x86, 0x04, 0x00})) << "divisor byte minus one";
    plain.sent();
    EXPECT_EQ(plain.ftdi.bitMode(0), 0x020B);
    EXPECT_EQ(plain.ftdi.channel(0).pinValues() & 0xFF, 0x38);
    EXPECT_EQ(plain.ftdi.channel(0).tckHz(), 6000000u);
    EXPECT_EQ(mpsseConnectedSerialNumber(&plain.record), "FT000001");
    int major = 0, minor = 0;
    EXPECT_STREQ(plain.record.ARMD_getFirmwareVersion(&plain.record, &major, &minor), "");
    EXPECT_EQ(major * 10 + minor, 10);
    EXPECT_EQ(plain.record.ARMD_maxScanBits(&plain.record), 8192u);

    MpsseFixture adaptive(ARMDConfigAdaptiveClock | 0x0500);
    ASSERT_EQ(adaptive.open(), 1);
    EXPECT_EQ(adaptive.queued(), (Bytes{0x8A, 0x96, 0x86, 0x00, 0x00}));
    adaptive.sent();
    EXPECT_TRUE(adaptive.ftdi.channel(0).adaptiveClocking());

    // Closing leaves the disconnected pins and deletes the link; a second close has none.
    EXPECT_EQ(adaptive.record.ARMD_close(&adaptive.record), 1);
    EXPECT_EQ(adaptive.ftdi.channel(0).pinDirections() & 0xFF, 0x00);
    EXPECT_EQ(adaptive.record.link, nullptr);
    EXPECT_EQ(adaptive.record.ARMD_close(&adaptive.record), 0);
}

TEST(ARMDMpsseTest, ASecondStartLevelWordIsSetAfterTheFirstAndStays)
{
    Pins pins;
    pins.outputValue2 = 0x0218;  // TMS low, nSRST high, and ACBUS1
    MpsseFixture mpsse(0x0500, chain(), pins);
    ASSERT_EQ(mpsse.open(), 1);
    mpsse.sent();
    EXPECT_EQ(mpsse.ftdi.channel(0).pinValues(), 0x0218);
    EXPECT_EQ(static_cast<ARMDMpsseAdapter *>(mpsse.record.adapter)->outputValue, 0x0218);
    // Later pin changes start from it.
    mpsse.record.ARMD_setSRST(&mpsse.record, 0);
    mpsse.sent();
    EXPECT_EQ(mpsse.ftdi.channel(0).pinValues(), 0x0218 & ~0x0020);
}

TEST(ARMDMpsseTest, AChipOfTheSlowerClassClocksFromSixMegahertzWithShorterScans)
{
    MpsseFixture slow(ARMDConfigAdaptiveClock | 0x0500, chain(), Pins(), MpsseEngine::Wiring(), false);
    ASSERT_EQ(slow.open(), 1);
    EXPECT_EQ(slow.queued(), (Bytes{0x86, 0x04, 0x00})) << "no divide-by-5 switch, no adaptive clocking";
    slow.sent();
    EXPECT_FALSE(slow.ftdi.channel(0).adaptiveClocking());
    EXPECT_EQ(slow.ftdi.channel(0).tckHz(), 1200000u);
    EXPECT_EQ(slow.record.ARMD_maxScanBits(&slow.record), 1024u);
    EXPECT_EQ(ARMDStream::fastDelayCycles(&slow.record), 16u);
    ASSERT_EQ(slow.record.ARMD_setClockFrequency(&slow.record, 1000000), 1);
    EXPECT_EQ(slow.queued(), (Bytes{0x86, 0x05, 0x00}));
    slow.sent();
    EXPECT_EQ(slow.ftdi.channel(0).tckHz(), 1000000u);
}

TEST(ARMDMpsseTest, NamesAMissingChip)
{
    EmulatedUsbHost empty;
    ARMDRecord record{};
    ARMDConfig config;
    try {
        mpsseInitialise(&record, &config, 0x0403, 0x6010, "X1", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "cannot find LibUSB driver for USB device (vid=0x0403, pid=0x6010, serial=X1, channel=1)");
    }
    mpsseRelease(&record);
}

TEST(ARMDMpsseTest, SetsTheClockDivisorFromTheChipsBaseClock)
{
    MpsseFixture mpsse;
    ASSERT_EQ(mpsse.open(), 1);
    mpsse.sent();
    struct Case { unsigned hz; Bytes bytes; };
    // divisor = base / (hz + 1), at most 0xFFFF; 0 and the top value run at full speed.
    for (const Case &c : {Case{1000000, {0x86, 0x1D, 0x00}}, Case{1000, {0x86, 0x12, 0x75}},
                          Case{10, {0x86, 0xFF, 0xFF}}, Case{30000000, {0x86, 0x00, 0x00}},
                          Case{100000000, {0x86, 0x00, 0x00}}, Case{0, {0x86, 0x00, 0x00}},
                          Case{0xFFFFFFFF, {0x86, 0x00, 0x00}}}) {
        EXPECT_EQ(mpsse.record.ARMD_setClockFrequency(&mpsse.record, c.hz), 1) << c.hz;
        EXPECT_EQ(mpsse.queued(), c.bytes) << c.hz;
        mpsse.sent();
    }
    mpsse.record.ARMD_setClockFrequency(&mpsse.record, 1000000);
    mpsse.sent();
    EXPECT_EQ(mpsse.ftdi.channel(0).tckHz(), 1000000u);
}

TEST(ARMDMpsseTest, BuildsScanCommandsWithPaddingAndEndStates)
{
    MpsseFixture mpsse;
    ASSERT_EQ(mpsse.open(), 1);
    mpsse.sent();
    ARMDRecord &r = mpsse.record;
    const uint8_t word[4] = {0x80, 0x00, 0x00, 0x01};  // first and last bit on the wire set
    r.ARMD_shiftInOut2(&r, 32, 1, word, nullptr, 0);
    EXPECT_EQ(mpsse.queued(), (Bytes{0x4B, 0x02, 0x01, 0x19, 0x02, 0x00, 0x01, 0x00, 0x00, 0x1B, 0x06, 0x00,
                                     0x4B, 0x01, 0x83}));
    mpsse.sent();
    // A single bit is only the two-clock TMS command; flags 2 ends in Pause-DR, 4 adds an idle clock.
    const uint8_t one = 0x80;
    r.ARMD_shiftInOut2(&r, 1, 1, &one, nullptr, 6);
    EXPECT_EQ(mpsse.queued(), (Bytes{0x4B, 0x02, 0x01, 0x4B, 0x01, 0x81, 0x4B, 0x00, 0x00}));
    mpsse.sent();
    // Two scans: only the last takes flags 2.
    r.ARMD_shiftInOut2(&r, 1, 2, &one, nullptr, 2);
    EXPECT_EQ(mpsse.queued(), (Bytes{0x4B, 0x02, 0x01, 0x4B, 0x01, 0x83, 0x4B, 0x02, 0x01, 0x4B, 0x01, 0x01}));
    mpsse.sent();
    // Padding ends the scan: DR with zeros, IR with ones up to the last padding bit.
    r.drPost = 1;
    r.ARMD_shiftInOut2(&r, 32, 1, word, nullptr, 0);
    EXPECT_EQ(mpsse.queued(), (Bytes{0x4B, 0x02, 0x01, 0x19, 0x03, 0x00, 0x01, 0x00, 0x00, 0x80, 0x4B, 0x01, 0x03}));
    mpsse.sent();
    r.irPre = 7;
    r.irPost = 5;
    const uint8_t ir = 0xA0;  // 4 bits 1010
    r.ARMD_shiftInOut2(&r, 4, 1, &ir, nullptr, 1);
    EXPECT_EQ(mpsse.queued(), (Bytes{0x4B, 0x03, 0x03, 0x1B, 0x06, 0xFF, 0x1B, 0x03, 0x05, 0x1B, 0x03, 0xFF,
                                     0x4B, 0x01, 0x83}));
    mpsse.sent();
}

TEST(ARMDMpsseTest, SendsPinCommandsOnlyForTheBytesThatChange)
{
    Pins pins;
    pins.runningLed = 0x0100;
    MpsseFixture mpsse(0, chain(), pins);
    ASSERT_EQ(mpsse.open(), 1);
    mpsse.sent();
    const uint64_t commands = mpsse.ftdi.channel(0).counters().commands;
    mpsse.record.ARMD_setRunningLED(&mpsse.record, 0);
    EXPECT_EQ(mpsse.ftdi.channel(0).counters().commands, commands + 1) << "just the high byte";
    EXPECT_EQ(mpsse.ftdi.channel(0).pinValues() & 0xFF00, 0x0100);
    mpsse.record.ARMD_setRunningLED(&mpsse.record, 0);
    EXPECT_EQ(mpsse.ftdi.channel(0).counters().commands, commands + 1) << "nothing changed";
    mpsse.record.ARMD_setRunningLED(&mpsse.record, 1);
    EXPECT_EQ(mpsse.ftdi.channel(0).pinValues() & 0xFF00, 0x0000);
    // nSRST drives the board's reset; TDI and TMS wait for a command that carries them.
    mpsse.record.ARMD_setSRST(&mpsse.record, 0);
    EXPECT_TRUE(mpsse.board.systemReset());
    mpsse.record.ARMD_setSRST(&mpsse.record, 1);
    EXPECT_FALSE(mpsse.board.systemReset());
    const uint64_t before = mpsse.ftdi.channel(0).counters().commands;
    mpsse.record.ARMD_setTDI(&mpsse.record, 1);
    mpsse.record.ARMD_setTMS(&mpsse.record, 0);
    mpsse.sent();
    EXPECT_EQ(mpsse.ftdi.channel(0).counters().commands, before);
    mpsse.record.ARMD_cycleTCK(&mpsse.record, 9);
    EXPECT_EQ(mpsse.queued(), (Bytes{0x4B, 0x06, 0x80, 0x4B, 0x01, 0x80}));
    mpsse.record.ARMD_runTestIdle(&mpsse.record, 11);
    EXPECT_EQ(mpsse.queued(), (Bytes{0x4B, 0x06, 0x80, 0x4B, 0x01, 0x80, 0x4B, 0x07, 0x00, 0x4B, 0x02, 0x00}));
    mpsse.sent();
}

TEST(ARMDMpsseTest, ClocksSinglePinsAndReadsTdoAndReturnedClock)
{
    MpsseFixture mpsse(0, EmulatedBoard::Wiring());
    ASSERT_EQ(mpsse.open(), 1);
    ARMDRecord &r = mpsse.record;
    r.ARMD_resetTAP(&r);
    // Run-Test/Idle, Select-DR, Capture-DR, Shift-DR, then the IDCODE's low bits 0111.
    for (int tms : {0, 1, 0, 0}) {
        r.ARMD_setTMS(&r, tms);
        r.ARMD_clockTCK(&r);
    }
    std::vector<int> bits;
    for (int i = 0; i < 4; ++i) {
        r.ARMD_clockTCK(&r);
        bits.push_back(r.ARMD_getTDO(&r) != 0);
    }
    EXPECT_EQ(bits, (std::vector<int>{1, 1, 1, 0}));
    // The returned clock follows TCK; nothing is left in the chip's reply queue.
    r.ARMD_setTCK(&r, 1);
    EXPECT_EQ(r.ARMD_getRTCK(&r), 1);
    r.ARMD_setTCK(&r, 0);
    EXPECT_EQ(r.ARMD_getRTCK(&r), 0);
    EXPECT_EQ(mpsse.ftdi.channel(0).pendingReplies(), 0u);
    r.ARMD_driveTRST(&r, 0);
    EXPECT_EQ(mpsse.ftdi.channel(0).pinValues() & 0x10, 0);
    r.ARMD_driveTRST(&r, 1);
    EXPECT_EQ(mpsse.ftdi.channel(0).pinValues() & 0x10, 0x10);
}

TEST(ARMDMpsseTest, LightsTheConnectedLedUntilClose)
{
    Pins pins;
    pins.connectedLed = 0x0040;
    MpsseFixture mpsse(0, EmulatedBoard::Wiring(), pins);
    ASSERT_EQ(mpsse.open(), 1);
    mpsse.sent();
    EXPECT_EQ(mpsse.ftdi.channel(0).pinValues() & 0x40, 0x40);
    EXPECT_EQ(mpsse.record.ARMD_close(&mpsse.record), 1);
    EXPECT_EQ(mpsse.ftdi.channel(0).pinValues() & 0x40, 0);
}

TEST(ARMDMpsseTest, FailsShortRepliesAndOpensThatFindNoChip)
{
    MpsseFixture mpsse;
    ASSERT_EQ(mpsse.open(), 1);
    mpsse.record.link->setTimeout(20);
    uint8_t reply[2];
    try {
        mpsseReadResponse(&mpsse.record, reply, 2);
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "read failed");
    }
    // The record pass reads nothing.
    mpsse.record.portState |= ARMDPortRecord;
    mpsseReadResponse(&mpsse.record, reply, 2);
    mpsse.record.portState = 0;
    EXPECT_EQ(mpsse.record.ARMD_close(&mpsse.record), 1);

    // A chip gone before open: buffer and link are deleted and the failure passes on.
    MpsseFixture gone;
    gone.ftdi.setPlugged(false);
    EXPECT_THROW(gone.open(), HException);
    EXPECT_EQ(gone.record.link, nullptr);
    EXPECT_EQ(static_cast<ARMDMpsseAdapter *>(gone.record.adapter)->outBuffer, nullptr);
    EXPECT_EQ(gone.record.ARMD_close(&gone.record), 0);
}

// A link that writes in the background: what each write carried.
struct AsyncLink : HDataLink {
    std::vector<Bytes> writes;
    bool canWrite = true;
    int read(unsigned char *, int) override { return 0; }
    int write(const unsigned char *buffer, int count) override
    {
        writes.emplace_back(buffer, buffer + count);
        return count;
    }
    bool asyncWriteEnabled() const override { return true; }
    bool asyncWriteCanWrite() override { return canWrite; }
};

TEST(ARMDMpsseTest, HandsCommandsStraightToABackgroundWriter)
{
    MpsseFixture mpsse;
    ASSERT_EQ(mpsse.open(), 1);
    mpsse.sent();
    HDataLink *chip = mpsse.record.link;
    AsyncLink async;
    mpsse.record.link = &async;
    ARMDRecord &r = mpsse.record;
    r.ARMD_idleClock(&r);
    EXPECT_EQ(async.writes, (std::vector<Bytes>{{0x4B, 0x00, 0x00}})) << "an empty buffer is bypassed";
    async.canWrite = false;
    r.ARMD_idleClock(&r);
    EXPECT_EQ(async.writes.size(), 1u) << "queued while the writer is busy";
    async.canWrite = true;
    r.ARMD_resetTAP(&r);
    ASSERT_EQ(async.writes.size(), 2u);
    EXPECT_EQ(async.writes[1], (Bytes{0x4B, 0x00, 0x00, 0x4B, 0x05, 0xFF})) << "appended and written at once";
    EXPECT_TRUE(mpsse.queued().empty());
    // A short write fails and keeps what was queued.
    struct ShortLink : AsyncLink {
        int write(const unsigned char *, int count) override { return count - 1; }
        bool asyncWriteEnabled() const override { return false; }
    } shortLink;
    mpsse.record.link = &shortLink;
    r.ARMD_idleClock(&r);
    try {
        r.ARMD_flush(&r);
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "write failed");
    }
    EXPECT_EQ(mpsse.queued(), (Bytes{0x4B, 0x00, 0x00}));
    mpsse.record.link = chip;
}

TEST(ARMDMpsseTest, ReadsIdcodesDebugPortAndMemoryOnAChainOverJtag)
{
    // The slower chip class sends its replies in 64-byte packets, each behind its status bytes.
    for (bool highSpeed : {true, false}) {
        SCOPED_TRACE(highSpeed ? "FT2232H" : "FT2232D");
        MpsseFixture mpsse(0x0100, chain(), Pins(), MpsseEngine::Wiring(), highSpeed);
        mpsse.setChain();
        ASSERT_EQ(mpsse.open(), 1);
        ARMDRecord &r = mpsse.record;
        r.ARMD_setClockFrequency(&r, 6000000);
        r.ARMD_resetTAP(&r);
        r.ARMD_idleClock(&r);
        // After reset every TAP holds its IDCODE: the whole chain, the device after ours first.
        uint8_t in[12] = {}, out[12] = {};
        r.drPre = r.drPost = 0;
        r.ARMD_shiftInOut2(&r, 96, 1, in, out, 0);
        auto wordAt = [&out](unsigned from) {
            uint32_t v = 0;
            for (unsigned i = 0; i < 32; ++i)
                v |= uint32_t(ARMD_bit(out, from + i)) << i;
            return v;
        };
        EXPECT_EQ(wordAt(0), 0x0BA0A477u);
        EXPECT_EQ(wordAt(32), 0x4BA00477u);
        EXPECT_EQ(wordAt(64), 0x06413041u);
        // IDCODE in our TAP puts the others in BYPASS (IR padding of ones): one bit each.
        r.drPre = r.drPost = 1;
        r.ARMD_setIR(&r, 0xE);
        EXPECT_EQ(r.ARMD_readDR32(&r), 0x4BA00477u);

        ASSERT_NO_FATAL_FAILURE(powerUpAndSelectFirstAP(r));
        std::vector<uint32_t> words(300);
        for (size_t i = 0; i < words.size(); ++i)
            words[i] = uint32_t(0x01020304u * (i + 1));
        ASSERT_EQ(r.ARMD_apWriteWords(&r, ram, unsigned(words.size()), words.data()), int(words.size()));
        std::vector<uint32_t> back(words.size());
        ASSERT_EQ(r.ARMD_apReadWords(&r, ram, unsigned(back.size()), back.data()), int(back.size()));
        EXPECT_EQ(back, words);
    }
}

TEST(ARMDMpsseTest, QueuesTheSwdSequencesForTheFallingEdgeSamplingChip)
{
    MpsseFixture mpsse(ARMDConfigSWD, EmulatedBoard::Wiring());
    ASSERT_EQ(mpsse.open(), 1);
    mpsse.sent();
    ARMDRecord &r = mpsse.record;
    // A fast write: request (DP write of register 8 is 0x8D), turnaround, data, parity, then
    // 48 idle clocks on a high-speed chip; nothing is read.
    r.portState |= ARMDPortFast;
    ASSERT_EQ(r.ARMD_writeDPAP(&r, 8, 0x000000F1), 1);
    EXPECT_EQ(mpsse.queued(), (Bytes{0x13, 0x07, 0x8D, 0x13, 0x04, 0x00, 0x19, 0x03, 0x00, 0xF1, 0x00, 0x00, 0x00,
                                     0x13, 0x00, 0x80, 0x19, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x19, 0x01,
                                     0x00, 0x00, 0x00}));
    r.ARMD_flush(&r);
    // An AP read of register 12 in the record pass: request 0xF9, release, the clocks over the
    // acknowledge, data, parity and turnaround, drive again.
    r.portState |= ARMDPortRecord | ARMDPortAPSelected;
    uint32_t value = 0;
    ASSERT_EQ(r.ARMD_readDPAP(&r, 12, 0, &value), 1);
    const Bytes read = mpsse.queued();
    ASSERT_GE(read.size(), 21u);
    EXPECT_EQ(Bytes(read.begin(), read.begin() + 3), (Bytes{0x13, 0x07, 0xF9}));
    EXPECT_EQ(Bytes(read.begin() + 6, read.begin() + 15), (Bytes{0x13, 0x02, 0x00, 0x2C, 0x03, 0x00, 0x13, 0x02, 0x00}));
    r.ARMD_flush(&r);
    r.portState = 0;
    // The write without acknowledge has no idle clocks; the wake-up takes only an 8-bit code.
    ASSERT_EQ(r.ARMD_writeDPNoAck(&r, 0, 0x1E), 1);
    EXPECT_EQ(mpsse.queued().size(), 16u);
    r.ARMD_flush(&r);
    EXPECT_EQ(r.ARMD_wakeFromDormant(&r, 0x1A, 16), 0);
    EXPECT_TRUE(mpsse.queued().empty());
    r.cachedCSW = 0;
    ASSERT_EQ(r.ARMD_wakeFromDormant(&r, 0x1A, 8), 1);
    const Bytes wake = mpsse.queued();
    ASSERT_EQ(wake.size(), 38u);
    EXPECT_EQ(wake[25], 0x1A);
    EXPECT_EQ(r.cachedCSW, ARMDCSWUnknown);
    r.ARMD_flush(&r);
}

// The chip samples its -ve edge reads on the falling edge, as the FT2232H does.
MpsseEngine::Wiring fallingEdgeCable()
{
    MpsseEngine::Wiring cable;
    cable.fallingEdgeSampling = true;
    return cable;
}

struct SwdFixture : MpsseFixture {
    explicit SwdFixture(const MpsseEngine::Wiring &cable = fallingEdgeCable())
        : MpsseFixture(ARMDConfigSWD | 0x0100, EmulatedBoard::Wiring(), Pins(), cable)
    {
    }
};

TEST(ARMDMpsseTest, SwitchesToSwdAndReachesTheDebugPortAndMemory)
{
    SwdFixture mpsse;
    ARMDRecord &r = mpsse.record;
    ASSERT_EQ(mpsse.open(), 1);
    ASSERT_EQ(r.ARMD_switchJTAGSWD(&r, 1), 1) << "TDO follows TDI through SWDIO";
    EXPECT_EQ(mpsse.ftdi.channel(0).pinValues() & 0x10, 0) << "nTRST low enables the SWDIO buffer";
    r.ARMD_resetDebugPort(&r);
    uint32_t id = 0;
    ASSERT_EQ(r.ARMD_readDPAP(&r, 0, 0, &id), 1);
    EXPECT_EQ(id, mpsse.board.debugPort().identity().dpidr);
    ASSERT_EQ(r.ARMD_writeDPAP(&r, 0, 0x1E), 1);
    ASSERT_EQ(r.ARMD_writeDPAP(&r, 4, 0x50000000), 1);
    uint32_t ctrl = 0;
    ASSERT_EQ(r.ARMD_readDPAP(&r, 4, 0, &ctrl), 1);
    EXPECT_EQ(ctrl & 0xA0000000u, 0xA0000000u);
    ASSERT_EQ(r.ARMD_selectAP(&r, 0, 0), 1);
    std::vector<uint32_t> words(200);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = uint32_t(0xA5A50000u + i);
    ASSERT_EQ(r.ARMD_apWriteWords(&r, ram, unsigned(words.size()), words.data()), int(words.size()));
    std::vector<uint32_t> back(words.size());
    ASSERT_EQ(r.ARMD_apReadWords(&r, ram, unsigned(back.size()), back.data()), int(back.size()));
    EXPECT_EQ(back, words);

    // A few WAITs are retried; a hundred end in DP ABORT with the AP access still selected.
    r.ARMD_selectAPAccess(&r, 1);
    mpsse.board.faults.waitTransactions = 3;
    uint32_t csw = 0;
    EXPECT_EQ(r.ARMD_readDPAP(&r, 0, 1, &csw), 1);
    EXPECT_NE(csw, 0u);
    mpsse.board.faults.waitTransactions = 1000;
    EXPECT_EQ(r.ARMD_readDPAP(&r, 0, 0, &csw), 0);
    EXPECT_EQ(mpsse.board.faults.waitTransactions, 900u);
    EXPECT_TRUE(r.portState & ARMDPortAPSelected);
    EXPECT_EQ(r.ARMD_writeDPAP(&r, 4, ram), 0);
    EXPECT_EQ(mpsse.board.faults.waitTransactions, 800u);
    mpsse.board.faults.waitTransactions = 0;
    EXPECT_EQ(r.ARMD_writeDPAP(&r, 4, ram), 1) << "the port answers again after the ABORT";

    // Back to JTAG: the TAP is in Test-Logic-Reset and shows its IDCODE.
    ASSERT_EQ(r.ARMD_switchJTAGSWD(&r, 0), 1);
    r.ARMD_idleClock(&r);
    EXPECT_EQ(r.ARMD_readDR32(&r), 0x4BA00477u);
}

// Over SWD every access of a fast transfer is followed by the set idle clocks, 48 on a high-speed
// chip, in every transfer: a count that fell would leave a slow target no time.
TEST(ARMDMpsseTest, FastSwdAccessesAreEachPaddedWithTheSetIdleClocks)
{
    SwdFixture mpsse;
    mpsse.config.configFlags |= ARMDConfigFastMemory;
    ARMDRecord &r = mpsse.record;
    ASSERT_EQ(mpsse.open(), 1);
    ASSERT_EQ(r.ARMD_switchJTAGSWD(&r, 1), 1);
    r.ARMD_resetDebugPort(&r);
    uint32_t id = 0;
    ASSERT_EQ(r.ARMD_readDPAP(&r, 0, 0, &id), 1);
    ASSERT_EQ(r.ARMD_writeDPAP(&r, 4, 0x50000000), 1);
    ASSERT_EQ(r.ARMD_selectAP(&r, 0, 0), 1);
    EXPECT_EQ(ARMDStream::fastDelayCycles(&r), 48u);
    const std::vector<uint32_t> words = {1, 2, 3, 4, 5};
    const auto clocks = [&] {
        const uint64_t before = mpsse.ftdi.channel(0).counters().clocks;
        EXPECT_EQ(r.ARMD_apWriteWords(&r, ram, 5, words.data()), 5);
        return mpsse.ftdi.channel(0).counters().clocks - before;
    };
    const uint64_t first = clocks(), second = clocks();
    ARMDStream::setFastDelayCycles(&r, 8);
    clocks();
    const uint64_t shorter = clocks();
    EXPECT_GE(first, shorter + 5 * 40);
    EXPECT_GE(second, shorter + 5 * 40);
}

TEST(ARMDMpsseTest, RecognisesAnAdapterWithoutSwdioLoop)
{
    MpsseEngine::Wiring jtagOnly;
    jtagOnly.swdEnablePin = 0;
    SwdFixture mpsse(jtagOnly);
    ASSERT_EQ(mpsse.open(), 1);
    EXPECT_EQ(mpsse.record.ARMD_switchJTAGSWD(&mpsse.record, 1), 0);
}

} // namespace
