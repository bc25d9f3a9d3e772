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
        if (used == capacity)
            overflow();
        cells[size_t(used++)] = cell;
    }
    void push(ForthCell &&cell)
    {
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
    // The cell n places below the top (0 is the top); throws -24 unless 0 <= n < depth.
    const ForthCell &peek(int n) const;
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
