#include "AddressRangeText.h"

#include <base/core/ProductInformation.h>

#include <gtest/gtest.h>

TEST(AddressRangeText, ByAddressWidth)
{
    const int saved = addressDigits();
    const struct {
        int digits;
        uint64_t start, size;
        const char *text;
    } cases[] = {
        {8, 0x20000000, 0x100, "20000000-200000ff"},
        {8, 0x20000000, 0, "20000000"},
        {8, 0xABC, 1, "00000abc-00000abc"},
        {8, 0xffffff00, 0x100, "ffffff00-ffffffff"},
        {8, 0x100000000ull, 0x10, "100000000-10000000f"},
        {16, 0x80000000, 1, "0000000080000000-0000000080000000"},
        {16, 0, 0, "0000000000000000"},
        {16, 0xffffffffffffff00ull, 0x200, "ffffffffffffff00-ffffffffffffffff"},
        {16, 1, UINT64_MAX, "0000000000000001-ffffffffffffffff"},
    };
    for (const auto &c : cases) {
        setAddressDigits(c.digits);
        EXPECT_EQ(addressRangeText(c.start, c.size), c.text) << c.text;
    }
    setAddressDigits(saved);
}
