// Arithmetic, bitwise, comparison and float words on typed cells, with their flags and failures.
#include "ForthTestLines.h"

#include <QRegularExpression>

// Checks integer results at the edges of 64 bits as well as in the plain range. Division truncates
// toward zero, so -7 2 / is -3 with remainder -1, while 2/ rounds down and turns -3 into -2. True
// is -1 from < and WITHIN but 1 from the other comparisons here.
TEST(ArithmeticWords, IntegerLines)
{
    const ForthLineCase cases[] = {
        {"5 3 - 3 5 - 7 1- 7 1+", "<4> 2 -2 6 8"},
        {"9223372036854775807 1+", "<1> -9223372036854775808"},
        {"6 7 * 21 2* -7 2 / -7 2 MOD", "<4> 42 42 -3 -1"},
        {"-7 2 /MOD", "<2> -1 -3"},
        {"1000000 1000000 7 */ 10 3 4 */MOD", "<3> 142857142857 2 7"},
        {"4611686018427387904 4 2 */", "<1> 0"},
        {"-9223372036854775808 -1 / -9223372036854775808 -1 MOD", "<2> -9223372036854775808 0"},
        {"5 NEGATE -9223372036854775808 NEGATE", "<2> -5 -9223372036854775808"},
        {"-5 ABS 5 ABS", "<2> 5 5"},
        {"3 4 MIN 3 4 MAX -1 -2 MIN", "<3> 3 4 -2"},
        {"12 10 AND 12 10 OR 12 10 XOR 0 INVERT", "<4> 8 14 6 -1"},
        {"1 64 LSHIFT 1 65 LSHIFT 1 63 LSHIFT", "<3> 1 2 -9223372036854775808"},
        {"-1 1 RSHIFT 256 4 RSHIFT -3 2/ 3 2/", "<4> 9223372036854775807 16 -2 1"},
        {"2 3 < 3 2 < 3 2 > 2 2 >= 2 3 >=", "<5> -1 0 1 1 0"},
        {"2 2 = 2 3 = 2 3 <> 0 0= 5 0= 5 0<>", "<6> 1 0 1 1 0 1"},
        {"-1 0< 1 0< 1 0> 0 0>= -1 0>=", "<5> 1 0 1 1 0"},
        {"-1 1 U> 1 -1 U>", "<2> 1 0"},
        {"3 1 5 WITHIN 5 1 5 WITHIN 0 5 1 WITHIN", "<3> -1 0 -1"},
        {"5 0 /", "<0>", "divide by zero"},
        {"5 0 MOD", "<0>", "divide by zero"},
        {"5 0 /MOD", "<0>", "divide by zero"},
        {"1 2 0 */", "<0>", "divide by zero"},
        {"1 2 0 */MOD", "<0>", "divide by zero"},
        {"1 2 U<", "<2> 1 2", "unimplemented word"},
        {"+", "<0>", "stack underflow"},
        {"1 -", "<0>", "stack underflow"},
        {"2 3 */", "<0>", "stack underflow"},
    };
    expectLines(cases);
}

