/*
 * Computes the unary, binary and logical operators on expression values. Entities are first read
 * to their values by resolveMarker; then the operator selects a helper and, for the most part, the
 * left operand's kind selects the rule. An integer on the left lends the result its signedness and
 * byte size, except in comparisons, which give a Bool, and in arithmetic with a floating right
 * operand, which gives a floating value. Combinations without a rule throw ParserException.
 * Nothing is kept between calls.
 */
#include "ExpressionOperations.h"

#include "MarkerType.h"
#include "ParserException.h"

#include <algorithm>

namespace {

[[noreturn]] void fail(const char *message)
{
    throw ParserException(QString::fromLatin1(message));
}

const char unsupportedBinary[] = "unsupported binary numeric operation";

// The default branch stands for >=, so callers must pass a comparison operator; applyBinary makes
// sure of it with isComparison.
template <typename T>
bool compare(BinaryOperator op, T a, T b)
{
    switch (op) {
    case BinaryOperator::Eq: return a == b;
    case BinaryOperator::Ne: return a != b;
    case BinaryOperator::Lt: return a < b;
    case BinaryOperator::Le: return a <= b;
    case BinaryOperator::Gt: return a > b;
    default: return a >= b;
    }
}

// Relies on the six comparison operators being contiguous in the enum, with Eq first and Ge last.
bool isComparison(BinaryOperator op)
{
    return op >= BinaryOperator::Eq && op <= BinaryOperator::Ge;
}

// Integers come here as uint64_t even when signed, so overflow wraps instead of being undefined
// and the bits are still right: -1 + 1 is 0xffffffffffffffff + 1, which is 0. Division is not
// handled here, because its result does depend on the sign.
template <typename T>
T arithmetic(BinaryOperator op, T a, T b)
{
    switch (op) {
    case BinaryOperator::Plus: return a + b;
    case BinaryOperator::Minus: return a - b;
    case BinaryOperator::Multiply: return a * b;
    case BinaryOperator::BitAnd: return a & b;
    case BinaryOperator::BitOr: return a | b;
    default: return a ^ b;
    }
}

// The default branch is division; arithmeticOperation keeps bitwise operators away and has already
// refused a zero divisor.
double floating(BinaryOperator op, double a, double b)
{
    switch (op) {
    case BinaryOperator::Plus: return a + b;
    case BinaryOperator::Minus: return a - b;
    case BinaryOperator::Multiply: return a * b;
    default: return a / b;
    }
}

// Division and remainder of the converted operands; the most negative value by -1 wraps.
uint64_t divide(BinaryOperator op, bool isSigned, uint64_t a, uint64_t b)
{
    // Needed even though arithmeticOperation tests its divisor, because modulo() comes here
    // without such a test.
    if (b == 0)
        fail("divide by zero");
    if (!isSigned)
        return op == BinaryOperator::Divide ? a / b : a % b;
    const int64_t sa = static_cast<int64_t>(a);
    const int64_t sb = static_cast<int64_t>(b);
    // Dividing the most negative value by -1 overflows in C++, so the quotient is formed by
    // unsigned negation: 6 / -1 gives 0 - 6, which reads back as -6. The remainder by -1 is 0 for
    // every value.
    if (sb == -1)
        return op == BinaryOperator::Divide ? 0 - a : 0;
    // C++ truncates toward zero: -7 / 2 is -3 and -7 % 2 is -1.
    return static_cast<uint64_t>(op == BinaryOperator::Divide ? sa / sb : sa % sb);
}

// Also refuses, with the unsupported message, a divisor that is neither boolean, integer nor
// floating.
bool isZeroDivisor(const ExpressionValue &r)
{
    switch (r.kind()) {
    case ExpressionValue::Bool: return r.boolValue() == 0;
    case ExpressionValue::Signed:
    case ExpressionValue::Unsigned: return r.payload() == 0;
    case ExpressionValue::Floating: return r.floatingValue() == 0.0;
    default: fail(unsupportedBinary);
    }
}

// The left operand at its width and the right one converted to the left's signedness.
struct IntegerOperands
{
    bool isSigned;
    uint64_t left;
    uint64_t right;
};

IntegerOperands integerOperands(const ExpressionValue &l, const ExpressionValue &r)
{
    // The left operand alone decides. A signed 5 plus an unsigned 3 is signed, whereas C would
    // make it unsigned at equal width.
    const bool isSigned = l.kind() == ExpressionValue::Signed;
    if (isSigned)
        return {true, static_cast<uint64_t>(l.toSigned()), static_cast<uint64_t>(r.toSigned())};
    return {false, l.toUnsigned(), r.toUnsigned()};
}

ExpressionValue integerResult(bool isSigned, uint64_t value, int byteSize)
{
    return isSigned ? ExpressionValue::makeSigned(static_cast<int64_t>(value), byteSize)
                    : ExpressionValue::makeUnsigned(value, byteSize);
}

// Booleans stay booleans: true + true is true because 2 is not 0, and subtraction is an exclusive
// or, so true - true is false and false - true is true.
ExpressionValue booleanArithmetic(BinaryOperator op, unsigned char l, unsigned char r)
{
    switch (op) {
    case BinaryOperator::Plus: return ExpressionValue(l + r != 0);
    case BinaryOperator::Minus: return ExpressionValue::makeBool(l ^ r);
    case BinaryOperator::Multiply: return ExpressionValue::makeBool(static_cast<unsigned char>(l * r));
    case BinaryOperator::Divide:
        // The right operand was cut to its low byte by the caller, so it can be 0 here after
        // passing isZeroDivisor: 256 is not zero, but its low byte is.
        if (r == 0)
            fail("divide by zero");
        return ExpressionValue::makeBool(l / r);
    case BinaryOperator::BitAnd: return ExpressionValue::makeBool(l & r);
    case BinaryOperator::BitOr: return ExpressionValue::makeBool(l | r);
    default: return ExpressionValue::makeBool(l ^ r);
    }
}

ExpressionValue arithmeticOperation(BinaryOperator op, const ExpressionValue &l, const ExpressionValue &r)
{
    if (op == BinaryOperator::Divide && isZeroDivisor(r))
        fail("divide by zero");
    const bool bitwise = op == BinaryOperator::BitAnd || op == BinaryOperator::BitOr || op == BinaryOperator::BitXor;
    // A floating right operand turns the whole operation floating whatever the left kind, so 1 +
    // 0.5 is 1.5. This has to come before the switch, which would treat the left integer by
    // integer rules.
    if (!bitwise && r.kind() == ExpressionValue::Floating) {
        double a;
        switch (l.kind()) {
        case ExpressionValue::Bool: a = l.boolValue(); break;
        case ExpressionValue::Signed: a = static_cast<double>(l.toSigned()); break;
        case ExpressionValue::Unsigned: a = static_cast<double>(l.toUnsigned()); break;
        case ExpressionValue::Floating: a = l.floatingValue(); break;
        default: fail(unsupportedBinary);
        }
        // As C converts: the floating operand's type, the wider of two floating types.
        const int size = l.kind() == ExpressionValue::Floating ? std::max(l.byteSize(), r.byteSize()) : r.byteSize();
        return ExpressionValue::makeFloating(size, floating(op, a, r.toDouble()));
    }
    switch (l.kind()) {
    case ExpressionValue::Signed:
    case ExpressionValue::Unsigned: {
        const IntegerOperands o = integerOperands(l, r);
        // A signed -7 divided by 2 gives the bits of -3, which integerResult labels as signed with
        // the left operand's size.
        const uint64_t value = op == BinaryOperator::Divide ? divide(op, o.isSigned, o.left, o.right)
                                                            : arithmetic(op, o.left, o.right);
        return integerResult(o.isSigned, value, l.byteSize());
    }
    case ExpressionValue::Bool:
        return booleanArithmetic(op, l.boolValue(), static_cast<unsigned char>(r.payload()));
    case ExpressionValue::Floating:
        // The right operand is not floating at this point, so the result keeps the left operand's
        // size. Bitwise operators fall through to the exception.
        if (!bitwise)
            return ExpressionValue::makeFloating(l.byteSize(), floating(op, l.floatingValue(), r.toDouble()));
        break;
    default:
        break;
    }
    fail(unsupportedBinary);
}

ExpressionValue modulo(const ExpressionValue &l, const ExpressionValue &r)
{
    if (l.kind() == ExpressionValue::Bool)
        return ExpressionValue(false);
    if (!l.isInteger())
        fail(unsupportedBinary);
    const IntegerOperands o = integerOperands(l, r);
    // The remainder takes the sign of a signed left operand: -7 % 3 is -1.
    return integerResult(o.isSigned, divide(BinaryOperator::Mod, o.isSigned, o.left, o.right), l.byteSize());
}

// The right operand is converted to the left one's kind, so a signed -1 < an unsigned 1 is true,
// where C at equal width would compare as unsigned and say false.
ExpressionValue comparison(BinaryOperator op, const ExpressionValue &l, const ExpressionValue &r)
{
    switch (l.kind()) {
    case ExpressionValue::Signed:
        return ExpressionValue(compare(op, l.toSigned(), r.toSigned()));
    case ExpressionValue::Unsigned:
        return ExpressionValue(compare(op, l.toUnsigned(), r.toUnsigned()));
    case ExpressionValue::Bool:
        return ExpressionValue(compare(op, unsigned(l.boolValue()), unsigned(r.payload() & 0xFF)));
    case ExpressionValue::String: {
        const QString other = r.kind() == ExpressionValue::String ? r.text() : QString();
        // Comparing the three-way result with 0 serves all six operators: "a" against "b" gives a
        // negative number, so < is true.
        return ExpressionValue(compare(op, l.text().compare(other), 0));
    }
    default:
        fail("unsupported comparison operation");
    }
}

ExpressionValue shift(BinaryOperator op, const ExpressionValue &l, const ExpressionValue &r)
{
    // The count must be of kind Signed; an unsigned count throws.
    if (r.kind() != ExpressionValue::Signed)
        fail("integer shift value expected");
    if (!l.isInteger())
        fail("can only shift numeric values");
    const IntegerOperands o = integerOperands(l, r);
    // Keeps the count in 0 to 63, as shifting a 64-bit value further is undefined: a count of 65
    // shifts by 1.
    const unsigned count = o.right & 63;
    uint64_t value;
    // Left shifts work on unsigned bits for both kinds. A signed right shift copies the sign bit,
    // so -8 >> 1 is -4; an unsigned one fills with zeros.
    if (op == BinaryOperator::Lshift)
        value = o.left << count;
    else if (o.isSigned)
        value = static_cast<uint64_t>(static_cast<int64_t>(o.left) >> count);
    else
        value = o.left >> count;
    return integerResult(o.isSigned, value, l.byteSize());
}

} // namespace

