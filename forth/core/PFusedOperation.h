#pragma once
// Items that run two neighbours of a code list as one dispatch: an item that pushes an integer or a
// data address, and the word after it that takes what was pushed.
#include "ForthInterpreter.h"
#include "PLiteralChild.h"

// A word whose fast path can take the cell that the item just before it pushes.
class FusibleWord
{
public:
    virtual ~FusibleWord() = default;
    // What a code list runs for the pushing item followed by this word; null when the item pushes
    // nothing this word fuses with.
    virtual pcode *fusedAfter(ForthInterpreter &forth, pcode *pusher, pcode *word) const = 0;
};

// The integer of a literal that holds one. Its cell is read on every run, as TO may change it.
struct LiteralOperand {
    PLiteralChild *literal;
    bool get(ForthInterpreter &, qint64 &value) const
    {
        if (literal->cell.kind != ForthCell::Integer)
            return false;
        value = literal->cell.value;
        return true;
    }
};

// The pushing item and a word on two integers: with the operand there, an integer on top and room
// for the operand (which the word would have popped again), the word's rule replaces the top and the
// run goes on after the word; otherwise the pushing item runs as itself and the word after it.
template <typename Operand, qint64 (*rule)(qint64, qint64)> class PFusedOperation : public pcode
{
public:
    PFusedOperation(const Operand &operand, pcode *pusher, pcode *word) : operand(operand), pusher(pusher), word(word) {}
    void execute(ForthInterpreter &forth) override
    {
        ForthStack &stack = forth.dataStack;
        ForthCell *top = stack.at(0);
        qint64 value;
        if (!top || top->kind != ForthCell::Integer || stack.depth() == ForthStack::capacity ||
            !operand.get(forth, value)) {
            pusher->execute(forth);
            return;
        }
        try {
            top->value = rule(top->value, value);
        } catch (...) {
            // Both operands are gone, as the word leaves them when it throws.
            stack.drop();
            throw;
        }
        forth.ip = word->next;
    }

    Operand operand;
    pcode *pusher;
    pcode *word;
};

// An address literal and a word on a data address: when the literal holds an address and the word's
// rule (Word::applyAt) takes it, the run goes on after the word; otherwise the literal runs as itself
// and the word after it.
template <typename Word> class PFusedAddressOperation : public pcode
{
public:
    PFusedAddressOperation(PLiteralChild *literal, pcode *word) : literal(literal), word(word) {}
    void execute(ForthInterpreter &forth) override
    {
        const ForthCell &cell = literal->cell;
        if (cell.kind == ForthCell::DataAddress && Word::applyAt(forth.dataStack, *cell.region, cell.value)) {
            forth.ip = word->next;
            return;
        }
        literal->execute(forth);
    }

    PLiteralChild *literal;
    pcode *word;
};

// The literal that the item runs, when it runs exactly a literal (not a constant or another kind).
PLiteralChild *plainLiteral(pcode *pusher);
