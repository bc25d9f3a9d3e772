#include "ExpressionOperations.h"

#include "MarkerType.h"
#include "ParserException.h"

namespace {

[[noreturn]] void fail(const char *message)
{
    throw ParserException(QString::fromLatin1(message));
}

const char unsupportedBinary[] = "unsupported binary numeric operation";

bool isArithmetic(BinaryOperator op)
{
    return op == BinaryOperator::Plus || op == BinaryOperator::Minus ||
           op == BinaryOperator::Multiply || op == BinaryOperator::Divide;
}

bool isComparison(BinaryOperator op)
{
    return op >= BinaryOperator::Eq && op <= BinaryOperator::Ge;
}

bool isBoolOrNumeric(const ExpressionValue &value)
{
    return value.kind() == ExpressionValue::Bool || value.isNumeric();
}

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

double floatingArithmetic(BinaryOperator op, double a, double b)
{
    switch (op) {
    case BinaryOperator::Plus: return a + b;
    case BinaryOperator::Minus: return a - b;
    case BinaryOperator::Multiply: return a * b;
    default: return a / b;
    }
}

// A truth value combined from the byte of a boolean left operand and the low byte of the right.
ExpressionValue booleanArithmetic(BinaryOperator op, unsigned char l, unsigned char r)
{
    switch (op) {
    case BinaryOperator::Plus: return ExpressionValue(l + r != 0);
    case BinaryOperator::Minus: return ExpressionValue(bool(l ^ r));
    case BinaryOperator::Multiply: return ExpressionValue(bool(static_cast<unsigned char>(l * r)));
    case BinaryOperator::Divide:
        if (r == 0)
            fail("divide by zero");
        return ExpressionValue(bool(l / r));
    case BinaryOperator::BitAnd: return ExpressionValue(bool(l & r));
    case BinaryOperator::BitOr: return ExpressionValue(bool(l | r));
    case BinaryOperator::BitXor: return ExpressionValue(bool(l ^ r));
    default: return ExpressionValue(false);
    }
}

// Integer arithmetic wraps on 64 bits; the left payload counts in full, the right operand at its
// own width, and the result keeps the left operand's byte size.
ExpressionValue integerOperation(BinaryOperator op, const ExpressionValue &l, const ExpressionValue &r)
{
    const bool isUnsigned = l.kind() == ExpressionValue::Unsigned || r.kind() == ExpressionValue::Unsigned;
    const uint64_t a = l.payload();
    const uint64_t b = isUnsigned ? r.toUnsigned() : static_cast<uint64_t>(r.toSigned());
    const int64_t sa = static_cast<int64_t>(a);
    const int64_t sb = static_cast<int64_t>(b);
    if (isComparison(op))
        return ExpressionValue(isUnsigned ? compare(op, a, b) : compare(op, sa, sb));
    uint64_t result = 0;
    switch (op) {
    case BinaryOperator::Plus: result = a + b; break;
    case BinaryOperator::Minus: result = a - b; break;
    case BinaryOperator::Multiply: result = a * b; break;
    case BinaryOperator::Divide:
    case BinaryOperator::Mod:
        if (b == 0)
            fail("divide by zero");
        if (isUnsigned)
            result = op == BinaryOperator::Divide ? a / b : a % b;
        else if (sb == -1) // the most negative value by -1 wraps instead of trapping
            result = op == BinaryOperator::Divide ? 0 - a : 0;
        else
            result = static_cast<uint64_t>(op == BinaryOperator::Divide ? sa / sb : sa % sb);
        break;
    case BinaryOperator::BitAnd: result = a & b; break;
    case BinaryOperator::BitOr: result = a | b; break;
    default: result = a ^ b; break;
    }
    return isUnsigned ? ExpressionValue::makeUnsigned(result, l.byteSize())
                      : ExpressionValue::makeSigned(static_cast<int64_t>(result), l.byteSize());
}

ExpressionValue shift(BinaryOperator op, const ExpressionValue &l, const ExpressionValue &r)
{
    if (!r.isInteger())
        fail("integer shift value expected");
    const int64_t count = r.toSigned();
    if (!l.isInteger())
        fail("can only shift numeric values");
    // Counts beyond the width are undefined in C; refusing them beats a silently wrapped count.
    if (count < 0 || count >= 64)
        fail("shift count out of range");
    const uint64_t a = l.payload();
    if (l.kind() == ExpressionValue::Unsigned)
        return ExpressionValue::makeUnsigned(op == BinaryOperator::Lshift ? a << count : a >> count,
                                             l.byteSize());
    const int64_t shifted = op == BinaryOperator::Lshift ? static_cast<int64_t>(a << count)
                                                         : static_cast<int64_t>(a) >> count;
    return ExpressionValue::makeSigned(shifted, l.byteSize());
}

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

ExpressionValue numericOperation(BinaryOperator op, ExpressionValue l, const ExpressionValue &r)
{
    if (op == BinaryOperator::Divide && isZeroDivisor(r))
        fail("divide by zero");
    if (l.kind() == ExpressionValue::Floating || r.kind() == ExpressionValue::Floating) {
        if (!isBoolOrNumeric(l) || !isBoolOrNumeric(r))
            fail(isComparison(op) ? "unsupported comparison operation" : unsupportedBinary);
        if (isComparison(op))
            return ExpressionValue(compare(op, l.toDouble(), r.toDouble()));
        if (!isArithmetic(op))
            fail(unsupportedBinary);
        const int size = l.kind() == ExpressionValue::Floating ? l.byteSize() : r.byteSize();
        return ExpressionValue::makeFloating(size, floatingArithmetic(op, l.toDouble(), r.toDouble()));
    }
    if (l.kind() == ExpressionValue::Bool) {
        if (!isComparison(op))
            return booleanArithmetic(op, l.boolValue(), r.boolValue());
        // A truth value compares as the integer 0 or 1, as in C.
        l = ExpressionValue::makeSigned(l.boolValue(), 8);
    }
    if (!l.isInteger())
        fail(isComparison(op) ? "unsupported comparison operation" : unsupportedBinary);
    return integerOperation(op, l, r);
}

} // namespace

