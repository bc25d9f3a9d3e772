#include "DwarfProgramTypeTexts.h"

#include "DwarfFile.h"

DwarfProgramTypeTextsTypes::DwarfProgramTypeTextsTypes(DwarfFile *file)
    : made(file ? file->byteOrder : Endian::LittleEndian, 4)
{
    made.dwarfFile = file;
}

DwarfProgramTypeTexts::DwarfProgramTypeTexts(DwarfFile *file)
    : DwarfProgramTypeTextsTypes(file), TargetlessLocationValues<DwarfTypeQueries>(&made)
{
}
