// Colon definitions and the words that feed them: what the compiled code leaves, and how the
// compiling words fail.
#include "ForthTestLines.h"

#include <forth/dictionary/ForthWordList.h>

// Covers compiling and running colon definitions, and the errors for words used in the wrong
// state.
TEST(DefinitionWords, DefinitionsRunTheirCompiledCode)
{
    // After ; the definition is still the current one but sealed, so IF then names X instead of
    // reporting that there is none. Starting Y while X is open abandons X, which was never entered
    // and so is not found. The arithmetic between [ and ] runs during compilation, and LITERAL
    // compiles only its result, 7.
    const ForthLineCase cases[] = {
        {": X ; X", "<0>"},
        {": X 1 EXIT 2 ; X", "<1> 1"},
        {": X DUP 0> IF 1 EXIT THEN 2 EXIT 3 ; 5 X -5 X", "<4> 5 1 -5 2"},
        {": FACT DUP 1 > IF DUP 1- RECURSE * THEN ; 10 FACT", "<1> 3628800"},
        {": X RECURSE ; X", "<0>", "return stack overflow"},
        {":NONAME 5 ; EXECUTE", "<1> 5"},
        {":NONAME 5 ; DUP", "<2> #<CODE-ADDRESS (NONAME-CHILD)> #<CODE-ADDRESS (NONAME-CHILD)>"},
        {": X [ 3 4 + ] LITERAL ; X", "<1> 7"},
        {": X S\" a text\" ; X S\" two\"", "<2> a text two"},
        {"CHAR abc [CHAR]", "<1> a", "interpreting a compile-only word"},
        {"X", "<2> 65 0", "", "X [CHAR] A [CHAR]"},
        {"CHAR", "<1> 0"},
        {"5 EXECUTE", "<0>", "invalid address: not a code address"},
        {"' DUP 1 SWAP EXECUTE", "<2> 1 1"},
        {"IF", "<0>", "no current definition"},
        {": X ; IF", "<0>", "sealed definition: X"},
        {": X ; [", "<0>", "interpreting a compile-only word"},
        {": X 1 [ : Y 2 ; Y X", "<1> 2", "undefined word: X"},
        {": X IF ;", "<0>", "control structure mismatch: no <colon-sys> on control stack; unterminated control structure?"},
        {";", "<0>", "no current definition"},
        {": X POSTPONE NOPE ;", "<0>", "undefined word: NOPE"},
        {": X ; IMMEDIATE : Y X ; Y", "<0>"},
        {"IMMEDIATE", "<0>", "no current definition"},
        {".\" hi\"", "<0>", "interpreting a compile-only word"},
    };
    expectLines(cases);
}

// Shows which code runs while a word is compiled and which runs later.
TEST(DefinitionWords, ImmediacyPostponeAndCompileCommaShapeTheCompiledCode)
{
    // In the COMPILE, case X holds the token of DUP as a literal; compiling Y runs X, which adds
    // DUP to Y, so 4 Y gives 4 4.
    const ForthLineCase cases[] = {
        // POSTPONE of a non-immediate word compiles a call into the definition open when it runs.
        {": COMPILE-DUP POSTPONE DUP ; IMMEDIATE : X COMPILE-DUP ; 3 X", "<2> 3 3"},
        // POSTPONE of an immediate word runs it when the enclosing word runs.
        {": MY-IF POSTPONE IF ; IMMEDIATE : X MY-IF 1 ELSE 2 THEN ; 0 X -1 X", "<2> 2 1"},
        {": X [ ' DUP ] LITERAL COMPILE, ; IMMEDIATE : Y X ; 4 Y", "<2> 4 4"},
        {"1 COMPILE,", "<0>", "invalid address: not a code address"},
        {":NONAME 7 ; IMMEDIATE EXECUTE", "<1> 7"},
        {": X 1 ] 2 ;", "<0>"},
    };
    expectLines(cases);

    ForthTestLines lines;
    // The count is taken first so that a nameless definition can be shown to add nothing.
    const qint64 before = lines.forth().forthWordList->words.size();
    EXPECT_EQ(lines.run(":NONAME 5 ; IMMEDIATE"), QString());
    EXPECT_EQ(lines.forth().forthWordList->words.size(), before) << "a nameless definition enters no wordlist";
    // IMMEDIATE works on the current definition, so it needs no name or wordlist entry.
    EXPECT_TRUE(lines.forth().definition->isImmediate());
    // The line ends without ; on purpose, leaving the definition open for the checks below.
    EXPECT_EQ(lines.run(": LATER 1"), QString());
    EXPECT_EQ(lines.forth().findWord("LATER"), nullptr) << "a definition is found only after ;";
    EXPECT_NE(lines.forth().state, 0) << "a definition continues on the next line";
    // This line starts in compiling state, so the 2 joins LATER, and ; enters the word in time for
    // its use.
    EXPECT_EQ(lines.run("2 ; LATER"), QString());
    // The token at the bottom was left by :NONAME; the 1 and 2 come from the two lines of LATER.
    EXPECT_EQ(lines.stack(), QStringLiteral("<3> #<CODE-ADDRESS (NONAME-CHILD)> 1 2"));
}

// Code that never returns to the interpreter's line loop has to poll for the interrupt itself.
TEST(DefinitionWords, CompiledCodeStopsOnInterrupt)
{
    ForthTestLines lines;
    lines.stopAfterPolls(3);
    // The loop has no words in its body, so the backward branch alone must lead to a poll.
    EXPECT_EQ(lines.run(": FOREVER BEGIN AGAIN ; FOREVER"), QStringLiteral("user interrupt"));
    EXPECT_EQ(lines.polls, 3);
    EXPECT_EQ(lines.run(": LONG 1000000000 0 DO 1 DROP LOOP ; LONG"), QStringLiteral("user interrupt"));
    // The interrupt may fall between 1 and DROP, so the depth is not known here and is set to 0.
    lines.forth().dataStack.setDepth(0);
    // An interrupt ends the line but leaves the interpreter usable for the next one.
    EXPECT_EQ(lines.run("1 2 +"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<1> 3"));
}
