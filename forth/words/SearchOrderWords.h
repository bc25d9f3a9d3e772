#pragma once
// The words that change which wordlists lookup searches and which one new words enter, and that
// make and inspect wordlists.
#include "ForthWord.h"

class ForthWordList;

// Makes the FORTH wordlist the one searched first; -50 with an empty search order.
FORTH_WORD(FForth)
FORTH_WORD(FDefinitions)
FORTH_WORD(FFind)
FORTH_WORD(FForthWordList)
FORTH_WORD(FGetCurrent)
FORTH_WORD(FSetCurrent)
FORTH_WORD(FGetOrder)
FORTH_WORD(FSetOrder)
FORTH_WORD(FSearchWordList)
FORTH_WORD(FWordList)
FORTH_WORD(FWords)
FORTH_WORD(FAlso)
FORTH_WORD(FOnly)
FORTH_WORD(FPrevious)
FORTH_WORD(FOrder)
FORTH_WORD(FVocabulary)

// What a vocabulary word runs: its wordlist becomes the one searched first.
class FVocabularyChild : public pcode
{
public:
    explicit FVocabularyChild(ForthWordList *wordList) : wordList(wordList) {}
    void execute(ForthInterpreter &forth) override;

    ForthWordList *wordList;
};
