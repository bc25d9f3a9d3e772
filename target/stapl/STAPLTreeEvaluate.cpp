// Expressions and assignments of the STAPL executor.
#include "STAPLException.h"
#include "STAPLToken.h"
#include "STAPLTree.h"

#include <limits>

using namespace STAPLToken;

namespace {
// The largest range read that may reach past its array; an array holds at most 16384 elements.
const qint64 MaximumRange = 16384;

int rawElement(const STAPLValue &value, qint64 index)
{
    return value.isArray() && index >= 0 && index < value.elements.size() ? value.elements[int(index)] : 0;
}
}

void checkBoolean(STAPLTree *node, const STAPLValue &value)
{
    if (value.isArray())
        throw STAPLException(node, QStringLiteral("Boolean value '0' or '1' expected, evaluated an array"));
    if (value.value != 0 && value.value != 1)
        throw STAPLException(node, QStringLiteral("Boolean value '0' or '1' expected, evaluated '%1'").arg(value.value));
}

bool compareValues(STAPLTree *node, STAPLValue a, STAPLValue b)
{
    if (a.type != b.type)
        throw STAPLException(node, QStringLiteral("incompatible type"));
    if (!a.isArray())
        return a.value == b.value;
    const int length = qMax(a.elements.size(), b.elements.size());
    for (int i = 0; i < length; ++i)
        if (rawElement(a, i) != rawElement(b, i))
            return false;
    return true;
}

STAPLValue STAPLTree::evaluate(STAPLScope &context)
{
    switch (tag) {
    case Identifier:
        return declarationOf(name, context)->heldValue();
    case Number:
        return STAPLValue::scalar(number);
    case BitVector:
    case IntegerArray:
        return heldValue();
    case Equal:
    case NotEqual: {
        const STAPLValue right = child(1)->evaluate(context);
        const STAPLValue left = child(0)->evaluate(context);
        return STAPLValue::scalar(compareValues(this, left, right) == (tag == Equal));
    }
    case LogicalAnd:
        return STAPLValue::scalar(child(0)->evaluateBool(context) && child(1)->evaluateBool(context));
    case LogicalOr:
        return STAPLValue::scalar(child(0)->evaluateBool(context) || child(1)->evaluateBool(context));
    case Not:
        return STAPLValue::scalar(!child(0)->evaluateBool(context));
    case Complement:
        return STAPLValue::scalar(~child(0)->evaluateInt(context));
    case Index:
        return evaluateIndex(context);
    case Less: case LessEqual: case Greater: case GreaterEqual: case Multiply: case Divide: case Remainder:
    case Plus: case Minus: case BitAnd: case BitOr: case ExclusiveOr: case ShiftLeft: case ShiftRight:
        return evaluateArithmetic(context);
    default:
        throw STAPLException(this, QStringLiteral("compiler error: bad tree tag"));
    }
}

STAPLValue STAPLTree::evaluateArithmetic(STAPLScope &context)
{
    const int a = child(0)->evaluateInt(context);
    const int b = child(1)->evaluateInt(context);
    // Sums and products wrap in 32 bits, computed unsigned so the wrap is defined.
    const quint32 ua = quint32(a), ub = quint32(b);
    int result = 0;
    switch (tag) {
    case Less: result = a < b; break;
    case LessEqual: result = a <= b; break;
    case Greater: result = a > b; break;
    case GreaterEqual: result = a >= b; break;
    case Multiply: result = int(ua * ub); break;
    case Plus: result = int(ua + ub); break;
    case Minus: result = int(ua - ub); break;
    case BitAnd: result = a & b; break;
    case BitOr: result = a | b; break;
    case ExclusiveOr: result = a ^ b; break;
    case Divide:
    case Remainder:
        if (b == 0)
            throw STAPLException(this, QStringLiteral("division by zero"));
        if (a == std::numeric_limits<int>::min() && b == -1) {
            if (tag == Divide)
                throw STAPLException(this, QStringLiteral("integer overflow in division"));
            break;
        }
        result = tag == Divide ? a / b : a % b;
        break;
    case ShiftLeft:
    case ShiftRight:
        if (b < 0 || b > 31)
            throw STAPLException(this, QStringLiteral("shift count '%1' out of range").arg(b));
        result = tag == ShiftLeft ? int(ua << b) : a >> b;
        break;
    default:
        break;
    }
    return STAPLValue::scalar(result);
}

