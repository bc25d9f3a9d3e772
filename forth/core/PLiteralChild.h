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

// A word's rule for two integers, as its fast path applies it, for a literal just before it.
class IntegerOperation
{
public:
    virtual ~IntegerOperation() = default;
    // May throw as the word would.
    virtual qint64 applyIntegers(qint64 x1, qint64 x2) const = 0;
};

// What a code list runs for an integer literal followed by a word on two integers, one dispatch for
// the two: with an integer on top (and room for the literal, which the word would have popped
// again), the word's result replaces it and the run goes on after the word; otherwise the literal
// runs as itself and the word after it. The literal's cell is read on every run, as TO may change it.
class PLiteralOperation : public pcode
{
public:
    PLiteralOperation(PLiteralChild *literal, const IntegerOperation *operation, pcode *word)
        : literal(literal), operation(operation), word(word)
    {
    }
    void execute(ForthInterpreter &forth) override;

    PLiteralChild *literal;
    const IntegerOperation *operation;
    pcode *word;
};
