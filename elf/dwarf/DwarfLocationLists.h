#pragma once
// Location lists of ".debug_loc" (DWARF 2 to 4) and ".debug_loclists" (DWARF 5): the location
// expression in force at an address, and text dumps of one list.
#include "base/link/Endian.h"

#include <cstdint>
#include <cstdio>

class DwarfFile;
class DwarfCompilationUnit;

// Addresses are those of the DWARF data (the code address less the file's load offset); list
// offsets count from the unit's base address, as DWARF defines it.
class DwarfLocationLists
{
public:
    // An entry whose range is empty holds at a function's entry when it starts there (a location
    // view before the entry's first instruction), as gdb takes it: functionEntry names that entry.
    const uint8_t *find(uint64_t offset, uint64_t address, uint32_t *length, DwarfCompilationUnit *unit,
                        uint64_t functionEntry = ~uint64_t(0)) const;
    const uint8_t *findDwarf5(uint64_t offsetOrIndex, uint64_t address, uint32_t *length, DwarfCompilationUnit *unit,
                              bool byIndex, uint64_t functionEntry = ~uint64_t(0)) const;
    void dump(FILE *stream, uint64_t offset, DwarfFile *file, DwarfCompilationUnit *unit = nullptr) const;
    void dumpDwarf5(FILE *stream, uint64_t offsetOrIndex, DwarfCompilationUnit *unit, bool byIndex) const;

    const uint8_t *loc = nullptr;
    int32_t locSize = 0;
    const uint8_t *loclists = nullptr;
    int32_t loclistsSize = 0;

private:
    static bool covers(uint64_t low, uint64_t high, uint64_t address, uint64_t functionEntry);
    const uint8_t *listStart(uint64_t offsetOrIndex, DwarfCompilationUnit *unit, bool byIndex) const;
};

// A fixed-size operand of a location expression; with fewer bytes left the cursor goes to the
// limit and the operand reads 0.
uint64_t readExpressionOperand(const uint8_t **cursor, const uint8_t *limit, unsigned size, Endian::EndianType order);

// Writes a location expression as text, operations separated by "; ".
void dumpExpression(FILE *stream, bool elf32, int byteOrder, const uint8_t *bytes, uint32_t length);