STAPLValue STAPLTree::evaluateIndex(STAPLScope &context)
{
    const STAPLValue base = child(0)->evaluate(context);
    if (!base.isArray())
        throw STAPLException(this, QStringLiteral("indexed value is not an array"));
    STAPLTree *selector = child(1);
    if (selector->tag != Range)
        return base.element(selector->evaluateInt(context));
    qint64 first = base.elements.size() - 1, second = 0;
    if (!selector->children.isEmpty()) {
        first = selector->child(0)->evaluateInt(context);
        second = selector->child(1)->evaluateInt(context);
    }
    const qint64 count = qAbs(first - second) + 1;
    if (count > qMax<qint64>(MaximumRange, base.elements.size()))
        throw STAPLException(this, QStringLiteral("array range %1..%2 too large").arg(first).arg(second));
    STAPLValue result = STAPLValue::array(base.type, {});
    result.elements.reserve(int(count));
    for (qint64 k = 0; k < count; ++k)
        result.elements.append(rawElement(base, second <= first ? second + k : second - k));
    return result;
}

int STAPLTree::evaluateInt(STAPLScope &context)
{
    const STAPLValue result = evaluate(context);
    if (result.isArray())
        throw STAPLException(this, QStringLiteral("bad type"));
    return result.value;
}

bool STAPLTree::evaluateBool(STAPLScope &context)
{
    const STAPLValue result = evaluate(context);
    checkBoolean(this, result);
    return result.value != 0;
}

STAPLValue STAPLTree::evaluateBoolArray(STAPLScope &context)
{
    STAPLValue result = evaluate(context);
    if (result.type != STAPLValue::BooleanArray)
        throw STAPLException(this, QStringLiteral("bad type"));
    return result;
}

STAPLTree *STAPLTree::declarationOf(const QString &variable, STAPLScope &context)
{
    STAPLTree *declaration = context.variables.value(variable);
    if (!declaration)
        throw STAPLException(this,
                             QStringLiteral("compiler error: no definition of '%1' in execution context").arg(variable));
    return declaration;
}

void STAPLTree::assign(const STAPLValue &assigned, STAPLScope &context)
{
    if (tag == Index && child(0) && child(0)->tag == Identifier) {
        assignIndexed(assigned, context);
        return;
    }
    if (tag != Identifier)
        throw STAPLException(this, QStringLiteral("Compiler error: bad assignment"));
    STAPLTree *declaration = declarationOf(name, context);
    if (declaration->child(0))
        throw STAPLException(this, QStringLiteral("can't assign to whole array '%1', use '%1[]'").arg(name));
    if (assigned.isArray())
        throw STAPLException(this, QStringLiteral("can't assign array to scalar %1").arg(name));
    declaration->hold(assigned);
}

void STAPLTree::assignIndexed(const STAPLValue &assigned, STAPLScope &context)
{
    STAPLTree *declaration = declarationOf(child(0)->name, context);
    const int size = declaration->number;
    QVector<int> &items = declaration->elements;
    const auto inBounds = [&](int index) {
        if (index < 0 || index >= size || index >= items.size())
            throw STAPLException(this, QStringLiteral("array index out of bounds"));
        return index;
    };
    STAPLTree *selector = child(1);
    if (selector->tag != Range) {
        const int index = inBounds(selector->evaluateInt(context));
        const int scalar = assigned.isArray() ? 0 : assigned.value;
        items[index] = declaration->tag == Boolean ? (scalar != 0) : scalar;
        return;
    }
    if (selector->children.isEmpty()) {
        inBounds(0);
        for (int k = 0; k < size; ++k)
            items[k] = rawElement(assigned, k);
        return;
    }
    const int first = inBounds(selector->child(0)->evaluateInt(context));
    const int second = inBounds(selector->child(1)->evaluateInt(context));
    // Element 0 of the value lands at the second bound either way.
    if (first < second) {
        for (int i = first; i <= second; ++i)
            items[i] = rawElement(assigned, second - i);
    } else {
        for (int k = 0; k <= first - second; ++k)
            items[second + k] = rawElement(assigned, k);
    }
}
