#include "script/compiler/ESCompiler.h"
#include "script/compiler/ESTokenKind.h"
#include "script/ESException.h"
#include "script/ESName.h"
#include "script/tests/ESTestContext.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A token as text: the kind's display text, with the value of numbers, identifiers and strings.
QString tokens(const QString &source, ESTestContext &t)
{
    ESCompiler compiler(t.c);
    compiler.setSource(source);
    QStringList out;
    for (int kind = compiler.nextToken(); kind != TK_END; kind = compiler.nextToken()) {
        if (kind == TK_NUMBER)
            out << QStringLiteral("#") + ESContext::numberToText(compiler.numberConstant(compiler.tokenValue()));
        else if (kind == TK_IDENTIFIER || kind == TK_STRING)
            out << (kind == TK_STRING ? QStringLiteral("\"") : QString()) + esNameAt(compiler.tokenValue())->text;
        else
            out << ESCompiler::tokenName(kind);
    }
    return out.join(QLatin1Char(' '));
}

QString lexError(const QString &source)
{
    ESTestContext t;
    try {
        tokens(source, t);
    } catch (const ESException &e) {
        return t.errorText(e.value);
    }
    return QStringLiteral("no error");
}

} // namespace

TEST(ESLexerTest, TokenTable)
{
    const struct {
        const char *source;
        const char *tokens;
    } cases[] = {
        {"0x1F 0xg", "#31 #NaN g"},
        {"08", "#0 #8"},
        {"017 0 0.5", "#15 #0 #0.5"},
        {"1.e5 .5E-3", "#100000 #0.0005"},
        {"5.x", "#5 x"},
        {"1ex 1e+", "#1 x #1"},
        {"1e999 1e-400 4e-320", "#Infinity #0 #3.99996e-320"}, // a subnormal, written as %g writes it
        {"a/=b/c", "a /= b / c"},
        {"x >>>= y >>> z >> w >>= v", "x >>>= y >>> z >> w >>= v"},
        {"a === b !== c == d != e", "a === b !== c == d != e"},
        {"a&&b||c&=d|=e^=f", "a && b || c &= d |= e ^= f"},
        {"i++ + ++j -- -k", "i ++ + ++ j -- - k"},
        {"<= << <<= >= %= *=", "<= << <<= >= %= *="},
        {"$a _b c9", "$a _b c9"},
        {"this var function", "this var function"},
        {"a // comment\nb /* block\n */ c", "a b c"},
        {"a /* never closed", "a"},
        {"'\\101\\400'", "\"A 0"},
        {"\"\\b\\f\\n\\r\\t\\q\\\"\\'\"", "\"\b\f\n\r\tq\"'"},
    };
    for (const auto &c : cases) {
        ESTestContext t;
        EXPECT_EQ(tokens(QString::fromUtf8(c.source), t).toStdString(), c.tokens) << c.source;
    }
}

TEST(ESLexerTest, ErrorsAndTheirMessages)
{
    const struct {
        const char *source;
        const char *error;
    } cases[] = {
        {"\"never closed", "SyntaxError: end of file in string constant"},
        {"\"line\nbreak\"", "SyntaxError: newline in string constant"},
        {"'x\\", "SyntaxError: end of file in string constant"},
        {"'\\x4'", "SyntaxError: malformed hex escape sequence"},
        {"'\\u12g4'", "SyntaxError: malformed hex escape sequence"},
        {"a @ b", "SyntaxError: unknown character '@'"},
        {"1\xc3\xa9", "SyntaxError: unknown character '\xc3\xa9'"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lexError(QString::fromUtf8(c.source)).toStdString(), c.error) << c.source;
}

TEST(ESLexerTest, LinesAndNewlineFlag)
{
    ESTestContext t;
    ESCompiler compiler(t.c);
    compiler.setSource(QStringLiteral("a /* x\ny */ b\rc\nd"));
    compiler.nextToken();
    compiler.nextToken();
    EXPECT_FALSE(compiler.newlineBefore()) << "a block comment sets no newline flag";
    EXPECT_EQ(compiler.line(), 2);
    compiler.nextToken();
    EXPECT_TRUE(compiler.newlineBefore()) << "a carriage return does";
    EXPECT_EQ(compiler.line(), 2) << "but counts no line";
    EXPECT_EQ(compiler.peekToken(), TK_IDENTIFIER);
    EXPECT_TRUE(compiler.newlineBefore());
    EXPECT_EQ(compiler.line(), 3);
    EXPECT_EQ(compiler.nextToken(), TK_IDENTIFIER);
    EXPECT_EQ(compiler.nextToken(), TK_END);
    EXPECT_EQ(compiler.nextToken(), TK_END);
}

TEST(ESLexerTest, DisplayTexts)
{
    EXPECT_EQ(ESCompiler::tokenName(';'), QStringLiteral(";"));
    EXPECT_EQ(ESCompiler::tokenName(TK_END), QStringLiteral("end of input"));
    EXPECT_EQ(ESCompiler::tokenName(TK_USHR_ASSIGN), QStringLiteral(">>>="));
    EXPECT_EQ(ESCompiler::tokenName(TK_TRUE), QStringLiteral("token<181>"));
    EXPECT_EQ(ESCompiler::tokenName(TK_TRY), QStringLiteral("try"));
    EXPECT_EQ(ESCompiler::tokenName(NK_POSTINC), QStringLiteral("++"));
    EXPECT_EQ(ESCompiler::tokenName(155), QStringLiteral("1"));
    EXPECT_EQ(ESCompiler::tokenName(214), QStringLiteral("try-catch-finally"));
    EXPECT_EQ(ESCompiler::tokenName(300), QStringLiteral("token<300>"));
}
