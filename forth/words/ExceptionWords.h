#pragma once
// Raising and catching throw codes from Forth: CATCH turns any engine failure inside the word it
// runs into a code on the stack, with both stacks set back to their depths before it.
#include "ForthWord.h"

class PCatch : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PThrow : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PAbort : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

