/*
 * Drives a small parser class with a word array, with one command-line text and with an indirect
 * file, then compares what reached it. Plain options write straight into the class's fields, while
 * the others go through one shared recorder that appends to the same event list as positional
 * words, so one comparison checks both content and order. Errors land in the fixture's errorText.
 */
#include "base/qtx/CStringArgParse.h"
#include "ParserFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Records handler calls and positional words; targets for the plain options.
class CParser : public QTx::CStringArgParse
{
public:
    CParser()
    {
        addOption("-o", NextWord, &output, &outputGiven);
        addOption("-v", NoArgument, nullptr, &verbose);
        // The one recorder serves four options; a null value is written as "<null>", which tells
        // an option without a value from one with an empty value.
        auto record = [this](const char *name, const char *value) {
            events.push_back(std::string(name) + "=" + (value ? value : "<null>"));
            lastValue = value;
        };
        addOption("-d", Attached, record);
        addOption("-dM", NoArgument, record);
        addOption("-D", Attached, record);
        addOption("-Dx", Attached, record);
    }
    void argument(const char *word) override { events.push_back(std::string("arg:") + word); }

    const char *output = nullptr;
    bool outputGiven = false, verbose = false;
    const char *lastValue = nullptr;
    std::vector<std::string> events;
};

using CStringArgParseTest = ParserFixture;

}

TEST_F(CStringArgParseTest, ValuesPointIntoTheWords)
{
    const char *argv[] = {"-dX=1", "-o", "out.elf", "-dM", "-Dxy", "-v", "in.c", "-q"};
    CParser parser;
    // "-dM" matches as a whole rather than as "-d" with value "M", and "-Dxy" goes to "-Dx" with
    // value "y", not to "-D" with "xy".
    parser.parse(8, argv, 1);
    EXPECT_EQ(parser.events, (std::vector<std::string>{"-d=X=1", "-dM=<null>", "-Dx=y", "arg:in.c"}));
    EXPECT_EQ(parser.output, argv[2]);
    EXPECT_TRUE(parser.outputGiven);
    EXPECT_TRUE(parser.verbose);
    // Comparing addresses, not text: the value is the "y" at offset 3 of "-Dxy", inside the
    // caller's own word.
    EXPECT_EQ(parser.lastValue, argv[4] + 3);
    EXPECT_EQ(errorText, "prog: error: unrecognised option -q\n");
}

TEST_F(CStringArgParseTest, CommandLineText)
{
    CParser parser;
    // A closing quote ends its word, so "b c"d gives two words, and a newline separates words like
    // a space.
    parser.parseCommandLine("a \"b c\"d -o x\n-v", 1);
    EXPECT_EQ(parser.events, (std::vector<std::string>{"arg:a", "arg:b c", "arg:d"}));
    EXPECT_STREQ(parser.output, "x");
    EXPECT_FALSE(parser.verbose);
    // The open quote rejects the whole text, so even the -v before it has no effect.
    parser.parseCommandLine("-v \"open", 1);
    EXPECT_FALSE(parser.verbose);
    EXPECT_EQ(errorText, "prog: error: unterminated string in command line\n");
}

TEST_F(CStringArgParseTest, IndirectFiles)
{
    // A word across the 1023rd byte and more than 256 words on one line stay whole.
    QByteArray longLine = QByteArray(1020, 'w') + "ordend";
    for (int i = 0; i < 300; ++i)
        longLine += " w" + QByteArray::number(i);
    writeFile("args", "#c\n-v \"open\n-o \"kept value\"\n" + longLine + "\n@args\n");
    CParser parser;
    parser.parseCommandLine("@args", 1);
    EXPECT_FALSE(parser.verbose);
    EXPECT_STREQ(parser.output, "kept value");
    ASSERT_EQ(parser.events.size(), 301u);
    EXPECT_EQ(parser.events[0], "arg:" + std::string(1020, 'w') + "ordend");
    EXPECT_EQ(parser.events[300], "arg:w299");
    EXPECT_EQ(errorText, "prog: error: unterminated string in indirect file args(2)\n"
                         "prog: error: too many indirect files\n");
}
