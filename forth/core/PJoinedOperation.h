#pragma once
// Two fused items in a row run as one item, the integer that the first leaves on top passing to the
// second without the stack. Whenever the pair's fast path does not hold, the first item runs as
// itself and the second then runs after it as it would have.
#include "ForthInterpreter.h"
#include "PLiteralChild.h"

#include <forth/memory/PMemory.h>

// A fetch through an address literal, then an operation on the fetched integer and an operand:
// pushes the result.
template <typename Operand, qint64 (*rule)(qint64, qint64)> class PFetchOperation : public pcode
{
public:
    PFetchOperation(pcode *first, PLiteralChild *address, const Operand &operand, pcode *word)
        : first(first), address(address), operand(operand), word(word)
    {
    }
    void execute(ForthInterpreter &forth) override
    {
        ForthStack &stack = forth.dataStack;
        const ForthCell &cell = address->cell;
        qint64 fetched, value;
        // The operation alone needs room for its operand above the fetched integer.
        if (cell.kind != ForthCell::DataAddress || !cell.region->integerAt(cell.value, fetched) ||
            stack.depth() >= ForthStack::capacity - 1 || !operand.get(forth, value)) {
            first->execute(forth);
            return;
        }
        qint64 result;
        try {
            result = rule(fetched, value);
        } catch (...) {
            // As the operation alone leaves it: the fetched integer gone, the run at the word.
            forth.ip = word;
            throw;
        }
        stack.pushInteger(result);
        forth.ip = word->next;
    }

    pcode *first;
    PLiteralChild *address;
    Operand operand;
    pcode *word;
};

// An operation on the integer on top and an operand, then a store of the result through an
// address literal.
template <typename Operand, qint64 (*rule)(qint64, qint64)> class POperationStore : public pcode
{
public:
    POperationStore(pcode *first, const Operand &operand, PLiteralChild *address, pcode *word)
        : first(first), operand(operand), address(address), word(word)
    {
    }
    void execute(ForthInterpreter &forth) override
    {
        ForthStack &stack = forth.dataStack;
        const ForthCell &cell = address->cell;
        qint64 value, integer;
        ForthCell *target = nullptr;
        // The integer on top is taken last, when all else holds; a failed operation leaves it
        // taken, as the operation alone does.
        if (stack.depth() == ForthStack::capacity || !operand.get(forth, value) ||
            cell.kind != ForthCell::DataAddress || !(target = cell.region->integerTarget(cell.value)) ||
            !stack.popInteger(integer)) {
            first->execute(forth);
            return;
        }
        PMemory::storeInteger(*target, rule(integer, value));
        forth.ip = word->next;
    }

    pcode *first;
    Operand operand;
    PLiteralChild *address;
    pcode *word;
};
