/*
 * Allots data space and moves cells between the stack and memory regions, where a data address is
 * a region with an offset. Fetching and storing first try the allotted cell directly and leave
 * other cases to the region or to fetchCell and storeCell. For an address literal followed by such
 * a word, fusedAfter makes one item built on applyAt, which declines by answering false where
 * execute would deal with the case or throw.
 */
#include "MemoryWords.h"

#include <forth/core/ForthInterpreter.h>
#include <forth/memory/PMemory.h>

void PHere::execute(ForthInterpreter &forth)
{
    // The region must exist before dataRegion is used, here and in the two words below.
    forth.ensureDataRegion();
    forth.dataStack.push(forth.dataRegion->endAddress());
}

void PAllot::execute(ForthInterpreter &forth)
{
    forth.ensureDataRegion();
    forth.dataRegion->allot(forth.dataStack.pop().asInteger());
}

void PComma::execute(ForthInterpreter &forth)
{
    forth.ensureDataRegion();
    const ForthCell address = forth.dataRegion->allot(1);
    storeCell(address, forth.dataStack.pop());
}

void PFetch::execute(ForthInterpreter &forth)
{
    ForthStack &stack = forth.dataStack;
    ForthCell *address = stack.at(0);
    if (!address || !address->isDataAddress()) {
        // An empty stack or a cell that is no data address goes the general way, where pop and
        // fetchCell deal with it.
        stack.push(fetchCell(stack.pop()));
        return;
    }
    // The address is replaced by its cell in place; a failed fetch leaves it popped all the same.
    if (const ForthCell *cell = address->region->allottedCell(address->value)) {
        *address = *cell;
        return;
    }
    // Reached when allottedCell gave no cell. The slot is assigned only after fetch returns, so a
    // throw finds the address still on the stack.
    try {
        *address = address->region->fetch(address->value);
    } catch (...) {
        stack.pop();
        throw;
    }
}

bool PFetch::applyAt(ForthStack &stack, PMemory &region, qint64 offset)
{
    // An integer is pushed straight from its place, without a copy of the whole cell.
    qint64 integer;
    // With a full stack the literal's own push would have no room, so that case is left to the
    // separate path.
    if (!region.integerAt(offset, integer) || stack.depth() == ForthStack::capacity)
        return false;
    stack.pushInteger(integer);
    return true;
}

void PStore::execute(ForthInterpreter &forth)
{
    ForthStack &stack = forth.dataStack;
    const ForthCell *address = stack.at(0);
    const ForthCell *value = stack.at(1);
    // A second cell implies a first, so testing value alone also makes address usable.
    if (!value || !address->isDataAddress()) {
        // The address is popped into a variable first, because C++ does not fix the order of two
        // pops written as arguments of one call.
        const ForthCell popped = stack.pop();
        storeCell(popped, stack.pop());
        return;
    }
    // Stored from its place on the stack, then both are popped, as they are when the store fails.
    if (ForthCell *cell = address->region->allottedCell(address->value)) {
        *cell = *value;
        // Dropped only after the copy, since value points into the stack.
        stack.drop();
        stack.drop();
        return;
    }
    try {
        address->region->store(address->value, *value);
    } catch (...) {
        stack.drop();
        stack.drop();
        throw;
    }
    stack.drop();
    stack.drop();
}

bool PStore::applyAt(ForthStack &stack, PMemory &region, qint64 offset)
{
    // The address the literal would have pushed needs its room, as in every fused path.
    ForthCell *cell = region.integerTarget(offset);
    qint64 integer;
    // popInteger comes last because it changes the stack: once it succeeds nothing may decline any
    // more, which keeps the promise that false leaves all as it was.
    if (!cell || stack.depth() == ForthStack::capacity || !stack.popInteger(integer))
        return false;
    PMemory::storeInteger(*cell, integer);
    return true;
}

void PPlusStore::execute(ForthInterpreter &forth)
{
    const ForthCell address = forth.dataStack.pop();
    const ForthCell n = forth.dataStack.pop();
    storeCell(address, fetchCell(address).add(n));
}

bool PPlusStore::applyAt(ForthStack &stack, PMemory &region, qint64 offset)
{
    ForthCell *cell = region.allottedCell(offset);
    ForthCell *n = stack.at(0);
    // Both operands must be integers, as the sum is written straight into the cell's value and its
    // kind stays. A cell of 5 with 3 on the stack becomes 8.
    if (!cell || cell->kind != ForthCell::Integer || !n || n->kind != ForthCell::Integer ||
        stack.depth() == ForthStack::capacity)
        return false;
    cell->value = ForthCell::integerAdd(cell->value, n->value);
    stack.drop();
    return true;
}

void PTwoStore::execute(ForthInterpreter &forth)
{
    // With 7 9 a on the stack, 9 goes to a and 7 to a + 1. The first cell is written before the
    // last pop, so a failure there leaves it changed.
    const ForthCell address = forth.dataStack.pop();
    storeCell(address, forth.dataStack.pop());
    const ForthCell next = address.add(ForthCell(1));
    storeCell(next, forth.dataStack.pop());
}

void PTwoFetch::execute(ForthInterpreter &forth)
{
    const ForthCell address = forth.dataStack.pop();
    // Any other kind is not an address, whether or not it could be added to.
    address.asRegion();
    const ForthCell next = address.add(ForthCell(1));
    // The cell at a + 1 is pushed first and the one at a ends on top, so the pair returns in the
    // order PTwoStore took it.
    forth.dataStack.push(fetchCell(next));
    forth.dataStack.push(fetchCell(next.subtract(ForthCell(1))));
}

void PChars::execute(ForthInterpreter &forth)
{
    // A character is one cell, so the count stays as it is, though a value must be there to pop.
    forth.dataStack.push(forth.dataStack.pop());
}

void PCharPlus::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(forth.dataStack.pop().add(ForthCell(1)));
}

namespace {

template <typename Word> FusedItem *fusedAddressOperation(ForthInterpreter &forth, pcode *pusher, pcode *word)
{
    // Only a pusher that plainLiteral accepts can be fused; otherwise null is returned and no item
    // is made.
    PLiteralChild *literal = plainLiteral(pusher);
    return literal ? forth.make<PFusedAddressOperation<Word>>(literal, word) : nullptr;
}

} // namespace

FusedItem *PFetch::fusedAfter(ForthInterpreter &forth, pcode *pusher, pcode *word) const
{
    return fusedAddressOperation<PFetch>(forth, pusher, word);
}

FusedItem *PStore::fusedAfter(ForthInterpreter &forth, pcode *pusher, pcode *word) const
{
    return fusedAddressOperation<PStore>(forth, pusher, word);
}

FusedItem *PPlusStore::fusedAfter(ForthInterpreter &forth, pcode *pusher, pcode *word) const
{
    return fusedAddressOperation<PPlusStore>(forth, pusher, word);
}
