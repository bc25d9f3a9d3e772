// The ARMD record's layout and initialisers, and the packed scan-buffer helpers.
#include "ARMDRecord.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(ARMDRecord, InitialiserFillsEveryDefaultSlotAndLeavesVoltageAndSWOEmpty)
{
    // The values set before ARMD_init show what it touches: lastError is cleared, while portState
    // and cachedCSW survive.
    ARMDRecord record{};
    record.portState = 5;
    record.cachedCSW = 0x1234;
    record.lastError = "old";
    ARMD_init(&record);
    EXPECT_EQ(record.lastError, nullptr);
    EXPECT_EQ(record.portState, 5u);
    EXPECT_EQ(record.cachedCSW, 0x1234u);

    // Reading slots by number relies on the record beginning with slotCount pointers, each the
    // size of a void pointer.
    void *slots[ARMDRecord::slotCount];
    std::memcpy(slots, &record, sizeof slots);
    // Slot 24 must be the one empty slot in this range; the equality fails both for a missing
    // default and for an unexpected one.
    for (unsigned slot = 0; slot <= 35; ++slot)
        EXPECT_EQ(slots[slot] == nullptr, slot == 24) << "slot " << slot;
    EXPECT_NE(slots[67], nullptr);
    for (unsigned slot = 119; slot < ARMDRecord::slotCount; ++slot)
        EXPECT_EQ(slots[slot], nullptr) << "slot " << slot;
    EXPECT_EQ(record.ARMD_getCapabilities(&record), 0x3Fu);
    EXPECT_EQ(record.ARMD_readStatusByteA(&record), -1);
    EXPECT_EQ(record.ARMD_maxScanBits(&record), 8192u);
    EXPECT_STREQ(record.ARMD_getFirmwareVersion(&record, nullptr, nullptr), "");
    // Codes 1 to 5 are accepted; 0, 6 and 7 must be refused.
    for (unsigned code = 0; code <= 7; ++code)
        EXPECT_EQ(record.ARMD_selectDebugInterface(&record, code), code >= 1 && code <= 5);
    // With no adapter behind the defaults, opening fails and clears the port state.
    ARMDConfig config;
    EXPECT_EQ(record.ARMD_open(&record, nullptr, &config, nullptr), 0);
    EXPECT_EQ(record.portState, 0u);
}

TEST(ARMDBits, PositionsRunFromTheMostSignificantBitOfByteZero)
{
    uint8_t buf[8] = {};
    ARMD_setBits(buf, 0x5, 0, 3);  // bit 0 at position 0: 1, 0, 1, 0
    EXPECT_EQ(buf[0], 0xA0);
    EXPECT_EQ(ARMD_getBits(buf, 0, 3), 0x5u);

    std::memset(buf, 0, sizeof buf);
    ARMD_setBits(buf, 0xC, 11, 8);  // downwards: bit 0 at 11, bit 3 at 8
    EXPECT_EQ(buf[1], 0xC0);
    EXPECT_EQ(ARMD_getBits(buf, 11, 8), 0xCu);
    // Reading the same positions in the other direction reverses the bits: 0xC written from 11
    // down to 8 reads as 0x3 from 8 up to 11.
    EXPECT_EQ(ARMD_getBits(buf, 8, 11), 0x3u);

    // These 32 positions start and end inside a byte and touch five bytes, 1 to 5.
    ARMD_setBits(buf, 0xDEADBEEF, 13, 44);
    EXPECT_EQ(ARMD_getBits(buf, 13, 44), 0xDEADBEEFu);
    EXPECT_EQ(ARMD_getBits(buf, 8, 11), 0x3u) << "other positions are unchanged";

    ARMD_fillBits(buf, 1, 60, 63);
    EXPECT_EQ(buf[7] & 0x0F, 0x0F);
    ARMD_fillBits(buf, 0, 62, 61);  // to below from: nothing
    EXPECT_EQ(buf[7] & 0x0F, 0x0F);
    ARMD_fillBits(buf, 0, 56, 63);
    EXPECT_EQ(buf[7], 0);
}

TEST(ARMDBits, CopyMovesAnyRunOfPositionsAlignedOrNot)
{
    uint8_t src[6] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    uint8_t aligned[6] = {};
    // Twenty bits are two whole bytes and the upper half of 0x56, so the third byte becomes 0x50
    // with its lower half untouched.
    ARMD_copyBits(aligned, 8, src, 0, 20);
    EXPECT_EQ(aligned[1], 0x12);
    EXPECT_EQ(aligned[2], 0x34);
    EXPECT_EQ(aligned[3], 0x50);
    uint8_t shifted[6] = {};
    // Source and destination start at different offsets within a byte, so whole bytes cannot
    // simply be copied.
    ARMD_copyBits(shifted, 3, src, 5, 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(ARMD_bit(shifted, 3 + i), ARMD_bit(src, 5 + i)) << i;
    // The three positions before the destination must stay clear.
    EXPECT_EQ(shifted[0] & 0xE0, 0);
}
