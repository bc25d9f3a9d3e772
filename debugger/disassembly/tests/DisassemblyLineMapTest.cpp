/*
 * Fills line maps with a few instructions, sorts them and checks lookups by line and by address,
 * including misses, a zero-length entry, clearing and the last addresses of the 64-bit space.
 */
#include "DisassemblyLineMap.h"

#include <gtest/gtest.h>

namespace {

TEST(DisassemblyLineMap, LinesAndAddressesBothWays)
{
    // Runs the same checks with entries added in rising and in falling order, so the result must
    // come from sort() and not from the order of adding.
    for (bool descending : {false, true}) {
        DisassemblyLineMap map;
        EXPECT_TRUE(map.isEmpty());
        if (descending) {
            map.addLine(9, 0x108, 0);
            map.addLine(5, 0x104, 2);
            map.addLine(3, 0x100, 4);
        } else {
            map.addLine(3, 0x100, 4);
            map.addLine(5, 0x104, 2);
            map.addLine(9, 0x108, 0);
        }
        map.sort();
        int32_t line = -1;
        EXPECT_TRUE(map.lookupAddress(0x104, line));
        EXPECT_EQ(line, 5);
        EXPECT_FALSE(map.lookupAddress(0x102, line)) << "inside an instruction";
        EXPECT_FALSE(map.lookupAddress(0x108, line)) << "a zero-length entry is never found by address";
        EXPECT_FALSE(map.lookupAddress(0x200, line));
        uint64_t address = 0;
        int32_t bytes = 0;
        EXPECT_TRUE(map.lookupLine(3, address, bytes));
        EXPECT_EQ(address, 0x100u);
        EXPECT_EQ(bytes, 4);
        // The zero-length entry that an address lookup misses is still found by its line.
        EXPECT_TRUE(map.lookupLine(9, address, bytes));
        EXPECT_FALSE(map.lookupLine(4, address, bytes));
        map.lines << "x";
        map.clear();
        EXPECT_TRUE(map.isEmpty());
        EXPECT_TRUE(map.lines.isEmpty());
        EXPECT_FALSE(map.lookupLine(3, address, bytes));
        EXPECT_FALSE(map.lookupAddress(0x100, line));
    }
}

TEST(DisassemblyLineMap, AnEntryAtTheTopOfTheAddressSpace)
{
    DisassemblyLineMap map;
    // Start plus length would wrap to 0 here: 0xFFFFFFFFFFFFFFFE + 2. The lookup has to succeed
    // without forming that end address.
    map.addLine(1, 0xFFFFFFFFFFFFFFFEull, 2);
    map.sort();
    int32_t line = 0;
    EXPECT_TRUE(map.lookupAddress(0xFFFFFFFFFFFFFFFEull, line));
}

} // namespace
