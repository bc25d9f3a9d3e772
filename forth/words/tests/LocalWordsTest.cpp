// Declaring locals: what is compiled, where the names are found, and how the compiled code fails.
#include "ForthTestLines.h"

#include <forth/core/PLocalChild.h>
#include <forth/dictionary/ForthWordList.h>

TEST(LocalWords, DeclaredLocalsCompileButDoNotRun)
{
    const ForthLineCase cases[] = {
        {"1 2 X", "<2> 1 2", "host execution of this word not supported", "X LOCALS| A B |"},
        {"X", "<0>", "local variable execution not supported", "X TEMPS| T | T"},
        {"5 TO-T", "<1> 5", "host execution of this word not supported", "TO-T TEMPS| T | TO T"},
        {"LOCALS| A |", "<0>", "no current definition"},
        {"S\" a\" (LOCAL)", "<1> a", "no current definition"},
        {": X [ 5 (LOCAL) ] ;", "<0>", "invalid argument: string required"},
        {": X ; TEMPS| A | LOCALS| B |", "<0>", "sealed definition: X"},
        {": DUP-LOCAL TEMPS| DUP | DUP ; 5 DUP-LOCAL", "<1> 5", "local variable execution not supported"},
    };
    expectLines(cases);
}

TEST(LocalWords, LocalsBelongToTheirDefinition)
{
    ForthTestLines lines;
    ForthInterpreter &forth = lines.forth();
    EXPECT_EQ(lines.run(": X LOCALS| A B"), QString()) << "the end of the line ends the names";
    ASSERT_NE(forth.locals, nullptr);
    EXPECT_EQ(static_cast<PLocalChild *>(forth.locals->find("B"))->index, 1);
    EXPECT_EQ(forth.definition->localCount, 2);
    EXPECT_EQ(lines.run("[ S\" q\" (TEMP) ] q"), QStringLiteral("undefined word: Q")) << "the name keeps its case";
    EXPECT_EQ(forth.locals, nullptr) << "an error drops the locals with the definition";

    EXPECT_EQ(lines.run(": Y TEMPS| A B A | ;"), QString());
    EXPECT_EQ(forth.locals, nullptr) << "; forgets the locals";
    EXPECT_EQ(forth.definition->localCount, 3);
    EXPECT_EQ(lines.output.warnings.size(), 1) << "a repeated local is a redefinition";
    EXPECT_EQ(lines.run(": Z TEMPS| A | ;"), QString());
    EXPECT_EQ(forth.definition->localCount, 1) << "each definition counts its own";
    EXPECT_EQ(lines.run("A"), QStringLiteral("undefined word: A"));

    EXPECT_EQ(lines.run(": BAD TEMPS| DUP | nope"), QStringLiteral("undefined word: NOPE"));
    EXPECT_EQ(lines.run(": GOOD 2 DUP ; GOOD"), QString()) << "a failed definition's local shadows nothing";
    EXPECT_EQ(lines.stack(), QStringLiteral("<2> 2 2"));
}
