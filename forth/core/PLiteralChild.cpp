#include "PLiteralChild.h"
#include "ForthInterpreter.h"

void PLiteralChild::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(cell);
}

void PLiteralOperation::execute(ForthInterpreter &forth)
{
    ForthStack &stack = forth.dataStack;
    ForthCell *top = stack.at(0);
    if (!top || top->kind != ForthCell::Integer || literal->cell.kind != ForthCell::Integer ||
        stack.depth() == ForthStack::capacity) {
        literal->execute(forth);
        return;
    }
    try {
        top->value = operation->applyIntegers(top->value, literal->cell.value);
    } catch (...) {
        // Both operands are gone, as the word leaves them when it throws.
        stack.drop();
        throw;
    }
    forth.ip = word->next;
}
