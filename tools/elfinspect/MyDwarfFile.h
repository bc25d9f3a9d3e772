#pragma once
// The DWARF reader of elfinspect's DWARF-based dumps: its warnings go to standard error.
#include "elf/dwarf/DwarfFile.h"

class MyDwarfFile : public DwarfFile
{
public:
    using DwarfFile::DwarfFile;
    void message(const char *format, ...) override __attribute__((format(printf, 2, 3)));
};
