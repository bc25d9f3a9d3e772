#pragma once
// Fills the listing's view of an object file from the ELF reader's model.
#include "ARMObjectImage.h"

class ElfFile;

// Sections with their bytes and the symbol table in index order, then indexed.
void fillObjectImage(const ElfFile &elf, ARMObjectImage &image);
