// The default MEM-AP memory and Cortex-M register operations of the ARMD record on an emulated
// Cortex-M board, over JTAG (with devices around the debug port) and SWD: runs split at the
// auto-increment page, byte and halfword lanes, pipelined reads, pushed verify, sticky errors and
// the core registers through DCRSR/DCRDR.
#include "ARMDBoardFixture.h"
#include "ARMDMemoryDefaults.h"
#include "EmulatedCortexMEngine.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

constexpr uint32_t ram = ARMDBoardFixture::ram;

// Counts the TAR writes (AP register 4) that pass through the record and keeps the last DRW value.
struct AccessSpy {
    // Holds the slot that install() displaced. It is static, so the spy serves one record at a
    // time, and installing it twice on the same record would make writeDPAP call itself without
    // end.
    static inline int (*original)(ARMDRecord *, unsigned, uint32_t) = nullptr;
    static inline unsigned tarWrites = 0;
    static inline uint32_t lastDRW = 0;
    static int writeDPAP(ARMDRecord *r, unsigned reg, uint32_t value)
    {
        // DP and AP writes use the same register numbers, so the number alone cannot tell a TAR
        // write from a DP one.
        if (r->portState & ARMDPortAPSelected) {
            tarWrites += reg == 4;
            if (reg == 12)
                lastDRW = value;
        }
        return original(r, reg, value);
    }
    // The slot is wrapped as it stands, so the record must already have its final writeDPAP.
    // lastDRW is not reset here.
    static void install(ARMDRecord &r)
    {
        original = r.ARMD_writeDPAP;
        r.ARMD_writeDPAP = writeDPAP;
        tarWrites = 0;
    }
};

class ARMDMemoryDefaults : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        f.connect(GetParam());
        f.powerUp();
    }
    std::vector<uint8_t> memory(uint32_t address, size_t bytes)
    {
        std::vector<uint8_t> data(bytes);
        f.board.core().memory().readBytes(address, uint32_t(bytes), data.data());
        return data;
    }
    // Declared before r, which binds to its record. Only JTAG gets neighbours around the debug
    // port, since SWD has no scan chain.
    ARMDBoardFixture f{GetParam() ? EmulatedBoard::Wiring() : ARMDBoardFixture::chainWiring()};
    ARMDRecord &r = f.record;
};

INSTANTIATE_TEST_SUITE_P(Wires, ARMDMemoryDefaults, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "SWD" : "JTAG"; });

} // namespace

TEST_P(ARMDMemoryDefaults, WordRunsStopAtTheTARPageAndReadBackBitForBit)
{
    // The odd multiplier makes all 300 words distinct, so a dropped, repeated or shifted word
    // shows up in the comparison.
    std::vector<uint32_t> words(300);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = uint32_t(0x9E3779B9u * (i + 1));
    // This is ram + 0x300, 256 bytes short of a 1 KB boundary. The 236 words after it take 944
    // bytes and fit in the next page, so a third TAR write would mean a needless split.
    const uint32_t start = ram + 0x400 - 256;
    AccessSpy::install(r);
    EXPECT_EQ(r.ARMD_apWriteWords(&r, start, 300, words.data()), 300);
    EXPECT_EQ(AccessSpy::tarWrites, 2u);  // 64 words up to the boundary, then 236
    std::vector<uint8_t> bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    EXPECT_EQ(memory(start, bytes.size()), bytes);

    // Cleared so that the read's TAR writes are counted apart from the write's.
    AccessSpy::tarWrites = 0;
    std::vector<uint32_t> back(300);
    EXPECT_EQ(r.ARMD_apReadWords(&r, start, 300, back.data()), 300);
    EXPECT_EQ(AccessSpy::tarWrites, 2u);
    EXPECT_EQ(back, words);

    // With the address held still, all three reads return the word at start + 8, which is
    // words[2].
    std::vector<uint32_t> fixed(3);
    EXPECT_EQ(r.ARMD_apReadWordsFixed(&r, start + 8, 3, fixed.data()), 3);
    EXPECT_EQ(fixed, std::vector<uint32_t>(3, words[2]));
    // These reads set no address of their own: they rely on the TAR and CSW left by the fixed
    // read, so no other memory access may come between the two.
    std::vector<uint32_t> repeated(4);
    EXPECT_EQ(r.ARMD_readAPRepeated(&r, 12, 4, repeated.data()), 4) << "CSW left without increment";
    EXPECT_EQ(repeated, std::vector<uint32_t>(4, words[2]));
}

