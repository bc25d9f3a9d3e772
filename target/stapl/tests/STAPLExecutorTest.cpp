#include "STAPLParser.h"
#include "STAPLRunState.h"
#include "STAPLTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct PrintCase
{
    const char *body;
    QStringList printed;
};

class STAPLPrints : public testing::TestWithParam<PrintCase>
{
};

TEST_P(STAPLPrints, RunsTheBodyAndPrints)
{
    RecordingJTAG target;
    const STAPLRun run = runScript(inProcedure(QLatin1String(GetParam().body)), &target);
    EXPECT_EQ(run.errors, QStringList());
    EXPECT_EQ(run.printed, GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, STAPLPrints,
    testing::Values(
        PrintCase{"PRINT 7 / 2, \" \", 0 - 7 / 2;", {"3 -3"}},
        PrintCase{"PRINT;", {""}},
        PrintCase{"INTEGER I[3]; I[0] = 1; I[1] = 0; I[2] = 3; PRINT \"I=\", I[];", {"I=[3, 0, 1]"}},
        PrintCase{"BOOLEAN B[8] = $A5; PRINT B[];", {"$a5"}},
        PrintCase{"BOOLEAN B[8] = $01; PRINT B[], \" \", B[7..0], \" \", B[0..7];", {"$01 $01 $80"}},
        PrintCase{"INTEGER A[4] = 0; INTEGER B[2]; B[0] = 5; B[1] = 6; A[] = B[]; PRINT A[];", {"[0, 0, 6, 5]"}},
        PrintCase{"INTEGER A[4]; PRINT A[10];", {"0"}},
        PrintCase{"INTEGER I = 5; FOR I = 3 TO 1; PRINT I; NEXT I; PRINT I;", {"5"}},
        PrintCase{"INTEGER I; FOR I = 1 TO 7 STEP 3; PRINT I; NEXT J; PRINT I;", {"1", "4", "7", "7"}},
        PrintCase{"INTEGER I; FOR I = 1 TO 10; I = I + 4; PRINT I; NEXT I;", {"5", "10"}},
        PrintCase{"INTEGER I; FOR I = 2147483646 TO 2147483647; PRINT I; NEXT I;", {"2147483646", "2147483647"}},
        PrintCase{"INTEGER N = 3; WHILE N > 0; PRINT N; N = N - 1; WEND; PRINT \"done\";", {"3", "2", "1", "done"}},
        PrintCase{"INTEGER N = 0; REPEAT; N = N + 1; UNTIL N == 3; PRINT N;", {"3"}},
        PrintCase{"INTEGER N = 0; WHILE 1; N = N + 1; IF N == 4 THEN GOTO OUT; WEND; OUT: PRINT N;", {"4"}},
        PrintCase{"INTEGER N = 0; AGAIN: N = N + 1; IF N < 3 THEN GOTO AGAIN; PRINT N;", {"3"}},
        PrintCase{"BOOLEAN X = 0; IF X THEN PRINT \"yes\"; ELSE PRINT \"no\"; IF !X THEN BEGIN PRINT 1; PRINT 2; END;",
                  {"no", "1", "2"}},
        PrintCase{"BOOLEAN F = 0; IF F && (1 / 0 == 1) THEN PRINT 1; IF !F || (1 / 0 == 1) THEN PRINT 2;", {"2"}},
        PrintCase{"PRINT 2 + 3 * 4, \" \", 10 - 4 - 3, \" \", (1 == 1) & 1, \" \", 6 | 9, \" \", 12 & 10, \" \", 12 ^ 10, \" \", 2 == 2 & 2;",
                  {"14 3 1 15 8 6 0"}},
        PrintCase{"PRINT 1 < 2, 2 < 1, 2 <= 2, 3 >= 4, 5 > 4, 1 != 2, \" \", 17 % 5, \" \", 1 << 4, \" \", 0 - 16 >> 2, \" \", ~0;",
                  {"101011 2 16 -4 -1"}},
        PrintCase{"PRINT 2147483647 + 1, \" \", 65536 * 65536;", {"-2147483648 0"}},
        PrintCase{"PRINT #101 == #1010, #11 == #01, $0F == #11110000;", {"101"}},
        PrintCase{"BOOLEAN B[4] = #1100; BOOLEAN C[4]; C[1..2] = B[1..0]; PRINT C[];", {"$6"}},
        PrintCase{"EXIT 1; PRINT 1; WAIT IDLE, 5 CYCLES, 25 USEC, IDLE; WAIT 1000 USEC; PRINT 2;", {"1", "2"}}));

TEST(STAPLExecutor, ProceduresShareDataBlocksAndVariables)
{
    RecordingJTAG target;
    const STAPLRun run = runScript(QStringLiteral("ACTION A = P1, MISSING, P2 OPTIONAL;\n"
                                                  "DATA D; INTEGER COUNT = 10; ENDDATA;\n"
                                                  "PROCEDURE P1 USES D; COUNT = COUNT + 1; PRINT COUNT; ENDPROC;\n"
                                                  "PROCEDURE P2 USES D, R; PRINT COUNT; CALL R; ENDPROC;\n"
                                                  "PROCEDURE R USES D, R; COUNT = COUNT + 1;\n"
                                                  "  IF COUNT < 14 THEN CALL R; PRINT \"R\", COUNT; ENDPROC;\n"),
                                   &target);
    EXPECT_EQ(run.errors, QStringList());
    // The data block is set up once; the recursive calls share its COUNT.
    EXPECT_EQ(run.printed, (QStringList{"11", "11", "R14", "R14", "R14"}));
}

} // namespace

