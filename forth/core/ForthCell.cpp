#include "ForthCell.h"
#include "ForthException.h"
#include "pcode.h"

#include <forth/memory/PMemory.h>

#include <limits>

namespace {

[[noreturn]] void invalidCombination()
{
    throw ForthException(ForthException::InvalidArgument, QStringLiteral("invalid operand combination"));
}

bool sameRegion(const ForthCell &a, const ForthCell &b)
{
    return a.isDataAddress() && b.isDataAddress() && a.region == b.region;
}

} // namespace

ForthCell ForthCell::dataAddress(PMemory *region, qint64 offset)
{
    ForthCell cell;
    cell.kind = DataAddress;
    cell.region = region;
    cell.value = offset;
    return cell;
}

ForthCell ForthCell::codeAddress(pcode *word)
{
    ForthCell cell;
    cell.kind = CodeAddress;
    cell.word = word;
    return cell;
}

PMemory *ForthCell::asRegion() const
{
    if (kind != DataAddress)
        throw ForthException(ForthException::InvalidAddress, QStringLiteral("not a data address"));
    return region;
}

pcode *ForthCell::asWord() const
{
    if (kind != CodeAddress)
        throw ForthException(ForthException::InvalidAddress, QStringLiteral("not a code address"));
    return word;
}

qint64 ForthCell::asInteger() const
{
    if (kind != Integer)
        throw ForthException(ForthException::InvalidArgument, QStringLiteral("unrelocated literal required"));
    return value;
}

double ForthCell::asFloat() const
{
    if (kind != Float)
        throw ForthException(ForthException::InvalidArgument, QStringLiteral("float required"));
    return real;
}

QString ForthCell::asString() const
{
    if (kind != String)
        throw ForthException(ForthException::InvalidArgument, QStringLiteral("string required"));
    return text;
}

ForthCell ForthCell::add(const ForthCell &b) const
{
    if (isInteger() && b.isInteger())
        return ForthCell(integerAdd(value, b.value));
    if (isDataAddress() && b.isInteger())
        return dataAddress(region, integerAdd(value, b.value));
    if (isInteger() && b.isDataAddress())
        return dataAddress(b.region, integerAdd(value, b.value));
    invalidCombination();
}

ForthCell ForthCell::subtract(const ForthCell &b) const
{
    if (isInteger() && b.isInteger())
        return ForthCell(integerSubtract(value, b.value));
    if (isDataAddress() && b.isInteger())
        return dataAddress(region, integerSubtract(value, b.value));
    if (sameRegion(*this, b))
        return ForthCell(integerSubtract(value, b.value));
    invalidCombination();
}

bool ForthCell::equals(const ForthCell &b) const
{
    return (isInteger() && b.isInteger() && value == b.value) || (sameRegion(*this, b) && value == b.value);
}

template <typename Operation> ForthCell ForthCell::bitwise(const ForthCell &b, Operation operation) const
{
    if (isInteger() && b.isInteger())
        return ForthCell(qint64(operation(value, b.value)));
    if (isDataAddress() && b.isInteger())
        return dataAddress(region, operation(value, b.value));
    if (isInteger() && b.isDataAddress())
        return dataAddress(b.region, operation(value, b.value));
    invalidCombination();
}

ForthCell ForthCell::bitAnd(const ForthCell &b) const
{
    return bitwise(b, integerAnd);
}

ForthCell ForthCell::bitOr(const ForthCell &b) const
{
    return bitwise(b, integerOr);
}

ForthCell ForthCell::bitXor(const ForthCell &b) const
{
    return bitwise(b, integerXor);
}

ForthCell ForthCell::multiply(const ForthCell &b) const
{
    const qint64 x = asInteger();
    return ForthCell(integerMultiply(x, b.asInteger()));
}

qint64 ForthCell::integerDivide(qint64 a, qint64 b)
{
    if (b == 0)
        throw ForthException(ForthException::DivideByZero);
    // The one quotient a 64-bit integer cannot hold wraps to itself instead of faulting the process.
    if (a == std::numeric_limits<qint64>::min() && b == -1)
        return a;
    return a / b;
}

qint64 ForthCell::integerRemainder(qint64 a, qint64 b)
{
    if (b == 0)
        throw ForthException(ForthException::DivideByZero);
    return b == -1 ? 0 : a % b;
}

ForthCell ForthCell::divide(const ForthCell &b) const
{
    const qint64 x = asInteger();
    return ForthCell(integerDivide(x, b.asInteger()));
}

ForthCell ForthCell::remainder(const ForthCell &b) const
{
    const qint64 x = asInteger();
    return ForthCell(integerRemainder(x, b.asInteger()));
}

int ForthCell::compare(const ForthCell &b) const
{
    if ((isInteger() && b.isInteger()) || sameRegion(*this, b))
        return value < b.value ? -1 : value > b.value ? 1 : 0;
    invalidCombination();
}

bool ForthCell::greaterThan(const ForthCell &b) const
{
    return compare(b) > 0;
}

bool ForthCell::lessThan(const ForthCell &b) const
{
    return compare(b) < 0;
}

QString ForthCell::toText() const
{
    switch (kind) {
    case String:
        return text;
    case Float:
        return QStringLiteral("%1").arg(real, 0, 'g');
    case DataAddress: {
        const QString offset = value == 0  ? QString()
                               : value > 0 ? QStringLiteral("+%1").arg(value)
                                           : QString::number(value);
        return QStringLiteral("#<DATA-ADDRESS %1%2>").arg(region->name, offset);
    }
    case CodeAddress:
        return QStringLiteral("#<CODE-ADDRESS %1>").arg(word->name);
    default:
        return QString::number(value);
    }
}
