// The table-driven parser as the C and C++ parser configures it: colour runs of single lines,
// states carried over lines, folds, function marking, raw strings and the code test.
#include "ParserTestSupport.h"

#include <parsers/CodeEditCParser.h>
#include <parsers/CodeEditJavaParser.h>

TEST(CodeEditCParser, ColoursTheConstructsOfOneLine)
{
    CodeEditCParser parser(false);
    expectStyled(parser, {
        // Keywords, identifiers, operators and numbers.
        {"int x = 0x1p-3;", "‹3›int‹0› ‹0›x ‹7›=‹0› ‹1›0x1p-3‹7›;", 0, 0},
        {"a = 1e+5 + .5 + 1'000'000;", "‹0›a ‹7›=‹0› ‹1›1e+5‹0› ‹7›+‹0› ‹1›.5‹0› ‹7›+‹0› ‹1›1'000'000‹7›;", 0, 0},
        {"0x1e+5", "‹1›0x1e‹7›+‹1›5", 0, 0},
        {"uint32x4_t size_t _Static_assert Uint32_t", "‹3›uint32x4_t‹0› ‹3›size_t‹0› ‹3›_Static_assert‹0› ‹0›Uint32_t", 0, 0},
        {"override foo()", "‹3›override‹0› ‹0›foo‹7›()", 0, 0},
        // Directives: the listed ones in class 6, others plain; header names as strings.
        {"#include <stdio.h>", "‹6›#include‹0› ‹30›<‹29›stdio.h‹30›>", 0, 0},
        {"#foo bar", "‹0›#foo ‹0›bar", 0, 0},
        {"  # define X \"s\"", "  ‹6›# define‹0› ‹0›X ‹30›\"‹29›s‹30›\"", 0, 0},
        // Literals with escapes and links.
        {"\"\\x41\\101\\n\"", "‹30›\"‹29›‹31›\\x41‹29›‹31›\\101‹29›‹31›\\n‹29›‹30›\"", 0, 0},
        {"'a'", "‹30›'‹29›a‹30›'", 0, 0},
        {"\"see http://x.org/a b\"", "‹30›\"‹29›see ‹73›http://x.org/a‹29› b‹30›\"", 0, 0},
        // Comments, with a tag and the letters of words kept.
        {"// FIXME later", "‹2›// ‹10›FIXME‹2› later", 0, 0},
        {"// fixme later", "‹2›// fixme later", 0, 0},
        {"x /* a */ y", "‹0›x ‹2›/* a */‹0› ‹0›y", 0, 0},
        {"\\n x", "\\n ‹0›x", 0, 0},
    });
}

TEST(CodeEditCParser, CarriesCommentsLiteralsAndRawStringsOverLines)
{
    CodeEditCParser parser(false);
    struct Case {
        QStringList lines;
        std::vector<std::string> styled;
        std::vector<int> states;
        std::vector<QString> carried;
    } cases[] = {
        {{"/* a", "b */ c"}, {"‹2›/* a", "‹2›b */‹0› ‹0›c"}, {1, 0}, {"", ""}},
        // A backslash at the end goes on; without it the literal ends with its line.
        {{"s = \"abc\\", "def\" x", "t = \"open", "y"},
         {"‹0›s ‹7›=‹0› ‹30›\"‹29›abc\\", "‹29›def‹30›\"‹0› ‹0›x", "‹0›t ‹7›=‹0› ‹30›\"‹29›open", "‹0›y"},
         {34, 0, 0, 0}, {"", "", "", ""}},
        // Raw strings keep their delimiter; escapes mean nothing inside them.
        {{"R\"(a\\nb)\""}, {"‹30›R\"(‹29›a\\nb‹30›)\""}, {0}, {""}},
        {{"s = R\"end(one", ")\" two", "three", ")end\"; x"},
         {"‹0›s ‹7›=‹0› ‹30›R\"end(‹29›one", "‹29›)\" two", "‹29›three", "‹29›‹30›)end\"‹7›;‹0› ‹0›x"},
         {5, 5, 5, 0}, {"end", "end", "end", ""}},
        // A quote at the start of a line inside a raw string is part of its contents.
        {{"R\"x(a", "\"hi\"", ")x\";"}, {"‹30›R\"x(‹29›a", "‹29›\"hi\"", "‹29›‹30›)x\"‹7›;"}, {5, 5, 0}, {"x", "x", ""}},
        // "/*" opens a comment even at the start of a line that continues a raw string.
        {{"R\"x(a", "/* c */ b"}, {"‹30›R\"x(‹29›a", "‹2›/* c */‹0› ‹0›b"}, {5, 0}, {"x", ""}},
        // An empty line passes the continued literal on unchanged.
        {{"\"a\\", "", "b"}, {"‹30›\"‹29›a\\", "", "‹29›b"}, {34, 34, 0}, {"", "", ""}},
    };
    for (const Case &c : cases) {
        const auto parsed = parseLines(parser, c.lines);
        for (size_t i = 0; i < parsed.size(); ++i) {
            EXPECT_EQ(parsed[i].styled.toStdString(), c.styled[i]) << c.lines.join("⏎").toStdString();
            EXPECT_EQ(parsed[i].state, c.states[i]) << c.lines.join("⏎").toStdString() << " line " << i;
            EXPECT_EQ(parsed[i].carriedText, c.carried[i]);
        }
    }
}

