/*
 * Pins the texts that three size formatters give for exact byte counts. System 0 steps by 1000 and
 * writes kB, systems 1 and 2 step by 1024 and write KB and kiB. The formatters differ at the edge
 * of a step, so one count can give three different texts.
 */
#include "SizeTexts.h"

#include <gtest/gtest.h>

namespace {
const QString B = QStringLiteral("B");
const QString bytes = QStringLiteral("bytes");
} // namespace

TEST(SizeTexts, SizesTakeTheUnitSystemsStepsAndTruncateTheirTenth)
{
    struct Case {
        uint32_t value;
        int system;
        QString suffix;
        bool spaced, plain, words;
        const char *text;
    } const cases[] = {
        {1536, 1, B, true, false, true, "1.5 KB"},
        {1536, 2, B, true, false, true, "1.5 kiB"},
        {1000000, 0, B, true, false, true, "1,000.0 kB"},
        {1000001, 0, B, true, false, true, "1.0 MB"},
        {1048576, 1, B, true, false, true, "1,024.0 KB"},
        {1048577, 2, B, true, false, true, "1.0 MiB"},
        {1999, 0, B, true, false, true, "1.9 kB"},
        {999, 0, QString(), false, true, false, "999"},
        {1, 0, B, true, true, true, "1 byte"},
        {0, 0, B, true, true, true, "0 bytes"},
        {0, 0, B, true, false, true, "0.0 kB"},
        {500, 0, B, true, false, true, "0.5 kB"},
        {2048, 1, QStringLiteral("/s"), false, false, true, "2.0K/s"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatSize(c.value, c.system, bytes, c.suffix, c.spaced, c.plain, c.words), QLatin1String(c.text))
            << c.value << " in system " << c.system;
}

// Here a value equal to the step already takes the larger unit: 1048576 is 1 MB, where formatSize
// gives 1,024.0 KB.
TEST(SizeTexts, ByteSizesDropAZeroTenthFromTheMegaStepOn)
{
    EXPECT_EQ(formatByteSize(1048576, 1, true), QStringLiteral("1 MB"));
    EXPECT_EQ(formatByteSize(1572864, 1, true), QStringLiteral("1.5 MB"));
    EXPECT_EQ(formatByteSize(1000000, 0, true), QStringLiteral("1 MB"));
    EXPECT_EQ(formatByteSize(1048576, 2, true), QStringLiteral("1 MiB"));
    EXPECT_EQ(formatByteSize(500, 0, true), QStringLiteral("500 bytes"));
    EXPECT_EQ(formatByteSize(500, 0, false), QStringLiteral("0.5 kB"));
}

// The expected count is value / step + 1, also for exact multiples: 1023 gives 1, 1024 gives 2.
// Zero stays 0.
TEST(SizeTexts, KiloSizesCountOneUnitMoreThanTheWholeSteps)
{
    EXPECT_EQ(formatKiloSize(1023, 1, B, true), QStringLiteral("1 KB"));
    EXPECT_EQ(formatKiloSize(1024, 1, B, true), QStringLiteral("2 KB"));
    EXPECT_EQ(formatKiloSize(999, 0, B, false), QStringLiteral("1kB"));
    EXPECT_EQ(formatKiloSize(1000, 0, B, false), QStringLiteral("2kB"));
    EXPECT_EQ(formatKiloSize(0, 1, B, true), QStringLiteral("0 KB"));
    EXPECT_EQ(formatKiloSize(0, 2, B, false), QStringLiteral("0kiB"));
    EXPECT_EQ(formatKiloSize(1024u * 1024u * 1024u, 2, B, true), QStringLiteral("1,048,577 kiB"));
}
