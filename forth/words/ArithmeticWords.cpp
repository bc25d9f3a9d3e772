#include "ArithmeticWords.h"

#include "ControlWords.h"

#include <forth/core/ForthInterpreter.h>

#include <utility>

namespace {

ForthCell flag(bool value, qint64 truth)
{
    return ForthCell(value ? truth : qint64(0));
}

// The cell is already off the stack when asInteger tests its kind, so a refused operand is not put
// back.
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
    // Separate statements fix the order of the pops, with the divisor on top; within one
    // expression the order of the operands would be open.
    const qint64 i3 = popInteger(forth);
    const qint64 i2 = popInteger(forth);
    const qint64 i1 = popInteger(forth);
    // Multiplied as unsigned, since signed overflow is undefined in C++. The product keeps its low
    // 64 bits: 4294967296 times itself gives 0.
    return {ForthCell(qint64(quint64(i1) * quint64(i2))), ForthCell(i3)};
}

// The cell rules for operands other than plain integers, out of line, so that the words' integer
// path needs no stack frame.
template <ForthCell (ForthCell::*operation)(const ForthCell &) const> Q_NEVER_INLINE void applyToCells(ForthStack &stack)
{
    // An address moved by an integer, as array indexing does all the time, moves in place: the
    // address cell takes the new offset (and the place of x1) and the integer goes.
    if constexpr (operation == &ForthCell::add || operation == &ForthCell::subtract) {
        // With fewer than two cells this is skipped, and the pops below meet the short stack.
        if (stack.fits(2, 0)) {
            ForthCell &x1 = stack.cell(1), &x2 = stack.cell(0);
            if (x1.kind == ForthCell::DataAddress && x2.kind == ForthCell::Integer) {
                x1.value = operation == &ForthCell::add ? ForthCell::integerAdd(x1.value, x2.value)
                                                        : ForthCell::integerSubtract(x1.value, x2.value);
                stack.drop();
                return;
            }
            // Only addition may take the address as its second operand; an integer minus an
            // address goes to the cell rule below.
            if (operation == &ForthCell::add && x1.kind == ForthCell::Integer && x2.kind == ForthCell::DataAddress) {
                x2.value = ForthCell::integerAdd(x1.value, x2.value);
                // The result must end up in the lower place, as the drop removes the top: 3 and an
                // address at offset 4 become the address at offset 7.
                x1.swap(x2);
                stack.drop();
                return;
            }
        }
    }
    // x2 is on top. The order matters for subtraction, division and remainder, and both cells are
    // gone if the operation throws.
    const ForthCell x2 = stack.pop();
    const ForthCell x1 = stack.pop();
    stack.push((x1.*operation)(x2));
}

template <ForthCell (ForthCell::*operation)(const ForthCell &) const, qint64 operand>
Q_NEVER_INLINE void applyWithOperand(ForthStack &stack)
{
    // An address stepped by 1+ or 1- keeps its cell, as applyToCells moves one.
    if constexpr (operation == &ForthCell::add || operation == &ForthCell::subtract) {
        // Only the instantiations for add and subtract contain this branch; 2* and INVERT go
        // straight to the cell rule.
        if (ForthCell *x1 = stack.at(0); x1 && x1->kind == ForthCell::DataAddress) {
            x1->value = operation == &ForthCell::add ? ForthCell::integerAdd(x1->value, operand)
                                                     : ForthCell::integerSubtract(x1->value, operand);
            return;
        }
    }
    const ForthCell x1 = stack.pop();
    stack.push((x1.*operation)(ForthCell(operand)));
}

template <bool (ForthCell::*test)(const ForthCell &) const, qint64 truth, bool againstZero>
Q_NEVER_INLINE void testCells(ForthStack &stack)
{
    // Only the chosen branch is evaluated, so a test against zero pops a single cell.
    const ForthCell x2 = againstZero ? ForthCell(0) : stack.pop();
    const ForthCell x1 = stack.pop();
    stack.push(flag((x1.*test)(x2), truth));
}

// The literal or I before a word on two integers and the word as one item, with the word's rule.
template <qint64 (*rule)(qint64, qint64)> FusedItem *fusedIntegerOperation(ForthInterpreter &forth, pcode *pusher, pcode *word)
{
    if (PLiteralChild *literal = plainLiteral(pusher))
        return forth.make<PFusedOperation<LiteralOperand, rule>>(LiteralOperand{literal}, pusher, word);
    if (dynamic_cast<PIRun *>(pusher))
        return forth.make<PFusedOperation<IndexOperand, rule>>(IndexOperand{}, pusher, word);
    // Any other pusher gives no fused item.
    return nullptr;
}

} // namespace

template <ForthCell (ForthCell::*operation)(const ForthCell &) const, qint64 (*integerOperation)(qint64, qint64)>
FusedItem *BinaryWord<operation, integerOperation>::fusedAfter(ForthInterpreter &forth, pcode *pusher, pcode *word) const
{
    return fusedIntegerOperation<integerOperation>(forth, pusher, word);
}