// Reads one level only. A Marker without an entity is returned as it is, and as a left or sole
// operand it then ends in an unsupported-operation exception.
ExpressionValue resolveMarker(const ExpressionValue &value)
{
    if (value.kind() == ExpressionValue::Marker && value.markerObject())
        return value.markerObject()->value();
    return value;
}

ExpressionValue applyUnary(UnaryOperator op, const ExpressionValue &value)
{
    const ExpressionValue operand = resolveMarker(value);
    const uint64_t payload = operand.payload();
    switch (operand.kind()) {
    case ExpressionValue::Bool:
        if (op == UnaryOperator::LogicalNot)
            return ExpressionValue::makeBool(operand.boolValue() ^ 1);
        // The result is no longer a Bool: -true is the signed number -1.
        if (op == UnaryOperator::Negate)
            return ExpressionValue::makeSigned(-int64_t(operand.boolValue()), 0);
        break;
    case ExpressionValue::Signed:
    case ExpressionValue::Unsigned: {
        // The value at its width, as a comparison with 0 would see it.
        if (op == UnaryOperator::LogicalNot)
            return ExpressionValue(operand.toUnsigned() == 0);
        // Negation is done on unsigned bits, so the most negative value wraps instead of
        // overflowing; 0 - 5 reads back as -5 when signed.
        const uint64_t result = op == UnaryOperator::BitNot ? ~payload : 0 - payload;
        return integerResult(operand.kind() == ExpressionValue::Signed, result, operand.byteSize());
    }
    case ExpressionValue::Floating:
        if (op == UnaryOperator::LogicalNot)
            return ExpressionValue(operand.floatingValue() == 0.0);
        if (op == UnaryOperator::Negate)
            return ExpressionValue::makeFloating(operand.byteSize(), -operand.floatingValue());
        break;
    default:
        break;
    }
    fail("unsupported unary num operation");
}

