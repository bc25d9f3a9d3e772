// The built-in word table: the FORTH wordlist and search order it sets up, and every installed word
// registered under its dialect name with the dialect's immediacy.
#include "ForthTestLines.h"

#include <forth/dictionary/ForthWordList.h>

#include <QSet>

namespace {

// Splitting keeps empty parts, so a doubled blank in a list would yield an empty name, and a
// missing blank at the end of a literal would join two names across the line break. Either changes
// the count the test asserts, for example 191 to 192 or 190.
QStringList names(const char *blankSeparated)
{
    return QString::fromLatin1(blankSeparated).split(QLatin1Char(' '));
}

// The dialect's 191 built-in names in registration order.
const char *const allWords =
    "FORTH DEFINITIONS FIND FORTH-WORDLIST GET-CURRENT GET-ORDER SEARCH-WORDLIST SET-CURRENT SET-ORDER WORDLIST "
    "WORDS ALSO ORDER ONLY PREVIOUS VOCABULARY .S AHEAD [DEFINED] [UNDEFINED] ! ' ( * */ */MOD + +! +LOOP , - -ROT "
    ". .\" / /MOD 0< 0= 1+ 1- 2! 2* 2/ 2@ 2DROP 2DUP 2OVER 2SWAP : ; < = > >= >BODY >NUMBER >R ?DUP @ ABORT ABS "
    "ALLOT AND BEGIN CHAR CHAR+ CHARS CONSTANT COUNT CR CREATE DEPTH DO DOES> DROP DUP ELSE EMIT EXECUTE EXIT HERE I "
    "IF IMMEDIATE INVERT J LEAVE LITERAL LOOP LSHIFT MAX MIN MOD MOVE NEGATE OR OVER POSTPONE R> R@ RECURSE REPEAT "
    "ROT RSHIFT S\" SPACE SPACES STATE SWAP THEN U< UNTIL VARIABLE WHILE WORD XOR [ ['] [CHAR] ] .( .R 0<> 0> 0>= "
    "2>R 2R> 2R@ :NONAME <> ?DO AGAIN CASE COMPILE, CONVERT ENDCASE ENDOF FALSE NIP OF PARSE PICK QUERY REFILL "
    "RESTORE-INPUT ROLL SAVE-INPUT SOURCE-ID TO TRUE TUCK U> UNUSED VALUE WITHIN [COMPILE] \\ [IF] [ELSE] [THEN] "
    "FLOOR FSIN FCOS FTAN (LOCAL) (TEMP) LOCALS| TEMPS| BIN CLOSE-FILE CREATE-FILE DELETE-FILE FILE-POSITION "
    "INCLUDE-FILE INCLUDED OPEN-FILE R/O R/W READ-FILE READ-LINE REPOSITION-FILE RESIZE-FILE W/O WRITE-FILE "
    "WRITE-LINE INCLUDE THROW CATCH HTML-ESCAPE ,, STRING-ARG";
const char *const immediateWords =
    "AHEAD [DEFINED] [UNDEFINED] ( +LOOP .\" ; BEGIN DO DOES> ELSE EXIT I IF J LEAVE LITERAL LOOP POSTPONE RECURSE "
    "REPEAT S\" THEN UNTIL WHILE [ ['] [CHAR] ] .( ?DO AGAIN CASE ENDCASE ENDOF OF TO [COMPILE] \\ [IF] [ELSE] [THEN] "
    "LOCALS| TEMPS|";
// The words expected to carry no flag. What stands in neither list, such as DUP or FALSE, is
// expected to be a primitive: 191 - 44 - 68 leaves 79 of them.
const char *const plainWords =
    "FORTH DEFINITIONS FIND FORTH-WORDLIST GET-CURRENT GET-ORDER SEARCH-WORDLIST SET-CURRENT SET-ORDER WORDLIST WORDS "
    "ALSO ORDER ONLY PREVIOUS VOCABULARY .S : >BODY ABORT CHAR CONSTANT CR CREATE HERE IMMEDIATE SPACE SPACES STATE "
    "VARIABLE WORD :NONAME COMPILE, CONVERT PARSE QUERY REFILL RESTORE-INPUT ROLL SAVE-INPUT SOURCE-ID UNUSED VALUE "
    "(LOCAL) (TEMP) BIN CLOSE-FILE CREATE-FILE DELETE-FILE FILE-POSITION INCLUDE-FILE INCLUDED OPEN-FILE R/O R/W "
    "READ-FILE READ-LINE REPOSITION-FILE RESIZE-FILE W/O WRITE-FILE WRITE-LINE INCLUDE THROW CATCH HTML-ESCAPE ,, "
    "STRING-ARG";

} // namespace

