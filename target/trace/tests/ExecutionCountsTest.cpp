/*
 * Drives ExecutionCounts and a std::map with the same 200000 random additions, then checks that
 * counts, totals and address order agree and that clearing empties it.
 */
#include "ExecutionCounts.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

TEST(ExecutionCountsTest, CountsAsAMapWouldThroughGrowthAndClearing)
{
    ExecutionCounts counts;
    std::map<uint32_t, uint64_t> expected;
    std::mt19937 rng(3);
    uint64_t total = 0;
    for (int i = 0; i < 200000; ++i) {
        // Thumb addresses close together, as code is, and a few far apart.
        const uint32_t address = (i % 7 == 0 ? rng() : 0x1000 + 2 * (rng() % 5000)) | 1;
        const uint64_t n = 1 + rng() % 3;
        counts.add(address, n);
        expected[address] += n;
        total += n;
    }
    EXPECT_EQ(counts.addressCount(), expected.size());
    EXPECT_EQ(counts.totalCount(), total);
    for (const auto &[address, n] : expected)
        ASSERT_EQ(counts.count(address), n) << std::hex << address;
    // Each address added above has bit 0 set, so this even one cannot be present.
    EXPECT_EQ(counts.count(0x1000), 0u); // never executed
    const std::vector<std::pair<uint32_t, uint64_t>> inOrder(expected.begin(), expected.end());
    EXPECT_EQ(counts.sortedByAddress(), inOrder);
    // Adding 0 must leave the count as it was, whether or not the random addresses included
    // 0x2001.
    counts.add(0x2001, 0);
    EXPECT_EQ(counts.count(0x2001), expected.count(0x2001) ? expected[0x2001] : 0u);
    counts.clear();
    EXPECT_EQ(counts.count(expected.begin()->first), 0u);
    EXPECT_EQ(counts.totalCount(), 0u);
}
