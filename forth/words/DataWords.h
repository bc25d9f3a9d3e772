#pragma once
// Words that make words holding data: CREATE, VARIABLE, CONSTANT and VALUE, with TO, DOES> and
// >BODY; each data word keeps its cells in a region of its own.
#include "ForthWord.h"

#include <forth/core/PCFA.h>

class PLiteralChild;

FORTH_WORD(PCreate)
FORTH_WORD(PVariable)
FORTH_WORD(PConstant)
FORTH_WORD(PValue)
FORTH_WORD(PTo)
FORTH_WORD(PDoes)
FORTH_WORD(PToBody)

class PConstantChild : public PCFA
{
public:
    PConstantChild(const QString &name, const ForthCell &cell) : PCFA(name), cell(cell) {}
    void execute(ForthInterpreter &forth) override;

    ForthCell cell;
};

// Pushes the value in its cell through its fetch code; TO stores through its store target.
class PValueChild : public PCFA
{
public:
    using PCFA::PCFA;
    // Its body is the literal of its cell's address, not a region.
    PMemory *pfa() override { return nullptr; }

    PCFA *fetchCode = nullptr;
    PLiteralChild *body = nullptr;
};

// The code after DOES>, which the words made by the defining word run after pushing their address.
class PDoesChild : public PCFA
{
public:
    using PCFA::PCFA;
};
