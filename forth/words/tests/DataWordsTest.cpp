// The data-defining words: what their words push, TO, DOES> and >BODY, and how they fail.
#include "ForthTestLines.h"

// Checks what each defining word's children push and which accept TO. A failed TO leaves its
// operand on the stack.
TEST(DataWords, DataWordsPushTheirDataAndTakeStores)
{
    // Addresses count in cells: after 1 , 2 , the next free place is T+2. VARIABLE does not leave
    // its region open, so HERE after it lies in another one. In ARRAY the child adds its index to
    // the data address, so 2 A is the third cell.
    const ForthLineCase cases[] = {
        {"5 CONSTANT FIVE FIVE FIVE", "<2> 5 5"},
        {"2.5E0 CONSTANT HALF HALF", "<1> 2.5"},
        {"VARIABLE V V @ V", "<2> 0 #<DATA-ADDRESS V>"},
        {"VARIABLE V 7 V ! V @", "<1> 7"},
        {"VARIABLE V V CONSTANT W W 1 W ! V @", "<2> #<DATA-ADDRESS V> 1"},
        {"CREATE T 1 , 2 , T 1 + @ HERE", "<2> 2 #<DATA-ADDRESS T+2>"},
        {"VARIABLE V HERE", "<1> #<DATA-ADDRESS (ANON#N)>"},
        {"10 VALUE X X 20 TO X X", "<2> 10 20"},
        {"10 VALUE X : SETX TO X ; 30 SETX X", "<1> 30"},
        {"5 CONSTANT FIVE 5 TO FIVE", "<1> 5", "no store method defined: FIVE"},
        {"1 TO nowhere", "<1> 1", "undefined word: NOWHERE"},
        {"VARIABLE V ' V >BODY V =", "<1> 1"},
        {"10 VALUE X ' X >BODY", "<0>", ">BODY not allowed on imported word X"},
        {"5 >BODY", "<0>", "invalid address: not a code address"},
        {"' DUP >BODY", "<0>", "DUP does not have a PFA"},
        {": CONST CREATE , DOES> @ ; 5 CONST FIVE2 FIVE2 7 CONST SEVEN SEVEN FIVE2", "<3> 5 7 5"},
        {": ARRAY CREATE ALLOT DOES> + ; 5 ARRAY A 7 2 A ! 3 0 A ! 2 A @ 0 A @", "<2> 7 3"},
        {"DOES>", "<0>", "interpreting a compile-only word"},
        {"CONSTANT FIVE FIVE", "<0>", "stack underflow"},
        {"VALUE X", "<0>", "stack underflow"},
    };
    expectLines(cases);

    // The failure and the lookup share one interpreter, because the second line asks what the
    // first left behind.
    ForthTestLines lines;
    EXPECT_EQ(lines.run("CONSTANT FIVE"), QStringLiteral("stack underflow"));
    EXPECT_EQ(lines.run("FIVE"), QStringLiteral("undefined word: FIVE")) << "a failed definition is not entered";
}
