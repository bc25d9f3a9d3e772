// The parsers of the smaller languages, one table each: CMake, Python, SVF, VHDL, BASIC, Forth,
// JSON, YAML, device tree and Markdown, and the include-directive scanner.
#include "ParserTestSupport.h"

#include <parsers/CodeEditCMakeParser.h>
#include <parsers/CodeEditDTSParser.h>
#include <parsers/CodeEditForthParser.h>
#include <parsers/CodeEditJSONParser.h>
#include <parsers/CodeEditMarkdownParser.h>
#include <parsers/CodeEditPythonParser.h>
#include <parsers/CodeEditSVFParser.h>
#include <parsers/CodeEditTarnBASICParser.h>
#include <parsers/CodeEditVHDLParser.h>
#include <parsers/CodeEditYAMLParser.h>
#include <parsers/IncludeDirectiveTarget.h>

TEST(CodeEditCMakeParser, ColoursScripts)
{
    CodeEditCMakeParser parser;
    EXPECT_EQ(parser.keywordList1.size(), 117);
    // Each row holds the line, its expected styled text, the state before it and the state after
    // it. Braces are counted, so the inner reference in ${outer_${inner}} does not end the outer
    // one, and an unclosed reference stops at the line's end without carrying a state. Digits
    // inside a word such as _1st are not numbers, while 3.10 gives two numbers around a plain dot.
    // A string whose line ends in a backslash carries state 34.
    expectStyled(parser, {
        {"set(SRC ${PROJECT_SOURCE_DIR}/src) # sources", "‹3›set‹0›(SRC ‹6›${PROJECT_SOURCE_DIR}‹0›/src) ‹2›# sources", 0, 0},
        {"x ${outer_${inner}} y", "x ‹6›${outer_${inner}} ‹0›y", 0, 0},
        {"${unterminated", "‹6›${unterminated", 0, 0},
        {"message(\"a \\\" # b\")", "‹3›message‹0›(‹1›\"a \\\" # b\"‹0›)", 0, 0},
        {"cmake_minimum_required(VERSION 3.10)", "‹3›cmake_minimum_required‹0›(VERSION ‹1›3‹0›.‹1›10‹0›)", 0, 0},
        {"ADD_EXECUTABLE", "ADD_EXECUTABLE", 0, 0},
        {"_1st", "_1st", 0, 0},
        {"\"a\\", "‹1›\"a\\", 0, 34},
    });
}

TEST(CodeEditPythonParser, ColoursSources)
{
    CodeEditPythonParser parser;
    EXPECT_EQ(parser.keywordList1.size(), 37);
    // Blanks after a token keep its style, so "def " switches back only at the f. Keywords match
    // by exact case, which leaves none and TRUE plain. An open triple quote carries state 256, and
    // the next line, started in 256, stays a string up to the closing quotes and then returns to
    // 0.
    expectStyled(parser, {
        {"def f(x): return None  # done", "‹3›def ‹0›f(x): ‹3›return None  ‹2›# done", 0, 0},
        {"'it''s'", "‹1›'it''s'", 0, 0},
        {"\"a\\\"b\" c", "‹1›\"a\\\"b\" ‹0›c", 0, 0},
        {"none TRUE", "none TRUE", 0, 0},
        {"s = \"\"\"doc", "s = ‹1›\"\"\"doc", 0, 256},
        {"more\"\"\" + t", "‹1›more\"\"\" ‹0›+ t", 256, 0},
        {"x1 = 12", "x1 = ‹1›12", 0, 0},
    });
}

