#include "base/core/ScratchPool.h"
#include "base/core/SlotBitmap.h"

#include <gtest/gtest.h>

// A block is full when the next allocation no longer follows the previous one.
TEST(ScratchPool, SmallAllocationsShareOneBlock)
{
    ScratchPool pool;
    char *a = static_cast<char *>(pool.allocate(3));
    char *b = static_cast<char *>(pool.allocate(3));
    EXPECT_EQ(b - a, 8);
    EXPECT_EQ(pool.allocate(8192 - 16), a + 16);
    EXPECT_NE(pool.allocate(8), a + 8192);
}

TEST(ScratchPool, ReleasedBlocksAreRecycled)
{
    ScratchPool pool, other;
    other.allocate(100);
    unsigned char *big = static_cast<unsigned char *>(pool.allocate(10000));
    EXPECT_NE(pool.allocate(8), big + 10000);
    big[0] = big[9999] = 0;
    pool.releaseAll();
    // The block now lies on the free list, so its memory is still there to look at.
    EXPECT_EQ(big[0], 0xFE);
    EXPECT_EQ(big[9999], 0xFE);
    EXPECT_EQ(other.allocate(10000), big);
}

TEST(ScratchPool, CurrentPool)
{
    ScratchPool pool;
    ScratchPool *previous = setCurrentScratchPool(&pool);
    void *memory = scratchAllocate(16);
    EXPECT_EQ(pool.allocate(8), static_cast<char *>(memory) + 16);
    EXPECT_EQ(setCurrentScratchPool(previous), &pool);
}

TEST(SlotBitmap, MarksOverlappingSlotsOnce)
{
    SlotBitmap bitmap;
    bitmap.init(0x1000, 0x100, 16);
    EXPECT_EQ(bitmap.markRange(0x10F0, 0x20), 2u);
    EXPECT_TRUE(bitmap.isMarked(0));
    EXPECT_TRUE(bitmap.isMarked(1));
    EXPECT_FALSE(bitmap.isMarked(2));
    EXPECT_EQ(bitmap.markRange(0x10F0, 0x20), 0u);
    EXPECT_EQ(bitmap.markRange(0x0, 0x1001), 0u);
    EXPECT_EQ(bitmap.markRange(0x1FFF, 0x1000), 1u);
    EXPECT_EQ(bitmap.markRange(0x2000, 0x10), 0u);
    EXPECT_EQ(bitmap.markRange(0x1500, 0), 0u);
    EXPECT_FALSE(bitmap.isMarked(16));
    bitmap.clear();
    EXPECT_EQ(bitmap.markRange(0, 0xFFFFFFFF), 16u);
}

TEST(SlotBitmap, RangesAtTheTopOfTheAddressSpaceDoNotWrap)
{
    SlotBitmap bitmap;
    bitmap.init(0xFFFFF000, 0x800, 2);
    // The range runs past 0xFFFFFFFF; wrapped, its end would fall below the slots.
    EXPECT_EQ(bitmap.markRange(0xFFFFF900, 0x1000), 1u);
    EXPECT_TRUE(bitmap.isMarked(1));
    EXPECT_FALSE(bitmap.isMarked(0));
}
