/*
 * Tests the STAPL lexer, the parser of located error lines and the script player with gtest. The
 * lexer is driven by hand through tokensOf, while whole scripts go through runScript, which hands
 * back the log as rows, groups and errors. Tables of cases pair a text with the exact tokens or
 * errors expected, line numbers included. Where a RecordingJTAG serves as the target, its trace
 * shows whether a script that should not run has touched the chain.
 */
#include "Bookmark.h"
#include "STAPLDiagnosticParser.h"
#include "STAPLParser.h"
#include "STAPLRunState.h"
#include "STAPLTestSupport.h"
#include "STAPLToken.h"
#include "STAPLTree.h"

#include <gtest/gtest.h>

using namespace STAPLToken;

namespace {

// The tokens of a text, with the identifier, string and number texts after their codes.
QStringList tokensOf(const QString &text)
{
    // The source is set directly and compile is bypassed, so nextChar has to load the first
    // look-ahead character before nextToken is asked for anything.
    STAPLParser lexer;
    lexer.source = text;
    lexer.nextChar();
    QStringList tokens;
    while (lexer.nextToken() != EndOfText) {
        QString item = QString::number(lexer.token);
        // Identifiers and strings leave their text in tokenText, numbers their value in
        // numberValue and bit vectors their node in the shared run state, so each is read before
        // the next token is fetched. Keywords and operators are just a code.
        if (lexer.token == Identifier || lexer.token == String)
            item += QLatin1Char(':') + lexer.tokenText;
        else if (lexer.token == Number)
            item += QLatin1Char(':') + QString::number(lexer.numberValue);
        else if (lexer.token == BitVector)
            item += QLatin1Char(':') + printText(STAPLRunState::instance().lastBitVector);
        tokens.append(item);
    }
    // Asking once more after the end must still give 0, so a caller that reads past the last token
    // keeps seeing the end.
    EXPECT_EQ(lexer.nextToken(), 0u);
    return tokens;
}

struct LexCase
{
    const char *text;
    // Expected items in the form tokensOf builds: a bare code such as "50" or a code with its text
    // such as "2:ABC".
    QStringList tokens;
};

class STAPLLexer : public testing::TestWithParam<LexCase>
{
};

TEST_P(STAPLLexer, ReadsTokens)
{
    EXPECT_EQ(tokensOf(QString::fromLatin1(GetParam().text)), GetParam().tokens);
}

// Identifiers come out in upper case, strings as written, and a string may lack its closing quote.
// Operators take the longest match, so <<= splits into 32 and 8, and >>> into 33 and 14. A binary
// literal runs on over spaces and line feeds: #1 0 1 becomes $5. Its first digit counts as the low
// bit of the printed hex digit, hence #0001 gives $8. Numbers wrap to 32 signed bits: 4294967295
// gives -1 and 4294967297 gives 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, STAPLLexer,
    testing::Values(LexCase{"Integer integer INTEGER", {"50", "50", "50"}},
                    LexCase{"a$b_1 1abc", {"2:A$B_1", "3:1", "2:ABC"}},
                    LexCase{"a..b", {"2:A", "34", "2:B"}},
                    LexCase{"#a", {"4:$", "2:A"}},
                    LexCase{"#1 0\n1 $ff $FF $0F $A5", {"4:$5", "4:$ff", "4:$ff", "4:$0f", "4:$a5"}},
                    LexCase{"#0001 $1", {"4:$8", "4:$1"}},
                    LexCase{"<<= <= >>> >= == != ! && & || | ~ ^ % : ( ) [ ] , ;",
                            {"32", "8", "11", "33", "14", "12", "9", "10", "29", "26", "25", "28", "27", "30",
                             "31", "24", "35", "18", "19", "16", "17", "15", "7"}},
                    LexCase{"x ' a comment\n\"a string\" \"open", {"2:X", "6:a string", "6:open"}},
                    LexCase{"2147483647 CHR$", {"3:2147483647", "68"}},
                    LexCase{"4294967295 4294967297", {"3:-1", "3:1"}}));

TEST(STAPLLexer, CountsLinesAndReportsBadCharacters)
{
    // Errors sit at the lexer's line, the look-ahead included: Y is reported after its line feed.
    const STAPLRun run = runScript(QStringLiteral("ACTION\r\nA\r=\n\n.b\f 4294967296 \xe9 x.y\n"), nullptr);
    EXPECT_EQ(run.errors, (QStringList{"4: bad character ignored", "4: bad character ignored",
                                       "4: ',' expected",
                                       "4: identifier or ';' expected", "4: unexpected token", "4: bad character ignored",
                                       "4: unexpected token", "4: bad character ignored", "5: unexpected token"}));
}

