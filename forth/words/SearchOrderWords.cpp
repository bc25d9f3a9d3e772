/*
 * Maintains the search order, an array of wordlist pointers in the interpreter of which the first
 * searchOrderCount count, the last of these being searched first. On the stack a wordlist is a
 * number that indexes forth.wordLists, and it is range-checked before use. forth.current is a
 * separate pointer, set by FDefinitions and FSetCurrent, and changing the order does not move it.
 */
#include "SearchOrderWords.h"

#include <forth/core/ForthException.h>
#include <forth/core/ForthInterpreter.h>
#include <forth/core/GrellanMessageInterface.h>
#include <forth/core/PCFA.h>
#include <forth/dictionary/ForthWordList.h>
#include <forth/input/ForthParser.h>

namespace {

// The column limit at which FWords breaks its listing.
const int wordsLineWidth = 79;

// The entry searched first; -50 (with the message) when the order is empty.
ForthWordList *&topOfOrder(ForthInterpreter &forth, const QString &message = QString())
{
    if (forth.searchOrderCount == 0)
        throw ForthException(ForthException::SearchOrderUnderflow, message);
    // Returned by reference, so FForth and a vocabulary word can replace the entry by assigning to
    // the call.
    return forth.searchOrder[size_t(forth.searchOrderCount - 1)];
}

// The wordlist of the popped identifier; -266 outside the wordlists made so far.
ForthWordList *popWordList(ForthInterpreter &forth)
{
    // As unsigned, a negative identifier becomes huge, and one comparison rejects it together with
    // those too large.
    const quint64 id = quint64(forth.dataStack.pop().asInteger());
    if (id >= quint64(forth.wordListCount))
        throw ForthException(ForthException::InvalidWordList);
    return forth.wordLists[size_t(id)];
}

// A found word's token and its immediacy as 1 or -1.
void pushFound(ForthInterpreter &forth, PCFA *word)
{
    forth.dataStack.push(word->cfa());
    forth.dataStack.push(ForthCell(qint64(word->isImmediate() ? 1 : -1)));
}

void onlyForth(ForthInterpreter &forth)
{
    // Higher slots keep their old pointers, which the count of 1 puts out of use.
    forth.searchOrder[0] = forth.forthWordList;
    forth.searchOrderCount = 1;
}

} // namespace

void FForth::execute(ForthInterpreter &forth)
{
    topOfOrder(forth) = forth.forthWordList;
}

void FDefinitions::execute(ForthInterpreter &forth)
{
    // An empty order falls back to the Forth wordlist here, where topOfOrder would throw.
    forth.current = forth.searchOrderCount == 0 ? forth.forthWordList : topOfOrder(forth);
}

void FFind::execute(ForthInterpreter &forth)
{
    const QString name = forth.dataStack.pop().asString();
    if (PCFA *word = forth.findWord(name)) {
        pushFound(forth, word);
        return;
    }
    // The name goes back under the 0, so a caller can still use it after a failed search.
    forth.dataStack.push(ForthCell(name));
    forth.dataStack.push(ForthCell(0));
}

void FForthWordList::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(ForthCell(forth.forthWordList->number));
}

void FGetCurrent::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(ForthCell(forth.current->number));
}

void FSetCurrent::execute(ForthInterpreter &forth)
{
    forth.current = popWordList(forth);
}

void FGetOrder::execute(ForthInterpreter &forth)
{
    // Pushed from the last searched to the first, with the count on top: an order of lists 0 and
    // 3, with 3 searched first, gives 0 3 2. FSetOrder takes the same layout.
    for (int i = 0; i < forth.searchOrderCount; ++i)
        forth.dataStack.push(ForthCell(forth.searchOrder[size_t(i)]->number));
    forth.dataStack.push(ForthCell(qint64(forth.searchOrderCount)));
}

