#pragma once
// Items that run two neighbours of a code list as one dispatch: an item that pushes an integer or a
// data address, and the word after it that takes what was pushed.
#include "ForthInterpreter.h"
#include "PJoinedOperation.h"
#include "PLiteralChild.h"

#include <type_traits>

class FusedItem;
class PFetch;
class PStore;

// A word whose fast path can take the cell that the item just before it pushes.
class FusibleWord
{
public:
    virtual ~FusibleWord() = default;
    // What a code list runs for the pushing item followed by this word; null when the item pushes
    // nothing this word fuses with.
    virtual FusedItem *fusedAfter(ForthInterpreter &forth, pcode *pusher, pcode *word) const = 0;
};

// An item that runs a pushing item and the word after it. Two of them in a row may join into one
// item, which hands the integer the first leaves on top to the second without the stack.
class FusedItem : public pcode
{
public:
    explicit FusedItem(pcode *word) : word(word) {}
    // The item that runs this one and the fused item right after it, or null when they do not join.
    virtual pcode *joinedWith(ForthInterpreter &, FusedItem *) { return nullptr; }
    // This item run on the integer that `first`, a fetch through the address literal, pushes; null
    // when it takes no integer on top.
    virtual pcode *joinedAfterFetch(ForthInterpreter &, PLiteralChild *, pcode *) { return nullptr; }
    // The address literal that this item stores through; null when it stores nothing.
    virtual PLiteralChild *storedThrough() { return nullptr; }

    // The word run with the pusher: the run goes on after it.
    pcode *word;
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
template <typename Operand, qint64 (*rule)(qint64, qint64)> class PFusedOperation : public FusedItem
{
public:
    PFusedOperation(const Operand &operand, pcode *pusher, pcode *word)
        : FusedItem(word), operand(operand), pusher(pusher)
    {
    }
    void execute(ForthInterpreter &forth) override
    {
        ForthStack &stack = forth.dataStack;
        ForthCell *top = stack.at(0);
        qint64 value;
        if (!top || !(top->kind == ForthCell::Integer || (movesAddresses && top->kind == ForthCell::DataAddress)) ||
            stack.depth() == ForthStack::capacity || !operand.get(forth, value)) {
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
    pcode *joinedWith(ForthInterpreter &forth, FusedItem *next) override
    {
        PLiteralChild *address = next->storedThrough();
        return address ? forth.make<POperationStore<Operand, rule>>(this, operand, address, next->word) : nullptr;
    }
    pcode *joinedAfterFetch(ForthInterpreter &forth, PLiteralChild *address, pcode *first) override
    {
        return forth.make<PFetchOperation<Operand, rule>>(first, address, operand, word);
    }

    Operand operand;
    pcode *pusher;

private:
    // An address moved by an integer keeps its region and takes the rule's offset, as the cell
    // operations give it.
    static constexpr bool movesAddresses = rule == &ForthCell::integerAdd || rule == &ForthCell::integerSubtract;
};

// An address literal and a word on a data address: when the literal holds an address and the word's
// rule (Word::applyAt) takes it, the run goes on after the word; otherwise the literal runs as itself
// and the word after it.
template <typename Word> class PFusedAddressOperation : public FusedItem
{
public:
    PFusedAddressOperation(PLiteralChild *literal, pcode *word) : FusedItem(word), literal(literal) {}
    void execute(ForthInterpreter &forth) override
    {
        const ForthCell &cell = literal->cell;
        if (cell.kind == ForthCell::DataAddress && Word::applyAt(forth.dataStack, *cell.region, cell.value)) {
            forth.ip = word->next;
            return;
        }
        literal->execute(forth);
    }
    pcode *joinedWith(ForthInterpreter &forth, FusedItem *next) override
    {
        if constexpr (std::is_same_v<Word, PFetch>)
            return next->joinedAfterFetch(forth, literal, this);
        return nullptr;
    }
    PLiteralChild *storedThrough() override { return std::is_same_v<Word, PStore> ? literal : nullptr; }

    PLiteralChild *literal;
};

// The literal that the item runs, when it runs exactly a literal (not a constant or another kind).
PLiteralChild *plainLiteral(pcode *pusher);
