#include "HexText.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string bytesOf(const unsigned char *bytes, int count)
{
    return std::string(reinterpret_cast<const char *>(bytes), count);
}

TEST(HexText, Hexdump)
{
    const unsigned char bytes[16] = {0x41, 0x00, 0x7E};
    testing::internal::CaptureStdout();
    hexdump(3, bytes);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " 41 00 7E" + std::string(39, ' ') + "  A.~" + std::string(13, ' ') + "\n");
    testing::internal::CaptureStdout();
    hexdump(16, bytes);
    const std::string full = testing::internal::GetCapturedStdout();
    EXPECT_EQ(full.substr(full.find('\n') + 1), std::string(48 + 2 + 16, ' ') + "\n");
}

TEST(HexText, Cstructdump)
{
    const unsigned char bytes[] = {0x01, 0xFF};
    testing::internal::CaptureStdout();
    Cstructdump("t", 2, bytes);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "unsigned char t[] = {\n 0x01, 0xFF\n};\n");
    testing::internal::CaptureStdout();
    Cstructdump("e", 0, bytes);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "unsigned char e[] = {\n};\n");
}

TEST(HexText, ParsehexCountsThenFills)
{
    struct Case
    {
        const char *text;
        int max;
        std::string expected;
    } cases[] = {
        {"12 3 45", -1, "\x12\x03\x45"},
        {"123", -1, std::string("\x12\x03", 2)},
        {"1234", 1, "\x12"},
        {"ab:cd", 8, "\xAB\xCD"},
        {"", -1, ""},
    };
    for (const Case &c : cases) {
        const int counted = parsehex(c.text, nullptr, -1, c.max);
        ASSERT_EQ(counted, int(c.expected.size())) << c.text;
        unsigned char out[16];
        ASSERT_EQ(parsehex(c.text, out, -1, counted), counted) << c.text;
        EXPECT_EQ(bytesOf(out, counted), c.expected) << c.text;
        unsigned char unbounded[16];
        ASSERT_EQ(parsehex(c.text, unbounded, -1, c.max), counted) << c.text;
        EXPECT_EQ(bytesOf(unbounded, counted), c.expected) << c.text;
    }
    EXPECT_EQ(parsehex(nullptr, nullptr, -1, -1), 0);
    EXPECT_EQ(parsehex("12", nullptr, 0, -1), 0);
    EXPECT_EQ(parsehex("1234", nullptr, 2, -1), 1) << "only the given length is read";
}

TEST(HexText, ReadersStayInsideTheirBound)
{
    // Guard bytes after the bound must survive whatever the text holds.
    const char *texts[] = {"0102030405060708", "1 2 3 4 5 6 7 8 9", "a:b:c:d:e:f:1:2:3", "123456789"};
    for (const char *text : texts) {
        unsigned char out[8];
        memset(out, 0xEE, sizeof out);
        EXPECT_EQ(parsehex(text, out, -1, 3), 3) << text;
        EXPECT_EQ(out[3], 0xEE) << text;
        unsigned char counted[16];
        memset(counted, 0xEE, sizeof counted);
        const int count = ASCIIHex2Bin(text, nullptr);
        ASSERT_LT(count, 16) << text;
        EXPECT_EQ(ASCIIHex2Bin(text, counted), count) << text;
        EXPECT_EQ(counted[count], 0xEE) << text << ": the count is all that is stored";
        memset(out, 0xEE, sizeof out);
        EXPECT_LE(parsehex2(text, out, 2), 2) << text;
        EXPECT_EQ(out[2], 0xEE) << text;
    }
    unsigned char out[4];
    memset(out, 0xEE, sizeof out);
    EXPECT_EQ(parsehex2("\"abcdef\"", out, 3), 3);
    EXPECT_EQ(bytesOf(out, 4), "abc\xEE");
}

TEST(HexText, Parsehex2ReadsCItems)
{
    unsigned char out[16];
    EXPECT_EQ(parsehex2("0x41,'b',\"cd\",7", out, 16), 5);
    EXPECT_EQ(bytesOf(out, 5), "\x41\x62\x63\x64\x07");
    EXPECT_EQ(parsehex2("010, 0x1FF, 300, \"\", ff", out, 16), 4);
    EXPECT_EQ(bytesOf(out, 4), "\x08\xFF\x2C\xFF");
    EXPECT_EQ(parsehex2("'", out, 16), 0) << "a quote at the end stores nothing";
    EXPECT_EQ(parsehex2("'x", out, 16), 1);
    EXPECT_EQ(parsehex2("1,2,3", nullptr, 16), 3);
}

TEST(HexText, BinaryToASCIIHexAndBack)
{
    const unsigned char bytes[] = {0x0A, 0xBC};
    char text[8];
    EXPECT_EQ(binaryToASCIIHex(bytes, text, 2, true), 5);
    EXPECT_STREQ(text, "0A BC");
    EXPECT_EQ(binaryToASCIIHex(bytes, text, 2, false), 4);
    EXPECT_STREQ(text, "0ABC");
    EXPECT_EQ(binaryToASCIIHex(bytes, text, 0, true), 0);
    EXPECT_STREQ(text, "");

    unsigned char out[8];
    EXPECT_EQ(ASCIIHex2Bin("a:b:c", out), 2);
    EXPECT_EQ(bytesOf(out, 2), "\xAB\x0C");
    EXPECT_EQ(ASCIIHex2Bin("abc:", out), 2);
    EXPECT_EQ(bytesOf(out, 2), "\xAB\xC0") << "a digit cut off by other characters is a high half";
    EXPECT_EQ(ASCIIHex2Bin("0A BC", nullptr), 2);
}

TEST(HexText, GetValue)
{
    unsigned char value = 99;
    EXPECT_TRUE(getValue('f', value));
    EXPECT_EQ(value, 15);
    EXPECT_TRUE(getValue('A', value));
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(getValue('g', value));
    EXPECT_EQ(value, 10);
}

} // namespace