ExpressionValue applyBinary(BinaryOperator op, const ExpressionValue &left, const ExpressionValue &right)
{
    // Both sides are read before the operator is looked at, so && and || do not save the right
    // side's read here. A caller that wants short-circuiting calls applyLogical itself, as
    // BinaryOperatorExpression does.
    const ExpressionValue l = resolveMarker(left);
    const ExpressionValue r = resolveMarker(right);
    switch (op) {
    case BinaryOperator::LogicalAnd:
    case BinaryOperator::LogicalOr:
        return applyLogical(op, l, [&r] { return r; });
    case BinaryOperator::Lshift:
    case BinaryOperator::Rshift:
        return shift(op, l, r);
    case BinaryOperator::Mod:
        return modulo(l, r);
    default:
        return isComparison(op) ? comparison(op, l, r) : arithmeticOperation(op, l, r);
    }
}

ExpressionValue applyLogical(BinaryOperator op, const ExpressionValue &left,
                             const std::function<ExpressionValue()> &right)
{
    const ExpressionValue l = resolveMarker(left);
    const bool isAnd = op == BinaryOperator::LogicalAnd;
    switch (l.kind()) {
    case ExpressionValue::Signed:
    case ExpressionValue::Unsigned: {
        const bool isSigned = l.kind() == ExpressionValue::Signed;
        const bool leftTrue = l.toUnsigned() != 0;
        bool result = leftTrue;
        // True when the left side leaves the result open: a true left for &&, a false one for ||.
        // For 0 && x this is false != true, so the callback is never run and the result stays 0.
        if (leftTrue == isAnd) {
            const ExpressionValue r = resolveMarker(right());
            result = isSigned ? r.toSigned() != 0 : r.toUnsigned() != 0;
        }
        // The result is 1 or 0 as an integer of the left operand's signedness and size, not a
        // Bool.
        return integerResult(isSigned, result ? 1 : 0, l.byteSize());
    }
    case ExpressionValue::Bool:
        // The left side decides alone when it is false for && or true for ||, and !isAnd is then
        // the answer: false and true respectively.
        if ((l.boolValue() != 0) != isAnd)
            return ExpressionValue(!isAnd);
        return ExpressionValue::makeBool(static_cast<unsigned char>(resolveMarker(right()).payload()));
    default:
        fail(unsupportedBinary);
    }
}

const char *operatorText(BinaryOperator op)
{
    // Indexed by the enum's numeric value without a range check, so the entries must follow the
    // order of BinaryOperator, and a new operator needs its text at the same position.
    static const char *const texts[] = {"+", "-", "*", "/", "%", "&", "|", "^", "&&", "||",
                                        "==", "!=", "<", "<=", ">", ">=", "<<", ">>"};
    return texts[static_cast<int>(op)];
}
