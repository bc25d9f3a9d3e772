#pragma once
// One section header of an ELF file, with its name and a view of its bytes in the file image.
#include <QString>
#include <cstdint>
#include <cstdio>
#include <vector>

class ElfFile;
class ElfSymbol;

class ElfSection
{
public:
    ElfSection() = default;
    virtual ~ElfSection();
    ElfSection(const ElfSection &) = delete;
    ElfSection &operator=(const ElfSection &) = delete;

    // Decode or encode one section-header record; each gives the pointer past it. Reading checks
    // that the contents lie inside the image.
    const uint8_t *read(const uint8_t *record, ElfFile &file);
    uint8_t *write(uint8_t *out, const ElfFile &file) const;

    const QString &name() const { return m_name; }
    void setName(const QString &text) { m_name = text; }
    void setType(uint32_t type) { sh_type = type; }
    // The NUL-terminated text at an offset of a string section; empty at or past its end.
    QString stringAt(uint32_t offset) const;
    // Whether the section holds an address inside [sh_addr, sh_addr + sh_size).
    bool holdsAddress(uint64_t address) const { return address >= sh_addr && address - sh_addr < sh_size; }

    void print(FILE *stream) const;
    QString typeName() const;
    QString flagsText() const;

    std::vector<ElfSymbol *> mappingSymbols;
    uint32_t sh_name = 0;
    uint32_t sh_type = 0;
    uint64_t sh_flags = 0;
    uint64_t sh_addr = 0;
    uint64_t sh_offset = 0;
    uint64_t sh_size = 0;
    uint32_t sh_link = 0;
    uint32_t sh_info = 0;
    uint64_t sh_addralign = 0;
    uint64_t sh_entsize = 0;
    QString m_name;
    // Into the image at sh_offset; null for SHT_NOBITS.
    uint8_t *data = nullptr;
    // Occupies target memory: a program-content type with any of the write, alloc and exec flags.
    bool isProgramContent = false;
};
