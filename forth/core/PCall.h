#pragma once
// A compiled item that runs another word, so one word can stand in any number of code lists.
#include "pcode.h"

class PCall : public pcode
{
public:
    explicit PCall(pcode *target) : target(target)
    {
        // A sealed word never changes, so a call of a one-item word may run that item in its place;
        // any other call only passes the run on to its word.
        pcode *item = target->soleItem();
        performer = item ? item : target;
    }
    void execute(ForthInterpreter &forth) override;

    pcode *target;
};

