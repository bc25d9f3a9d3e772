#pragma once
// The ARM debugger's disassembler: the listing front end that asks the debugger's helper whether
// the disassembly window interleaves source lines at an address.
#include "arm/listing/ARMDisassembler.h"

class SymbolicDebuggerInterfaceHelpers;

class MyARMDisassembler : public ARMDisassembler
{
public:
    MyARMDisassembler(int architecture, bool bigEndian, bool isBE8, SymbolicDebuggerInterfaceHelpers *helpers)
        : ARMDisassembler(architecture, bigEndian, isBE8), helpers(helpers)
    {
    }

    bool showSource(uint64_t address, int instructionSet) const;
    QString sourceLine(const QString &filePath, const QString &sourcePath, int lineNumber) override;

private:
    SymbolicDebuggerInterfaceHelpers *helpers;
};
