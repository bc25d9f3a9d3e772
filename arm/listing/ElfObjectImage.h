#pragma once
// Fills the listing's view of an object file from the ELF reader's model.
#include "ARMObjectImage.h"

class DwarfFile;
class ElfFile;

// Sections with their bytes, the symbol table in index order and, with the program's debug
// information, its line rows and compilation directories; then indexed.
void fillObjectImage(const ElfFile &elf, ARMObjectImage &image, const DwarfFile *dwarf = nullptr);
