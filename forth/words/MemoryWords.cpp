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
    forth.dataStack.push(fetchCell(forth.dataStack.pop()));
}

void PStore::execute(ForthInterpreter &forth)
{
    const ForthCell address = forth.dataStack.pop();
    storeCell(address, forth.dataStack.pop());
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
