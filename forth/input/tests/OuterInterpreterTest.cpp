// The outer loop: parsing, number conversion, the parsing words, conditional interpretation, file
// sources, compiling across lines and the report of errors.
#include "ForthTestLines.h"

#include <forth/input/ForthParser.h>
#include <forth/input/Source.h>

#include <QTemporaryFile>

#include <cmath>
#include <cstdio>

// Each row runs on its own interpreter. An error keeps what the line had already pushed, so "2
// nope 3" leaves 2 and never reaches 3. Words are upper-cased before lookup, which is why errors
// show NOPE.
TEST(OuterInterpreter, LinesLeaveTheirStacksAndErrors)
{
    // Integer digits stop at the first character outside the base, so 12abc is 12, and
    // 9223372036854775808 wraps to the lowest cell. An E makes a float of a word of digits, signs
    // and points: 1E is 1, a bare E is 0 and 1.5E+-3 keeps the readable prefix 1.5. $1E is hex 30
    // because the $ rules out a float, and a point without an E makes the word no number at all.
    const ForthLineCase cases[] = {
        {"", "<0>"},
        {"1 dup Dup", "<3> 1 1 1"},
        {"\t1\x01" "2\x7f" "3\xe9" "4", "<4> 1 2 3 4"},
        {"$ff -$10 %101 #12 12abc $FFZ +7", "<7> 255 -16 5 12 12 255 7"},
        {"4294967296 9223372036854775807 9223372036854775808", "<3> 4294967296 9223372036854775807 -9223372036854775808"},
        {"1.5e E 1E $1E -1E5 1e5 1.5E+-3", "<7> 1.5 0 1 30 -100000 100000 1.5"},
        {"1 1.5", "<1> 1", "undefined word: 1.5"},
        {"1.", "<0>", "undefined word: 1."},
        {"$", "<0>", "undefined word: $"},
        {"-q +q", "<0>", "undefined word: -Q"},
        {"2 nope 3", "<1> 2", "undefined word: NOPE"},
        {"1 ( a comment ) 2", "<2> 1 2"},
        {"1 ( no end", "<1> 1", "unexpected EOF"},
        {"1 \\ 2 3", "<1> 1"},
        {"0 [IF] 1 [ELSE] 2 [THEN]", "<1> 2"},
        {"1 [IF] 1 [ELSE] 2 [THEN]", "<1> 1"},
        {"0 [if] 1 [if] 2 [else] 3 [then] 4 [else] 5 [then] 6", "<2> 5 6"},
        {"1 [IF] 1 [ELSE] 2 [IF] 3 [THEN] 4 [THEN] 5", "<2> 1 5"},
        {"S\" x\" COUNT NIP 0= [IF] 1 [THEN]", "<0>"},
        {"0 [IF] 1 \\ [THEN] 2", "<0>", "[IF] has no matching [THEN]"},
        {"0 [IF] 1", "<0>", "[IF] has no matching [THEN]"},
        {"1.5e [IF] 7 [THEN]", "<1> 7"},
        {"[DEFINED] dup [DEFINED] nope [UNDEFINED] dup [UNDEFINED] nope", "<4> -1 0 0 -1"},
        {"' dup", "<1> #<CODE-ADDRESS DUP>"},
        {"' nope", "<0>", "undefined word: NOPE"},
        {"' here ' abort", "<2> #<CODE-ADDRESS HERE> #<CODE-ADDRESS ABORT>"},
        {"['] dup", "<0>", "interpreting a compile-only word"},
        {"[COMPILE] dup", "<0>", "no current definition"},
        {"STATE SOURCE-ID REFILL", "<3> 0 0 0"},
        {"QUERY", "<0>", "olsolescent feature"},
        {"SAVE-INPUT", "<0>", "unimplemented word"},
        {"1 RESTORE-INPUT", "<1> 1", "unimplemented word"},
        {"32 WORD abc def", "<1> ABC", "undefined word: DEF"},
        {"41 WORD )))a b) c", "<1> A B", "undefined word: C"},
        {"41 PARSE kept Case) 1", "<2> kept Case 1"},
        {"32 PARSE  x", "<1> ", "undefined word: X"},
        {"1000 WORD x", "<1> X"},
        {"32 word", "<1> "},
    };
    expectLines(cases);
}