namespace {

struct FailureCase
{
    const char *body;
    QString error;
    QStringList printed;
};

class STAPLRunFailures : public testing::TestWithParam<FailureCase>
{
protected:
    void SetUp() override { STAPLParser::setStepLimit(100000); }
    void TearDown() override { STAPLParser::setStepLimit(STAPLRunState::DefaultStepLimit); }
};

TEST_P(STAPLRunFailures, EndTheRunWithOneError)
{
    RecordingJTAG target;
    const STAPLRun run = runScript(inProcedure(QLatin1String(GetParam().body)), &target);
    EXPECT_EQ(run.errors, QStringList{GetParam().error});
    EXPECT_EQ(run.printed, GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, STAPLRunFailures,
    testing::Values(
        FailureCase{"INTEGER A = 1;\nPRINT A;\nA = A / (A - 1);\nPRINT A;", "0: division by zero", {"1"}},
        FailureCase{"INTEGER A = 5 % 0;", "0: division by zero", {}},
        FailureCase{"INTEGER M = 0 - 2147483647 - 1;\nPRINT M % (0 - 1);\nM = M / (0 - 1);",
                    "0: integer overflow in division", {"0"}},
        FailureCase{"PRINT 1 << 32;", "0: shift count '32' out of range", {}},
        FailureCase{"INTEGER N;\nWHILE 1;\nN = N + 1;\nWEND;", "0: step limit of 100000 statements reached", {}},
        FailureCase{"WHILE 1; WEND;", "0: step limit of 100000 statements reached", {}},
        FailureCase{"INTEGER I;\nFOR I = 1 TO 2 STEP 0;\nNEXT I;", "0: step limit of 100000 statements reached", {}},
        FailureCase{"INTEGER I;\nFOR I = 1 TO 2 STEP 0 - 1;\nI = I;\nNEXT I;",
                    "0: step limit of 100000 statements reached", {}},
        FailureCase{"L: GOTO L;", "0: step limit of 100000 statements reached", {}},
        FailureCase{"BOOLEAN B[16385];", "0: bad array dimension '16385' for 'B[]'", {}},
        FailureCase{"BOOLEAN B[0];", "0: bad array dimension '0' for 'B[]'", {}},
        FailureCase{"BOOLEAN A[4];\nA = 1;", "0: can't assign to whole array 'A', use 'A[]'", {}},
        FailureCase{"BOOLEAN A[4]; BOOLEAN S;\nS = A[];", "0: can't assign array to scalar S", {}},
        FailureCase{"INTEGER A[4];\nA[4] = 1;", "0: array index out of bounds", {}},
        FailureCase{"INTEGER A[4];\nA[1..4] = A[];", "0: array index out of bounds", {}},
        FailureCase{"INTEGER S;\nPRINT S[1];", "0: indexed value is not an array", {}},
        FailureCase{"BOOLEAN A[4];\nPRINT A[0..99999];", "0: array range 0..99999 too large", {}},
        FailureCase{"IF 2 THEN PRINT 1;", "0: Boolean value '0' or '1' expected, evaluated '2'", {}},
        FailureCase{"BOOLEAN A[2];\nWHILE A[]; WEND;", "0: Boolean value '0' or '1' expected, evaluated an array", {}},
        FailureCase{"INTEGER A[2];\nPRINT A[] == 1;", "0: incompatible type", {}},
        FailureCase{"INTEGER A[2];\nPRINT A[] + 1;", "0: bad type", {}},
        FailureCase{"GOTO INSIDE;\nIF 1 THEN BEGIN INSIDE: PRINT 1; END;", "0: Compiler error: can't find label 'INSIDE'",
                    {}},
        FailureCase{"REPEAT;\nPOSTIR 1;\nUNTIL 1;", "0: Compiler error: bad token", {}}));

TEST(STAPLExecutor, BoundsCallNesting)
{
    RecordingJTAG target;
    const STAPLRun run =
        runScript(QStringLiteral("ACTION A = P;\nPROCEDURE P USES P;\nPRINT 1;\nCALL P;\nENDPROC;\n"), &target);
    ASSERT_EQ(run.errors, QStringList{"0: CALL nesting deeper than 1000 levels"});
    EXPECT_EQ(run.printed.size(), 1001);
    // Statements nested inside each call count towards the executor's own bound.
    QString nested = QStringLiteral("CALL P;");
    for (int i = 0; i < 10; ++i)
        nested = QStringLiteral("IF 1 THEN ") + nested;
    const STAPLRun deep =
        runScript(QStringLiteral("ACTION A = P;\nPROCEDURE P USES P;\n") + nested + QStringLiteral("\nENDPROC;\n"), &target);
    EXPECT_EQ(deep.errors, QStringList{"0: statements nested deeper than 10000 levels"});
}

TEST(STAPLExecutor, StopsWhenAskedTo)
{
    // A target that asks for the stop in the middle of the run, as a Stop command would.
    class StoppingTarget : public RecordingJTAG
    {
    public:
        void scanDR(unsigned length, unsigned count) override
        {
            RecordingJTAG::scanDR(length, count);
            STAPLParser::requestStop();
        }
    } target;
    const STAPLRun run =
        runScript(inProcedure(QStringLiteral("WHILE 1;\nDRSCAN 1, #1;\nWEND;")), &target);
    EXPECT_EQ(run.errors, QStringList{"0: script stopped"});
    EXPECT_EQ(target.trace, "1111110DR(1)0");
    // The next run starts afresh.
    EXPECT_EQ(runScript(inProcedure(QStringLiteral("PRINT 1;")), &target).printed, QStringList{"1"});
}

} // namespace
