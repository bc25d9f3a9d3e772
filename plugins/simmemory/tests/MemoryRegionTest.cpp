// The regions' own bounds, which the model's lookup does not go through.
#include "AliasedMemoryRegion.h"
#include "LittleMemoryRegion.h"

#include <gtest/gtest.h>

TEST(MemoryRegionTest, AddressWithinRegionCountsFromTheBaseAndAnAliasKeepsItsFirstSize)
{
    LittleMemoryRegion region(0, true, MemoryRegion::RAM);
    region.setSize(0x100, 0);
    AliasedMemoryRegion alias(&region);
    // Resized only after the alias was made: the alias must go on answering for 0x100 bytes while
    // the region answers for 0x200.
    region.setSize(0x200, 0);
    const struct {
        uint32_t address;
        bool inRegion, inAlias;
    } cases[] = {{0, true, true}, {0xFF, true, true}, {0x100, true, false}, {0x1FF, true, false},
                 {0x200, false, false}, {0xFFFFFFFF, false, false}};
    // The addresses sit on both sides of each end: 0xFF and 0x100 for the alias, 0x1FF and 0x200
    // for the region.
    for (const auto &c : cases) {
        EXPECT_EQ(region.addressWithinRegion(c.address), c.inRegion) << std::hex << c.address;
        EXPECT_EQ(alias.addressWithinRegion(c.address), c.inAlias) << std::hex << c.address;
    }
}
