#pragma once
// What the disassembly listing and the assembler source writer read of an object file:
// sections with their bytes, symbols, relocations and line rows, and the address lookups
// over them. The ELF reader (or a test) fills the tables, then calls `index`; the lookups
// keep pointers into the tables, which stay unchanged from then on.
#include <cstdint>
#include <string>
#include <vector>

class DwarfFile;

class ARMObjectImage
{
public:
    enum SectionType : uint32_t {
        progbits = 1, nobits = 8, rel = 9, rela = 4, initArray = 14, finiArray = 15,
        armExidx = 0x70000001
    };
    enum SectionFlag : uint32_t { write = 1, alloc = 2, execute = 4 };

    struct Section {
        std::string name;
        uint32_t index = 0, type = 0, flags = 0, address = 0, size = 0, alignment = 0, info = 0;
        int relocationSection = -1; // index of the REL or RELA section applying to it, -1 for none
        std::vector<uint8_t> bytes; // empty for sections without contents
        // Occupies target memory: a loadable type with write, alloc or execute set.
        bool inTargetMemory() const;
        bool hasContents() const;
    };

    struct Symbol {
        std::string name;
        uint32_t index = 0;   // in the symbol table
        uint32_t address = 0; // Thumb functions with bit 0 cleared
        uint32_t size = 0;
        uint8_t info = 0;     // binding in bits 7..4, type in bits 3..0
        uint32_t sectionIndex = 0;
        int kind = 2;         // 0 ARM code, 1 Thumb code, 2 anything else
        bool isGlobal() const { return (info >> 4) == 1; }
        uint32_t type() const { return info & 15; }
        bool isCode() const { return kind == 0 || kind == 1; }
    };
    enum SymbolType : uint32_t {
        objectSymbol = 1, functionSymbol = 2, sectionSymbol = 3, fileSymbol = 4
    };

    struct Relocation {
        uint32_t offset = 0, type = 0, symbolIndex = 0;
        int32_t addend = 0;
        bool hasAddend = false; // RELA: the addend is the entry's, not the stored word
    };

    struct LineRow {
        uint32_t address = 0;
        std::string file;
        uint32_t line = 0;
    };

    std::string path;
    bool executable = false; // ET_EXEC: addresses are load addresses
    bool bigEndian = false;
    std::vector<Section> sections;     // by section index
    std::vector<Symbol> symbols;       // by symbol-table index
    std::vector<LineRow> lineRows;     // any order; `index` sorts them
    const DwarfFile *debugInfo = nullptr; // the program's DWARF, whose units name the compilation directories

    // Sorts the lookup tables and reads each section's relocation section; call once the tables
    // are filled. Relocation entries are 8 bytes (REL) or 12 (RELA), read in the file's order.
    void index();

    const Section *section(uint32_t index) const;
    const Symbol *symbolByIndex(uint32_t index) const;
    const Section *symbolSection(const Symbol &symbol) const;
    // The symbols at the address of the nearest symbol at or below it (at most 11).
    bool nearestSymbols(uint32_t address, std::vector<const Symbol *> &out) const;
    // The symbols exactly at the address that lie in target memory (in the section if given).
    bool symbolsAt(uint32_t address, const Section *section,
                   std::vector<const Symbol *> &out) const;
    const Symbol *symbolAtOrBelow(uint32_t address) const;
    // The lowest address above this one that carries a symbol of the section; false if none.
    bool nextSymbolAddress(uint32_t address, const Section &section, uint32_t &next) const;
    // The last $a, $t or $d symbol at or below the address (in the section if given).
    const Symbol *mappingSymbolAt(uint32_t address, const Section *section) const;
    // The relocations of the first REL or RELA section applying to the section.
    const std::vector<Relocation> &relocationsFor(const Section &section) const;
    // Of those, the first one at the offset with the type; null when none.
    const Relocation *relocationAt(const Section &section, uint32_t offset, uint32_t type) const;
    // length bytes of the loaded sections at the address; null when not wholly covered.
    const uint8_t *peekBytes(uint32_t address, uint32_t length) const;
    // The line row at or before the address, or null.
    const LineRow *lineRowAt(uint32_t address) const;
    // The path joined to the first compilation directory of the debug information where it exists.
    bool resolveSourcePath(const std::string &relative, std::string &full) const;

    static bool isMappingSymbolName(const std::string &name);
    // A $d mapping symbol (null is none).
    static bool isDataMapping(const Symbol *mapping) { return mapping && mapping->name[1] == 'd'; }

private:
    std::vector<const Symbol *> byAddress;
    std::vector<const Symbol *> mappingSymbols;
    std::vector<const Section *> loadedSections;
    std::vector<std::vector<Relocation>> relocations; // by target section index
    std::vector<std::vector<const Relocation *>> relocationsByOffset; // stable by offset
};
