#include "HException.h"
#include "StringHelpers.h"

#include <gtest/gtest.h>

TEST(HException, ParseErrorCarriesLineAndColumn)
{
    EXPECT_EQ(HException("unexpected end of file", 3, 14).message,
              "unexpected end of file line: 3 column: 14");
    EXPECT_EQ(HException("x", -1, 0).message, "x line: -1 column: 0");
}

TEST(HException, CopyIsIndependent)
{
    auto *original = new HException(std::string("disk full"));
    HException copy(*original);
    delete original;
    EXPECT_EQ(copy.message, "disk full");
}

TEST(StringHelpers, SplitNonEmpty)
{
    EXPECT_EQ(splitNonEmpty(";", ";a;;b;"), QStringList({"a", "b"}));
    EXPECT_TRUE(splitNonEmpty(";", "").isEmpty());
    EXPECT_EQ(splitNonEmpty("x", "aXbxc"), QStringList({"aXb", "c"}));
    EXPECT_EQ(splitNonEmptyAtChar(',', ",,1,2"), QStringList({"1", "2"}));
}

TEST(StringHelpers, FormatThousands)
{
    const std::pair<uint64_t, const char *> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1000005, "1,000,005"},
        {1234567, "1,234,567"}, {10000000, "10,000,000"},
        {18446744073709551615ull, "18,446,744,073,709,551,615"}};
    for (const auto &c : cases)
        EXPECT_EQ(formatThousands(c.first), QString(c.second)) << c.first;
}

TEST(StringHelpers, LeadingSpaceAndAscii)
{
    EXPECT_EQ(QTx::leadingSpaceCount("\t  a"), 3);
    EXPECT_EQ(QTx::leadingSpaceCount(""), 0);
    EXPECT_EQ(QTx::leadingSpaceCount("   "), 3);
    EXPECT_FALSE(QTx::hasNonAsciiCharacters(QString("plain ") + QChar(0xe9)));
    EXPECT_TRUE(QTx::hasNonAsciiCharacters(QString::fromUtf8("\xe2\x82\xac")));
}

TEST(StringHelpers, CaseInsensitiveOrder)
{
    EXPECT_TRUE(lessCaseInsensitive("apple", "Banana"));
    EXPECT_FALSE(lessCaseInsensitive("Banana", "apple"));
    EXPECT_FALSE(lessCaseInsensitive("ABC", "abc")) << "equal but for case: neither comes first";
    EXPECT_FALSE(lessCaseInsensitive("abc", "ABC"));
}
