// The declaration tokenizer: tokens, macros made from #define, documentation and overview comments,
// regions, tagged comments and the line counts.
#include "SourceBrowserContainer.h"
#include "SourceBrowserEventInterface.h"
#include "SourceBrowserLineIterator.h"
#include "SourceBrowserStatistics.h"
#include "SourceBrowserTokenizer.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Feeds the tokenizer from a text in memory, one line per call and without line feeds.
class Lines : public SourceBrowserLineIterator
{
public:
    // A text that ended in a line feed would give one more, empty line, which would count in the
    // statistics; the texts below therefore end without one.
    explicit Lines(const QString &text) : m_lines(text.split(QLatin1Char('\n'))) {}
    bool readLine(QString &line) override
    {
        if (m_next >= m_lines.size())
            return false;
        line = m_lines.at(m_next++);
        return true;
    }

private:
    QStringList m_lines;
    int m_next = 0;
};

class Events : public SourceBrowserEventInterface
{
public:
    // Directives and region marks both arrive here and are logged as text@line, tagged comments as
    // "tag word line endLine", all in one list, so a test can check their order too.
    void directive(const QString &text, int line) override { log << QStringLiteral("%1@%2").arg(text).arg(line); }
    void taggedComment(const QString &word, int line, int endLine) override
    {
        log << QStringLiteral("tag %1 %2 %3").arg(word).arg(line).arg(endLine);
    }
    QStringList log;
};

// A tokenizer over a text, with the macro container, events and counters it fills.
struct Tokens
{
    explicit Tokens(const QString &text, const QStringList &tags = {})
        : lines(text), tokenizer(std::make_unique<SourceBrowserTokenizer>(&lines, &events, &macros, &statistics, tags))
    {
    }
    // Reads up to the end and leaves TokenEnd out of the result. This uses the text up, so a
    // second call would give an empty list.
    std::vector<int> all()
    {
        std::vector<int> codes;
        for (int code = tokenizer->readToken(); code != TokenEnd; code = tokenizer->readToken())
            codes.push_back(code);
        return codes;
    }
    // The order of the members matters: the tokenizer is given the addresses of the four before
    // it, so it has to be built after them and destroyed before them.
    Lines lines;
    Events events;
    SourceBrowserContainer macros;
    SourceBrowserStatistics statistics;
    std::unique_ptr<SourceBrowserTokenizer> tokenizer;
};

// A text and the codes expected from it. A single-character token has its character as its code,
// so ')' stands beside the named codes in the same list.
struct TokenCase
{
    const char *text;
    std::vector<int> codes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TokenCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const TokenCase &c, std::ostream *out)
{
    *out << caseName(c.text);
}

class TokenCases : public testing::TestWithParam<TokenCase>
{
};

