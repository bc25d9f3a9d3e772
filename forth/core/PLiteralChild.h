#pragma once
// A compiled item that pushes a copy of its cell: literals, constants and compiled tokens.
#include "pcode.h"

class PLiteralChild : public pcode
{
public:
    explicit PLiteralChild(const ForthCell &cell) : cell(cell) {}
    void execute(ForthInterpreter &forth) override;

    ForthCell cell;
};
