// Data regions: allotment and its growth, bounds-checked fetch and store, and the memory words.
#include "ForthTestLines.h"

#include <forth/memory/PMemory.h>

// Each case gives a line, the stack expected after it and, for a failing line, the error. N stands
// for the region's number, which depends on how many anonymous regions the process made before.
// The stack is compared after errors too: a 2! that fails in its store leaves one of its two
// values there. In the case with -3 ALLOT the allotment falls to -1, so HERE 1+ is offset 0 and
// still lies outside.
TEST(MemoryWords, LinesLeaveTheirStacks)
{
    const char *outsideFetch = "invalid address: cell fetch outside allotted region";
    const ForthLineCase cases[] = {
        {"HERE 5 , @", "<1> 5"},
        {"HERE @", "<0>", outsideFetch},
        {"1 ALLOT HERE 1 - @", "<1> 0"},
        {"5 @", "<0>", "invalid address: not a data address"},
        {"1E 2@", "<0>", "invalid address: not a data address"},
        {"5 5 !", "<0>", "invalid address: not a data address"},
        {"HERE 1 ALLOT 7 OVER ! 3 OVER +! @", "<1> 10"},
        {"HERE 2 ALLOT 10 20 ROT DUP >R 2! R@ @ R@ 1+ @ R> 2@", "<4> 20 10 10 20"},
        {"HERE 1 ALLOT DUP 1+ HERE =", "<2> #<DATA-ADDRESS (ANON#N)> 1"},
        {"1 ALLOT HERE 5 SWAP !", "<0>", "invalid address: cell store outside allotted region"},
        {"2 ALLOT -3 ALLOT HERE 1+ @", "<0>", outsideFetch},
        {"1E ALLOT", "<0>", "invalid argument: unrelocated literal required"},
        {"1048577 ALLOT", "<0>", "invalid argument: allotment too large"},
        {"-9223372036854775808 ALLOT", "<0>", "invalid argument: allotment too large"},
        {"HERE S", "<1> #<DATA-ADDRESS (ANON#N)>", "undefined word: S"},
        {"HERE CHAR+ 3 CHARS 1E CHARS", "<3> #<DATA-ADDRESS (ANON#N)+1> 3 1"},
        {"HERE 1 2 MOVE", "<3> #<DATA-ADDRESS (ANON#N)> 1 2", "unimplemented word"},
        {"UNUSED", "<0>", "unimplemented word"},
        {"HERE 4 ALLOT 3 + 2@", "<0>", outsideFetch},
        {"HERE 1E 1 ROT 2!", "<1> 1", "invalid address: cell store outside allotted region"},
        {"HERE 1 ALLOT 1E SWAP 2!", "<0>", "stack underflow"},
    };
    expectLines(cases);
}

TEST(MemoryWords, CommaReservesItsCellBeforeItPopsAndPlusStoreLeavesABadCellAlone)
{
    ForthTestLines lines;
    ForthInterpreter &forth = lines.forth();
    // The stack is empty, so the pop fails after the cell has been allotted.
    EXPECT_EQ(lines.run(","), QStringLiteral("stack underflow"));
    ASSERT_NE(forth.dataRegion, nullptr);
    EXPECT_EQ(forth.dataRegion->allotted, 1) << "the cell stays reserved";
    forth.dataStack.push(ForthCell(QStringLiteral("text")));
    // The comma puts the text into cell 1, behind the cell kept above, and HERE 1- is the address
    // of that cell. The addition is refused before anything is stored, though both operands of +!
    // are gone from the stack.
    EXPECT_EQ(lines.run(", 1 HERE 1- +!"), QStringLiteral("invalid argument: invalid operand combination"));
    EXPECT_EQ(forth.dataRegion->fetch(1).toText(), QStringLiteral("text"));
    EXPECT_EQ(forth.dataStack.depth(), 0);
}

