#include "ForthStack.h"
#include "ForthException.h"

void ForthStack::push(const ForthCell &cell)
{
    if (used == capacity)
        throw ForthException(ForthException::StackOverflow);
    cells[used++] = cell;
}

ForthCell ForthStack::pop()
{
    if (used == 0)
        throw ForthException(ForthException::StackUnderflow);
    ForthCell top = cells[--used];
    // A popped text is released now rather than when the slot is next written.
    cells[used] = ForthCell();
    return top;
}

const ForthCell &ForthStack::peek(int n) const
{
    if (n < 0 || n >= used)
        throw ForthException(ForthException::InvalidArgument);
    return cells[used - 1 - n];
}

void ForthStack::setDepth(int depth)
{
    depth = qBound(0, depth, capacity);
    // Abandoned texts are released now; popped slots were cleared already, so a raised depth is empty.
    for (int i = depth; i < used; ++i)
        cells[size_t(i)] = ForthCell();
    used = depth;
}