TEST_P(ARMDMemoryDefaults, BytesAndHalfwordsTravelInTheirLanes)
{
    // From offset 0x1003 the run takes the last byte of one word, the whole word at 0x1004 and two
    // bytes at 0x1008, so it covers every lane and a partial word at both ends.
    const uint8_t bytes[7] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
    EXPECT_EQ(r.ARMD_apWriteBytes(&r, ram + 0x1003, 7, bytes), 7);
    EXPECT_EQ(memory(ram + 0x1003, 7), std::vector<uint8_t>(bytes, bytes + 7));
    uint8_t readBytes[7] = {};
    EXPECT_EQ(r.ARMD_apReadBytes(&r, ram + 0x1003, 7, readBytes), 7);
    EXPECT_EQ(std::vector<uint8_t>(readBytes, readBytes + 7), std::vector<uint8_t>(bytes, bytes + 7));

    // The run starts in the upper half of the word at 0x2000, so halfwords alternate between both
    // halves from there on.
    const uint16_t halves[5] = {0xA1B2, 0xC3D4, 0xE5F6, 0x0718, 0x293A};
    EXPECT_EQ(r.ARMD_apWriteHalfWords(&r, ram + 0x2002, 5, halves), 5);
    uint16_t readHalves[5] = {};
    EXPECT_EQ(r.ARMD_apReadHalfWords(&r, ram + 0x2002, 5, readHalves), 5);
    EXPECT_EQ(std::vector<uint16_t>(readHalves, readHalves + 5), std::vector<uint16_t>(halves, halves + 5));
    EXPECT_EQ(f.memoryWord(ram + 0x2000) >> 16, 0xA1B2u);

    // A byte at address 3 rides in bits 24-31, or in bits 0-7 with big-endian lanes.
    AccessSpy::install(r);
    const uint8_t one = 0xAB;
    r.ARMD_apWriteBytes(&r, ram + 0x1003, 1, &one);
    EXPECT_EQ(AccessSpy::lastDRW, 0xAB000000u);
    r.configFlags |= ARMDConfigBigEndian;
    r.ARMD_apWriteBytes(&r, ram + 0x1003, 1, &one);
    EXPECT_EQ(AccessSpy::lastDRW, 0xABu);
    const uint16_t half = 0x1234;
    // With big-endian lanes the halfword at offset 2 rides in bits 0-15; with little-endian lanes
    // the DRW value would be 0x12340000.
    r.ARMD_apWriteHalfWords(&r, ram + 0x2002, 1, &half);
    EXPECT_EQ(AccessSpy::lastDRW, 0x1234u);
}

TEST_P(ARMDMemoryDefaults, StickyErrorsMakeTheTransferFailAndAreCleared)
{
    uint32_t words[8] = {};
    // The first AP access is the CSW read of the size set-up.
    f.board.faults.faultTransactions = 1;
    EXPECT_EQ(r.ARMD_apReadWords(&r, ram, 8, words), -1);
    EXPECT_FALSE(f.board.debugPort().sticky());
    // The size is set on its own first, so the next read starts with the CSW already set up and
    // its injected fault meets a different state from the one above.
    EXPECT_EQ(r.ARMD_setCSWSize(&r, 18), 1);
    f.board.faults.faultTransactions = 1;
    EXPECT_EQ(r.ARMD_apReadWords(&r, ram, 8, words), -1);
    EXPECT_FALSE(f.board.debugPort().sticky());
    // The same read now succeeds with no recovery call from the test, so the failed transfer
    // itself must have cleared the error.
    EXPECT_EQ(r.ARMD_apReadWords(&r, ram, 8, words), 8);
    f.board.faults.faultTransactions = 1;
    EXPECT_EQ(r.ARMD_apWriteWords(&r, ram, 8, words), -1);
    EXPECT_EQ(r.ARMD_apWriteWords(&r, ram, 8, words), 8);
}

TEST_P(ARMDMemoryDefaults, PushedVerifyComparesAndLeavesStickyCompareClear)
{
    std::vector<uint32_t> words(40);
    std::iota(words.begin(), words.end(), 0x1000u);
    ASSERT_EQ(r.ARMD_apWriteWords(&r, ram + 0x3000, 40, words.data()), 40);
    EXPECT_EQ(r.ARMD_apVerifyWords(&r, ram + 0x3000, 40, words.data()), 1);
    // Only the host's copy changes, from 0x1011 to 0x1111; target memory still holds the old word,
    // and one differing bit must turn the answer to 0.
    words[17] ^= 0x100;
    EXPECT_EQ(r.ARMD_apVerifyWords(&r, ram + 0x3000, 40, words.data()), 0);
    // A compare flag left set would spoil later accesses, so it must be gone even after a
    // mismatch. The verify that follows shows that matching data passes again.
    EXPECT_FALSE(f.board.debugPort().controlStatus() & EmulatedDebugPort::STICKYCMP);
    words[17] ^= 0x100;
    EXPECT_EQ(r.ARMD_apVerifyWords(&r, ram + 0x3000, 40, words.data()), 1);
}

TEST_P(ARMDMemoryDefaults, CoreRegistersMoveThroughTheSelectorAndTheCoreRunsOrSteps)
{
    const uint32_t halt = 0xA05F0003;
    // Core registers can be moved through DCRSR only while the core is halted, so this comes
    // before any register call.
    ASSERT_EQ(r.ARMD_apWriteWords(&r, 0xE000EDF0, 1, &halt), 1);
    ASSERT_TRUE(f.board.core().halted());
    uint32_t values[20];
    // Each index gets its own value, so two swapped registers are noticed. All are multiples of 4,
    // as a stack pointer must be.
    for (unsigned i = 0; i < 20; ++i)
        values[i] = 0x20001000u + 4 * i;
    values[16] = 0x01000000;  // xPSR with the Thumb bit
    values[15] = ram | 1;
    ASSERT_EQ(r.ARMD_cmRestoreRegisters(&r, values, 1), 1);
    uint32_t back[20] = {};
    ASSERT_EQ(r.ARMD_cmReadRegisters(&r, back), 1);
    // Only r0-r12 are compared; the entries from 13 up are covered just by the success of the two
    // calls.
    for (unsigned i = 0; i < 13; ++i)
        EXPECT_EQ(back[i], values[i]) << i;
    uint32_t one = 0;
    ASSERT_EQ(r.ARMD_cmWriteRegister(&r, 7, 0x12345678), 1);
    ASSERT_EQ(r.ARMD_cmReadRegister(&r, 7, &one), 1);
    EXPECT_EQ(one, 0x12345678u);
    // Looks into the engine directly, because a write and a read that agreed on the wrong register
    // would still match each other.
    EXPECT_EQ(f.board.core().engine().registerFile.registerValue(7), 0x12345678u);
}
