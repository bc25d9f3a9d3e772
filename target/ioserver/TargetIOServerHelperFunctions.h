#pragma once
// What the target I/O server asks of its host beyond the terminal: errors, stops, the end of the
// program and the debugger's load and print services.
#include <QString>

class TargetIOServerHelperFunctions
{
public:
    virtual ~TargetIOServerHelperFunctions() = default;
    virtual void targetServerError(const QString &text) = 0;
    virtual void targetBreak() = 0;
    virtual void showTerminalForInput() = 0;
    virtual void showTerminalForOutput() = 0;
    // May end the request by throwing.
    virtual void targetExit(int status) = 0;
    // A null symbol when the request named none.
    virtual void setDebugLoadBreakpoint(const QString &file, uint64_t address, const QString &symbol) = 0;
    virtual void addDebugLoadedFile(const QString &file) = 0;
    virtual void printExpression(const QString &expression) = 0;
};
