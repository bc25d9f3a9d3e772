/*
 * Parses address texts as people type them and compares the name, the address and the combined
 * form with a table.
 */
#include "EmailAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(EmailAddress, ReadsTheFormsPeopleWrite)
{
    struct Case
    {
        const char *text, *name, *address, *full;
    };
    const Case cases[] = {
        {"  \"Jo  Bloggs\"  < Jo@Example.COM >", "Jo Bloggs", "jo@example.com", "Jo Bloggs <jo@example.com>"},
        {"Jo@Example.com", "", "jo@example.com", "jo@example.com"},
        {";/fax/1;First@x.org;second@y.org", "", "first@x.org", "first@x.org"},
        {"a <b> c <d>", "a", "b", "a <b>"},
        {"", "", "", ""},
    };
    for (const Case &c : cases) {
        const EmailAddress address{QString::fromLatin1(c.text)};
        // Only the first address counts, lowercased and without its brackets; the fax part is
        // passed over.
        EXPECT_EQ(address.toString(0), c.name) << c.text;
        EXPECT_EQ(address.toString(1), c.address) << c.text;
        EXPECT_EQ(address.toString(2), c.full) << c.text;
    }
}

} // namespace
