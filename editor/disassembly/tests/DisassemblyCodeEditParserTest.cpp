// Colours of disassembly listings: instruction lines, symbolic references, labels, separators and
// source lines.
#include <disassembly/DisassemblyCodeEditParser.h>
#include <editor/tests/ParserTestSupport.h>

TEST(DisassemblyCodeEditParser, ListingLines)
{
    DisassemblyCodeEditParser parser;
    // The number in ‹› is the style of the characters behind it. A lone ">" opens no reference,
    // and five dashes become a separator drawn with long dashes, while two dashes stay a source
    // line.
    expectStyled(parser, {
        {"    0x1000  bl <main+0x10>", "‹4›    0x1000‹0›  bl ‹3›<main‹1›+0x10‹3›>‹0›", 0, 0},
        {"    0x1004  nop", "‹4›    0x1004‹0›  nop", 0, 0},
        {"    0x1008  b 1008 > x", "‹4›    0x1008‹0›  b 1008 > x", 0, 0},
        {"<main>:", "‹3›<main>:", 0, 0},
        {"-----", "‹5›\u2014\u2014\u2014\u2014\u2014", 0, 0},
        {"--", "‹2›--", 0, 0},
        {"x = 1;", "‹2›x = 1;", 0, 0},
        {"   short", "‹2›   short", 0, 0},
        {"", "‹2›", 0, 0},
    });
    std::vector<ushort> output(4);
    ParseLineInfo info;
    // One past the start means that just the terminator was written.
    EXPECT_EQ(parser.parseLine(nullptr, output.data(), info), output.data() + 1);
    EXPECT_EQ(output[0], 0) << "a missing text gives the terminator alone";
}
