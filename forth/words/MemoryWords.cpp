#include "MemoryWords.h"

#include <forth/core/ForthInterpreter.h>
#include <forth/memory/PMemory.h>

void PHere::execute(ForthInterpreter &forth)
{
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
        stack.push(fetchCell(stack.pop()));
        return;
    }
    // The address is replaced by its cell in place; a failed fetch leaves it popped all the same.
    try {
        *address = address->region->fetch(address->value);
    } catch (...) {
        stack.pop();
        throw;
    }
}

void PStore::execute(ForthInterpreter &forth)
{
    ForthStack &stack = forth.dataStack;
    const ForthCell *address = stack.at(0);
    const ForthCell *value = stack.at(1);
    if (!value || !address->isDataAddress()) {
        const ForthCell popped = stack.pop();
        storeCell(popped, stack.pop());
        return;
    }
    // Stored from its place on the stack, then both are popped, as they are when the store fails.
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

void PPlusStore::execute(ForthInterpreter &forth)
{
    const ForthCell address = forth.dataStack.pop();
    const ForthCell n = forth.dataStack.pop();
    storeCell(address, fetchCell(address).add(n));
}

void PTwoStore::execute(ForthInterpreter &forth)
{
    const ForthCell address = forth.dataStack.pop();
    storeCell(address, forth.dataStack.pop());
    const ForthCell next = address.add(ForthCell(1));
    storeCell(next, forth.dataStack.pop());
}

void PTwoFetch::execute(ForthInterpreter &forth)
{
    const ForthCell next = forth.dataStack.pop().add(ForthCell(1));
    forth.dataStack.push(fetchCell(next));
    forth.dataStack.push(fetchCell(next.subtract(ForthCell(1))));
}

void PChars::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(forth.dataStack.pop());
}

void PCharPlus::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(forth.dataStack.pop().add(ForthCell(1)));
}
