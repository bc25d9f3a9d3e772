// The assembly parser: mnemonic position, registers, numbers, comments in their forms,
// continued literals, folds and the code test.
#include "ParserTestSupport.h"

#include <parsers/CodeEditAssemblyParser.h>

TEST(CodeEditAssemblyParser, ColoursLines)
{
    CodeEditAssemblyParser parser;
    // Each row holds a line, the same line with ‹n› wherever the style changes to n, the state it
    // starts in and the state it leaves. The literal ending in a backslash leaves state 34, which
    // the next row starts from; the one merely left open ends in state 0.
    expectStyled(parser, {
        {"#include <regs.h>", "‹6›#include <regs.h>", 0, 0},
        {"  #include <regs.h>", "  ‹6›#include <regs.h>", 0, 0},
        {"loop: subs r0, r0, #1", "loop‹7›: ‹3›subs ‹8›r0‹7›, ‹8›r0‹7›, #‹1›1", 0, 0},
        {"    ldr r0, =0x20 @ load", "    ldr ‹3›r0‹7›, =‹1›0x20 ‹2›@ load", 0, 0},
        {".global main", ".global ‹3›main", 0, 0},
        {"  .global main", "  .global ‹3›main", 0, 0},
        {"mov r0, $FF $x Sp", "mov ‹3›r0‹7›, ‹1›$FF ‹7›$‹0›x Sp", 0, 0},
        {"_start:", "‹7›_‹0›start‹7›:", 0, 0},
        {"a ; c // d", "a ‹2›; c // d", 0, 0},
        {"a // FIXME x", "a ‹2›// ‹10›FIXME‹2› x", 0, 0},
        {".ascii \"abc\\", ".ascii ‹1›\"abc\\", 0, 34},
        {"def\" r1", "‹1›def\" ‹3›r1", 34, 0},
        {".ascii \"open", ".ascii ‹1›\"open", 0, 0},
        {".ascii \"file:///doc/x\"", ".ascii ‹1›\"‹73›file:///doc/x‹1›\"", 0, 0},
        {"a / b", "a ‹7›/ ‹0›b", 0, 0},
    });
}

TEST(CodeEditAssemblyParser, CarriesBlockCommentsWithFolds)
{
    CodeEditAssemblyParser parser;
    const auto parsed = parseLines(parser, {"/* start", "end */ mov r0, r1"}, ParseLineInfo::FoldComments);
    // State 1 carries the open comment into the second line. The fold opened by the first line is
    // closed by the second, so the deltas sum to 0.
    EXPECT_EQ(parsed[0].state, 1);
    EXPECT_EQ(parsed[0].info.foldDelta, 1);
    EXPECT_EQ(parsed[1].styled.toStdString(), "‹2›end */ ‹3›mov ‹8›r0‹7›, ‹8›r1");
    EXPECT_EQ(parsed[1].info.foldDelta, -1);
    EXPECT_EQ(parsed[1].state, 0);
}

TEST(CodeEditAssemblyParser, UsesAGivenRegisterListOrNone)
{
    const QStringList names{"x0", "lr"};
    CodeEditAssemblyParser given(&names), none(nullptr);
    // With the list, lr takes style 8 even as the first word, while r0, which is not listed, does
    // not; with null neither name does.
    EXPECT_EQ(parseOne(given, "lr r0").styled.toStdString(), "‹8›lr ‹3›r0");
    EXPECT_EQ(parseOne(none, "lr r0").styled.toStdString(), "lr ‹3›r0");
    EXPECT_TRUE(given.supportsFolding());
    EXPECT_FALSE(given.supportsSmartIndent());
}

TEST(CodeEditAssemblyParser, AnswersWhetherAColumnIsCode)
{
    CodeEditAssemblyParser parser;
    // Columns count from 0: in the first text 4 is the r of r0 and 13 the x after the semicolon.
    // The state is the one the line starts in, so with 1 the text is comment up to its end mark.
    struct Case {
        const char *text;
        int state, column;
        bool code;
    } cases[] = {
        {"mov r0, #1 ; x", 0, 13, false}, {"mov r0, #1 ; x", 0, 4, true}, {"no end", 1, 3, false},
        {".ascii \"a;b\"", 0, 11, false}, {"a */ b", 1, 5, true}, {"s \"x", 0, 4, false},
        // Any backslash before a quote keeps it from closing, an escaped one too.
        {"s \"a\\\\\" x", 0, 9, false},
    };
    for (const Case &c : cases) {
        const CodeEditLine line = lineWithState(c.text, c.state);
        EXPECT_EQ(parser.isCodeAt(&line, c.column), c.code) << c.text << " @" << c.column;
    }
}
