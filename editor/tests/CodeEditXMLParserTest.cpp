// The XML and HTML parsers: tag, attribute, comment and entity colours, nesting changes and
// states that run over lines.
#include "ParserTestSupport.h"

#include <parsers/CodeEditHTMLParser.h>

TEST(CodeEditXMLParser, ColoursAndCountsElements)
{
    // One instance of either parser serves all rows. That works because parseOne sets the start
    // state and the carried text before each line, so a row left open does not colour the next.
    CodeEditXMLParser xml;
    CodeEditHTMLParser html;
    // A line that ends inside a quoted value leaves 4 | 16 and one that ends inside a tag leaves 2
    // | 16, while a lone "<" with no name leaves 0. delta is the expected change of both fold and
    // brace depth: an unfinished tag counts 0.
    struct Case {
        const char *line;
        const char *styled;
        int endState, delta;
    } cases[] = {
        {"<a href='x'>text</a>", "‹32›<‹5›a ‹16›href‹32›=‹30›'‹29›x‹30›'‹32›>‹0›text‹32›</‹5›a‹32›>", 0, 0},
        {"<br/>", "‹32›<‹5›br‹32›/>", 0, 0},
        {"<?xml version='1.0'?>", "‹32›<?‹5›xml ‹16›version‹32›=‹30›'‹29›1.0‹30›'‹32›?>", 0, 0},
        {"<item>", "‹32›<‹5›item‹32›>", 0, 1},
        {"</item>", "‹32›</‹5›item‹32›>", 0, -1},
        {"<>", "‹32›<>", 0, 0},
        {"&amp; AT&T", "‹5›&amp;‹0› AT‹5›&T", 0, 0},
        {"<a b=\"open", "‹32›<‹5›a ‹16›b‹32›=‹30›\"‹29›open", 4 | 16, 0},
        {"<tag", "‹32›<‹5›tag", 2 | 16, 0},
        {"<", "‹32›<", 0, 0},
    };
    for (const Case &c : cases) {
        for (CodeEditXMLParser *parser : {&xml, static_cast<CodeEditXMLParser *>(&html)}) {
            const ParsedLine parsed = parseOne(*parser, c.line);
            EXPECT_EQ(parsed.styled.toStdString(), c.styled) << c.line;
            EXPECT_EQ(parsed.state, c.endState) << c.line;
            EXPECT_EQ(parsed.info.foldDelta, c.delta) << c.line;
            EXPECT_EQ(parsed.info.braceDelta, c.delta) << c.line;
        }
    }
    EXPECT_TRUE(xml.supportsFolding());
    // The HTML parser reports the same fold deltas as the XML one in the rows above; whether they
    // are meant for folding is told by this answer alone.
    EXPECT_FALSE(html.supportsFolding());
    EXPECT_TRUE(html.supportsSmartIndent());
    EXPECT_EQ(xml.bracketPairs(), "\\<\\>");
    // A null line is allowed and counts as no code.
    EXPECT_FALSE(xml.isCodeAt(nullptr, 0));
}

TEST(CodeEditXMLParser, CarriesCommentsAndTagsOverLines)
{
    CodeEditXMLParser parser;
    // With this flag a comment folds too: the line that opens it counts 1 and the line that closes
    // it -1.
    const auto comment = parseLines(parser, {"<!-- note", "more --> x"}, ParseLineInfo::FoldComments);
    EXPECT_EQ(comment[0].styled.toStdString(), "‹32›<!--‹2› note");
    EXPECT_EQ(comment[0].state, 1);
    EXPECT_EQ(comment[0].info.foldDelta, 1);
    EXPECT_EQ(comment[1].styled.toStdString(), "‹2›more ‹32›-->‹0› x");
    EXPECT_EQ(comment[1].info.foldDelta, -1);
    // The value opened on the first line closes on the second, and the tag closes on the third,
    // which is where the element is counted.
    const auto tag = parseLines(parser, {"<a b=\"x", "y\"", "c='1'>"});
    EXPECT_EQ(tag[1].styled.toStdString(), "‹29›y‹30›\"");
    EXPECT_EQ(tag[2].info.foldDelta, 1);
    EXPECT_EQ(tag[2].state, 0);
}
