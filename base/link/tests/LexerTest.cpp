/*
 * Checks how the lexer splits C-like text into typed tokens, converts them to numbers and expands
 * identifiers. Setting the text already reads the first token, so type, text and precedence can be
 * examined at once, and next moves on until the type is TOKEN_EOL. The single token matchers are
 * also tried directly at chosen positions, and a subclass with a replacement table counts
 * expansions to show that they stay bounded.
 */
#include "CStyleLexer.h"
#include "LexerToken.h"
#include "ParserException.h"

#include <gtest/gtest.h>

namespace {

struct Token
{
    int type;
    QString text;
    bool operator==(const Token &o) const { return type == o.type && text == o.text; }
};

// The test library finds this operator through the namespace of Token, so the two have to stay in
// the same one; failures then show type names and text.
std::ostream &operator<<(std::ostream &out, const Token &t)
{
    return out << Lexer::tokenTypeName(t.type) << " '" << t.text.toStdString() << "'";
}

std::vector<Token> tokens(Lexer &lexer, const QString &input)
{
    std::vector<Token> result;
    // The current token is stored before next is called, as the first one is ready after setText.
    // Text that matches no token throws out of this loop.
    for (lexer.setText(input); lexer.type != TOKEN_EOL; lexer.next())
        result.push_back({lexer.type, lexer.tokenText()});
    return result;
}

TEST(CStyleLexer, ReadsTheTokensOfCExpressions)
{
    CStyleLexer lexer;
    // Literals keep their suffix or quotes in the token text. A float needs a digit after the
    // point, so "1." is an integer and a dot. Of several operators that fit, the longest is taken:
    // ">>>=" is one token.
    struct Case
    {
        const char *input;
        std::vector<Token> expected;
    } cases[] = {
        {"0x1FUL", {{TOKEN_HEXINTEGER, "0x1FUL"}}},
        {"0b101", {{TOKEN_BININTEGER, "0b101"}}},
        {"1.5 15", {{TOKEN_FLOAT, "1.5"}, {TOKEN_INTEGER, "15"}}},
        {"1.", {{TOKEN_INTEGER, "1"}, {TOKEN_DOT, "."}}},
        {"a>>>=b", {{TOKEN_IDENT, "a"}, {TOKEN_ARSHIFT_ASSIGN, ">>>="}, {TOKEN_IDENT, "b"}}},
        {"a>>b", {{TOKEN_IDENT, "a"}, {TOKEN_RSHIFT, ">>"}, {TOKEN_IDENT, "b"}}},
        {"@r0 $x1", {{TOKEN_REGISTER, "@r0"}, {TOKEN_IDENT, "$x1"}}},
        {"\"a\\\"b\"", {{TOKEN_STRING, "\"a\\\"b\""}}},
        {"a::b->c", {{TOKEN_IDENT, "a"}, {TOKEN_COLONCOLON, "::"}, {TOKEN_IDENT, "b"},
                     {TOKEN_POINTSAT, "->"}, {TOKEN_IDENT, "c"}}},
        {"x||y|=z", {{TOKEN_IDENT, "x"}, {TOKEN_LOGOR, "||"}, {TOKEN_IDENT, "y"},
                     {TOKEN_BITOR_ASSIGN, "|="}, {TOKEN_IDENT, "z"}}},
        // The binary prefix is lower case only: 0B101 is the integer 0 and a name.
        {"0B101", {{TOKEN_INTEGER, "0"}, {TOKEN_IDENT, "B101"}}},
        {"   ", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tokens(lexer, QString::fromLatin1(c.input)), c.expected) << c.input;
}

TEST(CStyleLexer, PrecedenceComesWithTheToken)
{
    CStyleLexer lexer;
    lexer.setText("*");
    // A higher number binds tighter: multiplication at 9, logical or at 0 and the assignment at
    // -3.
    EXPECT_EQ(lexer.precedence, 9);
    lexer.setText("||");
    EXPECT_EQ(lexer.precedence, 0);
    lexer.setText("+=");
    EXPECT_EQ(lexer.precedence, -3);
}

TEST(CStyleLexer, UnmatchedTextIsReportedWithTheRestOfTheInput)
{
    CStyleLexer lexer;
    try {
        tokens(lexer, "1 + \t2");
        FAIL() << "a tab matches no token";
    } catch (const ParserException &e) {
        // Blanks are skipped but a tab is not, so the reported rest begins with the tab itself.
        EXPECT_EQ(e.text(), "unrecognised token: \t2");
    }
    // An unterminated literal is no string token, and nothing else takes a quote.
    EXPECT_THROW(tokens(lexer, "\"abc"), ParserException);
}

TEST(Lexer, TokenConversions)
{
    CStyleLexer lexer;
    lexer.next();
    EXPECT_EQ(lexer.type, TOKEN_EOL) << "a lexer without input is at its end";
    lexer.setText("0x1FUL");
    // 0x1F is 31; conversion ends at the suffix, which stays in the token text.
    EXPECT_EQ(lexer.tokenInteger(), 31);
    EXPECT_TRUE(lexer.tokenIs("0x1FUL"));
    EXPECT_FALSE(lexer.tokenIs("0x1ful"));
    lexer.setText("0b101");
    EXPECT_EQ(lexer.tokenIntegerWithBinary(), 5u);
    EXPECT_EQ(lexer.tokenInteger(), 0) << "without binary, reading stops at the b";
    lexer.setText("0B1");
    EXPECT_STREQ(lexer.tokenTypeName(), "TOKEN_INTEGER") << "the binary prefix is lower case only";
    EXPECT_EQ(lexer.tokenIntegerWithBinary(), 0u);
    lexer.setText("017");
    // A leading zero means octal: 1 * 8 + 7 = 15.
    EXPECT_EQ(lexer.tokenInteger(), 15);
    lexer.setText("2.25");
    EXPECT_EQ(lexer.tokenDouble(), 2.25);
    EXPECT_STREQ(lexer.tokenTypeName(), "TOKEN_FLOAT");
    EXPECT_STREQ(Lexer::tokenTypeName(57), "TOKEN_COMMA");
    // Numbers outside the named types, above or below, get a fixed text.
    EXPECT_STREQ(Lexer::tokenTypeName(58), "TOKEN_UNKNOWN");
    EXPECT_STREQ(Lexer::tokenTypeName(-1), "TOKEN_UNKNOWN");
}

TEST(LexerToken, CategoryRunStopsAtItsLimit)
{
    CategoryLexerToken digits(QChar::Number_DecimalDigit, 2, TOKEN_INTEGER, 10);
    // Starts at index 1 and takes at most two digits, though four stand there. A failed match is a
    // null string.
    EXPECT_EQ(digits.match("x1234", 1), "12");
    EXPECT_TRUE(digits.match("x1234", 0).isNull());
    RegularExpressionLexerToken word("[a-z]+", TOKEN_IDENT, 10);
    EXPECT_EQ(word.match("12ab", 2), "ab");
    EXPECT_TRUE(word.match("12ab", 0).isNull()) << "a match later in the input does not count";
    RegularExpressionLexerToken optional("[a-z]*", TOKEN_IDENT, 10);
    EXPECT_TRUE(optional.match("12", 0).isNull()) << "an empty match would never move the lexer";
    // Positions count UTF-16 units, so the accented letter takes one place and the match starts at
    // index 1.
    EXPECT_EQ(optional.match("\u00e9ab", 1), "ab");
    RegularExpressionLexerToken anchored("^a", TOKEN_IDENT, 10);
    EXPECT_EQ(anchored.match("ab", 0), "a");
    EXPECT_TRUE(anchored.match("ba", 1).isNull()) << "the caret is the start of the input";
    RegularExpressionLexerToken boundary("\\b\\+", TOKEN_PLUS, 8);
    // The matcher has to see the whole input, not just the part from the position on: cut off at
    // index 1, the "+" would have no letter before it and the boundary would fail.
    EXPECT_EQ(boundary.match("a+", 1), "+") << "a word boundary depends on what stands before";
    EXPECT_TRUE(boundary.match("++", 1).isNull());
    StringLexerToken arrow("->", TOKEN_POINTSAT, 10);
    EXPECT_TRUE(arrow.match("-", 0).isNull());
    // A position past the end of the input is simply no match.
    EXPECT_TRUE(arrow.match("->", 5).isNull());
}

// A lexer whose identifiers expand as a table says.
class ExpandingLexer : public CStyleLexer
{
public:
    QString expandIdentifier(const QString &name) override
    {
        ++calls;
        // A name missing from the table yields a null string, which leaves the identifier as it
        // stands.
        return replacements.value(name);
    }
    QMap<QString, QString> replacements;
    int calls = 0;
};

TEST(Lexer, IdentifiersExpandThroughNestedInputs)
{
    ExpandingLexer lexer;
    lexer.replacements = {{"TWO", "1 + ONE"}, {"ONE", "1"}};
    // Once a replacement is used up, reading resumes behind the name it stood for. The text goes
    // in as it is, without parentheses, so the tokens mean 1 + (1 * 3).
    EXPECT_EQ(tokens(lexer, "TWO * 3"),
              (std::vector<Token>{{TOKEN_INTEGER, "1"}, {TOKEN_PLUS, "+"}, {TOKEN_INTEGER, "1"},
                                  {TOKEN_STAR, "*"}, {TOKEN_INTEGER, "3"}}));
}

TEST(Lexer, SelfReferentialExpansionIsBounded)
{
    ExpandingLexer lexer;
    lexer.replacements = {{"X", "X"}, {"Y", "(Y)"}, {"Z", "Z Z"}};
    // A replacement equal to the name is no replacement.
    EXPECT_EQ(tokens(lexer, "X"), (std::vector<Token>{{TOKEN_IDENT, "X"}}));
    // A name inside its own replacement stops expanding after 100 levels.
    const std::vector<Token> nested = tokens(lexer, "Y");
    // Each of the 100 levels adds an opening and a closing parenthesis, and the name that is no
    // longer expanded stands in the middle: 100 + 1 + 100. The opening ones take indexes 0 to 99,
    // so the name is at 100.
    EXPECT_EQ(nested.size(), 201u);
    EXPECT_EQ(nested[100], (Token{TOKEN_IDENT, "Y"}));
    // A name that doubles at every level would never end without a limit on expansions in all.
    lexer.calls = 0;
    // The depth limit alone would allow 2 to the power of 100 names here, so the total has to be
    // limited as well.
    const std::vector<Token> doubled = tokens(lexer, "Z");
    EXPECT_LT(lexer.calls, 20000);
    EXPECT_LT(doubled.size(), 30000u);
}

} // namespace
