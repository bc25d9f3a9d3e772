#pragma once
// The stack-usage computer over a program file, for the stack-usage and call-graph views:
// it owns a register file of the architecture's profile.
#include "ARMRegisters.h"
#include "ARMStackComputer.h"

class ElfDwarfFile;

class ARMStackComputer3 : public ARMStackComputer
{
public:
    ARMStackComputer3(ElfDwarfFile *elfFile, int architecture);

    // Outside the file these read as all ones.
    uint32_t engineReadByte(uint32_t address) override;
    uint32_t engineReadHalfWord(uint32_t address) override;
    uint32_t engineReadWord(uint32_t address) override;

    ElfDwarfFile *elfFile;

private:
    ARMRegisters ownRegisters;
};
