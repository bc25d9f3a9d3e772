#pragma once
// A Forth data or return stack: a fixed array of cells, the top at index depth - 1, so pushing and
// popping never allocate.
#include "ForthCell.h"

#include <array>

class ForthStack
{
public:
    static constexpr int capacity = 512;

    // Throws -4 and changes nothing when the stack is full. Inline, as nearly every word runs them.
    void push(const ForthCell &cell)
    {
        if (cell.kind == ForthCell::Integer) {
            pushInteger(cell.value);
            return;
        }
        if (used == capacity)
            overflow();
        ForthCell &slot = cells[size_t(used++)];
        if (cell.kind == ForthCell::String) {
            slot = cell;
            return;
        }
        // Neither the free slot nor a cell of another kind holds a text.
        slot.region = cell.region;
        slot.value = cell.value;
        slot.real = cell.real;
        slot.word = cell.word;
        slot.kind = cell.kind;
    }
    void push(ForthCell &&cell)
    {
        if (cell.kind == ForthCell::Integer) {
            pushInteger(cell.value);
            return;
        }
        if (used == capacity)
            overflow();
        cells[size_t(used++)] = std::move(cell);
    }
    // Throws -3 when the stack is empty.
    ForthCell pop()
    {
        if (used == 0)
            underflow();
        ForthCell &slot = cells[size_t(--used)];
        // Moving the text out releases it now rather than when the slot is next written; the slot
        // is left empty without building a new cell.
        ForthCell top = std::move(slot);
        slot.region = nullptr;
        slot.value = 0;
        slot.real = 0;
        slot.word = nullptr;
        slot.kind = ForthCell::Empty;
        return top;
    }
    // Pops the top and discards it, building no cell; throws -3 when the stack is empty.
    void drop()
    {
        if (used == 0)
            underflow();
        ForthCell &slot = cells[size_t(--used)];
        if (slot.kind == ForthCell::String) {
            slot = ForthCell();
            return;
        }
        // Only a text cell holds a text.
        slot.region = nullptr;
        slot.value = 0;
        slot.real = 0;
        slot.word = nullptr;
        slot.kind = ForthCell::Empty;
    }
    // The fast path of the words on plain integers: when the top two cells hold integers, pops
    // them and pushes the operation's result, building, copying and releasing no cell, and true;
    // otherwise false with nothing changed. An operation that throws leaves both popped, as
    // popping the cells first would. An integer cell carries nothing else and a free slot is
    // cleared, so only values and kinds change.
    template <typename Operation> bool combineIntegers(Operation operation)
    {
        const qint32 depth = used;
        if (depth < 2)
            return false;
        ForthCell &x1 = cells[size_t(depth - 2)], &x2 = cells[size_t(depth - 1)];
        if (x1.kind != ForthCell::Integer || x2.kind != ForthCell::Integer)
            return false;
        const qint64 a = x1.value, b = x2.value;
        x1.value = x2.value = 0;
        x1.kind = x2.kind = ForthCell::Empty;
        used = depth - 2;
        x1.value = operation(a, b);
        x1.kind = ForthCell::Integer;
        used = depth - 1;
        return true;
    }
    // The same for one integer on top, which the operation replaces in place.
    template <typename Operation> bool transformInteger(Operation operation)
    {
        if (used < 1 || cells[size_t(used - 1)].kind != ForthCell::Integer)
            return false;
        qint64 &x = cells[size_t(used - 1)].value;
        x = operation(x);
        return true;
    }
    // This and pushInteger are always inline: the fused items' fast paths run them, where the
    // compiler would not inline them by itself.
    // Pops an integer on top into value and true; otherwise false with nothing changed. As pop
    // does, the slot is left empty; an integer cell holds nothing else.
    Q_ALWAYS_INLINE bool popInteger(qint64 &value)
    {
        if (used == 0 || cells[size_t(used - 1)].kind != ForthCell::Integer)
            return false;
        ForthCell &slot = cells[size_t(--used)];
        value = slot.value;
        slot.value = 0;
        slot.kind = ForthCell::Empty;
        return true;
    }
    Q_ALWAYS_INLINE void pushInteger(qint64 integer)
    {
        if (used == capacity)
            overflow();
        ForthCell &slot = cells[size_t(used++)];
        slot.value = integer;
        slot.kind = ForthCell::Integer;
    }
    // The cell n places below the top, for words that change it in place; null unless
    // 0 <= n < depth.
    ForthCell *at(int n) { return n >= 0 && n < used ? &cells[size_t(used - 1 - n)] : nullptr; }
    // The cell n places below the top (0 is the top); throws -24 unless 0 <= n < depth.
    const ForthCell &peek(int n) const;
    // Whether the stack holds at least count cells with room for growth more: then the words that
    // rearrange the top cells do it in place, through cell, as no pop or push of theirs can throw.
    bool fits(int count, int growth) const { return used >= count && used + growth <= capacity; }
    // The cell n places below the top, unchecked.
    ForthCell &cell(int n) { return cells[size_t(used - 1 - n)]; }
    int depth() const { return used; }
    // Sets the depth back, as CATCH does: cells above it are abandoned, cells below an earlier
    // depth come back empty.
    void setDepth(int depth);

    // The text of a string cell; any other kind throws -24 "string required".
    static QString stringOf(const ForthCell &cell) { return cell.asString(); }

private:
    [[noreturn]] static void overflow();
    [[noreturn]] static void underflow();

    std::array<ForthCell, capacity> cells;
    qint32 used = 0;
};