TEST(OuterInterpreter, CompilingCallsLiteralsAndImmediateWordsIntoTheDefinition)
{
    // The last column is compiled first, its first word being the name. X holds two literals, so
    // running it twice leaves 1 2 1 2. The comment in V ends with its line, and define() sends the
    // ; on the next one.
    const ForthLineCase cases[] = {
        {"X X", "<4> 1 2 1 2", "", "X 1 2"},
        {"Y", "<2> 4294967296 #<CODE-ADDRESS DUP>", "", "Y 4294967296 ['] DUP"},
        {"5 Z", "<2> 5 5", "", "Z [COMPILE] DUP ( immediate words run while compiling )"},
        {"V", "<1> 1", "", "V 1 \\ 2"},
    };
    expectLines(cases);

    ForthTestLines lines;
    PCFA *open = lines.define("OPEN", "1");
    // Puts the interpreter back into compiling by hand, aimed at a definition that ; has already
    // closed.
    lines.forth().state = 1;
    lines.forth().definition = open;
    EXPECT_EQ(lines.run("DUP"), QStringLiteral("sealed definition: OPEN"));
    // The error above dropped the definition, so it is set again for the second attempt.
    lines.forth().definition = open;
    EXPECT_EQ(lines.run("[COMPILE] DUP"), QStringLiteral("sealed definition: OPEN"));
    EXPECT_EQ(lines.forth().state, 0);
    EXPECT_EQ(lines.forth().definition, nullptr) << "an error drops the definition";

    // Made directly instead of through define(), so no ; has closed it and it still accepts code.
    PCFA *across = lines.forth().make<PColonChild>(QStringLiteral("ACROSS"));
    lines.forth().definition = across;
    lines.forth().state = 1;
    EXPECT_EQ(lines.run("1"), QString());
    EXPECT_NE(lines.forth().state, 0) << "a definition continues on the next line";
    EXPECT_EQ(lines.run("2 nope"), QStringLiteral("undefined word: NOPE"));
    EXPECT_EQ(lines.forth().state, 0);
    // An error is written to the output as a line of its own besides being returned by run(); the
    // successful line "1" adds nothing.
    EXPECT_EQ(lines.output.text, QStringLiteral("sealed definition: OPEN\nsealed definition: OPEN\nundefined word: NOPE\n"));
    // Compiling with no definition open: the literal has nowhere to go.
    lines.forth().state = 1;
    EXPECT_EQ(lines.run("3"), QStringLiteral("no current definition"));
    EXPECT_EQ(lines.run("[COMPILE] NOPE"), QStringLiteral("no current definition"));
}

TEST(OuterInterpreter, AFileIsReadLineByLineWithCommentsAndConditionalsAcrossLines)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("1 \\ 2\r\n( a comment\nover lines ) 3 0 [IF]\n4\n[ELSE] 5 [THEN]\n6");
    file.close();
    // Binary mode hands over the carriage return and line feed as they were written.
    FILE *handle = std::fopen(file.fileName().toLocal8Bit().constData(), "rb");
    ASSERT_NE(handle, nullptr);
    ForthTestLines lines;
    FileSource source(handle);
    // Installed directly, because run() would put a string source in its place.
    lines.forth().source = &source;
    EXPECT_EQ(lines.forth().interpret(), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<4> 1 3 5 6"));
    EXPECT_EQ(source.lineNumber, 7) << "a carriage return and line feed end two lines";
    // The last refill clears the line before it finds the end of the file, and returns without
    // counting another line.
    EXPECT_EQ(source.line, QByteArray());
    EXPECT_FALSE(source.refill(lines.forth()));

    std::rewind(handle);
    FileSource again(handle);
    lines.forth().source = &again;
    // run() makes its own string the source for the call and then puts the file source back, so
    // REFILL does not advance the file.
    EXPECT_EQ(lines.run("REFILL"), QString()) << "a string line has no next line, a file has";
    // toIn still belongs to the string line and has to be reset for the file source.
    lines.forth().toIn = 0;
    // Nothing has been read from the file yet, so its line is empty.
    EXPECT_EQ(parseWord(lines.forth(), ' ', true, true), QString());
    ASSERT_TRUE(again.refill(lines.forth()));
    EXPECT_EQ(parseWord(lines.forth(), ' ', true, false), QStringLiteral("1"));
    EXPECT_EQ(lines.forth().lastLine, 1);
    // After the word 1 and its blank, parsing starts at index 2. The text is the backslash and the
    // blank; the 2 at index 4 is consumed, leaving position 5.
    EXPECT_EQ(parseUntil(lines.forth(), '2'), QStringLiteral("\\ "));
    EXPECT_EQ(again.position, 5);
    // The source is a local that is destroyed before the interpreter, so the pointer to it is
    // taken out first.
    lines.forth().source = nullptr;
    std::fclose(handle);
}

