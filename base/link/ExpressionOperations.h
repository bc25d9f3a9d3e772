#pragma once
// The value operations behind the unary and binary expression nodes: operand kinds, widths and
// signedness combined on 64 bits. Each integer operand counts at its own width, so an operator
// gives the same answer whichever side an operand stands on.
#include "ExpressionValue.h"

#include <functional>

enum class UnaryOperator { LogicalNot, BitNot, Negate };

enum class BinaryOperator {
    Plus, Minus, Multiply, Divide, Mod, BitAnd, BitOr, BitXor, LogicalAnd, LogicalOr,
    Eq, Ne, Lt, Le, Gt, Ge, Lshift, Rshift
};

// A marker stands for the value its entity holds; other values stand for themselves.
ExpressionValue resolveMarker(const ExpressionValue &value);
ExpressionValue applyUnary(UnaryOperator op, const ExpressionValue &operand);
// Both operands already evaluated, for every operator but && and ||.
ExpressionValue applyBinary(BinaryOperator op, const ExpressionValue &left, const ExpressionValue &right);
// && and ||: `right` is evaluated only when the left value does not decide the result.
ExpressionValue applyLogical(BinaryOperator op, const ExpressionValue &left,
                             const std::function<ExpressionValue()> &right);
// The C text of the operator ("+", "&&", "<<", ...).
const char *operatorText(BinaryOperator op);