TEST(CodeEditCParser, RecognisesRawStringPrefixesAndDelimiterLength)
{
    CodeEditCParser parser(false);
    for (const char *prefix : {"u8", "L", "U", "u"}) {
        const QString line = QString::fromLatin1(prefix) + "R\"(x)\"";
        EXPECT_EQ(parseOne(parser, line).styled, "‹30›" + QString::fromLatin1(prefix) + "R\"(‹29›x‹30›)\"");
    }
    EXPECT_EQ(parseOne(parser, "xR\"(x)\"").styled.toStdString(), "‹0›xR‹30›\"‹29›(x)‹30›\"");
    const QString sixteen(16, 'd'), seventeen(17, 'd');
    EXPECT_EQ(parseOne(parser, "R\"" + sixteen + "(x)" + sixteen + "\"").state, 0);
    EXPECT_EQ(parseOne(parser, "R\"" + sixteen + "(x").state, 5);
    EXPECT_EQ(parseOne(parser, "R\"" + seventeen + "(x").styled, "‹0›R‹30›\"‹29›" + seventeen + "(x");
    // Other languages know no raw strings.
    CodeEditJavaParser java;
    EXPECT_EQ(parseOne(java, "R\"(x)\"").styled.toStdString(), "‹0›R‹30›\"‹29›(x)‹30›\"");
}

TEST(CodeEditCParser, ReportsFoldsAndBraces)
{
    CodeEditCParser parser(false);
    const quint32 both = ParseLineInfo::FoldComments | ParseLineInfo::FoldPreprocessor;
    struct Case {
        const char *line;
        quint32 flags;
        int fold, brace;
    } cases[] = {
        {"#if X", both, 1, 0}, {"#ifdef X", both, 1, 0}, {"#ifndef X", both, 1, 0}, {"#endif", both, -1, 0},
        {"#else", both, 0, 0}, {"#if X", ParseLineInfo::FoldComments, 0, 0},
        {"/* open", both, 1, 0}, {"/* open", 0, 0, 0}, {"/* a */ {", both, 1, 1}, {"} }", 0, -2, -2},
        {"\"{\" // {", 0, 0, 0},
    };
    for (const Case &c : cases) {
        const ParsedLine parsed = parseOne(parser, c.line, 0, QString(), c.flags);
        EXPECT_EQ(parsed.info.foldDelta, c.fold) << c.line;
        EXPECT_EQ(parsed.info.braceDelta, c.brace) << c.line;
    }
    const auto closing = parseLines(parser, {"/* a", "b */ c"}, both);
    EXPECT_EQ(closing[0].info.foldDelta, 1);
    EXPECT_EQ(closing[1].info.foldDelta, -1);
}

