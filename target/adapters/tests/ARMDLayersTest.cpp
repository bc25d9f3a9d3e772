// The three layers of the ARMD record move the same scans, debug-port transactions and memory on
// the same emulated chain: the default pin-level engine, the byte-stream layer over one bulk
// shift per scan, and the batched layer with its two-pass reads and fast transfers. The device
// ends up holding the same bits, and the injected faults surface the same way.
#include "ARMDBoardFixture.h"
#include "ARMDChainScan.h"
#include "ARMDLayer.h"
#include "HException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Layer = ARMDLayer;
constexpr Layer Pins = ARMDLayer::Pins, ByteStream = ARMDLayer::ByteStream, Batched = ARMDLayer::Batched;
constexpr uint32_t ram = ARMDBoardFixture::ram;

// A board on the chain with a record of one layer over a bulk-shift adapter.
struct LayerBoard : ARMDBoardFixture {
    explicit LayerBoard(Layer layer) : scans(board) { ARMDInstallLayer(record, layer, scans, 0); }
    ARMDScanAdapter scans;
};

std::vector<uint32_t> pattern(size_t n, uint32_t seed)
{
    std::vector<uint32_t> words(n);
    for (size_t i = 0; i < n; ++i)
        words[i] = seed * uint32_t(i + 1) ^ 0xA5A5A5A5u;
    return words;
}

// The board connected by JTAG with its debug port powered up, and the layer's record.
template <class Test>
class PoweredLayer : public Test
{
protected:
    explicit PoweredLayer(Layer layer) : f(layer) {}
    void SetUp() override
    {
        f.connect(false);
        f.powerUp();
    }
    LayerBoard f;
    ARMDRecord &r = f.record;
};

class ARMDLayers : public PoweredLayer<::testing::TestWithParam<Layer>>
{
protected:
    ARMDLayers() : PoweredLayer(GetParam()) {}
};

class ARMDBatchedLayer : public PoweredLayer<::testing::Test>
{
protected:
    ARMDBatchedLayer() : PoweredLayer(Batched) {}
};

INSTANTIATE_TEST_SUITE_P(All, ARMDLayers, ::testing::Values(Pins, ByteStream, Batched), [](const auto &info) {
    return ARMDLayerName(info.param);
});

} // namespace

TEST_P(ARMDLayers, ChainDebugPortAndMemoryAreTheSameThroughEveryLayer)
{
    uint32_t dpidr = 0;
    r.ARMD_selectAPAccess(&r, 0);
    ASSERT_EQ(r.ARMD_readDPAP(&r, 0, 1, &dpidr), 1);
    EXPECT_EQ(dpidr, ARMDBoardFixture::dpidr);
    r.ARMD_selectAP(&r, 0, 0);

    const std::vector<uint32_t> words = pattern(300, 0x01000193);
    ASSERT_EQ(r.ARMD_apWriteWords(&r, ram + 0x300, 300, words.data()), 300);
    std::vector<uint32_t> stored(300);
    f.board.core().memory().readBytes(ram + 0x300, 1200, reinterpret_cast<uint8_t *>(stored.data()));
    EXPECT_EQ(stored, words);
    std::vector<uint32_t> back(300);
    ASSERT_EQ(r.ARMD_apReadWords(&r, ram + 0x300, 300, back.data()), 300);
    EXPECT_EQ(back, words);
    EXPECT_EQ(r.ARMD_apVerifyWords(&r, ram + 0x300, 300, words.data()), 1);

    const uint8_t bytes[9] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    ASSERT_EQ(r.ARMD_apWriteBytes(&r, ram + 0x2001, 9, bytes), 9);
    uint8_t readBytes[9] = {};
    ASSERT_EQ(r.ARMD_apReadBytes(&r, ram + 0x2001, 9, readBytes), 9);
    EXPECT_EQ(std::vector<uint8_t>(readBytes, readBytes + 9), std::vector<uint8_t>(bytes, bytes + 9));
    const uint16_t halves[6] = {1, 0x2222, 0x3333, 0x4444, 0x5555, 0xFFFF};
    ASSERT_EQ(r.ARMD_apWriteHalfWords(&r, ram + 0x2102, 6, halves), 6);
    uint16_t readHalves[6] = {};
    ASSERT_EQ(r.ARMD_apReadHalfWords(&r, ram + 0x2102, 6, readHalves), 6);
    EXPECT_EQ(std::vector<uint16_t>(readHalves, readHalves + 6), std::vector<uint16_t>(halves, halves + 6));
    std::vector<uint32_t> fixed(6);
    ASSERT_EQ(r.ARMD_apReadWordsFixed(&r, ram + 0x300 + 40, 6, fixed.data()), 6);
    EXPECT_EQ(fixed, std::vector<uint32_t>(6, words[10]));

    // The chain itself, identified through the layer's scans.
    const std::vector<ARMDChainScan::Device> chain{{0x0BA0A477, 7}, {0x4BA00477, 4}, {0x06413041, 5}};
    EXPECT_EQ(ARMDChainScan::scan(&r), chain);
}