// Lines whose cells are not integers: addresses, floats, strings and execution tokens.
TEST(ArithmeticWords, TypedCellLines)
{
    // Raised by words that accept more than integers but not this mix of kinds; the operands are
    // gone by then.
    const char *combination = "invalid argument: invalid operand combination";
    // Raised when an operand must be a plain integer. The top is taken first, so in 1 2 3E WITHIN
    // the float fails and 1 2 stays, while in HERE 2 * both cells are already popped.
    const char *literal = "invalid argument: unrelocated literal required";
    // Arithmetic and bitwise words work on an address's offset and keep its region: HERE 3 + 1 AND
    // has offset 3 AND 1, which is 1. Two addresses of one region subtract to a plain integer, and
    // an offset may be negative.
    const ForthLineCase cases[] = {
        {"HERE 2 + HERE -", "<1> 2"},
        {"HERE 2 - HERE 2 + HERE HERE -", "<3> #<DATA-ADDRESS (ANON#N)-2> #<DATA-ADDRESS (ANON#N)+2> 0"},
        {"HERE 1+ 1-", "<1> #<DATA-ADDRESS (ANON#N)>"},
        {"HERE 1 OR HERE 3 + 1 AND 1 HERE XOR", "<3> #<DATA-ADDRESS (ANON#N)+1> #<DATA-ADDRESS (ANON#N)+1> #<DATA-ADDRESS (ANON#N)+1>"},
        {"HERE 1+ HERE < HERE DUP 1+ MIN HERE 1+ HERE MAX", "<3> 0 #<DATA-ADDRESS (ANON#N)> #<DATA-ADDRESS (ANON#N)+1>"},
        {"HERE HERE = HERE 0=", "<2> 1 0"},
        {"1.5E0 1.5E0 = 0E 0= 0E 0<>", "<3> 0 0 1"},
        {"' DUP ' DUP = ' DUP 0=", "<2> 0 0"},
        {"2.0E0 FLOOR -0.5E0 FLOOR 0E FSIN 0E FCOS 0E FTAN", "<5> 2 -1 0 1 0"},
        {"1.5E0 1.5E0 +", "<0>", combination},
        {"1.5E0 2 +", "<0>", combination},
        {"1.5E0 1 <", "<0>", combination},
        {"1E 0<", "<0>", combination},
        {"' DUP 1 +", "<0>", combination},
        {"HERE ABS", "<0>", combination},
        {"1E ABS", "<0>", combination},
        {"HERE 1 MIN", "<0>", combination},
        {"1E INVERT", "<0>", combination},
        {"HERE HERE AND", "<0>", combination},
        {"HERE 2 *", "<0>", literal},
        {"2 HERE /", "<0>", literal},
        {"1E NEGATE", "<0>", literal},
        {"1 HERE LSHIFT", "<1> 1", literal},
        {"1 2E RSHIFT", "<1> 1", literal},
        {"1 1E 2/", "<1> 1", literal},
        {"1 2E U>", "<1> 1", literal},
        {"1 2 3E WITHIN", "<2> 1 2", literal},
        {"1 2E 3 */", "<1> 1", literal},
        {"1E 2 3 */MOD", "<0>", literal},
        {"2 FLOOR", "<0>", "invalid argument: float required"},
        {"HERE FSIN", "<0>", "invalid argument: float required"},
    };
    expectLines(cases);
}

// Equality is defined across regions, but difference and order are not, since offsets into
// separate regions have no common origin.
TEST(ArithmeticWords, AddressesOfTwoRegionsAreUnequalAndCannotBeSubtractedOrOrdered)
{
    ForthTestLines lines;
    ASSERT_EQ(lines.run("HERE"), QString());
    // Dropping the current region makes the next HERE start another, so the two addresses on the
    // stack belong to different regions.
    lines.forth().dataRegion = nullptr;
    // The = flag waits on the return stack while <> is computed, so the stack ends with 1 from <>
    // and then 0 from =.
    EXPECT_EQ(lines.run("HERE 2DUP = >R 2DUP <> R>"), QString());
    EXPECT_TRUE(lines.stack().endsWith(QStringLiteral("> 1 0"))) << lines.stack().toStdString();
    // 2DROP removes the two flags. The subtraction uses up only the copies, which leaves the
    // original pair for the < that follows.
    EXPECT_EQ(lines.run("2DROP 2DUP -"), QStringLiteral("invalid argument: invalid operand combination"));
    EXPECT_EQ(lines.run("<"), QStringLiteral("invalid argument: invalid operand combination"));
    EXPECT_EQ(lines.stack(), QStringLiteral("<0>"));
}

