#pragma once
// A variable or parameter whose value the compiler kept nowhere at the pc, and no caller's call
// site gives back: listings and prints show gdb's text for it instead of failing.
#include "ParserException.h"

class DwarfDebuggingInformationEntry;

class OptimizedOutException : public ParserException
{
public:
    explicit OptimizedOutException(DwarfDebuggingInformationEntry *type = nullptr)
        : ParserException(valueText()), type(type)
    {
    }
    // What is shown for the value.
    static QString valueText() { return QStringLiteral("<optimized out>"); }

    // The declared type of the variable whose value is gone, when known: its type still is.
    DwarfDebuggingInformationEntry *type;
};