template <bool (ForthCell::*test)(const ForthCell &) const, bool (*integerTest)(qint64, qint64), qint64 truth>
FusedItem *BinaryComparisonWord<test, integerTest, truth>::fusedAfter(ForthInterpreter &forth, pcode *pusher,
                                                                  pcode *word) const
{
    // Passes integerFlag and not the bare test, so that the fused item yields the word's own true
    // value: 3 5 < gives -1 there too.
    return fusedIntegerOperation<&ComparisonWord<test, integerTest, truth, false>::integerFlag>(forth, pusher, word);
}

template <ForthCell (ForthCell::*operation)(const ForthCell &) const, qint64 (*integerOperation)(qint64, qint64)>
void BinaryWord<operation, integerOperation>::execute(ForthInterpreter &forth)
{
    ForthStack &stack = forth.dataStack;
    // applyToCells takes both operands from the stack itself, so it relies on combineIntegers
    // leaving them there when it returns false.
    if (!stack.combineIntegers(integerOperation))
        applyToCells<operation>(stack);
}

template <ForthCell (ForthCell::*operation)(const ForthCell &) const, qint64 (*integerOperation)(qint64, qint64),
          qint64 operand>
void ImmediateOperandWord<operation, integerOperation, operand>::execute(ForthInterpreter &forth)
{
    ForthStack &stack = forth.dataStack;
    // The operand is a template argument, so the lambda captures nothing and the constant is built
    // into each instantiation.
    if (!stack.transformInteger([](qint64 x1) { return integerOperation(x1, operand); }))
        applyWithOperand<operation, operand>(stack);
}

template <bool (ForthCell::*test)(const ForthCell &) const, bool (*integerTest)(qint64, qint64), qint64 truth,
          bool againstZero>
void ComparisonWord<test, integerTest, truth, againstZero>::execute(ForthInterpreter &forth)
{
    ForthStack &stack = forth.dataStack;
    // The one-cell tests rewrite the top cell with its flag, while the two-cell tests merge two
    // cells into one. Both use integerFlag, so the integer path and testCells agree on the true
    // value.
    if (!(againstZero ? stack.transformInteger([](qint64 x1) { return integerFlag(x1, 0); })
                      : stack.combineIntegers(integerFlag)))
        testCells<test, truth, againstZero>(stack);
}

template <double (*function)(double)> void FloatWord<function>::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(ForthCell(function(forth.dataStack.pop().asFloat())));
}

// The member functions are defined in this file and not in the header, so other files can link
// only to the combinations listed here. A word class with a new combination needs its own line.
template class BinaryWord<&ForthCell::add, &ForthCell::integerAdd>;
template class BinaryWord<&ForthCell::subtract, &ForthCell::integerSubtract>;
template class BinaryWord<&ForthCell::multiply, &ForthCell::integerMultiply>;
template class BinaryWord<&ForthCell::divide, &ForthCell::integerDivide>;
template class BinaryWord<&ForthCell::remainder, &ForthCell::integerRemainder>;
template class BinaryWord<&ForthCell::bitAnd, &ForthCell::integerAnd>;
template class BinaryWord<&ForthCell::bitOr, &ForthCell::integerOr>;
template class BinaryWord<&ForthCell::bitXor, &ForthCell::integerXor>;
template class ImmediateOperandWord<&ForthCell::add, &ForthCell::integerAdd, 1>;
template class ImmediateOperandWord<&ForthCell::subtract, &ForthCell::integerSubtract, 1>;
template class ImmediateOperandWord<&ForthCell::multiply, &ForthCell::integerMultiply, 2>;
// Exclusive or with -1 flips every bit: 5 becomes -6.
template class ImmediateOperandWord<&ForthCell::bitXor, &ForthCell::integerXor, -1>;
template class ComparisonWord<&ForthCell::equals, &ForthCell::integerEquals, 1, false>;
template class ComparisonWord<&ForthCell::differs, &ForthCell::integerDiffers, 1, false>;
template class ComparisonWord<&ForthCell::lessThan, &ForthCell::integerLessThan, -1, false>;
template class ComparisonWord<&ForthCell::greaterThan, &ForthCell::integerGreaterThan, 1, false>;
template class ComparisonWord<&ForthCell::notLessThan, &ForthCell::integerNotLessThan, 1, false>;
// These add only fusedAfter; their execute is that of the ComparisonWord instantiations above, so
// operation and true value must match there.
template class BinaryComparisonWord<&ForthCell::equals, &ForthCell::integerEquals, 1>;
template class BinaryComparisonWord<&ForthCell::differs, &ForthCell::integerDiffers, 1>;
template class BinaryComparisonWord<&ForthCell::lessThan, &ForthCell::integerLessThan, -1>;
template class BinaryComparisonWord<&ForthCell::greaterThan, &ForthCell::integerGreaterThan, 1>;
template class BinaryComparisonWord<&ForthCell::notLessThan, &ForthCell::integerNotLessThan, 1>;
template class ComparisonWord<&ForthCell::equals, &ForthCell::integerEquals, 1, true>;
template class ComparisonWord<&ForthCell::differs, &ForthCell::integerDiffers, 1, true>;
// 0< answers 1 for true, unlike <, whose true value is -1.
template class ComparisonWord<&ForthCell::lessThan, &ForthCell::integerLessThan, 1, true>;
template class ComparisonWord<&ForthCell::greaterThan, &ForthCell::integerGreaterThan, 1, true>;
template class ComparisonWord<&ForthCell::notLessThan, &ForthCell::integerNotLessThan, 1, true>;
// The parameter type double (*)(double) picks one overload of each overloaded function of the
// standard library.
template class FloatWord<&std::sin>;
template class FloatWord<&std::cos>;
template class FloatWord<&std::tan>;
template class FloatWord<&std::floor>;

