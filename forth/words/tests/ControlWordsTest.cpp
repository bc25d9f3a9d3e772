// Branches, loops and CASE: the stacks the compiled code leaves, and the control-stack checks.
#include "ForthTestLines.h"

#include <forth/words/ControlEntries.h>
#include <forth/words/ControlWords.h>

// Runs each control structure and checks the messages for unbalanced ones. DO always enters its
// body, so equal bounds give one pass, and 5 10 DO also stops after one because the index is
// already past the limit; ?DO skips the body on equal bounds.
TEST(ControlWords, BranchesAndLoopsLeaveTheirStacks)
{
    // A step need not hit the limit: from 10 down by 3 the loop yields 10 7 4 1 and ends when the
    // index passes 0. ENDCASE drops the top cell, so for 3 it drops the default's 99 and the 3
    // remains. J is refused at compile time inside a single loop, but inside two it compiles and
    // fails when run.
    const ForthLineCase cases[] = {
        {": T IF 1 ELSE 2 THEN ; 0 T -1 T 5 T", "<3> 2 1 1"},
        {": T AHEAD 1 THEN 2 ; T", "<1> 2"},
        {": T 0 BEGIN 1+ DUP 5 = UNTIL ; T", "<1> 5"},
        {": T 0 BEGIN DUP 3 < WHILE 1+ REPEAT 10 ; T", "<2> 3 10"},
        {": T BEGIN 0 WHILE 1 REPEAT 2 ; T", "<1> 2"},
        {": T 5 0 DO I LOOP ; T", "<5> 0 1 2 3 4"},
        {": T 0 0 DO I LOOP ; T", "<1> 0"},
        {": T 5 10 DO I LOOP ; T", "<1> 10"},
        {": T 10 0 DO I 3 +LOOP ; T", "<4> 0 3 6 9"},
        {": T 0 10 DO I -3 +LOOP ; T", "<4> 10 7 4 1"},
        {": T 10 0 DO I DUP 3 = IF LEAVE THEN LOOP ; T", "<4> 0 1 2 3"},
        {": T 3 0 DO 2 0 DO I LOOP I LOOP ; T", "<9> 0 1 0 0 1 1 0 1 2"},
        {": T 0 0 ?DO I LOOP 7 ; T", "<1> 7"},
        {": T 3 1 ?DO I LOOP ; T", "<2> 1 2"},
        {": T 2 0 DO 2 0 DO J LOOP LOOP ; T", "<0>", "unimplemented word"},
        {": T 1 0 DO 1 0 DO I DROP LOOP LOOP 9 ; T", "<1> 9"},
        {": T 100000 0 DO LOOP 7 ; T", "<1> 7"},
        {": T 5 0 DO LEAVE LOOP 7 ; T", "<1> 7"},
        {": T 3 0 DO BEGIN I 7 UNTIL LOOP ; T", "<3> 0 1 2"},
        {": T CASE 1 OF 10 ENDOF 2 OF 20 ENDOF 99 ENDCASE ; 1 T 2 T 3 T", "<3> 10 20 3"},
        {": T IF ; ", "<0>", "control structure mismatch: no <colon-sys> on control stack; unterminated control structure?"},
        {": T BEGIN THEN ;", "<0>", "control structure mismatch: no <orig> on control stack; missing IF?"},
        {": T UNTIL ;", "<0>", "control structure mismatch: no <dest> on control stack; missing BEGIN?"},
        {": T 1 IF REPEAT ;", "<0>", "control structure mismatch: no <dest> on control stack, missing BEGIN?"},
        {": T BEGIN BEGIN REPEAT ;", "<0>", "control structure mismatch: no <orig> on control stack; missing WHILE?"},
        {": T LOOP ;", "<0>", "control structure mismatch: no <do-sys> on control stack; missing DO?"},
        {": T I ;", "<0>", "control structure mismatch: I not in DO-LOOP"},
        {": T 1 0 DO J LOOP ;", "<0>", "control structure mismatch: J not in DO-LOOP"},
        {": T LEAVE ;", "<0>", "control structure mismatch: LEAVE not in DO-LOOP"},
        {": T OF ;", "<0>", "control structure mismatch: OF not within CASE"},
        {": T ENDOF ;", "<0>", "control structure mismatch: control stack underflow"},
        {": T CASE ENDOF ;", "<0>", "control structure mismatch: ENDOF not matched with OF"},
        {": T BEGIN CASE ENDOF ;", "<0>", "control structure mismatch: ENDOF not matched with OF"},
        {": T ENDCASE ;", "<0>", "control structure mismatch: ENDCASE not matched with CASE"},
        {": T S\" x\" 0 DO LOOP ; T", "<0>", "invalid argument: unrelocated literal required"},
        {": T S\" x\" IF THEN ; T", "<0>", "invalid argument: unrelocated literal required"},
        {"IF", "<0>", "no current definition"},
    };
    expectLines(cases);
}

