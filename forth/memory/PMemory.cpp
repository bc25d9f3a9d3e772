/*
 * Keeps each region's cell array and charges its full size, spare cells included, to one
 * process-wide atomic total. The constructor and allot reserve cells in that total before they
 * resize the array, and the destructor gives back whatever size the array has reached. Fetches and
 * stores are bounded by the allotted count, not by the array's size, so spare cells stay out of
 * reach until allot hands them out.
 */
#include "PMemory.h"

#include <forth/core/ForthException.h>

#include <atomic>

namespace {

std::atomic<qint64> heldCells{0};

} // namespace

PMemory::PMemory(const QString &name) : PLabel(name)
{
    reserveCells(spareCells);
    cells.resize(spareCells);
    cellData = cells.data();
    flags = Primitive;
}

PMemory::~PMemory()
{
    heldCells -= cells.size();
}

void PMemory::reserveCells(qint64 count)
{
    // fetch_add returns the total before the addition, hence the second + count. A refused count
    // is taken out again before the throw.
    if (heldCells.fetch_add(count) + count > maximumTotalCells) {
        heldCells -= count;
        throw ForthException(ForthException::DictionaryOverflow, QStringLiteral("data space full"));
    }
}

qint64 PMemory::totalCells()
{
    return heldCells;
}

ForthCell PMemory::fetch(qint64 offset)
{
    if (offset < 0 || offset >= allotted)
        throw ForthException(ForthException::InvalidAddress, QStringLiteral("cell fetch outside allotted region"));
    // Through the constant accessor, which does not check on every fetch whether the cells must be
    // copied first.
    return cells.at(int(offset));
}

void PMemory::store(qint64 offset, const ForthCell &cell)
{
    if (offset < 0 || offset >= allotted)
        throw ForthException(ForthException::InvalidAddress, QStringLiteral("cell store outside allotted region"));
    cells[int(offset)] = cell;
}

ForthCell PMemory::allot(qint64 n)
{
    const ForthCell before = endAddress();
    const qint64 after = qint64(allotted) + n;
    if (n > maximumCells || n < -maximumCells || after > maximumCells || after < -maximumCells)
        throw ForthException(ForthException::InvalidArgument, QStringLiteral("allotment too large"));
    // Grows at equality too, which keeps at least one spare cell: from 256 cells, 300 ALLOT gives
    // after = 300 and size = 556.
    if (after >= cells.size()) {
        const qint64 size = after + spareCells;
        // Reserved before the resize, so that a full data space throws with array and allotment
        // unchanged.
        reserveCells(size - cells.size());
        cells.resize(int(size));
        cellData = cells.data();
    }
    allotted = qint32(after);
    return before;
}

QString PMemory::anonymousName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("(ANON#%1)").arg(++counter);
}

ForthCell fetchCell(const ForthCell &address)
{
    return address.asRegion()->fetch(address.value);
}

void storeCell(const ForthCell &address, const ForthCell &value)
{
    address.asRegion()->store(address.value, value);
}
