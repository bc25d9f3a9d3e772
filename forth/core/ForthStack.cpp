#include "ForthStack.h"
#include "ForthException.h"

void ForthStack::push(const ForthCell &cell)
{
    if (used == capacity)
        throw ForthException(ForthException::StackOverflow);
    cells[used++] = cell;
}

void ForthStack::push(ForthCell &&cell)
{
    if (used == capacity)
        throw ForthException(ForthException::StackOverflow);
    cells[size_t(used++)] = std::move(cell);
}

ForthCell ForthStack::pop()
{
    if (used == 0)
        throw ForthException(ForthException::StackUnderflow);
    ForthCell &slot = cells[size_t(--used)];
    // Moving the text out releases it now rather than when the slot is next written; the slot is
    // left empty without building a new cell.
    ForthCell top = std::move(slot);
    slot.region = nullptr;
    slot.value = 0;
    slot.real = 0;
    slot.word = nullptr;
    slot.kind = ForthCell::Empty;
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
