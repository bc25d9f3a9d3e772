/*
 * Feeds hand-built cycle records to V1ETMDecoder and checks which trace items reach the fake debug
 * interface. V1Trace holds a small Thumb image and the collected items; each decode call builds a
 * new decoder, so only the two fakes carry over between calls. Except in the progress test, a
 * branch address supplies the PC, pipeline statuses then step it, and the items are compared as
 * kind:address text.
 */
#include "TraceTestDoubles.h"
#include "V1ETMDecoder.h"

#include <gtest/gtest.h>

namespace {

using S = ARMETMV1Decoder::Status;

ETMCycleRecord r(int pipestat, uint16_t tracepkt = 0, bool sync = false)
{
    return ETMCycleRecord{uint8_t(pipestat), uint8_t(sync), tracepkt};
}

// Thumb ADDS from 0x1000, an LDR at 0x1010.
struct V1Trace
{
    V1Trace()
    {
        for (uint32_t a = 0x1000; a < 0x1010; a += 2)
            target.putHalfwords(a, {0x3001});
        target.putHalfwords(0x1010, {0x6808, 0x3001});
    }
    void decode(int port, const std::vector<ETMCycleRecord> &records)
    {
        V1ETMDecoder decoder(target, debug, 4, 0);
        decoder.decode(port, records.data(), records.size());
    }
    std::string items()
    {
        std::string out;
        // The address is in hex with the Thumb bit left on, and a space follows each item, the
        // last included.
        for (const TraceItem &i : debug.traceItems().all())
            out += QString("%1:%2 ").arg(i.kind).arg(i.address, 0, 16).toStdString();
        return out;
    }
    FakeTraceTarget target;
    FakeDebugInterface debug;
};

// A branch to `address` on an 8-bit port: BE, then two records whose IE statuses say "the first
// TRACESYNC record", carrying the address bytes.
std::vector<ETMCycleRecord> branchTo8(uint32_t address)
{
    // Each byte takes seven address bits, and 0x80 says that another follows: 0x1001 becomes 0x81
    // and 0x20, since 0x20 << 7 is 0x1000. Bits above 13 are dropped, so the address must lie
    // below 0x4000.
    return {r(S::BE, uint16_t(0x80 | (address & 0x7F)), true), r(S::IE, uint16_t(address >> 7 & 0x7F)),
            r(S::IE, 0)};
}

TEST(ETMv1DecoderTest, FollowsTheProgramFromTheFirstBranchAddress)
{
    V1Trace t;
    // No PC is known yet, so these four records must leave no item.
    std::vector<ETMCycleRecord> records = {r(S::IE), r(S::IN), r(S::BD), r(S::TD)};
    const auto branch = branchTo8(0x1001);
    records.insert(records.end(), branch.begin(), branch.end());
    records.insert(records.end(), {r(S::IE), r(S::WT), r(S::IN), r(S::TR, 0), r(S::BD),
                                   r(S::TR, S::TR), r(S::IE)});
    t.decode(ARMETMV1Decoder::Port8Bit, records);
    EXPECT_EQ(t.items(), "0:1001 1:1003 0:1005 0:1007 ");
}

// The low nibble comes first: 0x5 and 0x8 make 0x85, 0x0 and 0xA make 0xA0.
TEST(ETMv1DecoderTest, FourBitPortsTakeTwoRecordsAByte)
{
    V1Trace t;
    // Address bytes 0x85 0xA0 0x00 (0x1005) in six nibbles; the records after the BE say n = 0.
    const std::vector<ETMCycleRecord> records = {
        r(S::BE, 0x5, true), r(S::IE, 0x8), r(S::IE, 0x0), r(S::WT, 0xA), r(S::WT, 0x0),
        r(S::WT, 0x0), r(S::IE)};
    t.decode(ARMETMV1Decoder::Port4Bit, records);
    EXPECT_EQ(t.items(), "0:1005 ");
}

TEST(ETMv1DecoderTest, DataInstructionsReadAddressAndValue)
{
    V1Trace t;
    std::vector<ETMCycleRecord> records = branchTo8(0x1011);
    // The address bytes run from 0x84 to 0x02, seven bits each: 4 | 2 << 28 is 0x20000004. The
    // value follows, lowest byte first.
    records.insert(records.end(), {r(S::DE, 0x84), r(S::WT, 0x80), r(S::WT, 0x80), r(S::WT, 0x80),
                                   r(S::WT, 0x02), r(S::WT, 0x78), r(S::WT, 0x56), r(S::WT, 0x34),
                                   r(S::WT, 0x12), r(S::IE)});
    t.decode(ARMETMV1Decoder::Port8Bit, records);
    EXPECT_EQ(t.items(), "0:1011 3:20000004 0:1013 ");
    EXPECT_EQ(t.debug.traceItems().at(1).value, 0x12345678u);
    EXPECT_EQ(t.debug.traceItems().at(1).size, 4);
}

TEST(ETMv1DecoderTest, ABranchAtTheEndEndsDecoding)
{
    V1Trace t;
    std::vector<ETMCycleRecord> records = branchTo8(0x1001);
    // The second BE has too few records behind it for an address, so neither it nor the IE after
    // it gives an item.
    records.insert(records.end(), {r(S::IE), r(S::BE), r(S::IE)});
    t.decode(ARMETMV1Decoder::Port8Bit, records);
    EXPECT_EQ(t.items(), "0:1001 ");
}

TEST(ETMv1DecoderTest, ReportsProgressEvery1024Records)
{
    V1Trace t;
    t.decode(ARMETMV1Decoder::Port8Bit, std::vector<ETMCycleRecord>(2100, r(S::TD)));
    EXPECT_EQ(t.target.progress, (std::vector<std::pair<int, int>>{{0, -1}, {1024, -1}, {2048, -1}}));
    EXPECT_EQ(t.target.progressText, "$Decoding trace") << "the text the driver started the display with";
    t.decode(ARMETMV1Decoder::Port8Bit, {});
    EXPECT_EQ(t.target.progress.size(), 3u);
}

} // namespace