TEST(STAPLDiagnosticParser, ReadsTheToolLines)
{
    STAPLDiagnosticParser parser;
    Bookmark mark;
    // The path and the message both hold text that resembles the separators. The split falls at
    // the parentheses around the number, and the second error marker stays in the title.
    ASSERT_TRUE(parser.parse(QStringLiteral("/a/b(c).stp(12): error: x (y): error: z"), mark));
    EXPECT_EQ(mark.url(), QStringLiteral("/a/b(c).stp"));
    EXPECT_EQ(mark.line(), 12);
    // The tool line names no column, which shows as -1.
    EXPECT_EQ(mark.column(), -1);
    EXPECT_EQ(mark.kind(), 4);
    EXPECT_EQ(mark.title(), QStringLiteral("x (y): error: z"));
    Bookmark untouched(QStringLiteral("f"), 3, 1, QStringLiteral("t"), 2);
    // A warning line is refused, and a refused line must leave the caller's bookmark as it was.
    EXPECT_FALSE(parser.parse(QStringLiteral("f(1): warning: m"), untouched));
    EXPECT_EQ(untouched.line(), 3);
}

struct ErrorCase
{
    const char *script;
    // Compared as a whole and in log order, so an extra or missing follow-up error fails the case.
    QStringList errors;
};

class STAPLMalformed : public testing::TestWithParam<ErrorCase>
{
};

// Each error sits at the lexer's line, look-ahead included, so an error at the end of a line is
// reported on the next one.
TEST_P(STAPLMalformed, ReportsEachErrorAtTheLexersLine)
{
    RecordingJTAG target;
    const STAPLRun run = runScript(QString::fromLatin1(GetParam().script), &target);
    EXPECT_EQ(run.errors, GetParam().errors) << run.errors.join(QLatin1Char('|')).toStdString();
    // errorFiles gains an entry just for errors that carry a file, so equal sizes prove that each
    // error is located.
    EXPECT_EQ(run.errorFiles.size(), run.errors.size());
    // filter keeps the entries that contain the script path; getting the same list back means none
    // points elsewhere.
    EXPECT_EQ(run.errorFiles.filter(QStringLiteral("/scripts/test.stapl")), run.errorFiles);
    EXPECT_EQ(target.trace, std::string());
    // Either the failure row is in the log or the execution phase never opened its group.
    EXPECT_TRUE(run.rows.contains(QStringLiteral("Compilation failed")) ||
                !run.groups.contains(QStringLiteral("Executing script")));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, STAPLMalformed,
    testing::Values(
        ErrorCase{"PROCEDURE P;\nINTEGER A;\nA = -1;\nENDPROC;\n", {"3: bad expression"}},
        ErrorCase{"PROCEDURE P;\nIRSTOP DRSHIFT;\nSTATE;\nENDPROC;\n",
                  {"2: invalid stop state", "2: ';' expected", "4: bad state requested"}},
        ErrorCase{"PROCEDURE P;\nBOOLEAN B;\nB = !!B;\nIF B THEN X = 1 ENDPROC;\n",
                  {"3: bad expression", "3: ';' expected", "4: ';' expected", "5: ENDPROC expected", "5: ';' expected"}},
        ErrorCase{"PROCEDURE P;\nPUSH 1;\nENDPROC;\n", {"2: ENDPROC expected", "2: ';' expected", "3: unexpected token", "4: unexpected token"}},
        ErrorCase{"DATA D;\nINTEGER A;\nPRINT A;\nENDDATA;\n",
                  {"3: ENDDATA expected", "3: ';' expected", "4: unexpected token", "5: unexpected token"}},
        ErrorCase{"PROCEDURE P;\nDRSCAN 8, #1, 3;\nDRSCAN 8, #1, CAPTURE 3;\nWAIT DRSHIFT, 5 CYCLES, IRSHIFT;\nENDPROC;\n",
                  {"2: expected 'CAPTURE' or 'COMPARE'", "2: ';' expected", "4: variable expected",
                   "4: invalid wait-state for WAIT", "4: invalid end-state for WAIT"}},
        ErrorCase{"PROCEDURE P;\nENDPROC;\nNOTE \"a\" \"b\";\n",
                  {"3: unexpected token", "3: unexpected token", "3: unexpected token", "4: unexpected token"}},
        ErrorCase{"PROCEDURE P;\nENDPROC;\nPROCEDURE P;\nENDPROC;\n", {"5: procedure 'P' already defined"}},
        ErrorCase{"PROCEDURE P;\nBOOLEAN X;\nIF 1 THEN BOOLEAN X; ELSE BOOLEAN X;\nENDPROC;",
                  {"4: variable 'X' already defined", "4: variable 'X' already defined"}},
        ErrorCase{"DATA D;\nBOOLEAN X;\nINTEGER Y;\nENDDATA;\nPROCEDURE P USES D, D;\nENDPROC;\n",
                  {"7: data block 'D' already defined", "7: variable 'X' already defined",
                   "7: variable 'Y' already defined"}},
        ErrorCase{"PROCEDURE Q;\nL:\nENDPROC;\nPROCEDURE P USES NONE;\nCALL Q;\nGOTO L;\nX = Y;\nX = 1;\nENDPROC;\n",
                  {"10: using undeclared procedure or data block 'NONE'",
                   "10: undeclared procedure 'Q', assuming 'PROCEDURE Q;'", "10: undeclared label 'L', assuming 'L:'",
                   "10: undeclared variable 'X', assuming 'BOOLEAN X;'",
                   "10: undeclared variable 'Y', assuming 'BOOLEAN Y;'"}}));

