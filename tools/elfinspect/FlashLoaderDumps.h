#pragma once
// elfinspect -flm and -stldr: the device descriptions compiled into a flash algorithm ("DevDscr")
// and into an external loader ("StorageInfo"). Nothing is read beyond the data the file holds.
#include <cstdio>

class ElfFile;

void printFlashAlgorithm(const ElfFile &elf, FILE *out);
void printExternalLoader(const ElfFile &elf, FILE *out);