TEST(CodeEditCParser, MarksFunctionsWhenAsked)
{
    CodeEditCParser marking(true), plain(false);
    EXPECT_EQ(parseOne(marking, "foo(x)").styled.toStdString(), "‹9›foo‹7›(‹0›x‹7›)");
    EXPECT_EQ(parseOne(marking, "foo (x)").styled.toStdString(), "‹9›foo ‹7›(‹0›x‹7›)");
    EXPECT_EQ(parseOne(marking, "if (x)").styled.toStdString(), "‹3›if‹9› ‹7›(‹0›x‹7›)");
    EXPECT_EQ(parseOne(plain, "foo(x)").styled.toStdString(), "‹0›foo‹7›(‹0›x‹7›)");
}

TEST(CodeEditCParser, DocumentationCommentsStayOpenUntilTheirCloser)
{
    CodeEditCParser parser(false);
    const auto parsed = parseLines(parser, {"/** Returns \\b{x}. */ int", "/** \\code", "x = 1;", "\\endcode",
                                            "more */ y", "/// line \\param n", "z"});
    EXPECT_EQ(parsed[0].styled.toStdString(), "‹2›/** Returns ‹13›\\b{‹14›x‹13›}‹2›. */‹0› ‹3›int");
    EXPECT_EQ(parsed[0].state, 0);
    EXPECT_EQ(parsed[1].state, 4);
    EXPECT_EQ(parsed[2].styled.toStdString(), "‹13›‹15›x = 1;");
    // "\endcode" ends the code block, not the comment: the next line is still comment.
    EXPECT_EQ(parsed[3].state, 3);
    EXPECT_EQ(parsed[4].styled.toStdString(), "‹2›more */‹0› ‹0›y");
    EXPECT_EQ(parsed[5].styled.toStdString(), "‹2›/// line ‹13›\\param‹2› ‹14›n");
    EXPECT_EQ(parsed[5].state, 0);
    EXPECT_EQ(parsed[6].styled.toStdString(), "‹0›z");
    // In comments entities and tags are prose and "@" starts a command; a table row or block
    // command takes a closing "*/" into its stretch, so the comment goes on.
    EXPECT_EQ(parseOne(parser, "/** &amp; <b> @param n */").styled.toStdString(),
              "‹2›/** &amp; <b> ‹13›@param‹2› ‹14›n‹2› */");
    EXPECT_EQ(parseOne(parser, "/** ||- a */").state, 3);
    EXPECT_EQ(parseOne(parser, "/** \\section x */").state, 3);
    // An escaped closer ends the line comment's documentation scan; the rest is code again.
    EXPECT_EQ(parseOne(parser, "/// a \\*/ b").styled.toStdString(), "‹2›/// a \\‹7›*/‹0› ‹0›b");
    // So does a closer right where an inline command's argument would begin.
    EXPECT_EQ(parseOne(parser, "/// a \\param */ b").styled.toStdString(), "‹2›/// a ‹13›\\param‹2› ‹7›*/‹0› ‹0›b");
}

TEST(CodeEditCParser, AnswersWhetherAColumnIsCode)
{
    CodeEditCParser parser(false);
    struct Case {
        const char *text;
        int state, column;
        bool code;
    } cases[] = {
        {"x = 1; // c", 0, 9, false}, {"x = 1; // c", 0, 4, true}, {"s = \"abc", 0, 6, false},
        {"s = \"a\\\"b\" + c", 0, 13, true}, {"a */ b", 1, 5, true}, {"a */ b", 1, 1, false},
        // An escaped backslash leaves the quote after it free to close.
        {"s = \"a\\\\\" + c", 0, 13, true},
{"", 1, 0, false}, {"", 0, 0, true},
    };
    for (const Case &c : cases) {
        const CodeEditLine line = lineWithState(c.text, c.state);
        EXPECT_EQ(parser.isCodeAt(&line, c.column), c.code) << c.text << " @" << c.column;
    }
    EXPECT_FALSE(parser.isCodeAt(nullptr, 0));
}
