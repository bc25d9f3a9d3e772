/*
 * Checks that equal text is interned as one shared entry, so that entries can be compared by
 * pointer, and that the numeric argument decides how case and slashes are changed before the
 * lookup.
 */
#include "InternedString.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(InternedString, SameTextSameEntry)
{
    InternedString *first = internCString("main.c", 2);
    EXPECT_EQ(internCString("main.c", 2), first);
    EXPECT_NE(internCString("main.h", 2), first);
    EXPECT_EQ(internCString("abc", 0), internCString("ABC", 0));
    EXPECT_STREQ(internCString("abc", 0)->text, "ABC");
    EXPECT_STREQ(internCString("A\\B/c", 0x11)->text, "a/b/c");
    EXPECT_STREQ(internCString("a/b", 0x22)->text, "a\\b");
    EXPECT_STREQ(internString("abcdef", 3, 2)->text, "abc");
    EXPECT_EQ(internStdString(std::string("main.c"), 2), first);
    EXPECT_STREQ(internNumber(-42)->text, "-42");
    // Null text counts as empty text.
    EXPECT_EQ(internCString(nullptr, 2), internCString("", 2));
    EXPECT_EQ(formatInternedPair({7, internCString("r", 2)}), "r(7)");
    // Entries stay valid and distinct while the storage grows by blocks.
    std::string big(5000, 'x');
    // Held across 3000 further entries: storage that moved its entries while growing would leave
    // this pointer stale.
    InternedString *large = internStdString(big, 2);
    for (int i = 0; i < 3000; ++i)
        internNumber(i);
    EXPECT_EQ(internStdString(big, 2), large);
    EXPECT_EQ(large->length, 5000);
    EXPECT_STREQ(internNumber(1234)->text, "1234");
}

} // namespace
