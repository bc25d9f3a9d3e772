#pragma once
// One ELF file (executable, object or archive member) held as one image in memory: the header,
// program headers, sections and static symbols of either class and byte order, sorted indexes for
// lookups by name and address, reads of the loaded memory image, text dumps, and saving back.
#include "base/core/Path.h"
#include "base/link/Endian.h"

#include "ElfHeaderFields.h"
#include "ElfProgram.h"
#include "ElfSection.h"
#include "ElfSymbol.h"

#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <list>
#include <memory>
#include <vector>

enum : uint32_t {
    SHT_NULL = 0, SHT_PROGBITS = 1, SHT_SYMTAB = 2, SHT_STRTAB = 3, SHT_RELA = 4, SHT_NOBITS = 8, SHT_REL = 9,
    SHT_INIT_ARRAY = 14, SHT_FINI_ARRAY = 15, SHT_GROUP = 17, SHT_ARM_EXIDX = 0x70000001, SHT_ARM_ATTRIBUTES = 0x70000003
};
enum : uint64_t { SHF_WRITE = 1, SHF_ALLOC = 2, SHF_EXECINSTR = 4, SHF_EXCLUDE = 0x80000000u };
enum : uint32_t { PT_LOAD = 1, PF_X = 1 };
enum : uint16_t { ET_REL = 1, ET_EXEC = 2, EM_ARM = 40, SHN_LORESERVE = 0xFF00, SHN_ABS = 0xFFF1, SHN_COMMON = 0xFFF2, SHN_XINDEX = 0xFFFF };

bool isElfImage(const uint8_t *bytes);

// Frees an owned ELF image; a borrowed one stays with its owner.
struct ElfImageRelease
{
    bool owned = true;
    void operator()(uint8_t *bytes) const
    {
        if (owned)
            delete[] bytes;
    }
};

// The header's fields are the file's own, read in place and written back on saving.
class ElfFile : public ElfHeaderFields
{
public:
    // How much of the symbol table parsing builds: nothing, the records in table order, or the records
    // with the sorted indexes that lookups use. A dump that needs less asks for less.
    enum class SymbolDetail { None, Table, Indexed };

    ElfFile(bool demangle, uint64_t loadOffset, uint64_t relocationLimit);
    virtual ~ElfFile();
    ElfFile(const ElfFile &) = delete;
    ElfFile &operator=(const ElfFile &) = delete;

    void clear();
    void load(const Path &path);
    // Takes ownership of an image allocated with new[], also when it throws.
    bool parse(uint8_t *image, uint64_t size);
    // Parses an image the caller keeps alive (a private file mapping): no copy, nothing freed.
    bool parseBorrowed(uint8_t *image, uint64_t size);
    void save(const Path &path);

    // Class and byte order from the identification bytes (0 without an image).
    uint8_t identification(int index) const { return image && imageSize > uint64_t(index) ? image[index] : 0; }
    bool is64() const { return identification(4) != 1; }
    bool isBigEndian() const { return identification(5) != 1; }
    Endian::EndianType byteOrder() const { return isBigEndian() ? Endian::BigEndian : Endian::LittleEndian; }
    bool isArm() const { return e_machine == EM_ARM; }

    uint32_t sectionCount() const { return uint32_t(sections.size()); }
    ElfSection *section(uint32_t index) const { return index < sections.size() ? sections[index].get() : nullptr; }
    ElfSection *findSection(const QString &name) const;
    ElfSection *findSectionOfType(const QString &name, uint32_t type) const;
    ElfSection *findRelocationSection(const ElfSection *target) const;

    uint32_t symbolCount() const { return uint32_t(symbols.size()); }
    ElfSymbol *symbol(uint32_t index) const { return index < symbols.size() ? symbols[index].get() : nullptr; }
    QString symbolString(uint32_t offset) const;
    ElfSection *symbolSection(const ElfSymbol *symbol) const;