TEST(OuterInterpreter, ParenthesesAndIfSpanFileLinesButFailAtTheEndOfTheFile)
{
    // In the last case the true branch runs up to [ELSE], which then looks for [THEN] and fails
    // with the same text as [IF].
    const struct {
        const char *text;
        const char *error;
    } cases[] = {
        {"1 ( never\nclosed", "unexpected EOF"},
        {"0 [IF]\n1\n", "[IF] has no matching [THEN]"},
        {"1 [IF] 2 [ELSE]\n3", "[IF] has no matching [THEN]"},
    };
    for (const auto &c : cases) {
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        file.write(c.text);
        file.close();
        FILE *handle = std::fopen(file.fileName().toLocal8Bit().constData(), "rb");
        ForthTestLines lines;
        FileSource source(handle);
        lines.forth().source = &source;
        EXPECT_EQ(lines.forth().interpret(), QLatin1String(c.error)) << c.text;
        // The source lives for this pass of the loop alone, so the interpreter lets go of it
        // before the file is closed.
        lines.forth().source = nullptr;
        std::fclose(handle);
    }
}

// Past the range of a double a float word is infinite when too large and zero when too small, with
// its sign; the nearest values inside the range are kept.
TEST(OuterInterpreter, FloatsBeyondTheRangeOfADoubleAreInfiniteOrZero)
{
    const QByteArray zeros(400, '0');
    // The value decides, not the exponent: 0.0001E312 is 1E308 and fits, while 1000E-327 is 1E-324
    // and rounds to 0. 3E-324 rounds up to the smallest double and 2E-324 down to 0. In the row
    // ending in -E the number stops at the minus, leaving a 1 with 400 zeros, which is infinite;
    // with E-500 the same digits give 1E-100.
    const struct
    {
        QByteArray word;
        const char *printed;
    } cases[] = {
        {"1E400", "inf "},          {"-1E400", "-inf "},        {"1E-400", "0 "},
        {"-1E-400", "0 "},         {"1.8E308", "inf "},        {"2E-324", "0 "},
        {"1000E-327", "0 "},        {"1E99999999999999999999", "inf "},
        {"0.0001E312", "1e+308 "},  {"3E-324", "4.94066e-324 "}, {"-0E400", "0 "},
        {"1" + zeros + "-E", "inf "}, {"0." + zeros + "1E", "0 "}, {"1" + zeros + "E-500", "1e-100 "},
    };
    for (const auto &c : cases) {
        ForthTestLines lines;
        EXPECT_EQ(lines.run((c.word + " .").constData()), QString()) << c.word.constData();
        EXPECT_EQ(lines.output.text, QLatin1String(c.printed)) << c.word.constData();
    }
    ForthTestLines lines;
    ASSERT_EQ(lines.run("-1E-400"), QString());
    // Checked on the cell itself, because the printed form of -0 is a plain 0.
    EXPECT_TRUE(std::signbit(lines.forth().dataStack.peek(0).real)) << "a negative number too small is -0";
}

TEST(OuterInterpreter, LinesAndWordsHaveNoLengthLimit)
{
    ForthTestLines lines;
    // DEPTH pushes the count from before its own cell, so 200 is on top.
    const QByteArray many = QByteArray("1 ").repeated(200) + "DEPTH";
    EXPECT_EQ(lines.run(many.constData()), QString());
    EXPECT_EQ(lines.forth().dataStack.peek(0).value, 200);
    const QByteArray longWord = QByteArray(300, 'x');
    EXPECT_EQ(lines.run(longWord.constData()), QStringLiteral("undefined word: ") + QString(300, QLatin1Char('X')));
    // The leading zeros keep the value at 0 through 200 digits, so length alone causes no wrap and
    // the last two digits give 42.
    const QByteArray longNumber = QByteArray(200, '0') + "42";
    EXPECT_EQ(lines.run(longNumber.constData()), QString());
    EXPECT_EQ(lines.forth().dataStack.peek(0).value, 42);
}
