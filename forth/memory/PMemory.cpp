#include "PMemory.h"

#include <forth/core/ForthException.h>

#include <atomic>

PMemory::PMemory(const QString &name) : PLabel(name), cells(spareCells)
{
    flags = Primitive;
}

ForthCell PMemory::fetch(qint64 offset)
{
    if (offset < 0 || offset >= allotted)
        throw ForthException(ForthException::InvalidAddress, QStringLiteral("cell fetch outside allotted region"));
    return cells[int(offset)];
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
    allotted = qint32(after);
    if (allotted >= cells.size())
        cells.resize(allotted + spareCells);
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
