/*
 * Lets the expression evaluator work from type information alone. The reads defined here all end
 * in readMemory, which ignores the address and fills the buffer with zeros, so callers never see
 * uninitialized bytes.
 */
#include "DwarfProgramTypeTexts.h"

#include "DwarfFile.h"

#include <cstring>

DwarfProgramTypeTextsTypes::DwarfProgramTypeTextsTypes(DwarfFile *file)
    : made(file ? file->byteOrder : Endian::LittleEndian, 4)
{
    made.dwarfFile = file;
}

// The types holder is the first base, so made is already constructed when the evaluator base
// receives its address.
DwarfProgramTypeTexts::DwarfProgramTypeTexts(DwarfFile *file)
    : DwarfProgramTypeTextsTypes(file), TargetlessLocationValues<DwarfExpressionEvaluator>(&made, nullptr, 4)
{
}

void DwarfProgramTypeTexts::readMemory(uint64_t, uint32_t length, unsigned char *buffer)
{
    std::memset(buffer, 0, length);
}

void DwarfProgramTypeTexts::readTargetMemory(uint64_t address, uint32_t length, unsigned char *buffer)
{
    readMemory(address, length, buffer);
}

void DwarfProgramTypeTexts::readAlternateMemory(uint64_t address, uint32_t length, unsigned char *buffer)
{
    readMemory(address, length, buffer);
}

void DwarfProgramTypeTexts::readDebuggerMemory(uint64_t address, uint32_t length, unsigned char *buffer)
{
    readMemory(address, length, buffer);
}

void DwarfProgramTypeTexts::readRegisterBytes(uint32_t, uint32_t byteSize, uint32_t, unsigned char *buffer)
{
    readMemory(0, byteSize, buffer);
}
