#include "ArithmeticWords.h"

#include <forth/core/ForthInterpreter.h>

namespace {

ForthCell flag(bool value, qint64 truth)
{
    return ForthCell(value ? truth : qint64(0));
}

qint64 popInteger(ForthInterpreter &forth)
{
    return forth.dataStack.pop().asInteger();
}

// The product of i1 and i2 in 64 bits (wrapping), with the divisor i3, each tested as it is popped.
struct ScaledOperands {
    ForthCell product;
    ForthCell divisor;
};

ScaledOperands popScaled(ForthInterpreter &forth)
{
    const qint64 i3 = popInteger(forth);
    const qint64 i2 = popInteger(forth);
    const qint64 i1 = popInteger(forth);
    return {ForthCell(qint64(quint64(i1) * quint64(i2))), ForthCell(i3)};
}

} // namespace

template <ForthCell (ForthCell::*operation)(const ForthCell &) const>
void BinaryWord<operation>::execute(ForthInterpreter &forth)
{
    const ForthCell x2 = forth.dataStack.pop();
    const ForthCell x1 = forth.dataStack.pop();
    forth.dataStack.push((x1.*operation)(x2));
}

template <ForthCell (ForthCell::*operation)(const ForthCell &) const, qint64 operand>
void ImmediateOperandWord<operation, operand>::execute(ForthInterpreter &forth)
{
    const ForthCell x1 = forth.dataStack.pop();
    forth.dataStack.push((x1.*operation)(ForthCell(operand)));
}

template <bool (ForthCell::*test)(const ForthCell &) const, qint64 truth, bool againstZero>
void ComparisonWord<test, truth, againstZero>::execute(ForthInterpreter &forth)
{
    const ForthCell x2 = againstZero ? ForthCell(0) : forth.dataStack.pop();
    const ForthCell x1 = forth.dataStack.pop();
    forth.dataStack.push(flag((x1.*test)(x2), truth));
}

template <double (*function)(double)> void FloatWord<function>::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(ForthCell(function(forth.dataStack.pop().asFloat())));
}

template class BinaryWord<&ForthCell::add>;
template class BinaryWord<&ForthCell::subtract>;
template class BinaryWord<&ForthCell::multiply>;
template class BinaryWord<&ForthCell::divide>;
template class BinaryWord<&ForthCell::remainder>;
template class BinaryWord<&ForthCell::bitAnd>;
template class BinaryWord<&ForthCell::bitOr>;
template class BinaryWord<&ForthCell::bitXor>;
template class ImmediateOperandWord<&ForthCell::add, 1>;
template class ImmediateOperandWord<&ForthCell::subtract, 1>;
template class ImmediateOperandWord<&ForthCell::multiply, 2>;
template class ImmediateOperandWord<&ForthCell::bitXor, -1>;
template class ComparisonWord<&ForthCell::equals, 1, false>;
template class ComparisonWord<&ForthCell::differs, 1, false>;
template class ComparisonWord<&ForthCell::lessThan, -1, false>;
template class ComparisonWord<&ForthCell::greaterThan, 1, false>;
template class ComparisonWord<&ForthCell::notLessThan, 1, false>;
template class ComparisonWord<&ForthCell::equals, 1, true>;
template class ComparisonWord<&ForthCell::differs, 1, true>;
template class ComparisonWord<&ForthCell::lessThan, 1, true>;
template class ComparisonWord<&ForthCell::greaterThan, 1, true>;
template class ComparisonWord<&ForthCell::notLessThan, 1, true>;
template class FloatWord<&std::sin>;
template class FloatWord<&std::cos>;
template class FloatWord<&std::tan>;
template class FloatWord<&std::floor>;

void PSlashMod::execute(ForthInterpreter &forth)
{
    const ForthCell i2 = forth.dataStack.pop();
    const ForthCell i1 = forth.dataStack.pop();
    const ForthCell remainder = i1.remainder(i2);
    forth.dataStack.push(remainder);
    forth.dataStack.push(i1.divide(i2));
}

void PStarSlash::execute(ForthInterpreter &forth)
{
    const ScaledOperands operands = popScaled(forth);
    forth.dataStack.push(operands.product.divide(operands.divisor));
}

void PStarSlashMod::execute(ForthInterpreter &forth)
{
    const ScaledOperands operands = popScaled(forth);
    const ForthCell remainder = operands.product.remainder(operands.divisor);
    forth.dataStack.push(remainder);
    forth.dataStack.push(operands.product.divide(operands.divisor));
}

void PNegate::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(ForthCell(qint64(0 - quint64(popInteger(forth)))));
}

void PAbs::execute(ForthInterpreter &forth)
{
    const ForthCell x = forth.dataStack.pop();
    forth.dataStack.push(x.lessThan(ForthCell(0)) ? ForthCell(0).subtract(x) : x);
}

void PMin::execute(ForthInterpreter &forth)
{
    const ForthCell x2 = forth.dataStack.pop();
    const ForthCell x1 = forth.dataStack.pop();
    forth.dataStack.push(x1.greaterThan(x2) ? x2 : x1);
}

void PMax::execute(ForthInterpreter &forth)
{
    const ForthCell x2 = forth.dataStack.pop();
    const ForthCell x1 = forth.dataStack.pop();
    forth.dataStack.push(x1.lessThan(x2) ? x2 : x1);
}

void PLShift::execute(ForthInterpreter &forth)
{
    const qint64 u = popInteger(forth);
    const qint64 x = popInteger(forth);
    forth.dataStack.push(ForthCell(qint64(quint64(x) << (u & 63))));
}

void PRShift::execute(ForthInterpreter &forth)
{
    const qint64 u = popInteger(forth);
    const qint64 x = popInteger(forth);
    forth.dataStack.push(ForthCell(qint64(quint64(x) >> (u & 63))));
}

void PTwoSlash::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(ForthCell(popInteger(forth) >> 1));
}

void PUGreaterThan::execute(ForthInterpreter &forth)
{
    const quint64 u2 = quint64(popInteger(forth));
    const quint64 u1 = quint64(popInteger(forth));
    forth.dataStack.push(flag(u1 > u2, 1));
}

void PWithin::execute(ForthInterpreter &forth)
{
    const quint64 hi = quint64(popInteger(forth));
    const quint64 lo = quint64(popInteger(forth));
    const quint64 n = quint64(popInteger(forth));
    forth.dataStack.push(flag(n - lo < hi - lo, -1));
}
