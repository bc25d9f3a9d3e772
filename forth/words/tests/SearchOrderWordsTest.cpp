// The search order and wordlist words: what they push, how the order changes, and their failures.
#include "ForthTestLines.h"

#include <forth/dictionary/ForthWordList.h>

TEST(SearchOrderWords, OrderCurrentAndLookup)
{
    const ForthLineCase cases[] = {
        {"FORTH-WORDLIST GET-CURRENT", "<2> 0 0"},
        {"WORDLIST WORDLIST", "<2> 1 2"},
        {"WORDLIST WORDLIST WORDLIST WORDLIST WORDLIST WORDLIST WORDLIST WORDLIST", "<7> 1 2 3 4 5 6 7",
         "search order overflow"},
        {"VOCABULARY V ALSO V GET-ORDER", "<3> 0 1 2"},
        {"VOCABULARY V ALSO V GET-ORDER SET-ORDER GET-ORDER", "<3> 0 1 2"},
        {"WORDLIST DROP -1 SET-ORDER GET-ORDER", "<2> 0 1"},
        {"-5 SET-ORDER GET-ORDER", "<2> 0 1"},
        {"1 2 9 SET-ORDER", "<2> 1 2", "search order overflow"},
        {"0 SET-ORDER DUP", "<0>", "undefined word: DUP"},
        {"0 5 2 SET-ORDER", "<1> 0", "invalid wordlist"},
        {": T 0 5 2 SET-ORDER ; ' T CATCH GET-ORDER", "<3> -266 0 1"},
        {"S\" DUP\" FIND NIP S\" dup\" FIND S\" IF\" FIND NIP", "<4> -1 dup 0 1"},
        {"5 FIND", "<0>", "invalid argument: string required"},
        {"S\" DUP\" 0 SEARCH-WORDLIST NIP S\" NOPE\" 0 SEARCH-WORDLIST", "<2> -1 0"},
        {"S\" DUP\" 3 SEARCH-WORDLIST", "<0>", "invalid wordlist"},
        {"ONLY ALSO GET-ORDER PREVIOUS GET-ORDER", "<5> 0 0 2 0 1"},
        {"5 SET-CURRENT", "<0>", "invalid wordlist"},
        {"WORDLIST SET-CURRENT : X 1 ; GET-CURRENT S\" X\" FIND", "<3> 1 X 0"},
        {"VOCABULARY V ALSO V DEFINITIONS : X 7 ; ONLY X", "<0>", "undefined word: X"},
        {"VOCABULARY V ALSO V DEFINITIONS : X 7 ; ONLY ALSO V X", "<1> 7"},
        {"VOCABULARY V V : X", "<0>", "undefined word: :"},
        {"1 ORDER 2", "<2> 1 2"},
        {": EMPTY 0 SET-ORDER PREVIOUS ; EMPTY", "<0>", "search order underflow"},
        {": EMPTY 0 SET-ORDER ALSO ; EMPTY", "<0>", "search order underflow"},
        {": EMPTY 0 SET-ORDER FORTH ; EMPTY", "<0>", "search order underflow"},
        {": EMPTY 0 SET-ORDER WORDS ; EMPTY", "<0>", "search order underflow"},
        {": EMPTY 0 SET-ORDER DEFINITIONS -1 SET-ORDER GET-CURRENT ; VOCABULARY V ALSO V DEFINITIONS EMPTY", "<1> 0"},
        {"VOCABULARY V : EMPTY 0 SET-ORDER V ; EMPTY", "<0>", "search order underflow: No search order (VOCABULARY)"},
        {"ALSO ALSO ALSO ALSO ALSO ALSO ALSO ALSO", "<0>", "search order overflow"},
    };
    expectLines(cases);
}

TEST(SearchOrderWords, WordsListsTheTopWordlistInLines)
{
    ForthTestLines lines;
    EXPECT_EQ(lines.run("VOCABULARY V ALSO V DEFINITIONS"), QString());
    lines.output.text.clear();
    EXPECT_EQ(lines.run("WORDS"), QString());
    EXPECT_EQ(lines.output.text, QStringLiteral("\n")) << "an empty wordlist";
    ForthTestLines many;
    many.output.text.clear();
    EXPECT_EQ(many.run("WORDS"), QString());
    const QStringList rows = many.output.text.split(QLatin1Char('\n'));
    EXPECT_GT(rows.size(), 10);
    for (const QString &row : rows)
        EXPECT_LE(row.size(), 79) << row.toStdString();
    EXPECT_TRUE(many.output.text.startsWith(QStringLiteral("! ' ( (LOCAL) (TEMP) * */ */MOD + +! +LOOP , ")));
    EXPECT_EQ(rows.join(QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 191);
    many.forth().messages = nullptr;
    EXPECT_EQ(many.run("WORDS"), QString());
}
