#include "ElfHeaderFields.h"

#include "ElfFieldCodec.h"

namespace {

Endian::EndianType orderOf(const ElfHeaderFields &header)
{
    return header.isBigEndian() ? Endian::BigEndian : Endian::LittleEndian;
}

} // namespace

const char *ElfHeaderFields::className(uint8_t value)
{
    static const char *const names[] = {"ELFCLASSNONE", "ELFCLASS32", "ELFCLASS64"};
    return value < 3 ? names[value] : nullptr;
}

const char *ElfHeaderFields::dataName(uint8_t value)
{
    static const char *const names[] = {"ELFDATANONE", "ELFDATA2LSB", "ELFDATA2MSB"};
    return value < 3 ? names[value] : nullptr;
}

void ElfHeaderFields::read(const uint8_t *image)
{
    const ElfFieldCodec codec(is64(), orderOf(*this));
    const uint8_t *cursor = image + 16;
    e_type = codec.read16(cursor);
    e_machine = codec.read16(cursor);
    e_version = codec.read32(cursor);
    e_entry = codec.readWord(cursor);
    e_phoff = codec.readWord(cursor);
    e_shoff = codec.readWord(cursor);
    e_flags = codec.read32(cursor);
    e_ehsize = codec.read16(cursor);
    e_phentsize = codec.read16(cursor);
    e_phnum = codec.read16(cursor);
    e_shentsize = codec.read16(cursor);
    e_shnum = codec.read16(cursor);
    e_shstrndx = codec.read16(cursor);
}

void ElfHeaderFields::print(FILE *stream) const
{
    std::fprintf(stream, "\nelf header\ne_ident    : ");
    std::fprintf(stream, "             EI_MAG0   : 0x%02X\n", ident[0]);
    std::fprintf(stream, "             EI_MAG1   : %c\n", ident[1]);
    std::fprintf(stream, "             EI_MAG2   : %c\n", ident[2]);
    std::fprintf(stream, "             EI_MAG3   : %c\n", ident[3]);
    std::fprintf(stream, "             EI_CLASS  : ");
    if (const char *name = className(ident[4]))
        std::fprintf(stream, "%s\n", name);
    std::fprintf(stream, "             EI_DATA   : ");
    if (const char *name = dataName(ident[5]))
        std::fprintf(stream, "%s\n", name);
    std::fprintf(stream, "             EI_VERSION: 0x%02X\n", ident[6]);
    std::fprintf(stream, "e_type      : 0x%X\n", e_type);
    std::fprintf(stream, "e_machine   : 0x%X\n", e_machine);
    std::fprintf(stream, "e_version   : 0x%X\n", e_version);
    std::fprintf(stream, "e_entry     : 0x%lX\n", (unsigned long)e_entry);
    std::fprintf(stream, "e_phoff     : 0x%lX\n", (unsigned long)e_phoff);
    std::fprintf(stream, "e_shoff     : 0x%lX\n", (unsigned long)e_shoff);
    std::fprintf(stream, "e_flags     : 0x%X\n", e_flags);
    std::fprintf(stream, "e_ehsize    : 0x%X\n", e_ehsize);
    std::fprintf(stream, "e_phentsize : 0x%X\n", e_phentsize);
    std::fprintf(stream, "e_phnum     : 0x%X\n", e_phnum);
    std::fprintf(stream, "e_shentsize : 0x%X\n", e_shentsize);
    std::fprintf(stream, "e_shnum     : 0x%X\n", e_shnum);
    std::fprintf(stream, "e_shstrndx  : 0x%X\n", e_shstrndx);
}