TEST(MemoryWords, RegionsGrowOnceEvery256CellsAndAnonymousOnesAreNumbered)
{
    ForthTestLines lines;
    ForthInterpreter &forth = lines.forth();
    EXPECT_EQ(lines.run("HERE"), QString());
    PMemory *region = forth.dataRegion;
    // mid(6) drops "(ANON#" and chopped(1) the closing parenthesis, which leaves the number.
    const int number = region->name.mid(6).chopped(1).toInt();
    EXPECT_EQ(region->name, QStringLiteral("(ANON#%1)").arg(number));
    EXPECT_GE(number, 1);
    EXPECT_EQ(region->cells.size(), 256);
    EXPECT_EQ(region->flags, PLabel::Primitive);
    EXPECT_EQ(lines.run("300 ALLOT"), QString());
    // 300 allotted cells exceed the first 256, so the array takes 300 + 256.
    EXPECT_EQ(region->cells.size(), 556);
    // These bring the allotment to 555, one below the array's size.
    for (int i = 0; i < 255; ++i)
        region->allot(1);
    EXPECT_EQ(region->cells.size(), 556) << "255 more cells need no growth";
    // The allotment reaches 556, the array's size, which is the point where allot grows it again.
    region->allot(1);
    EXPECT_EQ(region->cells.size(), 556 + 256);
    // 556 - 1000 leaves an allotment of -444, so even offset 0 is refused below.
    region->allot(-1000);
    EXPECT_EQ(region->cells.size(), 556 + 256) << "the array never shrinks";
    EXPECT_EQ(thrownBy([&] { region->fetch(0); }).first, -9) << "below zero no offset is valid";

    // With no current region HERE makes a new one, which takes the next number. The first region's
    // address is still on the stack, so only the end of the stack text is compared.
    forth.dataRegion = nullptr;
    EXPECT_EQ(lines.run("HERE"), QString());
    EXPECT_EQ(forth.dataRegion->name, QStringLiteral("(ANON#%1)").arg(number + 1));
    EXPECT_TRUE(lines.stack().endsWith(QStringLiteral(" #<DATA-ADDRESS (ANON#%1)>").arg(number + 1))) << lines.stack().toStdString();
}

// Compiled fetches and stores through an address reach the region's cells where they are now, after
// an allotment has moved them.
TEST(MemoryWords, CompiledFetchesAndStoresFollowTheCellsOfARegionThatGrew)
{
    ForthTestLines lines;
    // Each BUMP adds 1 and doubles: 1 becomes 4, then 10, then 22. The array grows to 1257 and
    // then to 3257 cells between the runs, so a cell address kept from an earlier run would miss
    // the later values.
    EXPECT_EQ(lines.run("CREATE T 1 , : BUMP T @ 1 + T ! T @ 2 * T ! ; BUMP 1000 ALLOT BUMP 2000 ALLOT BUMP T @"),
              QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<1> 22"));
}

// Regions each within their own maximum cannot together take the IDE's memory: the line that would
// fill the data space fails, the interpreter goes on, and its regions' cells are given back with it.
TEST(MemoryWords, TheDataSpaceIsBoundedInTotal)
{
    // Regions alive elsewhere in the process count too, so the end is compared with this value and
    // not with zero.
    const qint64 before = PMemory::totalCells();
    {
        ForthTestLines lines;
        EXPECT_EQ(lines.run(": BIG CREATE 1000000 ALLOT ;"), QString());
        // Two regions of 1000256 cells leave at most 96640 of the 2097152, so the third region can
        // still be created but its ALLOT does not fit.
        EXPECT_EQ(lines.run("BIG A BIG B BIG C"), QStringLiteral("-8 THROW undefined: data space full"));
        EXPECT_LE(PMemory::totalCells(), PMemory::maximumTotalCells);
        EXPECT_EQ(lines.run("HERE 5 , @ 2 +"), QString());
        EXPECT_EQ(stackText(lines.forth().dataStack), QStringLiteral("<1> 7"));
    }
    EXPECT_EQ(PMemory::totalCells(), before);
    ForthTestLines fresh;
    EXPECT_EQ(fresh.run("BIG"), QStringLiteral("undefined word: BIG"));
    // Offset 999999 is the last allotted cell, so the store and the fetch reach the far end of the
    // grown array.
    EXPECT_EQ(fresh.run("HERE 1000000 ALLOT DUP 999999 + 3 SWAP ! 999999 + @"), QString());
    EXPECT_EQ(stackText(fresh.forth().dataStack), QStringLiteral("<1> 3"));
}
