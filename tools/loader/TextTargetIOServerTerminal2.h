#pragma once
// The terminal of the loader's debug and serve runs: the text terminal that also prints the
// debugger expressions a program asks for.
#include "TextTargetIOServerTerminal.h"

class TerminalExpressionPrinter;

class TextTargetIOServerTerminal2 : public TextTargetIOServerTerminal
{
public:
    // Without a printer, an expression prints as having no value.
    explicit TextTargetIOServerTerminal2(const QStringList &arguments, TerminalExpressionPrinter *printer = nullptr,
                                         int inputFd = 0, int outputFd = 1);
    ~TextTargetIOServerTerminal2() override;

    void setDebugLoadBreakpoint(const QString &, uint64_t, const QString &) override {}
    void addDebugLoadedFile(const QString &) override {}
    void printExpression(const QString &expression) override;

private:
    TerminalExpressionPrinter *printer;
};
