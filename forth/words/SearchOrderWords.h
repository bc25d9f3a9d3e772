#pragma once
// The words that change which wordlists lookup searches and which one new words enter, and that
// make and inspect wordlists.
#include <forth/core/pcode.h>

class ForthWordList;

// Makes the FORTH wordlist the one searched first; -50 with an empty search order.
class FForth : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FDefinitions : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FFind : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FForthWordList : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FGetCurrent : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FSetCurrent : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FGetOrder : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FSetOrder : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FSearchWordList : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FWordList : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FWords : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FAlso : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FOnly : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FPrevious : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FOrder : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class FVocabulary : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// What a vocabulary word runs: its wordlist becomes the one searched first.
class FVocabularyChild : public pcode
{
public:
    explicit FVocabularyChild(ForthWordList *wordList) : wordList(wordList) {}
    void execute(ForthInterpreter &forth) override;

    ForthWordList *wordList;
};
