#pragma once
// A Forth data or return stack: a fixed array of cells, the top at index depth - 1.
#include "ForthCell.h"

#include <array>

class ForthStack
{
public:
    static constexpr int capacity = 512;

    // Throws -4 and changes nothing when the stack is full.
    void push(const ForthCell &cell);
    // Throws -3 when the stack is empty.
    ForthCell pop();
    // The cell n places below the top (0 is the top); throws -24 unless 0 <= n < depth.
    const ForthCell &peek(int n) const;
    int depth() const { return used; }

    // The text of a string cell; any other kind throws -24 "string required".
    static QString stringOf(const ForthCell &cell) { return cell.asString(); }

private:
    std::array<ForthCell, capacity> cells;
    qint32 used = 0;
};
