#include "MyARMDisassembler.h"

#include "base/memmap/SymbolicDebuggerInterfaceHelpers.h"

bool MyARMDisassembler::showSource(uint64_t address, int instructionSet) const
{
    return helpers && helpers->disassemblyShowSource(address, instructionSet);
}
