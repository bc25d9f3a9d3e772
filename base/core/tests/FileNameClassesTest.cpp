/*
 * Checks the splitting, quoting and joining of command lines, the classes of file extensions, the
 * encoding names and string escaping against expected values.
 */
#include "FileNameClasses.h"

#include <gtest/gtest.h>

TEST(FileNameClassesTest, CommandLinesSplitAtBlanksWithQuoteGrouping)
{
    // A quoted part joins what touches it, so "a b"c is the one word a bc, and empty quotes make
    // an empty word. A backslash escapes a quote but stays as it is before other characters, which
    // keeps C:\dir\x whole.
    const struct {
        const char *text;
        QStringList words;
    } cases[] = {
        {"gcc  -c \"my file.c\"", {"gcc", "-c", "my file.c"}},
        {"a \"\" b", {"a", "", "b"}},
        {"\\\"x y\\\"", {"\"x y\""}},
        {"a\tb", {"a\tb"}},
        {"\"a b\"c d", {"a bc", "d"}},
        {"C:\\dir\\x", {"C:\\dir\\x"}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitCommandLine(QString::fromLatin1(c.text)), c.words) << c.text;
}

TEST(FileNameClassesTest, OnlyAWordWithABlankIsQuotedAndSplittingGivesItBack)
{
    EXPECT_EQ(quoteIfSpaced("my file.c"), "\"my file.c\"");
    EXPECT_EQ(quoteIfSpaced("a\tb"), "a\tb") << "a tab is no blank";
    EXPECT_EQ(quoteIfSpaced(""), "");
    EXPECT_EQ(splitCommandLine(quoteIfSpaced("C:/Program Files/gcc") + " " + quoteIfSpaced("-O2")),
              QStringList({"C:/Program Files/gcc", "-O2"}));
}

TEST(FileNameClassesTest, JoinedWordsEscapeQuotesThenQuoteBlanks)
{
    EXPECT_EQ(joinCommandLine({""}), "");
    EXPECT_EQ(joinCommandLine({"a", "b"}), "a b");
    // Inner quotes are escaped before the outer pair is added; the other way round, the outer pair
    // would be escaped too. The empty word leaves just two blanks, so splitting the line does not
    // bring it back.
    EXPECT_EQ(joinCommandLine({"-DNAME=\"x y\"", "", "-O2"}), "\"-DNAME=\\\"x y\\\"\"  -O2");
    EXPECT_EQ(joinCommandLine({"say\"hi"}), "say\\\"hi") << "no blank: escaped, not quoted";
}

TEST(FileNameClassesTest, SuffixClassesAreCaseSensitive)
{
    // No extension counts as a C++ header, as with the standard header vector.
    EXPECT_TRUE(isCPlusPlusHeaderExtension(QString()));
    EXPECT_FALSE(isCPlusPlusHeaderExtension(QStringLiteral("h")));
    EXPECT_TRUE(isCFamilyExtension(QStringLiteral("h")));
    EXPECT_TRUE(isCPlusPlusExtension(QStringLiteral("cppm")));
    EXPECT_FALSE(isCPlusPlusExtension(QStringLiteral("CPP")));
}

TEST(FileNameClassesTest, TextEncodings)
{
    const QStringList full = textEncodingNames(true, true);
    // With both flags set the list has one entry more, and the default comes before UTF-8.
    EXPECT_EQ(full.size(), 44);
    EXPECT_EQ(full.first(), QStringLiteral("Default~~Common"));
    const QStringList values = textEncodingNames(false, false);
    EXPECT_EQ(values.size(), 43);
    EXPECT_EQ(values.first(), QStringLiteral("UTF-8"));
    EXPECT_EQ(values.last(), QStringLiteral("HP-Roman8"));
}

TEST(FileNameClassesTest, EscapedStringsAppendToTheOutput)
{
    QString out = QStringLiteral("x=");
    appendEscapedString(out, QStringLiteral("a\tb\"\\") + QChar(0xe9));
    EXPECT_EQ(out, QStringLiteral("x=a\\tb\\\"\\\\") + QChar(0xe9)) << "a character beyond ASCII stays as it is";
}
