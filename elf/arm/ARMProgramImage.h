#pragma once
// What an ARM executable's image holds for the core that runs it: the architecture its
// ".ARM.attributes" record, code at its entry address, and the vector table a Cortex-M core
// takes its stack pointer and reset vector from.
#include "ARMArchitecture.h"

#include <cstdint>

class ElfFile;
class ElfSection;

// The ".ARM.attributes" section with its "aeabi" subsection, or null.
const ElfSection *armAttributesSection(const ElfFile &elf);
// The architecture the attributes record; the unknown architecture without them.
ARMArchitecture armProgramArchitecture(const ElfFile &elf);
// Whether a loaded executable segment holds the entry address.
bool armProgramHasEntryCode(const ElfFile &elf);
// The load address of the lowest vector table the program loads: two words at the start of a
// segment or a section, a word-aligned stack pointer and an odd (Thumb) reset vector into the
// program's loaded code. False when it loads none.
bool armProgramVectorTable(const ElfFile &elf, uint64_t &address);
