#pragma once
// Fills the listing's view of an object file from the ELF reader's model.
#include "ARMObjectImage.h"

class ElfFile;
class SourceAddressMap;

// Sections with their bytes, the symbol table in index order and the line rows of the program's
// line tables when given, then indexed.
void fillObjectImage(const ElfFile &elf, ARMObjectImage &image, const SourceAddressMap *lines = nullptr);