TEST(CodeEditSVFParser, ColoursVectors)
{
    CodeEditSVFParser parser;
    // Words made of hexadecimal letters, such as AB, FF or a lone a, get the style of the number
    // 8. Two slashes start a comment while a single one is an operator. A tab, unlike a blank,
    // switches back to style 0 before it is written.
    expectStyled(parser, {
        {"SIR 8 TDI (AB) SMASK (FF);", "‹3›SIR ‹1›8 ‹3›TDI ‹7›(‹1›AB‹7›) ‹3›SMASK ‹7›(‹1›FF‹7›);", 0, 0},
        {"STATE IDLE;", "‹3›STATE ‹6›IDLE‹7›;", 0, 0},
        {"runtest 100 TCK ENDSTATE IDLE;", "‹3›runtest ‹1›100 ‹6›TCK ‹3›ENDSTATE ‹6›IDLE‹7›;", 0, 0},
        {"! comment", "‹2›! comment", 0, 0},
        {"// comment", "‹2›// comment", 0, 0},
        {"a / b", "‹1›a ‹7›/ ‹1›b", 0, 0},
        {"SIR\t8", "‹3›SIR‹0›\t‹1›8", 0, 0},
    });
}

TEST(CodeEditVHDLParser, ColoursSources)
{
    CodeEditVHDLParser parser;
    EXPECT_EQ(parser.keywordList1.size(), 95);
    // An apostrophe has two roles: in y'length it is an operator between two names, in '0' it
    // delimits a literal. An open string carries state 34 to the next line when a backslash ends
    // the line; without the backslash it ends there with state 0.
    expectStyled(parser, {
        {"if rising_edge(clk) then -- sample", "‹3›if ‹0›rising_edge‹7›(‹0›clk‹7›) ‹3›then ‹2›-- sample", 0, 0},
        {"x <= y'length;", "x ‹7›<= ‹0›y‹7›'‹0›length‹7›;", 0, 0},
        {"s <= '0';", "s ‹7›<= ‹1›'0'‹7›;", 0, 0},
        {"when '1' =>", "‹3›when ‹7›'‹1›1' =>", 0, 0},
        {"ENTITY entity disconnect", "ENTITY ‹3›entity disconnect", 0, 0},
        {"s <= \"ab\\", "s ‹7›<= ‹1›\"ab\\", 0, 34},
        {"cd\" x", "‹1›cd\" ‹0›x", 34, 0},
        {"s <= \"open", "s ‹7›<= ‹1›\"open", 0, 0},
    });
}

TEST(CodeEditTarnBASICParser, ColoursProgramLines)
{
    CodeEditTarnBASICParser parser;
    EXPECT_EQ(tarnBASICKeywords().size(), 320);
    // A number that opens the line is a label in style 4, while the 10 behind GOTO is an ordinary
    // number in style 1. REM matches in either case but must be a whole word, so REMARK stays a
    // name. A doubled quote stays inside its string. The $ belongs to the word: LEFT is a keyword
    // and LEFT$ is not, whereas $CR and %PI are. Empty and blank lines produce no switch.
    expectStyled(parser, {
        {"", "", 0, 0},
        {"   ", "   ", 0, 0},
        {"  100 GOTO 10", "  ‹4›100 ‹3›GOTO ‹1›10", 0, 0},
        {"PRINT \"A\"\"B\" : X", "‹3›PRINT ‹1›\"A\"\"B\" ‹7›: ‹0›X", 0, 0},
        {"rem anything", "‹2›rem anything", 0, 0},
        {"10 REM x", "‹4›10 ‹2›REM x", 0, 0},
        {"REMARK = 1", "REMARK ‹7›= ‹1›1", 0, 0},
        {"X = 1 ' note", "X ‹7›= ‹1›1 ‹2›' note", 0, 0},
        {"PRINT \"abc", "‹3›PRINT ‹1›\"abc", 0, 0},
        {"IF THEN", "‹3›IF THEN", 0, 0},
        {"print LEFT LEFT$ $CR %PI x.5", "‹3›print LEFT ‹0›LEFT$ ‹3›$CR %PI ‹0›x.5", 0, 0},
    });
}

