#pragma once
// A program entity (a variable, a register, a member) that a parser's lookup hooks return and an
// expression value stands for; the debugger's parsers derive their entities from it.
class ExpressionValue;

class MarkerType
{
public:
    virtual ~MarkerType();
    // The value the entity currently holds.
    virtual ExpressionValue value() = 0;
};
