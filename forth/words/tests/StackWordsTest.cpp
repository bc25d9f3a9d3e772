// The stack words on cells of every kind, and what they leave behind when they fail.
#include "ForthTestLines.h"

TEST(StackWords, LinesLeaveTheirStacks)
{
    const ForthLineCase cases[] = {
        {"1 2 DROP", "<1> 1"},
        {"1 2 3 2DROP", "<1> 1"},
        {"1 DUP", "<2> 1 1"},
        {"1 2 2DUP", "<4> 1 2 1 2"},
        {"1 2 SWAP", "<2> 2 1"},
        {"1 2 3 4 2SWAP", "<4> 3 4 1 2"},
        {"1 2 OVER", "<3> 1 2 1"},
        {"1 2 3 4 2OVER", "<6> 1 2 3 4 1 2"},
        {"1 2 NIP", "<1> 2"},
        {"1 2 TUCK", "<3> 2 1 2"},
        {"1 2 3 ROT", "<3> 2 3 1"},
        {"1 2 3 -ROT", "<3> 3 1 2"},
        {"1 2 3 ROT -ROT", "<3> 1 2 3"},
        {"7 0 PICK", "<2> 7 7"},
        {"7 8 9 2 PICK", "<4> 7 8 9 7"},
        {"0 ?DUP 1 ?DUP", "<3> 0 1 1"},
        {"0E ?DUP HERE ?DUP", "<4> 0 0 #<DATA-ADDRESS (ANON#N)> #<DATA-ADDRESS (ANON#N)>"},
        {"DEPTH 7 DEPTH", "<3> 0 7 2"},
        {"1 >R 2 R@ R> ", "<3> 2 1 1"},
        {"1 2 2>R 2R@ 2R> ", "<4> 1 2 1 2"},
        {"' DUP DUP", "<2> #<CODE-ADDRESS DUP> #<CODE-ADDRESS DUP>"},
        {"1 SWAP", "<0>", "stack underflow"},
        {"DROP", "<0>", "stack underflow"},
        {"1 OVER", "<1> 1", "invalid argument"},
        {"1 2 3 2OVER", "<3> 1 2 3", "invalid argument"},
        {"0 PICK", "<0>", "invalid argument"},
        {"1 -1 PICK", "<1> 1", "invalid argument"},
        {"1 4294967296 PICK", "<1> 1", "invalid argument"},
        {"1 1E PICK", "<1> 1", "invalid argument: unrelocated literal required"},
        {"1 2 ROLL", "<2> 1 2", "unimplemented word"},
        {"R>", "<0>", "stack underflow"},
        {"R@", "<0>", "invalid argument"},
        {"1 >R 2R@", "<0>", "invalid argument"},
        {"1 2 3 ROT ROT ROT DEPTH", "<4> 1 2 3 3"},
        // Texts and addresses move with their cells, and a cell given up keeps nothing of theirs.
        {"S\" a\" S\" b\" S\" c\" ROT", "<3> b c a"},
        {"S\" a\" S\" b\" S\" c\" -ROT", "<3> c a b"},
        {"S\" a\" HERE TUCK", "<3> #<DATA-ADDRESS (ANON#N)> a #<DATA-ADDRESS (ANON#N)>"},
        {"S\" a\" 1 NIP S\" b\" NIP", "<1> b"},
        {"S\" a\" S\" b\" 2DUP", "<4> a b a b"},
        {"S\" a\" S\" b\" 1 2 2SWAP", "<4> 1 2 a b"},
        {"S\" a\" S\" b\" 1 PICK 1 SWAP", "<4> a b 1 a"},
        {"1 2 ROT", "<0>", "stack underflow"},
        {"1 -ROT", "<0>", "stack underflow"},
        {"1 TUCK", "<0>", "stack underflow"},
        {"NIP", "<0>", "stack underflow"},
        {"1 2DUP", "<0>", "stack underflow"},
        {"1 2 3 2SWAP", "<0>", "stack underflow"},
    };
    expectLines(cases);
}

TEST(StackWords, CellsKeepTheirKindAndAFullStackRefusesMore)
{
    ForthTestLines lines;
    ForthInterpreter &forth = lines.forth();
    forth.dataStack.push(ForthCell(QStringLiteral("text")));
    EXPECT_EQ(lines.run("DUP HERE DUP = SWAP >R R>"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<3> text 1 text"));

    forth.dataStack.setDepth(0);
    for (int i = 0; i < ForthStack::capacity - 1; ++i)
        forth.dataStack.push(ForthCell(i));
    EXPECT_EQ(lines.run("DUP DUP"), QStringLiteral("stack overflow"));
    EXPECT_EQ(forth.dataStack.depth(), ForthStack::capacity);
    EXPECT_EQ(forth.dataStack.peek(0).value, ForthStack::capacity - 2);
    EXPECT_EQ(lines.run("DEPTH"), QStringLiteral("stack overflow"));
    for (int i = 0; i < ForthStack::capacity; ++i)
        forth.returnStack.push(ForthCell(i));
    EXPECT_EQ(lines.run("DROP >R"), QStringLiteral("stack overflow")) << "the return stack is bounded alike";
}
