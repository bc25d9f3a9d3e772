#pragma once
// A dictionary entry: a named word whose behaviour is its code list, the only kind of word that
// wordlists hold and that answers with an execution token.
#include "PLabel.h"

class PCFA : public PLabel
{
public:
    using PLabel::PLabel;

    // Runs the code list.
    void execute(ForthInterpreter &forth) override;
    ForthCell cfa() override { return ForthCell::codeAddress(this); }
    // The entry's store word; throws -268 naming the entry when it has none.
    pcode *storeTarget() override;
    // The engine's own one-item words (built-in primitives, data words) never move the place in a
    // code list, so their item can run without a nested run of its own. An entry that runs
    // otherwise has no code list of its own.
    pcode *soleItem() override { return (flags & Primitive) && sealed && code && code == last ? code : nullptr; }

    // Links the item after the last one; a sealed entry throws -270 naming itself.
    void append(pcode *item);
    // Appends the final word, if any, once; the list never changes afterwards.
    void seal();
    void setPfa(PMemory *region) { parameterField = region; }

    qint32 localCount = 0;
    pcode *code = nullptr;
    pcode *last = nullptr;
    pcode *finalWord = nullptr;
    pcode *storeWord = nullptr;
    PCFA *vocabulary = nullptr;
    bool sealed = false;
};

// A named definition: what colon definitions, vocabularies and the built-in words are entered as.
class PColonChild : public PCFA
{
public:
    using PCFA::PCFA;
};

// A definition made by :NONAME, known only by its execution token.
class PColonNonameChild : public PColonChild
{
public:
    using PColonChild::PColonChild;
};

// A definition that is never entered in a wordlist.
class PPrivateCFA : public PCFA
{
public:
    using PCFA::PCFA;
};