// Follows the run-time loop stack, which is separate from the control stack used while compiling.
TEST(ControlWords, LoopFramesComeAndGoWithTheirLoops)
{
    ForthTestLines lines;
    ForthInterpreter &forth = lines.forth();
    // LEAVE has to remove the frame itself, since it jumps past the LOOP that would have done so.
    EXPECT_EQ(lines.run(": T 10 0 DO I 4 = IF LEAVE THEN LOOP ; T"), QString());
    EXPECT_TRUE(forth.loopStack.empty());
    // Here +LOOP ends the loop by counting down, and takes its frame away too.
    EXPECT_EQ(lines.run(": U 0 10 DO I -3 +LOOP ; U"), QString());
    EXPECT_TRUE(forth.loopStack.empty());
    EXPECT_EQ(lines.run(": V 5 0 DO EXIT LOOP ; V"), QString());
    EXPECT_EQ(forth.loopStack.size(), 1u) << "EXIT leaves its frame behind";

    // The run-time item of LOOP without a frame.
    forth.loopStack.clear();
    // The clear above removes the frame that EXIT left, which this item would otherwise find. With
    // none there it has to throw before its null argument matters.
    PLoopRun orphan(nullptr);
    EXPECT_EQ(thrownBy([&] { orphan.execute(forth); }).second, QStringLiteral("loop stack underflow"));

    // A failed definition takes what it pushed along, its colon-sys too.
    EXPECT_EQ(lines.run(": X BEGIN THEN ;"), QStringLiteral("control structure mismatch: no <orig> on control stack; missing IF?"));
    // BEGIN had pushed an entry above the one from the colon, so a top of 0 means that both were
    // discarded.
    EXPECT_EQ(forth.controlStack.top, 0);
}

// Positions count from the top at 0, and findKind takes which match is wanted, counted from 1, and
// returns its position or -1.
TEST(ControlStack, PopPickAndFindByKind)
{
    // The text is the second part of what thrownBy returns; the throw code is the first.
    ControlStack stack;
    EXPECT_EQ(thrownBy([&] { stack.pop(); }).second, QStringLiteral("control structure mismatch: control stack underflow"));
    // From the top down the stack will read do-sys, orig, do-sys, colon-sys, at positions 0 to 3.
    // That puts the first do-sys at 0 and the second at 2, with no third.
    stack.push(std::make_shared<CSColonSys>());
    stack.push(std::make_shared<CSDoSys>(nullptr, nullptr));
    stack.push(std::make_shared<CSOrig>(nullptr));
    stack.push(std::make_shared<CSDoSys>(nullptr, nullptr));
    EXPECT_EQ(stack.findKind(typeid(CSDoSys), 1), 0);
    EXPECT_EQ(stack.findKind(typeid(CSDoSys), 2), 2);
    EXPECT_EQ(stack.findKind(typeid(CSDoSys), 3), -1);
    EXPECT_EQ(stack.findKind(typeid(CSEntry), 1), -1) << "kinds are exact classes";
    EXPECT_NE(dynamic_cast<CSColonSys *>(stack.pick(3)), nullptr);
    // With four entries only 0 to 3 are valid, so these are the nearest positions outside at
    // either end.
    for (int outside : {-1, 4})
        EXPECT_EQ(thrownBy([&] { stack.pick(outside); }).second, QStringLiteral("control structure mismatch: CS-PICK outside stack"));
    stack.clear();
    // Filling to exactly capacity must succeed; only the push after it throws.
    for (int i = 0; i < ControlStack::capacity; ++i)
        stack.push(std::make_shared<CSColonSys>());
    EXPECT_EQ(thrownBy([&] { stack.push(std::make_shared<CSColonSys>()); }).first, -22) << "a full stack refuses more";
}
