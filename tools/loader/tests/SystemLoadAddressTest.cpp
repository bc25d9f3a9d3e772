/*
 * Passes texts for -loadaddress through System::parse and checks the three answers of loadAddress:
 * true with the address, an exception for unreadable text, and false when the option was not
 * given.
 */
#include "System.h"

#include "base/core/HException.h"
#include "base/core/SystemMacros.h"

#include <gtest/gtest.h>

TEST(SystemLoadAddress, ReadsDecimalOrHexadecimalAndRefusesTheRest)
{
    SystemMacros macros;
    const struct {
        const char *text;
        uint64_t address;
    } readable[] = {{"256", 256}, {"0x100", 0x100}, {" 0x100 ", 0x100}, {"0xFFFFFFFF", 0xFFFFFFFF}};
    for (const auto &c : readable) {
        System system(&macros);
        system.parse({"-loadaddress", c.text}, 1);
        uint64_t address = 0;
        ASSERT_TRUE(system.loadAddress(address)) << c.text;
        EXPECT_EQ(address, c.address) << c.text;
    }
    // 0x100000000 is one more than the highest value accepted above, so addresses end at 32 bits
    // although the result is a uint64_t.
    for (const char *text : {"0x", "12ab", "0x1zz", "0x100000000", "-4"}) {
        System system(&macros);
        system.parse({"-loadaddress", text}, 1);
        uint64_t address = 0;
        EXPECT_THROW(system.loadAddress(address), HException) << text;
    }
    System none(&macros);
    uint64_t address = 0;
    EXPECT_FALSE(none.loadAddress(address));
}
