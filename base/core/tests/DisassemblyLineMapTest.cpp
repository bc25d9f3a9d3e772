// The line map of a disassembly listing: lookups both ways after sorting.
#include "DisassemblyLineMap.h"

#include <gtest/gtest.h>

namespace {

TEST(DisassemblyLineMapTest, LooksUpStartAddressesAndLines)
{
    DisassemblyLineMap map;
    map.addLine(5, 0x104, 2);
    map.addLine(3, 0x100, 4);
    map.addLine(7, 0x106, 0);
    map.sort();
    int line = 0;
    EXPECT_TRUE(map.lookupAddress(0x104, &line));
    EXPECT_EQ(line, 5);
    EXPECT_FALSE(map.lookupAddress(0x102, &line));
    // A byte count of 0 is never found by address, but its line is.
    EXPECT_FALSE(map.lookupAddress(0x106, &line));
    uint64_t address = 0;
    int count = 0;
    EXPECT_TRUE(map.lookupLine(3, &address, &count));
    EXPECT_EQ(address, 0x100u);
    EXPECT_EQ(count, 4);
    EXPECT_FALSE(map.lookupLine(4, &address, &count));
    EXPECT_TRUE(map.lookupLine(7, &address, &count));
    EXPECT_EQ(address, 0x106u);

    map.lines << "text";
    map.clear();
    EXPECT_TRUE(map.isEmpty());
    EXPECT_TRUE(map.lines.isEmpty());
    EXPECT_FALSE(map.lookupAddress(0x100, &line));
    EXPECT_FALSE(map.lookupLine(3, &address, &count));
}

} // namespace

TEST(DisassemblyLineMap, AnInstructionAtTheTopOfTheAddressSpace)
{
    DisassemblyLineMap map;
    map.addLine(1, 0xFFFFFFFFFFFFFFFEull, 2);
    map.sort();
    int line = 0;
    EXPECT_TRUE(map.lookupAddress(0xFFFFFFFFFFFFFFFEull, &line));
    EXPECT_EQ(line, 1);
}
