/*
 * Runs tables of inputs against the memory report's number parsing and percentage text, then
 * against the shared size and digit-grouping formatters.
 */
#include "MemoryUsageReport.h"

#include "base/core/SizeTexts.h"

#include <gtest/gtest.h>

TEST(MemoryUsageReport, NumbersPercentagesAndSizes)
{
    // The prefix picks the base: a leading zero means octal, so "010000" is 8^4 = 4096. Text that
    // is not wholly a number, such as "12k", gives 0.
    const std::pair<const char *, uint64_t> numbers[] = {
        {"0x08000000", 0x08000000}, {"0X10", 16}, {"010000", 4096}, {"536870912", 0x20000000},
        {"0x100000000", 0x100000000ull}, {"ram", 0}, {"", 0}, {"12k", 0}};
    for (const auto &n : numbers)
        EXPECT_EQ(MemoryUsageReport::number(QLatin1String(n.first)), n.second) << n.first;

    // A size of 0 must give "0.0%" and not divide; the last row needs more than 32 bits.
    const struct
    {
        uint64_t used, size;
        const char *text;
    } percentages[] = {{1536, 4096, "37.5%"}, {3, 1000, "0.3%"}, {4096, 4096, "100.0%"}, {1, 3, "33.3%"},
                       {5, 0, "0.0%"},       {0x180000000ull, 0x200000000ull, "75.0%"}};
    for (const auto &p : percentages)
        EXPECT_EQ(MemoryUsageReport::percentText(p.used, p.size), QLatin1String(p.text));

    // The decimal is cut, not rounded: 1048575 / 1024 is 1023.999 and prints as 1,023.9 KB. Whole
    // megabytes drop it, whole kilobytes keep it.
    const std::pair<uint32_t, const char *> sizes[] = {
        {0, "0 bytes"},         {1, "1 byte"},           {1023, "1023 bytes"},     {1024, "1.0 KB"},
        {1536, "1.5 KB"},       {65536, "64.0 KB"},      {1048575, "1,023.9 KB"},  {1048576, "1 MB"},
        {1572864, "1.5 MB"},    {2097152, "2 MB"},       {0xFFFFFFFF, "4,095.9 MB"}};
    for (const auto &s : sizes)
        EXPECT_EQ(formatByteSize(s.first, 1, true), QLatin1String(s.second)) << s.first;
    EXPECT_EQ(formatGroupedNumber(-1234567, true), QStringLiteral("-1,234,567"));
    EXPECT_EQ(formatGroupedNumber(1000, true), QStringLiteral("+1,000"));
}
