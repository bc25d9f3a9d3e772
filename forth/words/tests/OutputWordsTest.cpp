// The writing words through the message interface, and the text words on string cells.
#include "ForthTestLines.h"

namespace {

struct OutputCase {
    const char *line;
    const char *output;
    const char *stack = "<0>";
};

} // namespace

TEST(OutputWords, WritingWordsWriteThroughTheMessageInterface)
{
    const OutputCase cases[] = {
        {"5 .", "5 "},
        {"-5 . 1.5E0 .", "-5 1.5 "},
        {"5 3 .R", "5"},
        {"1 2 3 .S", "\n1 2 3 <-Top ", "<3> 1 2 3"},
        {".S", "\n<-Top "},
        {"65 EMIT 321 EMIT", "AA"},
        {"SPACE", " "},
        {".( hello there) 1", "hello there\n", "<1> 1"},
        {": X .\" hi\" ; X X", "hi hi "},
        {"CR .", "\n "},
        {"S\" a\" CR ,, 3 ,, .", "a\n3 "},
    };
    for (const OutputCase &c : cases) {
        ForthTestLines lines;
        EXPECT_EQ(lines.run(c.line), QString()) << c.line;
        EXPECT_EQ(lines.output.text, QString::fromUtf8(c.output)) << c.line;
        EXPECT_EQ(lines.stack(), QLatin1String(c.stack)) << c.line;
    }

    ForthTestLines silent;
    silent.forth().messages = nullptr;
    EXPECT_EQ(silent.run("5 . 1 2 .S 65 EMIT SPACE"), QString());
    EXPECT_EQ(silent.stack(), QStringLiteral("<2> 1 2")) << "operands are taken without a console";
}

TEST(OutputWords, TextWordsBuildStrings)
{
    const ForthLineCase cases[] = {
        {"3 SPACES COUNT", "<2>     3"},
        {"600 SPACES COUNT NIP -1 SPACES COUNT NIP", "<2> 500 0"},
        {"1 2 ,, COUNT", "<2> 12 2"},
        {"S\" 123ab\" >NUMBER", "<2> 123 ab"},
        {"S\" x1\" >NUMBER S\" \" >NUMBER", "<4> 0 x1 0 "},
        {"S\" a b.\" HTML-ESCAPE", "<1> a%20b%2e"},
        {"S\" \" HTML-ESCAPE COUNT NIP", "<1> 0"},
        {"S\" %2 and %1, %1\" 7 STRING-ARG 8 STRING-ARG", "<1> 8 and 7, 7"},
        {"S\" none\" 7 STRING-ARG", "<1> none"},
        // %0 is no marker and %100 is %10 followed by a 0, so %5 is the lowest.
        {"S\" %0 %100 %5\" 7 STRING-ARG", "<1> %0 %100 7"},
        {"5 COUNT", "<0>", "invalid argument: string required"},
        {"S\" x\" EMIT", "<0>", "invalid argument: unrelocated literal required"},
        {"CONVERT", "<0>", "olsolescent feature"},
        {".", "<0>", "stack underflow"},
    };
    expectLines(cases);

    ForthTestLines lines;
    lines.forth().dataStack.push(ForthCell(QString::fromUtf8("\xc3\xa9t\xc3\xa9!")));
    EXPECT_EQ(lines.run("HTML-ESCAPE"), QString());
    EXPECT_EQ(lines.forth().dataStack.peek(0).text, QString::fromUtf8("\xc3\xa9t\xc3\xa9%21")) << "letters beyond ASCII stay";
}
