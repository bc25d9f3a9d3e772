#pragma once
// One program header (segment) of an ELF file, with a view of its file bytes in the image.
#include <QString>
#include <cstdint>
#include <cstdio>

class ElfFile;

class ElfProgram
{
public:
    ElfProgram() = default;
    virtual ~ElfProgram();
    ElfProgram(const ElfProgram &) = delete;
    ElfProgram &operator=(const ElfProgram &) = delete;

    const uint8_t *read(const uint8_t *record, ElfFile &file);
    uint8_t *write(uint8_t *out, const ElfFile &file) const;

    void print(FILE *stream) const;
    // "PT_LOAD", "EXIDX"..., else "0x%X" of the type.
    static QString typeName(uint32_t type);

    uint32_t p_type = 0;
    uint32_t p_flags = 0;
    uint64_t p_offset = 0;
    uint64_t p_vaddr = 0;
    uint64_t p_paddr = 0;
    uint64_t p_filesz = 0;
    uint64_t p_memsz = 0;
    uint64_t p_align = 0;
    // Into the image at p_offset; set only when p_filesz is not 0.
    uint8_t *data = nullptr;
};