TEST_P(TokenCases, GiveTheCodes)
{
    // The texts are decoded as UTF-8, since some of them hold characters outside ASCII.
    Tokens tokens(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(tokens.all(), GetParam().codes) << GetParam().text;
}

// Some results are easy to misread. "1.5" is three tokens, as a number ends at the point.
// Character literals count as numbers. The L before a quote belongs to the literal, while Lx is a
// plain word. The words slots, Q_OBJECT and inline give no token, and neither do the characters |
// % # $ and the backslash. A string left open ends with its line, so the word on the next line is
// still read.
INSTANTIATE_TEST_SUITE_P(
    Texts, TokenCases,
    testing::Values(TokenCase{"a::b", {TokenIdentifier, TokenScope, TokenIdentifier}},
                    TokenCase{"x...)", {TokenIdentifier, TokenEllipsis, ')'}},
                    TokenCase{"1.5", {TokenNumber, '.', TokenNumber}},
                    TokenCase{"public slots:", {TokenPublic, ':'}},
                    TokenCase{"signals:", {TokenPublic, ':'}},
                    TokenCase{"Q_OBJECT\ninline", {}},
                    TokenCase{"x = '\\x41';", {TokenIdentifier, '=', TokenNumber, ';'}},
                    TokenCase{"s = \"a\\\"b\" L\"w\" L'c' Lx;", {TokenIdentifier, '=', TokenString, TokenString, TokenNumber,
                                                                 TokenIdentifier, ';'}},
                    TokenCase{"\"open\nnext", {TokenString, TokenIdentifier}},
                    TokenCase{"a | b % c # d $ \\ e", {TokenIdentifier, TokenIdentifier, TokenIdentifier, TokenIdentifier,
                                                      TokenIdentifier}},
                    TokenCase{"a / b // c\n/* d */ e", {TokenIdentifier, '/', TokenIdentifier, TokenIdentifier}},
                    TokenCase{"class struct union enum typedef template namespace operator virtual",
                              {TokenClass, TokenStruct, TokenUnion, TokenEnum, TokenTypedef, TokenTemplate,
                               TokenNamespace, TokenOperator, TokenVirtual}},
                    // Outside ASCII a character starts no word or number, but it may go on with one.
                    TokenCase{"\u00e9x \u0663 na\u00efve", {TokenIdentifier, TokenIdentifier}},
                    TokenCase{"/* never closed", {}}));

TEST(SourceBrowserTokenizer, DefinesBecomeMacrosWithTheCommentAboveThem)
{
    Tokens tokens(QStringLiteral("/*! Returns the size. */\n#define SIZE 4\n#define MAX(a, b) \\\n   ((a) > (b) ? (a) : (b))\n"
                                 "/*! far */\n\n\n#define FAR 1\nint x;\n# define SPACED 1\n  #define INDENTED 1"));
    EXPECT_EQ(tokens.all(), (std::vector<int>{TokenIdentifier, TokenIdentifier, ';'}));
    SourceBrowserMacro *size = tokens.macros.findMacro(QStringLiteral("SIZE"));
    ASSERT_TRUE(size);
    // The comment is kept as written between its opening and closing marks, with the "!" and the
    // spaces around the words.
    EXPECT_EQ(size->comment(), QStringLiteral("! Returns the size. "));
    EXPECT_EQ(size->body(), QStringLiteral("#define SIZE 4"));
    EXPECT_EQ(size->declarationLine(), 1);
    EXPECT_EQ(size->access(), SourceBrowserObject::Public);
    // The body of a continued macro keeps the backslash, the line feed and the indentation, so it
    // can be shown just as it was written.
    EXPECT_EQ(tokens.macros.findMacro(QStringLiteral("MAX"))->body(),
              QStringLiteral("#define MAX(a, b) \\\n   ((a) > (b) ? (a) : (b))"));
    // Two blank lines part this comment from FAR, so the macro doesn't take it. It stays pending,
    // even after the tokens of `int x;` have been read.
    EXPECT_EQ(tokens.macros.findMacro(QStringLiteral("FAR"))->comment(), QString());
    EXPECT_EQ(tokens.tokenizer->pendingComment(), QStringLiteral("! far "));
    // A macro is made only when the line starts with "#define" unbroken: a space before or after
    // the "#" prevents it. Such lines still count as directives, which gives the 6 below: SIZE
    // one, MAX two, FAR, SPACED and INDENTED one each.
    EXPECT_FALSE(tokens.macros.findMacro(QStringLiteral("SPACED")));
    EXPECT_FALSE(tokens.macros.findMacro(QStringLiteral("INDENTED")));
    EXPECT_EQ(tokens.events.log.first(), QStringLiteral("#define SIZE 4@1"));
    EXPECT_EQ(tokens.statistics.lines, 11);
    EXPECT_EQ(tokens.statistics.blankLines, 2);
    EXPECT_EQ(tokens.statistics.preprocessorLines, 6);
    EXPECT_EQ(tokens.statistics.commentLines, 2);
}

TEST(SourceBrowserTokenizer, LinesKeepTheirNumbersAcrossDirectivesAndDeadBlocks)
{
    // The inner #if 1 lies in the dead block, and its #endif must close only itself. If it closed
    // the outer #if 0, the #else would be matched wrongly and `live` would be lost.
    Tokens tokens(QStringLiteral("#if 0\nint dead;\n#if 1\nint deeper;\n#endif\n#else\nint live;\n#endif\n/* x\n#define INSIDE 1\n*/ y"));
    std::vector<int> lines;
    QStringList words;
    for (int code = tokens.tokenizer->readToken(); code != TokenEnd; code = tokens.tokenizer->readToken())
        if (code == TokenIdentifier) {
            words << tokens.tokenizer->wordText();
            lines.push_back(tokens.tokenizer->tokenLine());
        }
    EXPECT_EQ(words, QStringList({QStringLiteral("int"), QStringLiteral("live"), QStringLiteral("y")}));
    EXPECT_EQ(lines, (std::vector<int>{7, 7, 11}));
    // A #define at the start of a line makes a macro even inside a block comment.
    EXPECT_TRUE(tokens.macros.findMacro(QStringLiteral("INSIDE")));
    // The directives nested in the dead block are not reported, so #else comes straight after #if
    // 0.
    EXPECT_EQ(tokens.events.log.mid(0, 2), QStringList({QStringLiteral("#if 0@0"), QStringLiteral("#else@5")}));
}

TEST(SourceBrowserTokenizer, OverviewRegionAndTaggedComments)
{
    Tokens tokens(QStringLiteral("/*!! Header overview */\n/*! \\overview More */\n/*! \\region Input and Output */\n"
                                 "a // FIXME later\n/*! \\endregion */ b // plain"),
                  {QStringLiteral("FIXME")});
    // Reading the first token, `a`, passes the three comments above it, so the overview and the
    // region are known by now.
    tokens.tokenizer->readToken();
    // Both kinds of overview comment are joined in the order of the text. The "!!" is dropped from
    // the first, while the second keeps its command word.
    EXPECT_EQ(tokens.tokenizer->overview(), QStringLiteral("Header overview \\overview More "));
    EXPECT_EQ(tokens.tokenizer->regionName(), QStringLiteral("Input and Output"));
    // Overview and region comments document no declaration, so none is pending, and -1 stands for
    // no comment end.
    EXPECT_EQ(tokens.tokenizer->pendingComment(), QString());
    EXPECT_EQ(tokens.tokenizer->commentEndLine(), -1);
    tokens.tokenizer->readToken();
    EXPECT_EQ(tokens.tokenizer->regionName(), QString());
    EXPECT_EQ(tokens.events.log, QStringList({QStringLiteral("#region Input and Output@2"), QStringLiteral("tag FIXME 3 4"),
                                              QStringLiteral("#endregion@4")}));
}

TEST(SourceBrowserTokenizer, PushedBackTokensComeBackInReverseAndSkippingHidesWords)
{
    Tokens tokens(QStringLiteral("word class other"));
    EXPECT_EQ(tokens.tokenizer->readToken(), TokenIdentifier);
    // Tokens pushed back form a stack: "back" goes in last and comes out first, then "(". Only
    // after both does reading go on in the text.
    tokens.tokenizer->pushBack('(', QString());
    tokens.tokenizer->pushBack(TokenIdentifier, QStringLiteral("back"));
    EXPECT_EQ(tokens.tokenizer->readToken(), TokenIdentifier);
    EXPECT_EQ(tokens.tokenizer->wordText(), QStringLiteral("back"));
    EXPECT_EQ(tokens.tokenizer->readToken(), '(');
    // While skipping, words aren't looked at: the keyword `class` comes back as a plain identifier
    // with an empty text. A caller must switch this off again before it needs keywords.
    tokens.tokenizer->setSkipping(true);
    EXPECT_EQ(tokens.tokenizer->readToken(), TokenIdentifier);
    EXPECT_EQ(tokens.tokenizer->wordText(), QString());
    tokens.tokenizer->setSkipping(false);
    EXPECT_EQ(tokens.tokenizer->readToken(), TokenIdentifier);
    EXPECT_EQ(tokens.tokenizer->wordText(), QStringLiteral("other"));
    EXPECT_EQ(tokens.tokenizer->readToken(), TokenEnd);
    // The end repeats, so a caller that reads once too often gets TokenEnd again.
    EXPECT_EQ(tokens.tokenizer->readToken(), TokenEnd);
}
}