// In a definition an integer literal or I and the arithmetic or comparison word after it, and an
// address literal and @, ! or +! after it, run as one item: the same stacks and errors as running
// them one by one, whatever is on the stack and whatever TO did.
TEST(ArithmeticWords, ALiteralAndTheWordAfterItGiveCompiledWhatTheyGiveInterpreted)
{
    // V holds 7, while X is created without a cell of its own, so fetches and stores through X try
    // an address with no data behind it.
    const char *const data = "VARIABLE V 7 V ! CREATE X";
    // Setup runs in both interpreters before T is compiled. Then one runs before and code as a
    // line, and the other runs before and T. In the W case TO therefore changes the value after T
    // was compiled, and T must still see 20.
    const struct
    {
        const char *setup, *before, *code, *apart = nullptr;
    } cases[] = {
        {"", "5", "3 XOR"},        {"", "7", "4 MOD"},     {"", "5", "0 /"},          {"", "HERE", "1 +"},
        {"", "1E", "2 -"},         {"", "", "3 +"},         {"", "9", "3 2 -"},        {"", "1 2", "3 + +"},
        {"", "S\" x\"", "1 AND"},  {"5 VALUE W", "20 TO W", "10 W +"},
        {"", "5", "3 <"},          {"", "1E", "3 ="},      {"", "", "3 >"},           {"", "HERE", "HERE ="},
        // Loops run only compiled: the code with I kept apart from the word is run in their place.
        {"", "0", "4 0 DO I + LOOP", "4 0 DO I DUP DROP + LOOP"},
        {"", "1E", "2 0 DO I - LOOP", "2 0 DO I DUP DROP - LOOP"},
        {"", "", "2 0 DO I + LOOP", "2 0 DO I DUP DROP + LOOP"},
        {"", "3", "4 0 DO I < LOOP", "4 0 DO I DUP DROP < LOOP"},
        {"", "S\" x\"", "1 0 DO I + LOOP", "1 0 DO I DUP DROP + LOOP"},
        {data, "", "V @"},         {data, "3", "V ! V @"}, {data, "", "V !"},         {data, "HERE", "V ! V @"},
        {data, "S\" t\"", "V ! V @"}, {data, "S\" t\" V ! 4", "V ! V @"},   {data, "2", "V +! V @"},
        {data, "", "V +!"},        {data, "1E", "V +!"},   {data, "", "X @"},         {data, "5", "X !"},
        {data, "5", "X +!"},       {"5 VALUE W", "HERE TO W", "W @"},
        {data, "1E V !", "V @"},   {data, "1E V ! 2", "V +! V @"},   {data, "HERE V ! 3", "V +! V @"},
        {data, "HERE V ! 4", "V ! V @"},
        // Two such items in a row run as one: a fetch and an operation, an operation and a store.
        {data, "", "V @ 3 +"},     {data, "", "V @ 0 /"},  {data, "1E V !", "V @ 3 +"}, {data, "", "X @ 3 +"},
        {data, "5", "3 XOR V ! V @"}, {data, "5", "0 / V ! V @"}, {data, "HERE", "1 + V ! V @"},
        {data, "5 S\" t\" V !", "3 XOR V ! V @"}, {data, "5", "3 XOR X !"},  {data, "S\" t\"", "3 XOR V !"},
        {data, "", "3 0 DO V @ I + 3 XOR V ! LOOP V @", "3 0 DO V @ I DUP DROP + 3 DUP DROP XOR V ! LOOP V @"},
    };
    // Both interpreters are new for each case, so neither words nor stacks carry over.
    for (const auto &c : cases) {
        ForthTestLines interpreted, compiled;
        ASSERT_EQ(interpreted.run(c.setup), QString());
        ASSERT_EQ(compiled.run(c.setup), QString());
        const QByteArray definition = QByteArray(": T ") + c.code + " ;";
        ASSERT_EQ(compiled.run(definition.constData()), QString()) << c.code;
        if (c.apart) {
            ASSERT_EQ(interpreted.run((QByteArray(": T ") + c.apart + " ;").constData()), QString());
        }
        // The text in before is interpreted on both sides; only the way code is run differs.
        const QString error = interpreted.run((QByteArray(c.before) + " " + (c.apart ? "T" : c.code)).constData());
        EXPECT_EQ(compiled.run((QByteArray(c.before) + " T").constData()), error) << c.code;
        // Regions are numbered through the process.
        static const QRegularExpression region(QStringLiteral("ANON#\\d+"));
        // The region number is cut from both dumps because the two interpreters have regions of
        // their own, while names and offsets are still compared.
        EXPECT_EQ(compiled.stack().replace(region, QString()), interpreted.stack().replace(region, QString())) << c.code;
    }

    // A full stack has no room for the literal, compiled or not.
    ForthTestLines lines;
    // Joined into one item, 1 + could change the top cell without a free slot, so the overflow of
    // the separate literal has to be kept on purpose.
    ASSERT_EQ(lines.run(": T 1 + ;"), QString());
    for (int i = 0; i < ForthStack::capacity; ++i)
        lines.forth().dataStack.push(ForthCell(i));
    EXPECT_EQ(lines.run("T"), QStringLiteral("stack overflow"));
    EXPECT_EQ(lines.forth().dataStack.depth(), ForthStack::capacity);
    // The top is still the last integer pushed, which shows that the addition did not run.
    EXPECT_EQ(lines.forth().dataStack.peek(0).value, ForthStack::capacity - 1);
    lines.forth().dataStack.setDepth(0);
    // The same holds for a fetch: the address would need a slot before @ replaces it with the
    // value.
    ASSERT_EQ(lines.run("VARIABLE V : U V @ ;"), QString());
    for (int i = 0; i < ForthStack::capacity; ++i)
        lines.forth().dataStack.push(ForthCell(i));
    EXPECT_EQ(lines.run("U"), QStringLiteral("stack overflow"));
    EXPECT_EQ(lines.forth().dataStack.depth(), ForthStack::capacity);
    // Room for the fetched integer but not for the operand: the fetch runs, the literal overflows.
    lines.forth().dataStack.setDepth(0);
    // With one slot free, V @ puts its 7 there and fills the stack, and the literal 3 then finds
    // no room. The full depth and the 7 on top show how far W got.
    ASSERT_EQ(lines.run("7 V ! : W V @ 3 + ;"), QString());
    for (int i = 0; i + 1 < ForthStack::capacity; ++i)
        lines.forth().dataStack.push(ForthCell(i));
    EXPECT_EQ(lines.run("W"), QStringLiteral("stack overflow"));
    EXPECT_EQ(lines.forth().dataStack.depth(), ForthStack::capacity);
    EXPECT_EQ(lines.forth().dataStack.peek(0).value, 7);

    // A store through an address literal needs the room the address would take as well.
    lines.forth().dataStack.setDepth(0);
    // S gets one cell holding 9, which neither a refused store nor a refused addition may change.
    ASSERT_EQ(lines.run("CREATE S 1 ALLOT 9 S ! : STORE S ! ; : ADD S +! ;"), QString());
    QByteArray fill;
    for (int i = 0; i < ForthStack::capacity; ++i)
        fill += "1 ";
    // STORE would write 1 and ADD would make 10, so reading 9 afterwards proves that the overflow
    // came before memory was touched.
    for (const char *word : {"STORE", "ADD"}) {
        lines.forth().dataStack.setDepth(0);
        ASSERT_EQ(lines.run(fill.constData()), QString());
        EXPECT_EQ(lines.run(word), QStringLiteral("stack overflow")) << word;
        EXPECT_EQ(lines.forth().dataStack.depth(), ForthStack::capacity) << word;
        // Emptying the stack makes room for S @ and leaves its result as the only cell.
        lines.forth().dataStack.setDepth(0);
        ASSERT_EQ(lines.run("S @"), QString());
        EXPECT_EQ(lines.stack(), QStringLiteral("<1> 9")) << word;
    }
}