TEST(CodeEditForthParser, ColoursWordsAndComments)
{
    CodeEditForthParser parser;
    // The word behind a colon is the one being defined and takes style 3. [CHAR] consumes the word
    // after it, so the bracket there opens no comment. A brace comment carries state 1 until its
    // closing brace, but an unclosed round bracket ends with its line.
    expectStyled(parser, {
        {": square ( n -- n*n ) dup * ;", "‹0›: ‹3›square‹0› ‹2›( n -- n*n )‹0› ‹0›dup ‹0›* ‹0›;", 0, 0},
        {"IF x THEN if", "‹6›IF‹0› ‹0›x ‹6›THEN‹0› ‹0›if", 0, 0},
        {"{ note", "‹2›{ note", 0, 1},
        {"still } x", "‹2›still } ‹0›x", 1, 0},
        {"ends }", "‹2›ends }", 1, 0},
        {".\" hello\" cr", "‹0›.\"‹1› hello\"‹0› ‹0›cr", 0, 0},
        {"[CHAR] ( emit", "‹0›[CHAR] ‹0›( ‹0›emit", 0, 0},
        {"\\ rest of line", "‹2›\\ rest of line", 0, 0},
        {"x \\", "‹0›x ‹0›\\", 0, 0},
        {"( open", "‹2›( open", 0, 0},
        {"\"abc", "‹1›\"abc", 0, 0},
    });
    // A definition's colon and semicolon act as the bracket pair, each with a backslash in front.
    EXPECT_EQ(parser.bracketPairs(), "\\:\\;");
}

TEST(CodeEditJSONParser, ColoursAndTracksNesting)
{
    CodeEditJSONParser parser;
    const ParsedLine object = parseOne(parser, "{\"a\": \"b\", \"c\": [1, 2]}");
    // Strings followed by a colon are keys in style 5, other strings are values in style 1. Both
    // brackets close on the same line, so the state, the carried text and the deltas all end at
    // zero or empty.
    EXPECT_EQ(object.styled.toStdString(), "{‹5›\"a\"‹0›: ‹1›\"b\"‹0›, ‹5›\"c\"‹0›: [‹1›1‹0›, ‹1›2‹0›]}");
    EXPECT_EQ(object.state, 0);
    EXPECT_EQ(object.carriedText, "");
    EXPECT_EQ(object.info.foldDelta, 0);
    EXPECT_EQ(object.info.braceDelta, 0);
    // An opening brace moves the parser to state 2 and puts the state it left, 0, into the carried
    // text. The second line takes that 0 back when its brace closes.
    const auto lines = parseLines(parser, {"{", "}"});
    EXPECT_EQ(lines[0].info.foldDelta, 1);
    EXPECT_EQ(lines[0].state, 2);
    EXPECT_EQ(lines[0].carriedText, "0");
    EXPECT_EQ(lines[1].info.braceDelta, -1);
    EXPECT_EQ(lines[1].state, 0);
    // The line begins in state 3 with "2" carried. The wrong closer is marked in style 37 but
    // still closes the level the square bracket opened, so state and carried text end as they
    // began.
    const ParsedLine mismatch = parseOne(parser, "[1, 2}", 3, "2");
    EXPECT_EQ(mismatch.styled.toStdString(), "[‹1›1‹0›, ‹1›2‹37›}");
    EXPECT_EQ(mismatch.state, 3);
    EXPECT_EQ(mismatch.carriedText, "2");
    // A literal must be a whole word, so truex stays plain. In -1.5e3 the sign belongs to the
    // first number, while the dot and the e are written in style 0 between the digit runs. A link
    // inside a string returns to the string's style 1 for the closing quote.
    expectStyled(parser, {
        {"{}", "{}", 0, 0},
        {"[\"a\\\"b\"]", "[‹1›\"a\\\"b\"‹0›]", 0, 0},
        {"[truex, true]", "[truex, ‹3›true‹0›]", 0, 0},
        {"[-1.5e3]", "[‹1›-1‹0›.‹1›5‹0›e‹1›3‹0›]", 0, 0},
        {"[\"http://x.org\"]", "[‹1›\"‹73›http://x.org‹1›\"‹0›]", 0, 0},
    });
    // The answer needs no line, so a null one is accepted.
    EXPECT_TRUE(parser.isCodeAt(nullptr, 3));
}