    // A pointer at a file offset; throws "truncated ELF file: " when the offset is not inside the image.
    uint8_t *imageAt(uint64_t offset) const;
    // Throws "truncated ELF file: " unless [offset, offset + size) lies inside the image.
    void checkRange(uint64_t offset, uint64_t size) const;
    // "truncated ELF file: " and the path.
    [[noreturn]] void throwTruncated() const;

    // Lookups and memory-image reads.
    ElfProgram *findProgram(uint64_t address) const;
    ElfProgram *findProgramByOffset(uint64_t offset) const;
    bool containsRange(uint64_t address, int32_t length) const;
    ElfSymbol *findSymbol(const QString &name) const;
    ElfSymbol *findSymbolByAddress(uint64_t address, bool searchBackwards, bool acceptGlobalCode) const;
    ElfSymbol *findSymbolAtOrBefore(uint64_t address) const;
    // Appends the symbols at the nearest symbol address at or below the address, while the output
    // holds fewer than 11; false when no symbol lies at or below it.
    bool nearestSymbols(uint64_t address, std::vector<ElfSymbol *> &output) const;
    // Appends the symbols exactly at the address that lie in target memory (in `section` when one is
    // given); true when the output is not empty afterwards.
    bool symbolsAt(uint64_t address, const ElfSection *section, std::vector<ElfSymbol *> &output) const;
    ElfSymbol *findObjectSymbol(uint64_t address, bool searchBackwards) const;
    bool describeAddress(uint64_t address, bool &isCode, int32_t &bytesToNext) const;
    // The $a, $t or $d mapping symbol (or a "." form of one) in force at the address: the last one at or
    // below it, of the section when one is given; in a file that loads programs, none outside them
    // unless the section's own symbols answer.
    ElfSymbol *findMappingSymbol(uint64_t address, const ElfSection *section) const;
    int32_t distanceToNextSymbol(const ElfSymbol *symbol) const;
    uint8_t *peekBytes(uint64_t address, uint32_t length, bool virtualNotPhysical, uint8_t *destination,
                       uint8_t fill, bool programNotSection) const;

    // Record dumps to a C stream.
    void print(FILE *stream) const;
    void printHeader(FILE *stream) const;
    // Table dumps appended to a list of lines.
    void headerLines(QStringList &lines) const;
    void sectionHeaderLines(QStringList &lines) const;
    void programHeaderLines(QStringList &lines) const;
    void stackSizeTableLines(QStringList &lines) const;

    std::list<std::unique_ptr<ElfProgram>> programs;
    std::vector<ElfSymbol *> symbolsByName;
    std::vector<ElfSection *> sectionsByName;
    std::vector<std::unique_ptr<ElfSymbol>> symbols;
    std::vector<ElfSymbol *> symbolsByAddress;
    std::vector<ElfSymbol *> mappingSymbols;
    Path path;
    std::unique_ptr<uint8_t[], ElfImageRelease> image;
    uint64_t imageSize = 0;
    ElfSection *stringTable = nullptr;
    bool demangle;
    uint64_t loadOffset;
    uint64_t relocationLimit;
    SymbolDetail symbolDetail = SymbolDetail::Indexed;
    // Only the file and program headers are parsed: a dump of headers reads no section table.
    bool headersOnly = false;
    std::vector<std::unique_ptr<ElfSection>> sections;
    // What parsing found damaged but could read past, each naming the field.
    QStringList warnings;

private:
    bool parseImage();
    void warn(const QString &text);
    void parseHeader();
    void parsePrograms();
    void parseSections();
    void nameSections(uint32_t nameTableIndex);
    void parseSymbols();
    void indexSymbol(ElfSymbol *symbol);
    void encodeModel();
    // The position in symbolsByAddress of the first symbol at or above an address.
    std::vector<ElfSymbol *>::const_iterator addressLowerBound(uint64_t address) const;
};
