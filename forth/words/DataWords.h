#pragma once
// Words that make words holding data: CREATE, VARIABLE, CONSTANT and VALUE, with TO, DOES> and
// >BODY; each data word keeps its cells in a region of its own.
#include "ForthWord.h"

#include <forth/core/PCFA.h>

class PLiteralChild;

class PCreate : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PVariable : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PConstant : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PValue : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PTo : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PDoes : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PToBody : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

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
