/*
 * Checks that unescapeText() resolves \n, \t and escaped quotes, drops \r, keeps a lone final
 * backslash, and reads a doubled backslash before n as a backslash and a letter.
 */
#include "UnescapeText.h"

#include <gtest/gtest.h>

TEST(UnescapeTextTest, EscapesResolveAndAFinalBackslashStays)
{
    const std::pair<const char *, const char *> cases[] = {
        {"a\\nb\\tc", "a\nb\tc"},
        {"a\\rb", "ab"},
        {"\\\"quoted\\\" \\\\", "\"quoted\" \\"},
        {"end\\", "end\\"},
        {"\\\\n", "\\n"},
        {"", ""},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(unescapeText(QString::fromLatin1(text)).toStdString(), expected) << text;
}