TEST(ForthBuiltins, TheTableNamesTheDialectsWordsWithTheirImmediacy)
{
    ForthTestLines lines;
    const ForthWordList *forth = lines.forth().forthWordList;
    const QStringList all = names(allWords);
    ASSERT_EQ(all.size(), 191);
    ASSERT_EQ(all.toSet().size(), 191);
    const QSet<QString> immediate = names(immediateWords).toSet(), plain = names(plainWords).toSet();
    ASSERT_EQ(immediate.size(), 44);
    ASSERT_EQ(plain.size(), 68);

    // The whole key list is compared, order included, so one missing, extra or misspelt word is
    // enough to fail; sorting matches the ascending order the keys come in.
    QStringList installed = all;
    std::sort(installed.begin(), installed.end());
    EXPECT_EQ(QStringList(forth->words.keys()), installed);
    for (const QString &name : installed) {
        ASSERT_TRUE(all.contains(name)) << name.toStdString();
        const PCFA *entry = forth->find(name);
        ASSERT_NE(entry, nullptr) << name.toStdString();
        const qint32 expected = name == "TRUE" || name == "FALSE" ? PLabel::Primitive
                                : name == "I"                   ? PLabel::Primitive | PLabel::Immediate
                                : immediate.contains(name)      ? PLabel::Immediate
                                : plain.contains(name)          ? 0
                                                                : PLabel::Primitive;
        EXPECT_EQ(entry->flags, expected) << name.toStdString();
        // FORTH itself is entered before it names the wordlist.
        EXPECT_EQ(entry->vocabulary, name == "FORTH" ? nullptr : forth->vocabulary) << name.toStdString();
    }
}

TEST(ForthBuiltins, InstallationLeavesForthAloneInTheSearchOrderAndCurrent)
{
    ForthTestLines lines;
    ForthInterpreter &forth = lines.forth();
    ASSERT_NE(forth.forthWordList, nullptr);
    EXPECT_EQ(forth.forthWordList->number, 0);
    EXPECT_EQ(forth.wordListCount, 1);
    EXPECT_EQ(forth.wordLists[0], forth.forthWordList);
    EXPECT_EQ(forth.current, forth.forthWordList);
    EXPECT_EQ(forth.searchOrderCount, 1);
    EXPECT_EQ(forth.searchOrder[0], forth.forthWordList);
    EXPECT_EQ(forth.forthWordList->name(), QStringLiteral("FORTH"));
    EXPECT_EQ(forth.forthWordList->vocabulary, forth.findWord(QStringLiteral("FORTH")));
    EXPECT_EQ(forth.dataRegion, nullptr);
    EXPECT_TRUE(forth.variableBodies);
    // Lower case is accepted. The stack text gives the depth in angle brackets and then the cells
    // with the top last, so TRUE left -1 and FALSE 0 above it, while FORTH used no cell.
    EXPECT_EQ(lines.run("true false forth"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<2> -1 0"));

    // Setting the count to 0 is enough to hide the words. The literal 1 still converts, since
    // numbers need no wordlist, and the error falls on DUP.
    forth.searchOrderCount = 0;
    EXPECT_EQ(lines.run("1 DUP"), QStringLiteral("undefined word: DUP")) << "an empty search order finds nothing";
    // Fetched straight from the wordlist, as a search by name would find nothing now. With no
    // first slot to replace, the word must throw -50.
    EXPECT_EQ(thrownBy([&] { forth.runCode(forth.forthWordList->find(QStringLiteral("FORTH"))); }),
              std::make_pair(qint64(-50), QStringLiteral("search order underflow")));
    forth.searchOrderCount = 1;
    forth.searchOrder[0] = nullptr;
    // A code of 0 from thrownBy means nothing was thrown: FORTH overwrites the first slot even
    // when it holds null.
    EXPECT_EQ(thrownBy([&] { forth.runCode(forth.forthWordList->find(QStringLiteral("FORTH"))); }).first, 0);
    EXPECT_EQ(forth.searchOrder[0], forth.forthWordList) << "FORTH replaces the wordlist searched first";
}
