#pragma once
// A variable or parameter whose value the compiler kept nowhere at the pc, and no caller's call
// site gives back: listings and prints show gdb's text for it instead of failing.
#include "ParserException.h"

class OptimizedOutException : public ParserException
{
public:
    OptimizedOutException() : ParserException(valueText()) {}
    // What is shown for the value.
    static QString valueText() { return QStringLiteral("<optimized out>"); }
};