ExpressionValue resolveMarker(const ExpressionValue &value)
{
    if (value.kind() == ExpressionValue::Marker && value.markerObject())
        return value.markerObject()->value();
    return value;
}

bool truthValue(const ExpressionValue &value)
{
    switch (value.kind()) {
    case ExpressionValue::Bool: return value.boolValue() != 0;
    case ExpressionValue::Signed:
    case ExpressionValue::Unsigned: return value.toUnsigned() != 0;
    case ExpressionValue::Floating: return value.floatingValue() != 0.0;
    default: fail(unsupportedBinary);
    }
}

ExpressionValue applyUnary(UnaryOperator op, const ExpressionValue &value)
{
    const ExpressionValue operand = resolveMarker(value);
    const uint64_t payload = operand.payload();
    switch (operand.kind()) {
    case ExpressionValue::Bool:
        if (op == UnaryOperator::LogicalNot)
            return ExpressionValue(operand.boolValue() == 0);
        if (op == UnaryOperator::Negate)
            return ExpressionValue::makeSigned(-int64_t(operand.boolValue()), 0);
        break;
    case ExpressionValue::Signed:
    case ExpressionValue::Unsigned: {
        if (op == UnaryOperator::LogicalNot)
            return ExpressionValue(payload == 0);
        const uint64_t result = op == UnaryOperator::BitNot ? ~payload : 0 - payload;
        return operand.kind() == ExpressionValue::Signed
                   ? ExpressionValue::makeSigned(static_cast<int64_t>(result), operand.byteSize())
                   : ExpressionValue::makeUnsigned(result, operand.byteSize());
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
    const ExpressionValue l = resolveMarker(left);
    const ExpressionValue r = resolveMarker(right);
    if (op == BinaryOperator::LogicalAnd || op == BinaryOperator::LogicalOr) {
        // Both operands were evaluated already; both must have a truth value.
        const bool a = truthValue(l);
        const bool b = truthValue(r);
        return ExpressionValue(op == BinaryOperator::LogicalAnd ? a && b : a || b);
    }
    if (op == BinaryOperator::Lshift || op == BinaryOperator::Rshift)
        return shift(op, l, r);
    if (l.kind() == ExpressionValue::String) {
        if (!isComparison(op))
            fail(unsupportedBinary);
        const QString other = r.kind() == ExpressionValue::String ? r.text() : QString();
        return ExpressionValue(compare(op, l.text().compare(other), 0));
    }
    if (op == BinaryOperator::Mod && l.kind() == ExpressionValue::Bool)
        return ExpressionValue(false);
    if (op == BinaryOperator::Mod && l.kind() == ExpressionValue::Floating)
        fail(unsupportedBinary);
    return numericOperation(op, l, r);
}

const char *operatorText(BinaryOperator op)
{
    static const char *const texts[] = {"+", "-", "*", "/", "%", "&", "|", "^", "&&", "||",
                                        "==", "!=", "<", "<=", ">", ">=", "<<", ">>"};
    return texts[static_cast<int>(op)];
}
