// Wordlists: lookup through the search order, redefinition with its warning, and the old entry
// living on for the code compiled against it.
#include "ForthTestLines.h"

#include <forth/dictionary/ForthWordList.h>

TEST(ForthWordList, RedefiningWarnsNamesTheWordlistAndKeepsEarlierCodeOnTheOldWord)
{
    ForthTestLines lines;
    ForthInterpreter &forth = lines.forth();
    lines.define("DUP", "7");
    lines.define("FOO", "1");
    // BAR is compiled while FOO still means 1; the next FOO must not reach into it.
    lines.define("BAR", "FOO FOO");
    lines.define("FOO", "2");
    EXPECT_EQ(lines.output.warnings,
              QStringList({"redefining built-in DUP in vocabulary FORTH", "redefining built-in FOO in vocabulary FORTH"}));
    // BAR leaves 1 1, the new FOO 2 and the new DUP 7.
    EXPECT_EQ(lines.run("BAR FOO DUP"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<4> 1 1 2 7")) << "BAR still calls the first FOO";

    ForthWordList *anonymous = forth.createWordList(nullptr);
    // Numbers count up from 0, which the FORTH wordlist already holds.
    EXPECT_EQ(anonymous->number, 1);
    EXPECT_EQ(anonymous->name(), QStringLiteral("ANON-WORDLIST"));
    // current decides where new definitions go, searchOrder where findWord() looks, so both have
    // to be set for the new words to be entered there and found.
    forth.current = anonymous;
    forth.searchOrder[forth.searchOrderCount++] = anonymous;
    lines.define("BAZ", "3");
    lines.define("BAZ", "4");
    lines.define("DROP", "5");
    // mid(2) passes over the DUP and FOO warnings checked above.
    EXPECT_EQ(lines.output.warnings.mid(2), QStringList{"redefining built-in BAZ in vocabulary ANON-WORDLIST"})
        << "a name new to this wordlist replaces nothing, whatever other wordlists hold";
    // add() copies the wordlist's naming word into the entry, so a null vocabulary shows that DROP
    // came from the anonymous wordlist, in the last slot of the search order.
    EXPECT_EQ(forth.findWord(QStringLiteral("DROP"))->vocabulary, nullptr) << "the wordlist searched first wins";
    // Swapping the two slots puts the FORTH wordlist last in the array, where the search begins,
    // so the built-in DROP is found again.
    forth.searchOrder[0] = anonymous;
    forth.searchOrder[1] = forth.forthWordList;
    EXPECT_EQ(forth.findWord(QStringLiteral("DROP")), forth.forthWordList->find(QStringLiteral("DROP")));
    EXPECT_EQ(forth.findWord(QStringLiteral("drop")), nullptr) << "the map itself compares exactly";

    forth.messages = nullptr;
    lines.define("BAZ", "6");
    // Still the three from before: DUP, FOO and the first redefinition of BAZ.
    EXPECT_EQ(lines.output.warnings.size(), 3) << "without a message interface redefinition is silent";
}

TEST(ForthWordList, UnnamedEntriesStayOutAndWordlistsRunOutAtEight)
{
    ForthTestLines lines;
    ForthInterpreter &forth = lines.forth();
    // Taken first so the check does not depend on how many built-in words there are.
    const int before = forth.forthWordList->words.size();
    forth.defineWord(forth.make<PColonChild>());
    // QStringLiteral("") is empty but not null, so this entry is the one that raises the count.
    forth.defineWord(forth.make<PColonChild>(QStringLiteral("")));
    EXPECT_EQ(forth.forthWordList->words.size(), before + 1) << "only a null name is unnamed";

    // Starts at 1 because the FORTH wordlist has number 0; the loop uses up every number that is
    // left.
    for (int i = 1; i < ForthInterpreter::maximumWordLists; ++i)
        EXPECT_EQ(forth.createWordList(nullptr)->number, i);
    EXPECT_EQ(thrownBy([&] { forth.createWordList(nullptr); }),
              std::make_pair(qint64(-49), QStringLiteral("search order overflow")));
    // The refused creation has not moved the count.
    EXPECT_EQ(forth.wordListCount, 8);

    forth.defineConstant(QStringLiteral("TEXT"), ForthCell(QStringLiteral("t")));
    EXPECT_EQ(lines.run("TEXT TEXT"), QString());
    EXPECT_EQ(lines.stack(), QStringLiteral("<2> t t"));
    EXPECT_EQ(forth.findWord(QStringLiteral("TEXT"))->flags, PLabel::Primitive);
}
