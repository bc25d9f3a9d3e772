#pragma once
// The value operations behind the unary, binary and conditional expression nodes: operand kinds,
// widths and signedness combined in the C manner on 64 bits.
#include "ExpressionValue.h"

enum class UnaryOperator { LogicalNot, BitNot, Negate };

enum class BinaryOperator {
    Plus, Minus, Multiply, Divide, Mod, BitAnd, BitOr, BitXor, LogicalAnd, LogicalOr,
    Eq, Ne, Lt, Le, Gt, Ge, Lshift, Rshift
};

// A marker stands for the value its entity holds; other values stand for themselves.
ExpressionValue resolveMarker(const ExpressionValue &value);
// Truth of a resolved boolean, integer or floating value; throws for any other kind.
bool truthValue(const ExpressionValue &value);
ExpressionValue applyUnary(UnaryOperator op, const ExpressionValue &operand);
ExpressionValue applyBinary(BinaryOperator op, const ExpressionValue &left, const ExpressionValue &right);
// The C text of the operator ("+", "&&", "<<", ...).
const char *operatorText(BinaryOperator op);