TEST(CodeEditYAMLParser, ColoursCommentsStringsAndNumbers)
{
    CodeEditYAMLParser parser;
    // The doubled apostrophe does not end the string, and the 2 in key2 is part of a name. A
    // backslash at the line's end carries the open string over in state 34, from which the next
    // line resumes.
    expectStyled(parser, {
        {"key: 'it''s'", "key: ‹1›'it''s'", 0, 0},
        {"a#b", "a‹6›#b", 0, 0},
        {"key2: 3", "key2: ‹1›3", 0, 0},
        {"s: \"a\\", "s: ‹1›\"a\\", 0, 34},
        {"b\" c", "‹1›b\" ‹0›c", 34, 0},
    });
}

TEST(CodeEditDTSParser, ColoursDeviceTrees)
{
    CodeEditDTSParser parser;
    // The slashes belong to /delete-node/, while a lone slash is plain text. A reference inside a
    // cell list switches to style 6 in the middle of the list. As with C, a directive needs its
    // word right behind the hash, so "# include" stays plain.
    expectStyled(parser, {
        {"/delete-node/ &led;", "‹3›/delete-node/ ‹6›&led‹0›;", 0, 0},
        {"label: node@1000 {", "‹4›label: ‹16›node@1000 ‹0›{", 0, 0},
        {"reg = <0x1000 &clk>;", "reg = ‹1›<0x1000 ‹6›&clk>‹0›;", 0, 0},
        {"#include \"a.dtsi\"", "‹6›#include \"a.dtsi\"", 0, 0},
        {"# include x", "# include x", 0, 0},
        {"/* c */ a", "‹2›/* c */ ‹0›a", 0, 0},
        {"x /", "x /", 0, 0},
        {"a-b-c = <1>;", "a-b-c = ‹1›<1>‹0›;", 0, 0},
    });
    // A cell list over several lines is a literal on its first line only.
    const auto cells = parseLines(parser, {"x = <1", "2>;"});
    EXPECT_EQ(cells[1].styled.toStdString(), "‹1›2‹0›>;");
}

TEST(CodeEditMarkdownParser, ColoursHeadingsBulletsAndEmphasis)
{
    CodeEditMarkdownParser parser;
    // Ordinary text here is style 2, not 0. An asterisk at the start of the line is a bullet, but
    // one with blanks on both sides further in is left as text.
    expectStyled(parser, {
        {"## Title", "‹4›##‹3› Title", 0, 0},
        {"* item", "‹3›* ‹2›item", 0, 0},
        {"a **b** c", "‹2›a ‹4›**‹+2›b‹4›*‹+4›* c", 0, 0},
        {"a * b", "‹2›a * b", 0, 0},
    });
}

TEST(IncludeDirectiveTarget, FindsCompleteNames)
{
    struct Case {
        const char *line;
        bool found;
        const char *target;
    } cases[] = {
        {"#include <stdio.h>", true, "<stdio.h>"}, {"  #include\"a.h\"", true, "\"a.h\""},
        {"#include <stdio.h", false, ""},          {"# include <x>", false, ""},
        {"#include", false, ""},                    {"#includes <x>", false, ""},
        {"", false, ""},
    };
    // The target keeps its delimiters, so the caller can tell <stdio.h> from "a.h". A name without
    // its closing delimiter counts as not found, and the target is compared just for the lines
    // that succeed.
    for (const Case &c : cases) {
        QString target;
        EXPECT_EQ(includeDirectiveTarget(c.line, target), c.found) << c.line;
        if (c.found) {
            EXPECT_EQ(target, c.target);
        }
    }
}
