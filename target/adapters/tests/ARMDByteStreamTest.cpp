// The byte-stream layer's own behaviour, seen through a recording shift: one request per scan
// (two for an EmbeddedICE read), the fields in their positions, the abort after 100 WAITs, the
// clock byte kept by a configuration without a clock change, scans longer than any fixed buffer,
// and the growable command buffer.
#include "ARMDBuffer.h"
#include "ARMDByteStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records every shift and answers with a fixed captured pattern; IR loads are recorded apart.
struct Recorder {
    struct Shift {
        unsigned nbits, count;
        bool ir;
        std::vector<uint8_t> in;
    };
    static inline std::vector<Shift> shifts;
    static inline uint8_t answer = 0;  // every captured byte
    static void install(ARMDRecord &r)
    {
        shifts.clear();
        answer = 0;
        r.ARMD_shiftInOut = [](ARMDRecord *, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out, int ir) {
            const size_t bytes = (size_t(nbits) * count + 7) / 8;
            shifts.push_back({nbits, count, ir != 0, in ? std::vector<uint8_t>(in, in + bytes) : std::vector<uint8_t>()});
            if (out)
                std::fill(out, out + bytes, answer);
        };
    }
    static std::vector<Shift> dataShifts()
    {
        std::vector<Shift> data;
        for (const Shift &s : shifts)
            if (!s.ir)
                data.push_back(s);
        return data;
    }
};

class ARMDByteStreamLayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ARMD_initByteStream(&r);
        Recorder::install(r);
    }
    ARMDRecord r{};
};

} // namespace

TEST_F(ARMDByteStreamLayer, RegisterReadsAreOneRequestOfTwoScansAndFieldsSitInTheirPositions)
{
    r.ARMD_readICERegister(&r, 1);
    const auto data = Recorder::dataShifts();
    ASSERT_EQ(data.size(), 2u);  // the chain select, then the register read
    EXPECT_EQ(data[1].nbits, 38u);
    EXPECT_EQ(data[1].count, 2u);
    EXPECT_EQ(ARMD_getBits(data[1].in.data(), 32, 36), 1u);
    EXPECT_FALSE(ARMD_bit(data[1].in.data(), 37));

    Recorder::install(r);
    r.ARMD_writeICERegister(&r, 5, 0xDEADBEEF);
    const auto write = Recorder::dataShifts().back();
    EXPECT_EQ(write.nbits, 38u);
    EXPECT_EQ(ARMD_getBits(write.in.data(), 0, 31), 0xDEADBEEFu);
    EXPECT_EQ(ARMD_getBits(write.in.data(), 32, 36), 5u);
    EXPECT_TRUE(ARMD_bit(write.in.data(), 37));

    // ARM7 scan chain 1: the breakpoint bit first, then the instruction from bit 31 down.
    Recorder::install(r);
    r.ARMD_scanInstruction(&r, 0xE1A00000, 1);
    const auto scan = Recorder::shifts.back();
    EXPECT_EQ(scan.nbits, 33u);
    EXPECT_TRUE(ARMD_bit(scan.in.data(), 0));
    EXPECT_EQ(ARMD_getBits(scan.in.data(), 32, 1), 0xE1A00000u);
}

TEST_F(ARMDByteStreamLayer, AddressedScanChainsOfAnyLengthFitTheirBuffers)
{
    // 64 address bits make a register of 97 bits, read as two scans of 97.
    Recorder::answer = 0xFF;
    uint32_t values[2] = {};
    r.ARMD_readScanChain(&r, 0x3, 64, 6, values, 2);
    const auto data = Recorder::dataShifts();
    EXPECT_EQ(data.back().nbits, 97u);
    EXPECT_EQ(data.back().count, 2u);
    EXPECT_EQ(values[0], 0xFFFFFFFFu);
    const uint32_t words[1] = {0x12345678};
    r.ARMD_writeScanChain(&r, 0x7F, 64, 6, words, 1);
    const auto write = Recorder::dataShifts().back();
    EXPECT_EQ(write.nbits, 97u);
    EXPECT_EQ(ARMD_getBits(write.in.data(), 32, 63), 0x7Fu);
    EXPECT_TRUE(ARMD_bit(write.in.data(), 96));
}

TEST_F(ARMDByteStreamLayer, HundredWaitsAbortEvenOnADebugPortRegister)
{
    Recorder::answer = 0x80;  // acknowledge 1 (WAIT): position 0 set
    r.portState = 0;          // the DP, not an AP, is addressed
    EXPECT_EQ(r.ARMD_writeDPAP(&r, 4, 0x50000000), 0);
    const auto &s = Recorder::shifts;
    ASSERT_GE(s.size(), 103u);
    const Recorder::Shift &abortScan = s[s.size() - 2];
    EXPECT_TRUE(s[s.size() - 3].ir);
    EXPECT_EQ(abortScan.nbits, 35u);
    EXPECT_EQ(ARMD_getBits(abortScan.in.data(), 3, 34), 1u) << "DAPABORT";
    EXPECT_TRUE(s.back().ir);
    EXPECT_EQ(ARMD_getBits(s.back().in.data(), 0, 3), 11u) << "APACC again";

    Recorder::install(r);
    Recorder::answer = 0x40;  // acknowledge 2 (OK/FAULT): position 1 set
    uint32_t value = 0;
    EXPECT_EQ(r.ARMD_readDPAP(&r, 0, 1, &value), 1);
    EXPECT_EQ(Recorder::shifts.size(), 2u) << "mode 1 issues the read twice";
    EXPECT_EQ(value, 0x40404040u) << "positions 3 to 34: every bit 6 of a byte";
}

TEST_F(ARMDByteStreamLayer, ConfiguringWithoutAClockChangeKeepsTheClockByte)
{
    r.configFlags = 0x2A00;
    ARMDConfig config;
    config.configFlags = 0x0500 | ARMDConfigARM9;
    config.drPost = 3;
    EXPECT_EQ(r.ARMD_configure(&r, &config, 0), 0);
    EXPECT_EQ(r.configFlags, 0x2A00u | ARMDConfigARM9);
    EXPECT_EQ(r.drPost, 3u);
    EXPECT_EQ(r.ARMD_configure(&r, &config, 1), 0);
    EXPECT_EQ(r.configFlags, 0x0500u | ARMDConfigARM9);
}

TEST(ARMDBuffer, StartsEmptyFillsToItsEndAndGrowsKeepingWhatItHolds)
{
    ARMDBuffer buffer(16384);
    EXPECT_EQ(buffer.current, buffer.start);
    EXPECT_EQ(buffer.end - buffer.start, 16384);
    std::vector<uint8_t> block(16384, 0x5A);
    buffer.append(block.data(), block.size());
    EXPECT_TRUE(buffer.full());
    // A scan longer than the room left grows the buffer instead of running past its end.
    buffer.append(0xA5);
    EXPECT_EQ(buffer.used(), 16385u);
    EXPECT_GE(buffer.end - buffer.start, 16385);
    EXPECT_EQ(buffer.start[16383], 0x5A);
    EXPECT_EQ(buffer.start[16384], 0xA5);
    buffer.reset();
    EXPECT_EQ(buffer.used(), 0u);
}
