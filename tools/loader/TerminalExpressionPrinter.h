#pragma once
// How the terminal has the run's debugger print an expression's value: the debugger side
// evaluates in the innermost frame and answers with the value's text or the parser's error text.
#include <QString>

class TerminalExpressionPrinter
{
public:
    virtual ~TerminalExpressionPrinter() = default;
    // Empty when the debugger lists no value.
    virtual QString expressionText(const QString &expression) = 0;
};
