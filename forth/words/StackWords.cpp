#include "StackWords.h"

#include <forth/core/ForthInterpreter.h>

#include <climits>
#include <utility>

void PDrop::execute(ForthInterpreter &forth)
{
    forth.dataStack.drop();
}

void PTwoDrop::execute(ForthInterpreter &forth)
{
    forth.dataStack.drop();
    forth.dataStack.drop();
}

namespace {
// DUP and SWAP of whole cells, which carry their texts; apart, so that the integers' paths need
// no frame for them.
Q_NEVER_INLINE void duplicateCell(ForthStack &stack)
{
    const ForthCell x = stack.pop();
    stack.push(x);
    stack.push(x);
}

Q_NEVER_INLINE void swapCells(ForthStack &stack)
{
    const ForthCell x2 = stack.pop();
    const ForthCell x1 = stack.pop();
    stack.push(x2);
    stack.push(x1);
}
} // namespace

// DUP and SWAP, nearly always of integers, take them without building a cell.
void PDup::execute(ForthInterpreter &forth)
{
    ForthStack &stack = forth.dataStack;
    if (const ForthCell *top = stack.at(0); top && top->kind == ForthCell::Integer)
        stack.pushInteger(top->value);
    else
        duplicateCell(stack);
}

void PTwoDup::execute(ForthInterpreter &forth)
{
    const ForthCell x2 = forth.dataStack.pop();
    const ForthCell x1 = forth.dataStack.pop();
    for (const ForthCell *x : {&x1, &x2, &x1, &x2})
        forth.dataStack.push(*x);
}

void PSwap::execute(ForthInterpreter &forth)
{
    ForthStack &stack = forth.dataStack;
    ForthCell *top = stack.at(0), *second = stack.at(1);
    if (second && second->kind == ForthCell::Integer && top->kind == ForthCell::Integer)
        std::swap(second->value, top->value);
    else
        swapCells(stack);
}

void PTwoSwap::execute(ForthInterpreter &forth)
{
    const ForthCell x4 = forth.dataStack.pop();
    const ForthCell x3 = forth.dataStack.pop();
    const ForthCell x2 = forth.dataStack.pop();
    const ForthCell x1 = forth.dataStack.pop();
    for (const ForthCell *x : {&x3, &x4, &x1, &x2})
        forth.dataStack.push(*x);
}

void POver::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(forth.dataStack.peek(1));
}

void PTwoOver::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(forth.dataStack.peek(3));
    forth.dataStack.push(forth.dataStack.peek(3));
}

void PNip::execute(ForthInterpreter &forth)
{
    const ForthCell x2 = forth.dataStack.pop();
    forth.dataStack.pop();
    forth.dataStack.push(x2);
}

void PTuck::execute(ForthInterpreter &forth)
{
    const ForthCell x2 = forth.dataStack.pop();
    const ForthCell x1 = forth.dataStack.pop();
    for (const ForthCell *x : {&x2, &x1, &x2})
        forth.dataStack.push(*x);
}

void PRot::execute(ForthInterpreter &forth)
{
    const ForthCell x3 = forth.dataStack.pop();
    const ForthCell x2 = forth.dataStack.pop();
    const ForthCell x1 = forth.dataStack.pop();
    for (const ForthCell *x : {&x2, &x3, &x1})
        forth.dataStack.push(*x);
}

void PMinusRot::execute(ForthInterpreter &forth)
{
    const ForthCell x3 = forth.dataStack.pop();
    const ForthCell x2 = forth.dataStack.pop();
    const ForthCell x1 = forth.dataStack.pop();
    for (const ForthCell *x : {&x3, &x1, &x2})
        forth.dataStack.push(*x);
}

void PPick::execute(ForthInterpreter &forth)
{
    const qint64 u = forth.dataStack.pop().asInteger();
    // An index beyond int is outside the stack as much as a negative one.
    forth.dataStack.push(forth.dataStack.peek(u < 0 || u > INT_MAX ? -1 : int(u)));
}

void PQuestionDup::execute(ForthInterpreter &forth)
{
    const ForthCell x = forth.dataStack.pop();
    forth.dataStack.push(x);
    if (x.differs(ForthCell(0)))
        forth.dataStack.push(x);
}

void PDepth::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(ForthCell(forth.dataStack.depth()));
}

void PToR::execute(ForthInterpreter &forth)
{
    forth.returnStack.push(forth.dataStack.pop());
}

void PRFrom::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(forth.returnStack.pop());
}

void PRFetch::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(forth.returnStack.peek(0));
}

void PTwoToR::execute(ForthInterpreter &forth)
{
    const ForthCell x2 = forth.dataStack.pop();
    const ForthCell x1 = forth.dataStack.pop();
    forth.returnStack.push(x1);
    forth.returnStack.push(x2);
}

void PTwoRFrom::execute(ForthInterpreter &forth)
{
    const ForthCell x2 = forth.returnStack.pop();
    const ForthCell x1 = forth.returnStack.pop();
    forth.dataStack.push(x1);
    forth.dataStack.push(x2);
}

void PTwoRFetch::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(forth.returnStack.peek(1));
    forth.dataStack.push(forth.returnStack.peek(0));
}
