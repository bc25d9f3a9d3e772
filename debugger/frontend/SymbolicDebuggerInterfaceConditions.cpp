// Breakpoint expressions as the conditions a target can watch: ranges of program entities, the
// values they are compared with and the masks of those comparisons.
#include "SymbolicDebuggerInterface.h"

#include "base/link/Expression.h"
#include "base/link/ExpressionValue.h"
#include "debugger/breakpoints/BreakpointCondition.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"
#include "debugger/expressions/DebugMarkerType.h"

namespace {

[[noreturn]] void fail(const char *text)
{
    throw DebuggerBreakpointFailure(text);
}

// The memory an entity occupies; false for a value that is not an entity.
bool entityRange(const ExpressionValue &value, uint32_t &address, uint32_t &size)
{
    // Three outcomes: false for a plain value, with both outputs left untouched; true for an
    // entity in memory; an exception for a marker that has no address.
    if (value.kind() != ExpressionValue::Marker)
        return false;
    auto *entity = dynamic_cast<DebugMarkerType *>(value.markerObject());
    if (!entity || entity->kind == DebugMarkerType::Register || entity->kind == DebugMarkerType::Computed)
        fail("Expression has no address");
    // A negative offset wraps modulo 2^32 and so subtracts: address 0x2000 with offset -4 gives
    // 0x1FFC.
    address = uint32_t(entity->address + uint32_t(entity->offset));
    // A size of zero or less becomes 0 instead of wrapping to a huge range.
    size = entity->size > 0 ? uint32_t(entity->size) : 0;
    return true;
}

uint32_t constantOf(Expression *expression, const char *failure)
{
    const ExpressionValue value = expression->evaluate();
    if (value.kind() == ExpressionValue::Bool)
        return value.boolValue() ? 1 : 0;
    if (!value.isInteger())
        fail(failure);
    // Only the low 32 bits are kept: 0x100000001 becomes 1.
    return uint32_t(value.toUnsigned());
}

// lhs == rhs and lhs != rhs, where lhs may be masked: (entity & mask) == value.
BreakpointCondition comparison(BinaryExpression *compare, int operation)
{
    BreakpointCondition condition;
    condition.operation = operation;
    Expression *entity = compare->left.get();
    // For (x & 0xF0) == 0x20 the entity is x, the mask 0xF0 and the value 0x20. The entity has to
    // stand on the left, so 0xF0 & x is rejected. Without a mask the condition keeps its default
    // one.
    if (auto *masked = dynamic_cast<BitAndExpression *>(entity)) {
        entity = masked->left.get();
        condition.mask = constantOf(masked->right.get(), "Constant required for rhs of mask");
    }
    if (!entityRange(entity->evaluate(), condition.address, condition.size))
        fail("Symbol required for lhs");
    condition.value = constantOf(compare->right.get(), "Constant required for rhs");
    return condition;
}

} // namespace

// Walks the expression tree and appends one condition per leaf, left before right. The list is not
// cleared first, and when a later leaf throws, the conditions already appended stay in it.
void SymbolicDebuggerInterface::breakpointConditions(Expression *expression, std::vector<BreakpointCondition> &list)
{
    if (auto *both = dynamic_cast<LogicalAndExpression *>(expression)) {
        breakpointConditions(both->left.get(), list);
        breakpointConditions(both->right.get(), list);
        return;
    }
    if (auto *either = dynamic_cast<LogicalOrExpression *>(expression)) {
        breakpointConditions(either->left.get(), list);
        breakpointConditions(either->right.get(), list);
        return;
    }
    if (auto *compare = dynamic_cast<EqExpression *>(expression)) {
        list.push_back(comparison(compare, BreakpointCondition::Match));
        return;
    }
    if (auto *compare = dynamic_cast<NeExpression *>(expression)) {
        list.push_back(comparison(compare, BreakpointCondition::Differs));
        return;
    }
    BreakpointCondition condition;
    if (auto *negated = dynamic_cast<LogicalNotExpression *>(expression)) {
        // A plain number makes entityRange return false, so !0x1000 is an error although 0x1000
        // alone is accepted.
        if (!entityRange(negated->operand->evaluate(), condition.address, condition.size))
            fail("! only applicable to range expressions");
        condition.operation = BreakpointCondition::Excluded;
        list.push_back(condition);
        return;
    }
    const ExpressionValue value = expression->evaluate();
    if (!entityRange(value, condition.address, condition.size)) {
        // A number is the address itself, as the user typed it.
        if (!value.isInteger())
            fail("Expression has no address");
        // entityRange left the size alone, so a typed address keeps the default size of the
        // condition.
        condition.address = uint32_t(value.toUnsigned());
    }
    // A bare entity or address is listed with the default operation.
    list.push_back(condition);
}
