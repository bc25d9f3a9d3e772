// CATCH, THROW and ABORT: codes on the stack, depths set back, and execution going on after CATCH.
#include "ForthTestLines.h"

TEST(ExceptionWords, LinesLeaveTheirStacks)
{
    const ForthLineCase cases[] = {
        {"' X CATCH", "<1> 3", "", "X 1 2 3 THROW"},
        {"5 ' DUP CATCH", "<3> 5 5 0"},
        {"' DUP CATCH", "<1> -3"},
        {"42 CATCH", "<1> -9"},
        {"CATCH", "<1> -3"},
        {"1 0 THROW 2", "<2> 1 2"},
        {"' X CATCH THROW 4", "<1> 4", "", "X 1 DROP"},
        {"7 ' X CATCH THROW", "<1> 7", "-99 THROW undefined", "X 2 -99 THROW"},
        {"' ABORT CATCH", "<1> -1"},
        {"ABORT", "<0>", "abort thrown"},
        {"-2 THROW", "<0>", "abort thrown"},
        {"-13 THROW", "<0>", "undefined word"},
        {"1E THROW", "<0>", "invalid argument: unrelocated literal required"},
        {"' X CATCH", "<1> -24", "", "X 1E THROW"},
        // Cells the word consumed below the depth come back empty.
        {"1 2 ' X CATCH", "<3> 0 0 -3", "", "X DROP DROP DROP"},
        {"1 >R ' X CATCH R>", "<2> -3 1", "", "X 2 >R 3 >R DROP"},
        {"' Y CATCH 9", "<2> -3 9", "", "X DUP 1 ; Y X 2"},
        // A word that fails has popped its operands all the same, on integers and addresses alike.
        {"7 0 ' / CATCH", "<3> 0 0 -10"},
        {"HERE 5 + ' @ CATCH", "<2> 0 -9"},
        {"1 HERE 5 + ' ! CATCH", "<3> 0 0 -9"},
    };
    expectLines(cases);
}
