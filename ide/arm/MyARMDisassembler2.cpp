/*
 * Asks the window for the line; without a window, returns empty text.
 */
#include "MyARMDisassembler2.h"

#include <mainwindow/CorvelWindow.h>

QString MyARMDisassembler2::sourceLine(const QString &, const QString &sourcePath, int lineNumber)
{
    return window ? window->sourceLine(Path(sourcePath), lineNumber) : QString();
}
