#pragma once
// A program entity (a variable, a register, a member) that a parser's lookup hooks return and an
// expression value stands for; the debugger's parsers derive their entities from it.
#include <QString>
#include <cstdint>

class ExpressionValue;

class MarkerType
{
public:
    // Text of the entity's location, `offset` bytes further on.
    virtual QString toString(int32_t offset) = 0;
    // The value the entity currently holds.
    virtual ExpressionValue value() = 0;
    virtual bool equals(MarkerType *other) = 0;
    virtual bool lessThan(MarkerType *other) = 0;
    // Sets the address or register number from text the user typed.
    virtual void setLocation(const QString &text) = 0;
    virtual ~MarkerType();
    virtual QString registerText(int32_t offset);
    // An opaque value of the evaluator that made the entity.
    virtual uint64_t context() const;
    virtual bool registerLess(uint64_t first, uint64_t second) const;
    // Extra text shown after the location, or null.
    virtual const char *suffixText() const;
};
