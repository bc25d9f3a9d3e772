/*
 * Carries out the stack words on the interpreter's data and return stacks, moving whole cells.
 * Positions count from the top, so cell(0), at(0) and peek(0) all name the top cell, and a push
 * moves what lies beneath it one index deeper. Several words ask fits(held, added) first and then
 * rearrange cells in place; when it refuses, they pop and push cell by cell until the underflow or
 * overflow is raised. The words that use the return stack have a single path, and a pair keeps its
 * order in both directions.
 */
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
    // With a single cell on the stack this first drop takes it before the second one fails, so
    // nothing is left.
    forth.dataStack.drop();
    forth.dataStack.drop();
}

namespace {
// DUP and SWAP of whole cells, which carry their texts; apart, so that the integers' paths need
// no frame for them.
Q_NEVER_INLINE void duplicateCell(ForthStack &stack)
{
    // PDup comes here with an empty or a full stack. Empty, this pop fails; full, it frees one
    // slot, which the first push fills again before the second overflows.
    const ForthCell x = stack.pop();
    stack.push(x);
    stack.push(x);
}

Q_NEVER_INLINE void swapCells(ForthStack &stack)
{
    // Reached only with fewer than two cells, so one of these pops fails, and a lone cell is gone
    // by then.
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
    // An integer takes this path even on a full stack, which leaves the check for room to
    // pushInteger.
    if (const ForthCell *top = stack.at(0); top && top->kind == ForthCell::Integer)
        stack.pushInteger(top->value);
    else if (stack.fits(1, 1))
        stack.push(stack.cell(0));
    else
        duplicateCell(stack);
}

// The words below rearrange the top cells in place when the stack holds them and has room for what
// they add; otherwise they pop and push as ever, so an underflow or overflow leaves the stack as
// it always did.
void PTwoDup::execute(ForthInterpreter &forth)
{
    ForthStack &stack = forth.dataStack;
    if (stack.fits(2, 2)) {
        // Index 1 serves twice because the first push shifts the cells: 1 2 becomes 1 2 1, and now
        // index 1 is the 2, giving 1 2 1 2.
        stack.push(stack.cell(1));
        stack.push(stack.cell(1));
        return;
    }
    // With one free slot the pushes get as far as x1 x2 x1 and the last overflows, so an extra x1
    // stays on top.
    const ForthCell x2 = forth.dataStack.pop();
    const ForthCell x1 = forth.dataStack.pop();
    for (const ForthCell *x : {&x1, &x2, &x1, &x2})
        forth.dataStack.push(*x);
}

void PSwap::execute(ForthInterpreter &forth)
{
    ForthStack &stack = forth.dataStack;
    // A second cell implies a top one, so the tests below check only second before they use both.
    ForthCell *top = stack.at(0), *second = stack.at(1);
    if (second && second->kind == ForthCell::Integer && top->kind == ForthCell::Integer)
        std::swap(second->value, top->value);
    else if (second)
        second->swap(*top);
    else
        swapCells(stack);
}

void PTwoSwap::execute(ForthInterpreter &forth)
{
    ForthStack &stack = forth.dataStack;
    if (stack.fits(4, 0)) {
        // From 1 2 3 4 this swap gives 3 2 1 4 and the next 3 4 1 2.
        stack.cell(3).swap(stack.cell(1));
        stack.cell(2).swap(stack.cell(0));
        return;
    }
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
    // The first push moves x2 to index 3, so the same index copies x1 and then x2.
    forth.dataStack.push(forth.dataStack.peek(3));
    forth.dataStack.push(forth.dataStack.peek(3));
}

void PNip::execute(ForthInterpreter &forth)
{
    ForthStack &stack = forth.dataStack;
    if (stack.fits(2, 0)) {
        // The unwanted cell is brought to the top, where drop can remove it.
        stack.cell(1).swap(stack.cell(0));
        stack.drop();
        return;
    }
    const ForthCell x2 = forth.dataStack.pop();
    forth.dataStack.pop();
    forth.dataStack.push(x2);
}

void PTuck::execute(ForthInterpreter &forth)
{
    ForthStack &stack = forth.dataStack;
    if (stack.fits(2, 1)) {
        // From 1 2 this gives 1 2 2, and swapping the lower two then gives 2 1 2.
        stack.push(stack.cell(0));
        stack.cell(2).swap(stack.cell(1));
        return;
    }
    const ForthCell x2 = forth.dataStack.pop();
    const ForthCell x1 = forth.dataStack.pop();
    for (const ForthCell *x : {&x2, &x1, &x2})
        forth.dataStack.push(*x);
}

void PRot::execute(ForthInterpreter &forth)
{
    ForthStack &stack = forth.dataStack;
    if (stack.fits(3, 0)) {
        // From 1 2 3 this gives 2 1 3, and the next swap 2 3 1.
        stack.cell(2).swap(stack.cell(1));
        stack.cell(1).swap(stack.cell(0));
        return;
    }
    const ForthCell x3 = forth.dataStack.pop();
    const ForthCell x2 = forth.dataStack.pop();
    const ForthCell x1 = forth.dataStack.pop();
    for (const ForthCell *x : {&x2, &x3, &x1})
        forth.dataStack.push(*x);
}

void PMinusRot::execute(ForthInterpreter &forth)
{
    ForthStack &stack = forth.dataStack;
    if (stack.fits(3, 0)) {
        // The two swaps of PRot in the opposite order: 1 2 3 becomes 1 3 2, then 3 1 2.
        stack.cell(1).swap(stack.cell(0));
        stack.cell(2).swap(stack.cell(1));
        return;
    }
    const ForthCell x3 = forth.dataStack.pop();
    const ForthCell x2 = forth.dataStack.pop();
    const ForthCell x1 = forth.dataStack.pop();
    for (const ForthCell *x : {&x3, &x1, &x2})
        forth.dataStack.push(*x);
}

void PPick::execute(ForthInterpreter &forth)
{
    // The index on top is replaced by the cell it picks, which pop and peek would reach.
    ForthStack &stack = forth.dataStack;
    // The index itself takes one cell, so it may reach only depth - 2; that bound also makes the
    // narrowing to int exact.
    if (const ForthCell *top = stack.at(0); top && top->kind == ForthCell::Integer && top->value >= 0 &&
                                            top->value < stack.depth() - 1) {
        // For 10 20 30 1 the index 1 picks cell(2), the 20, and the stack becomes 10 20 30 20.
        stack.cell(0) = stack.cell(int(top->value) + 1);
        return;
    }
    // Once the index is popped, u counts from the cell that lay beneath it. Without the test
    // against INT_MAX, 4294967296 would narrow to 0 and pick the top cell.
    const qint64 u = forth.dataStack.pop().asInteger();
    // An index beyond int is outside the stack as much as a negative one.
    forth.dataStack.push(forth.dataStack.peek(u < 0 || u > INT_MAX ? -1 : int(u)));
}

void PQuestionDup::execute(ForthInterpreter &forth)
{
    // Popping first makes an empty stack fail before anything is pushed.
    const ForthCell x = forth.dataStack.pop();
    forth.dataStack.push(x);
    if (x.differs(ForthCell(0)))
        forth.dataStack.push(x);
}

void PDepth::execute(ForthInterpreter &forth)
{
    // The depth is taken before the push, so the count leaves itself out: 5 6 becomes 5 6 2.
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
    // x1 goes first so that x2 ends on top, as it was on the data stack; PTwoRFrom relies on this
    // order.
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
    // The return stack does not change between the two reads, so the indexes differ here, unlike
    // in PTwoOver.
    forth.dataStack.push(forth.returnStack.peek(1));
    forth.dataStack.push(forth.returnStack.peek(0));
}
