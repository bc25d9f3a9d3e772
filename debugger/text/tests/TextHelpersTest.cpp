/*
 * Checks the printed form of source positions and the column arithmetic of tab expansion.
 */
#include "SourcePosition.h"
#include "TabExpansion.h"

#include <gtest/gtest.h>

namespace {

TEST(SourcePosition, StreamText)
{
    const SourceFileRecord main{"main.c"};
    QString text;
    QTextStream stream(&text);
    stream << SourcePosition{12, &main} << '|' << SourcePosition{12, nullptr};
    // Moves the buffered output into text before it is compared.
    stream.flush();
    EXPECT_EQ(text, "main.c(12)|<no file>(12)");
}

TEST(TabExpansion, TabStopsEveryEightColumns)
{
    // The newline counts as a column: "ab\ncd" is 5 bytes, so the tab adds 3 spaces.
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"a\tb", "a       b"},     {"1234567\tx", "1234567 x"}, {"\tx", "        x"},
        {"12345678\tx", "12345678        x"}, {"", ""}, {"ab\ncd\te", "ab\ncd   e"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(expandTabs(c.in), QByteArray(c.out)) << c.in;
}

} // namespace
