#pragma once
// elfinspect -dwarf, -dwarf-frame and -unwind: the file's DWARF information, its call-frame
// tables and its unwinding sections, through the suite's DWARF reader.
#include <cstdio>

class ElfFile;
class MyDwarfFile;

// Loads the file's DWARF sections as the DWARF-based dumps read them.
void loadDwarf(MyDwarfFile &dwarf, ElfFile &elf, bool ignoreDebugAranges);

void printDwarf(ElfFile &elf, bool ignoreDebugAranges, FILE *out);
void printDebugFrame(ElfFile &elf, FILE *out);
void printUnwindData(ElfFile &elf, FILE *out);
