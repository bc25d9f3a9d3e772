/*
 * Turns a parsed breakpoint expression into a flat list of conditions. collectBreakpointConditions
 * splits it at the logical operators and hands each part to conditionFromExpression, which reads
 * it as a comparison or as a plain range. Either way takeLocation turns the evaluated object into
 * a register or an address with a size. Whatever does not fit these forms ends in a
 * DebuggerBreakpointFailure, possibly after some conditions were already added to the caller's
 * list.
 */
#include "BreakpointCondition.h"

#include "DebuggerBreakpointFailure.h"

#include "base/link/Expression.h"
#include "base/link/ExpressionValue.h"
#include "debugger/expressions/DebugMarkerType.h"

namespace {

[[noreturn]] void fail(const char *text)
{
    throw DebuggerBreakpointFailure(text);
}

// Integers and floating-point values; a floating value gives its bit pattern.
uint32_t constantOf(Expression *expression, const char *failure)
{
    const ExpressionValue value = expression->evaluate();
    if (!value.isNumeric())
        fail(failure);
    return uint32_t(value.toUnsigned());
}

// The object's place: a register, or memory by the marker's kind.
void takeLocation(const ExpressionValue &value, BreakpointCondition &condition)
{
    // A bare number is taken as an address one byte long.
    if (value.isInteger()) {
        condition.address = value.toUnsigned();
        condition.size = 1;
        return;
    }
    auto *object = value.kind() == ExpressionValue::Marker ? dynamic_cast<DebugMarkerType *>(value.markerObject())
                                                           : nullptr;
    if (!object)
        fail("Expression has no address");
    switch (object->kind) {
    case DebugMarkerType::Register:
        // For a register, address holds the marker's register value cut to 32 bits, and isRegister
        // tells readers not to take it for memory.
        condition.isRegister = true;
        condition.address = uint32_t(object->address);
        break;
    case DebugMarkerType::Computed: condition.address = object->address; break;
    case DebugMarkerType::DataSpace: condition.address = object->address + int64_t(object->offset); break;
    default: condition.address = 0; break;
    }
    condition.size = uint32_t(object->size);
}

// The comparison's kind; false for any other node.
bool comparisonKind(Expression *expression, uint8_t &kind)
{
    const std::pair<bool, BreakpointCondition::Kind> kinds[] = {
        {dynamic_cast<EqExpression *>(expression) != nullptr, BreakpointCondition::Equal},
        {dynamic_cast<NeExpression *>(expression) != nullptr, BreakpointCondition::NotEqual},
        {dynamic_cast<GeExpression *>(expression) != nullptr, BreakpointCondition::GreaterOrEqual},
        {dynamic_cast<LeExpression *>(expression) != nullptr, BreakpointCondition::LessOrEqual},
        {dynamic_cast<GtExpression *>(expression) != nullptr, BreakpointCondition::Greater},
        {dynamic_cast<LtExpression *>(expression) != nullptr, BreakpointCondition::Less},
    };
    for (const auto &[matches, which] : kinds)
        if (matches) {
            kind = which;
            return true;
        }
    return false;
}

} // namespace

BreakpointCondition conditionFromExpression(Expression *expression)
{
    BreakpointCondition condition;
    // No comparison: the whole expression names the place, and kind keeps its default.
    if (!comparisonKind(expression, condition.kind)) {
        takeLocation(expression->evaluate(), condition);
        return condition;
    }
    // The cast relies on comparisonKind having accepted the node as one of the six comparisons.
    auto *compare = static_cast<BinaryExpression *>(expression);
    Expression *object = compare->left.get();
    // For (status & 0x10) == 0x10 the mask and the value both become 0x10 and status is the
    // object. The constant has to be the right operand of the &.
    if (auto *masked = dynamic_cast<BitAndExpression *>(object)) {
        condition.mask = constantOf(masked->right.get(), "Constant required for rhs of mask");
        object = masked->left.get();
    }
    condition.value = constantOf(compare->right.get(), "Constant required for rhs");
    // takeLocation would accept a plain number, so the check for a marker comes first: a
    // comparison needs a symbol on its left.
    const ExpressionValue located = object->evaluate();
    if (located.kind() != ExpressionValue::Marker)
        fail("Symbol required for lhs");
    takeLocation(located, condition);
    return condition;
}

void collectBreakpointConditions(Expression *expression, std::vector<BreakpointCondition> &list)
{
    // && and || only separate conditions.
    while (dynamic_cast<LogicalAndExpression *>(expression) || dynamic_cast<LogicalOrExpression *>(expression)) {
        // Recursing into the left side and looping on the right keeps the written order: a && b ||
        // c adds a, b, c.
        auto *both = static_cast<BinaryExpression *>(expression);
        collectBreakpointConditions(both->left.get(), list);
        expression = both->right.get();
    }
    if (auto *negated = dynamic_cast<LogicalNotExpression *>(expression)) {
        BreakpointCondition condition = conditionFromExpression(negated->operand.get());
        // Only a plain range can be negated: !buffer becomes OutsideRange, while !(x == 1) is
        // refused.
        if (condition.kind != BreakpointCondition::Range)
            fail("! only applicable to range expressions");
        condition.kind = BreakpointCondition::OutsideRange;
        list.push_back(condition);
        return;
    }
    list.push_back(conditionFromExpression(expression));
}
