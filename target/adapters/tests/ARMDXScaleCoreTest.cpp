// The XScale operations of the ARMD record end to end on an emulated XScale behind another TAP,
// through each layer that carries them: DCSR with hold reset and the external break, mini
// instruction cache lines loaded with their parity and invalidated, TX read with and without a
// word ready, and RX written with the wait for the handler and as an unchecked stream.
#include "ARMDLayer.h"
#include "EmulatedXScaleBoard.h"
#include "SimulatorTestBench.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t buffer = 0x8000;

// Programs run from 0 (SVC mode) while the host scans, several instructions per clock.
struct XScaleBoard {
    explicit XScaleBoard(ARMDLayer layer)
        : board(true, {{4, 0x1BA00477}}), pins(board), scans(board)
    {
        ARMD_init(&record);
        pins.install(&record);
        record.irPost = 4, record.drPost = 1;
        ARMDInstallLayer(record, layer, scans, ARMDConfigLongIR7);
        record.ARMD_resetTAP(&record);
        record.ARMD_idleClock(&record);
    }
    void run(const char *source)
    {
        const std::vector<uint8_t> code = SimulatorTestBench::assemble(source, "armv5te", false);
        engine().writeBytes(0, uint32_t(code.size()), code.data());
        engine().registerFile.setRegisterValue(16, 0xD3);
        engine().registerFile.setRegisterValue(15, 0);
    }
    EmulatedCortexAREngine &engine() { return board.core().engine(); }

    EmulatedXScaleBoard board;
    ARMDPinAdapter pins;
    ARMDScanAdapter scans;
    ARMDRecord record{};
};

// Each word RX brings in is stored with the TXRXCTRL value it came with.
const char *const keepReceived = R"(
    mov r2, #0x8000
1:  mrc p14, 0, r12, c14, c0, 0
    tst r12, #0x80000000
    beq 1b
    mrc p14, 0, r0, c9, c0, 0
    stmia r2!, {r0, r12}
    b 1b
)";

// Sends 0xA0 + n for n = 1, 2, 3 once TX is free each time, then stops sending.
const char *const sendThree = R"(
    mov r0, #0xA0
    mov r1, #3
1:  mrc p14, 0, r12, c14, c0, 0
    tst r12, #0x10000000
    bne 1b
    add r0, r0, #1
    mcr p14, 0, r0, c8, c0, 0
    subs r1, r1, #1
    bne 1b
2:  b 2b
)";

class ARMDXScaleCore : public ::testing::TestWithParam<ARMDLayer>
{
protected:
    XScaleBoard f{GetParam()};
    ARMDRecord &r = f.record;
};

INSTANTIATE_TEST_SUITE_P(All, ARMDXScaleCore,
                         ::testing::Values(ARMDLayer::Pins, ARMDLayer::ByteStream, ARMDLayer::Batched),
                         [](const auto &info) { return ARMDLayerName(info.param); });

} // namespace

TEST_P(ARMDXScaleCore, DCSRAndCacheLinesReachTheDebugUnit)
{
    // Global enable is the handler's own: the host's bit does not stick.
    const uint32_t bits = EmulatedXScale::GE | EmulatedXScale::H | EmulatedXScale::TR | 1;
    r.ARMD_xscaleWriteDCSR(&r, 1, 0, bits);
    EXPECT_EQ(f.board.core().dcsr() & bits, bits & ~EmulatedXScale::GE);

    // Two lines, words of odd and even parity alike; then the first one invalidated.
    uint32_t lines[16];
    for (uint32_t i = 0; i < 16; ++i)
        lines[i] = 0xE1A00000u + i * 0x01010101u;
    r.ARMD_xscaleLoadICache(&r, 0xFFFF0000, lines, 2);
    EXPECT_EQ(f.board.tap().rejectedLines, 0u);
    for (uint32_t i = 0; i < 16; ++i) {
        uint32_t cached = 0;
        ASSERT_TRUE(f.board.core().cachedInstruction(0xFFFF0000 + 4 * i, cached)) << i;
        EXPECT_EQ(cached, lines[i]) << i;
    }
    r.ARMD_xscaleInvalidateICacheLines(&r, 0xFFFF0000, 1);
    uint32_t cached = 0;
    EXPECT_FALSE(f.board.core().cachedInstruction(0xFFFF0000, cached));
    EXPECT_TRUE(f.board.core().cachedInstruction(0xFFFF0020, cached));
}

TEST_P(ARMDXScaleCore, TXGivesTheWordsSentAndStopsWhenNoneIsReady)
{
    uint32_t words[4] = {};
    EXPECT_EQ(r.ARMD_xscaleReadTX(&r, 4, words), 0u) << "nothing sent yet";
    f.run(sendThree);
    // Each read of a word frees TX for the next; the fourth finds nothing.
    unsigned got = 0;
    for (int attempt = 0; attempt < 50 && got < 3; ++attempt)
        got += r.ARMD_xscaleReadTX(&r, 3 - got, words + got);
    ASSERT_EQ(got, 3u);
    EXPECT_EQ(words[0], 0xA1u);
    EXPECT_EQ(words[2], 0xA3u);
    for (int i = 0; i < 5; ++i)
        r.ARMD_idleClock(&r);
    EXPECT_EQ(r.ARMD_xscaleReadTX(&r, 1, words + 3), 0u);
}

TEST_P(ARMDXScaleCore, RXWaitsForTheHandlerOrStreamsWithoutWaiting)
{
    // Nothing takes RX: the first word stays there and the second is refused.
    const uint32_t words[3] = {0x11111111, 0x22222222, 0x33333333};
    EXPECT_EQ(r.ARMD_xscaleWriteRX(&r, 2, words), 1u);
    EXPECT_TRUE(f.board.core().rxFull());
    EXPECT_EQ(f.engine().hostToTargetWord, 0x11111111u);
    EXPECT_EQ(f.board.core().rxOverruns, 0u);

    // A handler that takes each word: all of them arrive, the stream's marking more to follow
    // on all but the last.
    f.run(keepReceived);
    f.board.core().advance(200);
    EXPECT_FALSE(f.board.core().rxFull());
    EXPECT_EQ(r.ARMD_xscaleWriteRX(&r, 3, words), 3u);
    r.ARMD_xscaleWriteRXStream(&r, 3, words);
    f.board.core().advance(200);
    EXPECT_EQ(f.board.core().rxOverruns, 0u);
    const uint32_t expected[7] = {0x11111111, 0x11111111, 0x22222222, 0x33333333, 0x11111111, 0x22222222, 0x33333333};
    for (uint32_t i = 0; i < 7; ++i) {
        EXPECT_EQ(f.engine().readWord(buffer + 8 * i), expected[i]) << i;
        const bool more = f.engine().readWord(buffer + 8 * i + 4) & EmulatedXScale::RXMore;
        EXPECT_EQ(more, i == 4 || i == 5) << i;
    }
}
