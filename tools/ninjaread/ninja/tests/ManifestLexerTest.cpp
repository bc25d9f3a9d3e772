// The manifest lexer: tokens, texts with their escapes, and where errors point.
#include <gtest/gtest.h>

#include "BindingEnv.h"
#include "ManifestLexer.h"
#include "TemplateString.h"

using namespace ninja;

namespace {

using Kind = ManifestLexer::TokenKind;

// The closing end or error token is part of the result. The cap on the count stops the loop if the
// lexer keeps returning tokens without moving forward.
std::vector<Kind> tokensOf(const char *text)
{
    ManifestLexer lexer(text);
    std::vector<Kind> kinds;
    for (;;) {
        const Kind kind = lexer.readToken();
        kinds.push_back(kind);
        if (kind == ManifestLexer::TokenEof || kind == ManifestLexer::TokenError || kinds.size() > 50)
            return kinds;
    }
}

TEST(ManifestLexer, Tokens)
{
    struct Case {
        const char *text;
        std::vector<Kind> kinds;
    };
    // Keywords match whole words, so buildx and rule2 are identifiers. A comment line vanishes
    // together with its indent and newline, but a comment cut off by the end of the text is an
    // error. Blanks alone at the end give an indent, while a blank line gives just a newline.
    const Case cases[] = {
        {"build:", {ManifestLexer::TokenBuild, ManifestLexer::TokenColon, ManifestLexer::TokenEof}},
        {"buildx: y", {ManifestLexer::TokenIdentifier, ManifestLexer::TokenColon, ManifestLexer::TokenIdentifier,
                       ManifestLexer::TokenEof}},
        {"pool.x rule2 default include subninja",
         {ManifestLexer::TokenIdentifier, ManifestLexer::TokenIdentifier, ManifestLexer::TokenDefault,
          ManifestLexer::TokenInclude, ManifestLexer::TokenSubninja, ManifestLexer::TokenEof}},
        {"| || |@ = :", {ManifestLexer::TokenPipe, ManifestLexer::TokenDoublePipe, ManifestLexer::TokenPipeAt,
                         ManifestLexer::TokenEquals, ManifestLexer::TokenColon, ManifestLexer::TokenEof}},
        {"a\r\nb\n", {ManifestLexer::TokenIdentifier, ManifestLexer::TokenNewline, ManifestLexer::TokenIdentifier,
                      ManifestLexer::TokenNewline, ManifestLexer::TokenEof}},
        {"# comment\n  # indented\nrule", {ManifestLexer::TokenRule, ManifestLexer::TokenEof}},
        {"a $\n  b", {ManifestLexer::TokenIdentifier, ManifestLexer::TokenIdentifier, ManifestLexer::TokenEof}},
        {"  ", {ManifestLexer::TokenIndent, ManifestLexer::TokenEof}},
        {"  \n", {ManifestLexer::TokenNewline, ManifestLexer::TokenEof}},
        {"  # end", {ManifestLexer::TokenIndent, ManifestLexer::TokenError}},
        {"# end", {ManifestLexer::TokenError}},
        {"a\rb", {ManifestLexer::TokenIdentifier, ManifestLexer::TokenError}},
        {"\tx", {ManifestLexer::TokenError}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tokensOf(c.text), c.kinds) << c.text;
}

// The path or value read first from the text, in bracketed form, or the error.
std::string readFirst(const char *text, bool isPath)
{
    ManifestLexer lexer(text);
    TemplateString value;
    std::string err;
    if (!lexer.readText(value, isPath, err))
        return "error: " + err;
    // Neighbouring literal pieces are merged into one bracket and a reference gets its own, marked
    // with $. So a$ b reads as [a b], and ${in} $in as [$in][ ][$in].
    return value.bracketedForm();
}

TEST(ManifestLexer, TextsAndEscapes)
{
    struct Case {
        const char *text;
        bool isPath;
        const char *read;
    };
    // A path ends at a blank, colon, bar or newline, while a value takes the first three literally
    // and runs to the end of the line. Braces decide how far a name reaches: ${a.b} includes the
    // dot, $a.b stops before it. The caret marks the offending column: in ab $% the dollar is at
    // column 3, hence three spaces.
    const Case cases[] = {
        {"a$ b c", true, "[a b]"},
        {"a$:b:", true, "[a:b]"},
        {"a$$b|", true, "[a$b]"},
        {"b$\n   c d", true, "[bc]"},
        {"a # b\n", false, "[a # b]"},
        {"x: y | z\n", false, "[x: y | z]"},
        {"${in} $in\n", false, "[$in][ ][$in]"},
        {"${a.b}$a.b\n", false, "[$a.b][$a][.b]"},
        {"pre$x-y_z post\n", false, "[pre][$x-y_z][ post]"},
        {"\tx\xff#\n", false, "[\tx\xff#]"},
        {" x", true, ""},
        {"${}\n", false, "error: input:1: bad $-escape (literal $ must be written as $$)\n"},
        {"a ${b\n", false, "error: input:1: bad $-escape (literal $ must be written as $$)\na ${b\n  ^ near here"},
        {"ab $%\n", false, "error: input:1: bad $-escape (literal $ must be written as $$)\nab $%\n   ^ near here"},
        {"ab", false, "error: input:1: unexpected EOF\nab\n  ^ near here"},
        {"ab\rc\n", true, "error: input:1: lexing error\nab\rc\n  ^ near here"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readFirst(c.text, c.isPath), c.read) << c.text;
}

TEST(ManifestLexer, PathsOfAListEndAtBlanks)
{
    // Blanks and the continued line after b are skipped as part of reading b, so the next read
    // starts right at c.
    ManifestLexer lexer("b $\n c: d\n");
    std::vector<std::string> paths;
    std::string err;
    for (;;) {
        TemplateString path;
        ASSERT_TRUE(lexer.readText(path, true, err));
        // An empty path is a successful read that marks the end of the list. The colon that
        // stopped it is not consumed, as the token read after the loop shows.
        if (path.empty())
            break;
        paths.push_back(path.bracketedForm());
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"[b]", "[c]"}));
    EXPECT_EQ(lexer.readToken(), ManifestLexer::TokenColon);
}

TEST(ManifestLexer, ErrorContextIsCutAndPlaced)
{
    std::string err;
    const std::string longLine = "x = " + std::string(96, 'y') + "\n";
    ManifestLexer lexer(longLine.c_str());
    // Here err merely receives the name x; formatError replaces it later. The token read next is
    // the equals sign at column 2, which is where the caret goes, while the quoted line of 100
    // characters is cut to 72.
    lexer.readIdentifier(err);
    lexer.readToken();
    lexer.formatError("boom", err);
    EXPECT_EQ(err, "input:1: boom\n" + longLine.substr(0, 72) + "...\n  ^ near here");

    // A token at column 0 or at column 72 and beyond gets no context.
    ManifestLexer atStart("build\n");
    atStart.readToken();
    atStart.formatError("boom", err);
    EXPECT_EQ(err, "input:1: boom\n");
    const std::string farText = "a\n" + std::string(80, ' ') + "=\n";
    ManifestLexer far(farText.c_str());
    far.readToken();
    far.readToken();
    far.readToken();
    EXPECT_EQ(far.readToken(), ManifestLexer::TokenEquals);
    far.formatError("boom", err);
    EXPECT_EQ(err, "input:2: boom\n");

    // Before any read the position is line 1, column 0.
    ManifestLexer fresh("abc");
    fresh.formatError("boom", err);
    EXPECT_EQ(err, "input:1: boom\n");
}

TEST(ManifestLexer, ReadIdentifierAndPeek)
{
    ManifestLexer lexer("a.b-c_9 $\n  = rest\n");
    std::string name;
    ASSERT_TRUE(lexer.readIdentifier(name));
    EXPECT_EQ(name, "a.b-c_9");
    // A peek that does not match leaves the token in place, so the next one still finds the equals
    // sign. The continued line before it is skipped like a blank.
    EXPECT_FALSE(lexer.peekToken(ManifestLexer::TokenColon));
    EXPECT_TRUE(lexer.peekToken(ManifestLexer::TokenEquals));
    EXPECT_FALSE(ManifestLexer("=").readIdentifier(name));
    EXPECT_EQ(ManifestLexer::tokenHint(ManifestLexer::TokenColon), std::string(" ($ also escapes ':')"));
    EXPECT_EQ(ManifestLexer::tokenHint(ManifestLexer::TokenEquals), std::string());
}

TEST(ManifestLexer, TabAtATokenIsNamed)
{
    ManifestLexer lexer("\tx");
    EXPECT_EQ(lexer.readToken(), ManifestLexer::TokenError);
    // The description depends on the character at which the token failed: a tab gets its own
    // advice, and the slash below the general text.
    EXPECT_EQ(lexer.describeLastError(), "tabs are not allowed, use spaces");
    ManifestLexer other("/x");
    EXPECT_EQ(other.readToken(), ManifestLexer::TokenError);
    EXPECT_EQ(other.describeLastError(), "lexing error");
}

TEST(TextPieces, SplitJoinAndCaseBlindCompare)
{
    // Splitting gives one piece more than there are separators, so empty text is one empty piece
    // and a,,b, is four. Keeping the empty ones is what lets a join restore the structure.
    EXPECT_EQ(splitPieces("", ',').size(), 1u);
    const std::vector<TextPiece> pieces = splitPieces("a,,b,", ',');
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[1].toString(), "");
    EXPECT_EQ(joinPieces(pieces, ';'), "a;;b;");
    EXPECT_EQ(joinPieces({}, ';'), "");
    EXPECT_TRUE(equalsIgnoringCase("AbC", "aBc"));
    // These bytes differ by 0x20, just as A and a do, yet must compare as different: ignoring that
    // bit for all bytes would be wrong.
    EXPECT_FALSE(equalsIgnoringCase("\xc4", "\xe4"));
    EXPECT_FALSE(equalsIgnoringCase("ab", "abc"));
}

}  // namespace
