/*
 * Adds the printing of debugger expressions to the text terminal, taking their values from a
 * printer that it does not own.
 */
#include "TextTargetIOServerTerminal2.h"

#include "TerminalExpressionPrinter.h"

TextTargetIOServerTerminal2::TextTargetIOServerTerminal2(const QStringList &arguments,
                                                         TerminalExpressionPrinter *printer, int inputFd,
                                                         int outputFd)
    : TextTargetIOServerTerminal(arguments, inputFd, outputFd), printer(printer)
{
}

TextTargetIOServerTerminal2::~TextTargetIOServerTerminal2() = default;

void TextTargetIOServerTerminal2::printExpression(const QString &expression)
{
    const QString value = printer ? printer->expressionText(expression) : QString();
    // Without a printer, or without a value, the expression "x" is printed as "x=".
    writeText(expression + QLatin1Char('=') + value + QLatin1Char('\n'));
}
