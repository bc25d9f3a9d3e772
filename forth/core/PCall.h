#pragma once
// A compiled item that runs another word, so one word can stand in any number of code lists.
#include "pcode.h"

class PCall : public pcode
{
public:
    explicit PCall(pcode *target) : target(target) {}
    void execute(ForthInterpreter &forth) override;

    pcode *target;
};