TEST_P(ARMDLayers, InjectedWaitsAndBusFaultsSurfaceAsEachLayerPromises)
{
    const std::vector<uint32_t> words = pattern(100, 0x9E3779B9);
    ASSERT_EQ(r.ARMD_apWriteWords(&r, ram, 100, words.data()), 100);
    // A few WAITs: retried by the checked layers, detected as an overrun by the fast one, which
    // then reads everything again through the checked path.
    f.board.faults.waitTransactions = 3;
    std::vector<uint32_t> back(100);
    EXPECT_EQ(r.ARMD_apReadWords(&r, ram, 100, back.data()), 100);
    EXPECT_EQ(back, words);
    EXPECT_FALSE(f.board.debugPort().controlStatus() & EmulatedDebugPort::STICKYORUN);
    f.board.faults.waitTransactions = 3;
    const std::vector<uint32_t> other = pattern(100, 0x2545F491);
    EXPECT_EQ(r.ARMD_apWriteWords(&r, ram, 100, other.data()), 100);
    std::vector<uint32_t> stored(100);
    f.board.core().memory().readBytes(ram, 400, reinterpret_cast<uint8_t *>(stored.data()));
    EXPECT_EQ(stored, other);

    // A bus fault is a sticky error: the transfer fails and the error is cleared for the next.
    f.board.faults.faultTransactions = 1;
    EXPECT_EQ(r.ARMD_apReadWords(&r, ram, 3, back.data()), -1);
    EXPECT_FALSE(f.board.debugPort().sticky());
    EXPECT_EQ(r.ARMD_apReadWords(&r, ram, 3, back.data()), 3);
}

TEST_F(ARMDBatchedLayer, ReadsRunInRecordedAndReplayedPiecesOfTheBatchLimit)
{
    const std::vector<uint32_t> words = pattern(100, 0x01000193);
    ASSERT_EQ(r.ARMD_apWriteWords(&r, ram, 100, words.data()), 100);
    EXPECT_EQ(ARMDStream::batchLimit(&r), 128u);
    EXPECT_EQ(ARMDStream::fastDelayCycles(&r), 16u);
    // Another record's setting is its own.
    ARMDRecord other{};
    ARMDStream::setBatchLimit(&other, 8);
    EXPECT_EQ(ARMDStream::batchLimit(&r), 128u);

    struct Case {
        unsigned limit, count;
        unsigned long long batches;  // replayed pieces: one wait for replies each
    } cases[] = {{128, 100, 4}, {128, 33, 2}, {4, 6, 6}, {2, 5, 5}};
    for (const Case &c : cases) {
        ARMDStream::setBatchLimit(&r, c.limit);
        std::vector<uint32_t> back(c.count);
        const unsigned long long before = f.scans.roundTrips;
        EXPECT_EQ(r.ARMD_apReadWords(&r, ram, c.count, back.data()), int(c.count));
        EXPECT_EQ(back, std::vector<uint32_t>(words.begin(), words.begin() + c.count));
        // Around the pieces: the checked CTRL/STAT reads (two accesses each) and writes that switch
        // overrun detection on and off, and the flush of what was queued before the first piece.
        EXPECT_EQ(f.scans.roundTrips - before, c.batches + 7) << c.limit << " " << c.count;
        EXPECT_EQ(r.portState & (ARMDPortRecord | ARMDPortReplay | ARMDPortFast), 0u);
    }
    ARMDStream::setBatchLimit(&r, 128);
    std::vector<uint32_t> repeated(33);
    ASSERT_EQ(r.ARMD_setCSWSize(&r, 2), 1);
    ASSERT_EQ(r.ARMD_writeDPAP(&r, 4, ram + 8), 1);
    EXPECT_EQ(r.ARMD_readAPRepeated(&r, 12, 33, repeated.data()), 33);
    EXPECT_EQ(repeated, std::vector<uint32_t>(33, words[2]));

    // Four words stay checked; five go fast, every access padded with the set delay, also while
    // the target keeps up.
    ARMDStream::setFastDelayCycles(&r, 16);
    ASSERT_EQ(r.ARMD_apWriteWords(&r, ram, 100, words.data()), 100);
    const uint64_t fastBefore = f.board.counters().tckCycles;
    ASSERT_EQ(r.ARMD_apWriteWords(&r, ram, 4, words.data()), 4);
    const uint64_t four = f.board.counters().tckCycles - fastBefore;
    ASSERT_EQ(r.ARMD_apWriteWords(&r, ram, 5, words.data()), 5);
    const uint64_t five = f.board.counters().tckCycles - fastBefore - four;
    EXPECT_GT(five, four + 16 * 5) << "fast accesses pad every access with the fast delay";
}

