#pragma once
// A data region: a named, growable array of cells of which the first `allotted` are valid data
// addresses. Data words own one each; HERE, ALLOT and , work on the interpreter's current one.
#include <forth/core/PLabel.h>

#include <QVector>

class PMemory : public PLabel
{
public:
    static constexpr int spareCells = 256;
    // More cells than any sensible program allots; a count beyond it would exhaust the IDE's memory.
    static constexpr qint64 maximumCells = 1 << 20;
    // The cells all regions of the process may hold together, spare cells included: many regions
    // each within the maximum must not exhaust the IDE's memory either.
    static constexpr qint64 maximumTotalCells = 1 << 21;

    // Throws -8 when the data space has no room for a new region's cells.
    explicit PMemory(const QString &name);
    ~PMemory() override;

    // Both throw -9 unless 0 <= offset < allotted.
    virtual ForthCell fetch(qint64 offset);
    virtual void store(qint64 offset, const ForthCell &cell);
    // The address of the next cell before the call; n may be negative. Throws -24 when the count
    // would leave 32 bits or pass the maximum, -8 when the cells it needs would fill the data space.
    ForthCell allot(qint64 n);
    // The allotted cell at the offset, which fetch copies and store replaces; null outside them.
    // For the fast paths of the words on one cell, as no region kind fetches or stores otherwise.
    // A region never shares its cells (it cannot be copied), so writing through them needs none of
    // the check for sharing that the vector's writable accessor makes on every call.
    Q_ALWAYS_INLINE ForthCell *allottedCell(qint64 offset)
    {
        return offset >= 0 && offset < allotted ? cellData + offset : nullptr;
    }
    // The integer in the allotted cell at the offset, for the fast paths; false when there is none.
    Q_ALWAYS_INLINE bool integerAt(qint64 offset, qint64 &value)
    {
        const ForthCell *cell = allottedCell(offset);
        if (!cell || cell->kind != ForthCell::Integer)
            return false;
        value = cell->value;
        return true;
    }
    // The allotted cell at the offset when an integer may replace it in place, as it holds no text;
    // null otherwise.
    Q_ALWAYS_INLINE ForthCell *integerTarget(qint64 offset)
    {
        ForthCell *cell = allottedCell(offset);
        return cell && cell->kind != ForthCell::String ? cell : nullptr;
    }
    // Replaces a cell without a text by the integer: only its value and kind are written.
    static void storeInteger(ForthCell &cell, qint64 integer)
    {
        cell.value = integer;
        if (cell.kind != ForthCell::Integer) {
            cell.region = nullptr;
            cell.real = 0;
            cell.word = nullptr;
            cell.kind = ForthCell::Integer;
        }
    }
    ForthCell endAddress() { return ForthCell::dataAddress(this, allotted); }

    // "(ANON#n)", n counting the anonymous regions of the process from 1.
    static QString anonymousName();
    // The cells every region of the process holds now.
    static qint64 totalCells();

    // Resized only by the constructor and allot, which keep cellData on its first cell.
    QVector<ForthCell> cells;
    qint32 allotted = 0;

private:
    // The cells' own address, so that the fast paths reach a cell without first reading where the
    // vector keeps them.
    ForthCell *cellData = nullptr;

    // Takes the cells from the data space's total, or throws -8 when they do not fit.
    static void reserveCells(qint64 count);
};

// The region of a VARIABLE.
class PUMemory : public PMemory
{
public:
    using PMemory::PMemory;
};

// The region of a CREATE or VALUE word, and the anonymous regions.
class PIMemory : public PMemory
{
public:
    using PMemory::PMemory;
};

// A region kind that no word makes.
class PHMemory : public PMemory
{
public:
    using PMemory::PMemory;
};

// The cell at a data address, and storing into one; -9 "not a data address" for any other cell.
ForthCell fetchCell(const ForthCell &address);
void storeCell(const ForthCell &address, const ForthCell &value);
