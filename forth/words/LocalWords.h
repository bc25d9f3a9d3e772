#pragma once
// Declaring the locals of the definition being compiled.
#include <forth/core/pcode.h>

class PLocalsBar : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PTempsBar : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PParenLocalParen : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};