// Every access of a fast transfer is followed by the set count of idle clocks, in the first
// transfer after the count was set and in the ones after it.
TEST_F(ARMDBatchedLayer, EachFastAccessRunsTheSetIdleCount)
{
    static std::vector<unsigned> idles;
    static void (*runTestIdle)(ARMDRecord *, unsigned);
    runTestIdle = r.ARMD_runTestIdle;
    r.ARMD_runTestIdle = [](ARMDRecord *record, unsigned n) {
        idles.push_back(n);
        runTestIdle(record, n);
    };
    const std::vector<uint32_t> words = pattern(5, 0x9E3779B9);
    ARMDStream::setFastDelayCycles(&r, 16);
    for (int transfer = 0; transfer < 2; ++transfer) {
        idles.clear();
        ASSERT_EQ(r.ARMD_apWriteWords(&r, ram, 5, words.data()), 5);
        EXPECT_GE(idles.size(), 5u) << transfer;
        EXPECT_EQ(std::count(idles.begin(), idles.end(), 16u), std::ptrdiff_t(idles.size())) << transfer;
    }
    r.ARMD_runTestIdle = runTestIdle;
    std::vector<uint32_t> stored(5);
    f.board.core().memory().readBytes(ram, 20, reinterpret_cast<uint8_t *>(stored.data()));
    EXPECT_EQ(stored, words);
}

// A fast transfer checks no acknowledge: a bus fault in it (the sticky error that fails every
// access after it) shows only in the CTRL/STAT read that closes it. The write is then made again
// through the checked path, and a pushed verify whose compares never ran does not pass.
TEST_F(ARMDBatchedLayer, AStickyErrorInAFastTransferRepeatsTheWriteAndFailsTheVerify)
{
    const std::vector<uint32_t> words = pattern(100, 0x7F4A7C15);
    f.board.faults.faultTransactions = 1;
    EXPECT_EQ(r.ARMD_apWriteWords(&r, ram, 100, words.data()), 100);
    std::vector<uint32_t> stored(100);
    f.board.core().memory().readBytes(ram, 400, reinterpret_cast<uint8_t *>(stored.data()));
    EXPECT_EQ(stored, words);
    EXPECT_FALSE(f.board.debugPort().sticky());

    f.board.faults.faultTransactions = 1;
    EXPECT_EQ(r.ARMD_apVerifyWords(&r, ram, 100, words.data()), 0);
    EXPECT_FALSE(f.board.debugPort().sticky());
    EXPECT_EQ(r.ARMD_apVerifyWords(&r, ram, 100, words.data()), 1);
}

TEST_F(ARMDBatchedLayer, FastCSWAndStickyChecksAvoidTheWireAndModeThreeReadsTwiceStoringNothing)
{
    r.portState |= ARMDPortFast;
    r.cachedCSW = ARMDCSWUnknown;
    const uint64_t before = f.board.counters().jtagScans;
    EXPECT_EQ(r.ARMD_modifyCSW(&r, 0x37, 0), 1);  // set 0 over an unknown cache: nothing to write
    EXPECT_EQ(r.ARMD_checkStickyError(&r), 0);
    EXPECT_EQ(f.board.counters().jtagScans, before);
    EXPECT_EQ(r.ARMD_modifyCSW(&r, 0x37, 0x12), 1);
    EXPECT_EQ(f.board.counters().jtagScans, before + 1) << "written without reading CSW";
    r.portState &= ~ARMDPortFast;

    r.ARMD_selectAPAccess(&r, 0);
    uint32_t value = 0x5A5A5A5A;
    const uint64_t accesses = f.board.counters().dapAccesses;
    EXPECT_EQ(r.ARMD_readDPAP(&r, 0, 3, &value), 1);
    EXPECT_EQ(value, 0x5A5A5A5Au);
    EXPECT_EQ(f.board.counters().dapAccesses - accesses, 2u);
}

