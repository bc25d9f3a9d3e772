/*
 * Passes the disassembler's questions about source lines to the window's helper; without one, no
 * source is shown and line texts are empty.
 */
#include "MyARMDisassembler.h"

#include "base/memmap/SymbolicDebuggerInterfaceHelpers.h"

bool MyARMDisassembler::showSource(uint64_t address, int instructionSet) const
{
    return helpers && helpers->disassemblyShowSource(address, instructionSet);
}

QString MyARMDisassembler::sourceLine(const QString &, const QString &sourcePath, int lineNumber)
{
    return helpers ? helpers->sourceLineText(sourcePath, lineNumber) : QString();
}
