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

    explicit PMemory(const QString &name);

    // Both throw -9 unless 0 <= offset < allotted.
    virtual ForthCell fetch(qint64 offset);
    virtual void store(qint64 offset, const ForthCell &cell);
    // The address of the next cell before the call; n may be negative. Throws -24 when the count
    // would leave 32 bits or pass the maximum.
    ForthCell allot(qint64 n);
    ForthCell endAddress() { return ForthCell::dataAddress(this, allotted); }

    // "(ANON#n)", n counting the anonymous regions of the process from 1.
    static QString anonymousName();

    QVector<ForthCell> cells;
    qint32 allotted = 0;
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
