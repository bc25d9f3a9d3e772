#pragma once
// The ELF file header: its fields decoded from the start of an image, the checks the rest of the
// file is read under, and its dump.
#include <cstdint>
#include <cstdio>

struct ElfHeaderFields
{
    // Sizes of the header and of the program and section records in each class.
    static uint64_t headerSize(bool is64) { return is64 ? 64 : 52; }
    static uint64_t programRecordSize(bool is64) { return is64 ? 56 : 32; }
    static uint64_t sectionRecordSize(bool is64) { return is64 ? 64 : 40; }

    // Only class 1 is 32-bit and only data 1 little-endian; any other value reads as the other.
    bool is64() const { return ident[4] != 1; }
    bool isBigEndian() const { return ident[5] != 1; }
    bool knownClass() const { return ident[4] == 1 || ident[4] == 2; }
    bool knownByteOrder() const { return ident[5] == 1 || ident[5] == 2; }
    // A record size other than the class's own, which the tables are still read at.
    bool oddProgramRecordSize() const { return e_phnum != 0 && e_phentsize != programRecordSize(is64()); }
    bool oddSectionRecordSize() const { return e_shoff != 0 && e_shentsize != sectionRecordSize(is64()); }

    // Decodes the fields after the identification bytes, which are already set; the image holds
    // at least headerSize(is64()) bytes.
    void read(const uint8_t *image);
    void print(FILE *stream) const;
    // The names of an EI_CLASS and an EI_DATA value; null for a value without one.
    static const char *className(uint8_t value);
    static const char *dataName(uint8_t value);

    uint8_t ident[16] = {};
    uint16_t e_type = 0;
    uint16_t e_machine = 0;
    uint32_t e_version = 0;
    uint64_t e_entry = 0;
    uint64_t e_phoff = 0;
    uint64_t e_shoff = 0;
    uint32_t e_flags = 0;
    uint16_t e_ehsize = 0;
    uint16_t e_phentsize = 0;
    uint16_t e_phnum = 0;
    uint16_t e_shentsize = 0;
    uint16_t e_shnum = 0;
    uint16_t e_shstrndx = 0;
};