// A checked JTAG-DP read clocks Run-Test/Idle after every attempt, a WAIT too; a write only
// after its OK.
TEST_F(ARMDBatchedLayer, CheckedReadsIdleAfterEveryAttemptAndWritesAfterTheirOk)
{
    static unsigned idles, scans;
    static void (*idle)(ARMDRecord *);
    static void (*shift)(ARMDRecord *, unsigned, unsigned, const uint8_t *, uint8_t *, int);
    idle = r.ARMD_idleClock;
    shift = r.ARMD_shiftInOut;
    r.ARMD_idleClock = [](ARMDRecord *record) {
        ++idles;
        idle(record);
    };
    r.ARMD_shiftInOut = [](ARMDRecord *record, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out,
                           int ir) {
        ++scans;
        shift(record, nbits, count, in, out, ir);
    };
    r.ARMD_selectAP(&r, 0, 0);
    uint32_t csw = 0;
    idles = scans = 0;
    f.board.faults.waitTransactions = 2;
    ASSERT_EQ(r.ARMD_readDPAP(&r, 0, 1, &csw), 1);
    EXPECT_GT(scans, 2u) << "the read met its WAITs";
    EXPECT_EQ(idles, scans);
    idles = scans = 0;
    f.board.faults.waitTransactions = 2;
    ASSERT_EQ(r.ARMD_writeDPAP(&r, 0, csw), 1);
    ASSERT_EQ(r.ARMD_writeDPAP(&r, 0, csw), 1);  // the first write's WAITs answer the second
    EXPECT_GT(scans, 2u);
    EXPECT_EQ(idles, 2u);
}

TEST_P(ARMDLayers, CortexMRegistersRoundTripThroughEveryLayer)
{
    const uint32_t halt = 0xA05F0003;
    ASSERT_EQ(r.ARMD_apWriteWords(&r, 0xE000EDF0, 1, &halt), 1);
    ASSERT_TRUE(f.board.core().halted());
    uint32_t values[20];
    for (unsigned i = 0; i < 20; ++i)
        values[i] = 0x20000100u + 8 * i;
    values[15] = ram | 1;
    values[16] = 0x01000000;
    ASSERT_EQ(r.ARMD_cmRestoreRegisters(&r, values, 1), 1);
    uint32_t back[20] = {};
    ASSERT_EQ(r.ARMD_cmReadRegisters(&r, back), 1);
    for (unsigned i = 0; i < 13; ++i)
        EXPECT_EQ(back[i], values[i]) << i;
    EXPECT_EQ(r.portState & (ARMDPortRecord | ARMDPortReplay | ARMDPortFast), 0u);
}

TEST_F(ARMDBatchedLayer, AnAdapterFailureDuringTheFastRegisterWriteEndsItWithZeroAndTheModeOff)
{
    const uint32_t halt = 0xA05F0003;
    ASSERT_EQ(r.ARMD_apWriteWords(&r, 0xE000EDF0, 1, &halt), 1);
    uint32_t values[20];
    for (unsigned i = 0; i < 20; ++i)
        values[i] = 0x1000u + i;
    values[15] = ram | 1;
    values[16] = 0x01000000;
    // The adapter's link fails on the fifth write of the sequence.
    static int (*write)(ARMDRecord *, uint32_t, unsigned, const uint32_t *);
    static int writes;
    write = r.ARMD_apWriteWords;
    writes = 0;
    r.ARMD_apWriteWords = [](ARMDRecord *r, uint32_t addr, unsigned count, const uint32_t *data) {
        if (++writes == 5)
            throw HException("write failed");
        return write(r, addr, count, data);
    };
    EXPECT_EQ(r.ARMD_cmRestoreRegisters(&r, values, 0), 0);
    EXPECT_EQ(r.portState & (ARMDPortRecord | ARMDPortReplay | ARMDPortFast), 0u);
    EXPECT_FALSE(f.board.debugPort().controlStatus() & EmulatedDebugPort::ORUNDETECT) << "overrun detection off again";
    EXPECT_TRUE(f.board.core().halted()) << "the sequence never reached DHCSR";

    r.ARMD_apWriteWords = write;
    ASSERT_EQ(r.ARMD_cmRestoreRegisters(&r, values, 0), 1);
    EXPECT_FALSE(f.board.core().halted()) << "run";
    EXPECT_EQ(f.board.core().engine().registerFile.registerValue(4), 0x1004u);
}
