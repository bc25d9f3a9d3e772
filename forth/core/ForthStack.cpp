#include "ForthStack.h"
#include "ForthException.h"

void ForthStack::overflow()
{
    throw ForthException(ForthException::StackOverflow);
}

void ForthStack::underflow()
{
    throw ForthException(ForthException::StackUnderflow);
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
