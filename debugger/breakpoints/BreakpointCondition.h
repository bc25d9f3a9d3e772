#pragma once
// One condition of a data-breakpoint expression: the watched object (memory or a register), how
// its value is compared, and the constant and mask of the comparison.
#include <cstdint>
#include <vector>

class Expression;

struct BreakpointCondition
{
    enum Kind : uint8_t {
        Range = 0, OutsideRange = 1, Equal = 2, NotEqual = 3, GreaterOrEqual = 4, LessOrEqual = 5, Greater = 6,
        Less = 7
    };

    uint8_t kind = Range;
    // The address is a register number.
    bool isRegister = false;
    uint64_t address = 0;
    uint32_t size = 0;
    // Compared with; 0 for the range kinds.
    uint32_t value = 0;
    uint32_t mask = 0xFFFFFFFF;
};

// The conditions of a parsed expression, split at && and || and appended left to right; throws
// DebuggerBreakpointFailure for a part no condition can express.
void collectBreakpointConditions(Expression *expression, std::vector<BreakpointCondition> &list);
BreakpointCondition conditionFromExpression(Expression *expression);