void PSlashMod::execute(ForthInterpreter &forth)
{
    const ForthCell i2 = forth.dataStack.pop();
    const ForthCell i1 = forth.dataStack.pop();
    // The remainder is pushed first and so lies below the quotient: 17 5 leaves 2 3.
    const ForthCell remainder = i1.remainder(i2);
    forth.dataStack.push(remainder);
    forth.dataStack.push(i1.divide(i2));
}

void PStarSlash::execute(ForthInterpreter &forth)
{
    // 7 3 2 gives the product 21 and the quotient 10.
    const ScaledOperands operands = popScaled(forth);
    forth.dataStack.push(operands.product.divide(operands.divisor));
}

void PStarSlashMod::execute(ForthInterpreter &forth)
{
    const ScaledOperands operands = popScaled(forth);
    // 7 3 2 leaves the remainder 1 below the quotient 10.
    const ForthCell remainder = operands.product.remainder(operands.divisor);
    forth.dataStack.push(remainder);
    forth.dataStack.push(operands.product.divide(operands.divisor));
}

void PNegate::execute(ForthInterpreter &forth)
{
    // Subtracting as unsigned avoids signed overflow; the smallest 64-bit integer has no positive
    // counterpart and stays itself.
    forth.dataStack.push(ForthCell(qint64(0 - quint64(popInteger(forth)))));
}

void PAbs::execute(ForthInterpreter &forth)
{
    const ForthCell x = forth.dataStack.pop();
    // Goes through the cell operations, not popInteger, so the kind of x is judged by their rules.
    // For -5 the result is 0 - -5 = 5; a cell not below zero is pushed back as it was.
    forth.dataStack.push(x.lessThan(ForthCell(0)) ? ForthCell(0).subtract(x) : x);
}

void PMin::execute(ForthInterpreter &forth)
{
    const ForthCell x2 = forth.dataStack.pop();
    const ForthCell x1 = forth.dataStack.pop();
    // The chosen cell is pushed whole, with its kind. When neither is greater, x1 stays.
    forth.dataStack.push(x1.greaterThan(x2) ? x2 : x1);
}

void PMax::execute(ForthInterpreter &forth)
{
    const ForthCell x2 = forth.dataStack.pop();
    const ForthCell x1 = forth.dataStack.pop();
    // Mirrors MIN: on equal cells x1 stays here too.
    forth.dataStack.push(x1.lessThan(x2) ? x2 : x1);
}

void PLShift::execute(ForthInterpreter &forth)
{
    const qint64 u = popInteger(forth);
    const qint64 x = popInteger(forth);
    // C++ leaves shifts by 64 or more undefined, so only the low six bits of the count are used:
    // 64 shifts by 0, and -1 by 63.
    forth.dataStack.push(ForthCell(qint64(quint64(x) << (u & 63))));
}

void PRShift::execute(ForthInterpreter &forth)
{
    const qint64 u = popInteger(forth);
    const qint64 x = popInteger(forth);
    // The unsigned type brings in zeros from the left: -1 shifted by 1 gives 9223372036854775807.
    forth.dataStack.push(ForthCell(qint64(quint64(x) >> (u & 63))));
}

void PTwoSlash::execute(ForthInterpreter &forth)
{
    // Shifting the signed value rounds towards minus infinity: -5 gives -3, where a C++ division
    // by 2 would give -2.
    forth.dataStack.push(ForthCell(popInteger(forth) >> 1));
}

void PUGreaterThan::execute(ForthInterpreter &forth)
{
    // Seen as unsigned, negative integers are the largest: -1 1 U> is true.
    const quint64 u2 = quint64(popInteger(forth));
    const quint64 u1 = quint64(popInteger(forth));
    forth.dataStack.push(flag(u1 > u2, 1));
}

void PWithin::execute(ForthInterpreter &forth)
{
    const quint64 hi = quint64(popInteger(forth));
    const quint64 lo = quint64(popInteger(forth));
    const quint64 n = quint64(popInteger(forth));
    // One unsigned comparison tests both bounds, lo included and hi not. With lo 3 and hi 8, n = 5
    // gives 2 < 5, true; n = 8 gives 5 < 5, false; n = 2 wraps to a huge number, false. Equal
    // bounds contain nothing, and with lo above hi the range runs on through the wrap.
    forth.dataStack.push(flag(n - lo < hi - lo, -1));
}