TEST(STAPLParser, StopsAfterAHundredErrors)
{
    // The replace turns 150 letters into 150 separate words, enough to pass the limit: a hundred
    // errors are logged and the 101st entry says that there are too many.
    const STAPLRun run = runScript(QString(150, QLatin1Char('x')).replace(QLatin1String("x"), QLatin1String("x ")), nullptr);
    ASSERT_EQ(run.errors.size(), 101);
    EXPECT_EQ(run.errors.last(), QStringLiteral("1: too many errors"));
    EXPECT_EQ(run.rows.last(), QStringLiteral("Compilation failed"));
}

TEST(STAPLParser, EmptyScriptsParseAndRunNothing)
{
    // A script without procedures ends after parsing, with neither a checking nor an execution
    // group. In the third text the CRC statement ends the script, so the words after it cause no
    // error.
    for (const char *text : {"", "NOTE \"CREATOR\" \"test\";\nNOTE \"DATE\" \"today\";\n",
                             "CRC 1234;\nthis is not STAPL at all ("}) {
        RecordingJTAG target;
        const STAPLRun run = runScript(QString::fromLatin1(text), &target);
        EXPECT_EQ(run.groups, QStringList{"Parsing STAPL Script 'test.stapl'"}) << text;
        EXPECT_EQ(run.rows, QStringList{"Parsing successful"}) << text;
        EXPECT_EQ(target.trace, std::string()) << text;
    }
}

TEST(STAPLParser, ChecksAndRunsInPhases)
{
    RecordingJTAG target;
    // No action calls NEVER, so the execution phase opens but has no statement to run. The data
    // block is parsed but gets no checking row.
    const STAPLRun run = runScript(QStringLiteral("PROCEDURE NEVER;\nENDPROC;\nDATA D;\nENDDATA;\n"), &target);
    EXPECT_EQ(run.groups, (QStringList{"Parsing STAPL Script 'test.stapl'", "Semantic checking", "Executing script"}));
    EXPECT_EQ(run.rows, (QStringList{"Parsing procedure 'NEVER'", "Parsing data block 'D'", "Parsing successful",
                                     "Checking procedure NEVER"}));
    // Execution resets the TAP and runs nothing more.
    EXPECT_EQ(target.trace, "111111");
    // Every node of the run, those the checks made included, is gone with it.
    EXPECT_EQ(STAPLRunState::instance().nodeCount(), 0);
}

} // namespace

namespace {

TEST(STAPLParser, BoundsNesting)
{
    // Deep parentheses and long operator chains are refused before anything walks them.
    const QString parentheses = QString(5000, QLatin1Char('(')) + QLatin1Char('1');
    // replace goes on behind the text it inserted, so the plus in +1 is not expanded again: the
    // result is 1 followed by 3000 times +1.
    const QString chain = QStringLiteral("1") + QString(3000, QLatin1Char('+')).replace(QLatin1String("+"), QLatin1String("+1"));
    QString ifs;
    for (int i = 0; i < 300; ++i)
        ifs += QStringLiteral("IF 1 THEN ");
    for (const QString &body : {QStringLiteral("PRINT ") + parentheses + QLatin1Char(';'),
                                QStringLiteral("PRINT ") + chain + QLatin1Char(';'), ifs + QStringLiteral("PRINT 1;")}) {
        RecordingJTAG target;
        const STAPLRun run = runScript(inProcedure(body), &target);
        ASSERT_FALSE(run.errors.isEmpty());
        EXPECT_EQ(run.errors.first(), QStringLiteral("3: expression or statement nested too deeply"));
        EXPECT_EQ(target.trace, std::string());
    }
}

} // namespace
