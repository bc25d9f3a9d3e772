// Cells, the data stack's bounds and the shown text of throw codes.
#include "ForthThrowCases.h"

#include <forth/core/ForthStack.h>

TEST(ForthStack, PushPeekAndPopWorkFromTheTop)
{
    ForthStack stack;
    stack.push(ForthCell(1));
    stack.push(ForthCell(QStringLiteral("two")));
    stack.push(ForthCell(3.5));
    EXPECT_EQ(stack.depth(), 3);
    // peek() counts down from the top, so after three pushes index 0 is the 3.5 and index 2 is the
    // 1 pushed first.
    EXPECT_EQ(stack.peek(0).asFloat(), 3.5);
    EXPECT_EQ(ForthStack::stringOf(stack.peek(1)), QStringLiteral("two"));
    EXPECT_EQ(stack.peek(2).asInteger(), 1);
    EXPECT_EQ(stack.depth(), 3) << "peeking removes nothing";
    EXPECT_EQ(stack.pop().kind, ForthCell::Float);
    EXPECT_EQ(stack.pop().text, QStringLiteral("two"));
    EXPECT_EQ(stack.pop().value, 1);
    EXPECT_EQ(stack.depth(), 0);
}

TEST(ForthStack, BoundsAndKindsThrowTheirCodes)
{
    ForthStack empty;
    ForthStack one;
    one.push(ForthCell(7));
    ForthStack full;
    // Filling to exactly capacity leaves capacity - 1 on top and makes the push in the table the
    // first one over the bound.
    for (int i = 0; i < ForthStack::capacity; ++i)
        full.push(ForthCell(i));

    // The calls capture the stacks by reference and run later, inside expectThrows(), so the
    // checks after it see what the refused calls left behind. With one cell on the stack, index 0
    // is the whole valid range; 1 and -1 fall just outside it on either side.
    const ForthThrowCase cases[] = {
        {"pop of an empty stack", [&] { empty.pop(); }, -3, "stack underflow"},
        {"push onto a full stack", [&] { full.push(ForthCell(1)); }, -4, "stack overflow"},
        {"peek below the bottom", [&] { one.peek(1); }, -24, "invalid argument"},
        {"peek above the top", [&] { one.peek(-1); }, -24, "invalid argument"},
        {"string of an integer", [&] { ForthStack::stringOf(ForthCell(5)); }, -24, "invalid argument: string required"},
        {"string of a cleared cell", [&] { ForthStack::stringOf(ForthCell()); }, -24, "invalid argument: string required"},
        {"integer of a string", [&] { ForthCell(QStringLiteral("5")).asInteger(); }, -24,
         "invalid argument: unrelocated literal required"},
        {"float of an integer", [&] { ForthCell(5).asFloat(); }, -24, "invalid argument: float required"},
    };
    expectThrows(cases);
    EXPECT_EQ(full.depth(), ForthStack::capacity) << "a refused push changes nothing";
    EXPECT_EQ(full.peek(0).asInteger(), ForthStack::capacity - 1);
    EXPECT_EQ(one.depth(), 1);
}

TEST(ForthException, TextJoinsTheCodesTextAndTheMessage)
{
    // A known code's text is joined to a message by a colon, but -2 shows the message alone. A
    // code without a text gives its number, and a message is still appended: 5 with "why" reads "5
    // THROW undefined: why".
    const struct {
        qint64 code;
        const char *message;
        const char *text;
    } cases[] = {
        {-13, "FOO", "undefined word: FOO"},
        {-3, "", "stack underflow"},
        {-2, "bad", "bad"},
        {-1, "", "abort thrown"},
        {-268, "X", "no store method defined: X"},
        {-99, "", "-99 THROW undefined"},
        {-8, "", "-8 THROW undefined"},
        {5, "why", "5 THROW undefined: why"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ForthException::text(c.code, QLatin1String(c.message)), QLatin1String(c.text)) << c.code;
}

TEST(ForthStack, SetDepthAbandonsCellsAboveAndBringsBackEmptyOnesBelow)
{
    ForthStack stack;
    for (int i = 1; i <= 4; ++i)
        stack.push(ForthCell(i));
    stack.setDepth(2);
    EXPECT_EQ(stack.depth(), 2);
    EXPECT_EQ(stack.peek(0).asInteger(), 2);
    // Popping both cells first matters: setDepth(1) then exposes the slot that held 1, which has
    // to read as Empty.
    stack.pop();
    stack.pop();
    stack.setDepth(1);
    // Stops the test on a wrong depth, since peek(0) below needs a cell to look at.
    ASSERT_EQ(stack.depth(), 1);
    EXPECT_EQ(stack.peek(0).kind, ForthCell::Empty) << "a popped cell does not come back";
    // A negative depth is taken as 0.
    stack.setDepth(-5);
    EXPECT_EQ(stack.depth(), 0);
}