void FSetOrder::execute(ForthInterpreter &forth)
{
    const qint64 count = forth.dataStack.pop().asInteger();
    // Any count below 0 stands for the minimal order, so the order never has a negative size.
    if (count < 0) {
        onlyForth(forth);
        return;
    }
    // Must precede the loop, as the array below has just maximumWordLists slots.
    if (count > ForthInterpreter::maximumWordLists)
        throw ForthException(ForthException::SearchOrderOverflow);
    std::array<ForthWordList *, ForthInterpreter::maximumWordLists> order{};
    // The first identifier popped is the one to search first, so it gets the highest index: from 0
    // 3 2, list 3 goes to slot 1 and list 0 to slot 0.
    for (qint64 i = 0; i < count; ++i)
        order[size_t(count - 1 - i)] = popWordList(forth);
    // Set only once every identifier was valid: a failure keeps the order as it was, so typed
    // input can still reach ONLY.
    forth.searchOrder = order;
    // A count of 0 is accepted and leaves the order empty; FOnly, or FSetOrder with another count,
    // fills it again.
    forth.searchOrderCount = qint32(count);
}

void FSearchWordList::execute(ForthInterpreter &forth)
{
    const quint64 id = quint64(forth.dataStack.pop().asInteger());
    const QString name = forth.dataStack.pop().asString();
    // Tested after both pops, so a bad identifier takes the name off the stack too; popWordList
    // would throw with the name still there.
    if (id >= quint64(forth.wordListCount))
        throw ForthException(ForthException::InvalidWordList);
    // Looks in this one list whatever the search order, and a miss pushes 0 without the name,
    // unlike FFind.
    if (PCFA *word = forth.wordLists[size_t(id)]->find(name))
        pushFound(forth, word);
    else
        forth.dataStack.push(ForthCell(0));
}

void FWordList::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(ForthCell(forth.createWordList(nullptr)->number));
}

void FWords::execute(ForthInterpreter &forth)
{
    // Fetched before messages is tested, so an empty order throws even without output.
    const ForthWordList *wordList = topOfOrder(forth);
    if (!forth.messages)
        return;
    QString text;
    int column = 1;
    for (auto it = wordList->words.cbegin(); it != wordList->words.cend(); ++it) {
        const int length = it.key().size();
        // The column starts at 1 and the space after a name is not counted: at column 75 a name of
        // 4 still fits, while one of 5 starts a new line.
        if (column + length > wordsLineWidth) {
            text += QLatin1Char('\n');
            column = 1;
        }
        text += it.key() + QLatin1Char(' ');
        column += length + 1;
    }
    forth.messages->write(text + QLatin1Char('\n'));
}

void FAlso::execute(ForthInterpreter &forth)
{
    // Read before the capacity test, so an empty order throws underflow; the entry is then
    // duplicated in the next slot.
    ForthWordList *top = topOfOrder(forth);
    if (forth.searchOrderCount >= ForthInterpreter::maximumWordLists)
        throw ForthException(ForthException::SearchOrderOverflow);
    forth.searchOrder[size_t(forth.searchOrderCount++)] = top;
}

void FOnly::execute(ForthInterpreter &forth)
{
    onlyForth(forth);
}

void FPrevious::execute(ForthInterpreter &forth)
{
    // Called only for its check, which keeps the count from falling below 0.
    topOfOrder(forth);
    --forth.searchOrderCount;
}

void FOrder::execute(ForthInterpreter &) {}

void FVocabulary::execute(ForthInterpreter &forth)
{
    const QString name = parseWord(forth, ' ', false, false);
    // Made before its wordlist, because createWordList takes the word. defineWord comes last, once
    // the body is appended and sealed.
    PCFA *word = forth.make<PColonChild>(name);
    word->append(forth.make<FVocabularyChild>(forth.createWordList(word)));
    word->seal();
    forth.defineWord(word);
}

void FVocabularyChild::execute(ForthInterpreter &forth)
{
    // Running the vocabulary replaces the entry searched first and leaves the size of the order
    // alone.
    topOfOrder(forth, QStringLiteral("No search order (VOCABULARY)")) = wordList;
}
