/*
 * Fetches code from the program file, cutting bytes and halfwords to their width.
 */
#include "ARMStackComputer3.h"

#include "ARMArchitecture.h"
#include "ElfDwarfFile.h"

ARMStackComputer3::ARMStackComputer3(ElfDwarfFile *elfFile, int architecture)
    : ARMStackComputer(architecture), elfFile(elfFile), ownRegisters(!armArchitectureIsMProfile(ARMArchitecture(architecture)))
{
    // computeStackUsage uses registers before scan assigns it, so it must be set from
    // construction.
    registers = &ownRegisters;
}

uint32_t ARMStackComputer3::engineReadByte(uint32_t address) { return uint32_t(elfFile->readByte(address)) & 0xFF; }
uint32_t ARMStackComputer3::engineReadHalfWord(uint32_t address)
{
    return uint32_t(elfFile->readHalfword(address)) & 0xFFFF;
}
uint32_t ARMStackComputer3::engineReadWord(uint32_t address) { return elfFile->readWord(address); }
