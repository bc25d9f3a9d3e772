#pragma once
// A variable or parameter whose value the compiler kept nowhere at the pc, and no caller's call
// site gives back: listings and prints show gdb's text for it instead of failing.
#include "ParserException.h"

class OptimizedOutException : public ParserException
{
public:
    OptimizedOutException() : ParserException(text()) {}
    static QString text() { return QStringLiteral("<optimized out>"); }
};
