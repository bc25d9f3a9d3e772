/*
 * Prints the address ranges of the program headers, then decodes a fixed-layout device record by
 * byte offset. Both dumps read little-endian fields through the same helpers, and they check the
 * record's size before reading the first field.
 */
#include "FlashLoaderDumps.h"

#include "elf/ElfFile.h"

#include <cstring>
#include <string>

namespace {

// Builds the value byte by byte, so neither the host's byte order nor the alignment matters: 00 10
// 00 08 gives 0x08001000. The caller must make sure that four bytes are there.
uint32_t word(const uint8_t *bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// A NUL-terminated name of at most `width` bytes.
std::string fixedText(const uint8_t *bytes, size_t width)
{
    const void *nul = std::memchr(bytes, 0, width);
    return std::string(reinterpret_cast<const char *>(bytes),
                       nul ? size_t(static_cast<const uint8_t *>(nul) - bytes) : width);
}

void printPrograms(const ElfFile &elf, FILE *out)
{
    for (const auto &p : elf.programs)
        std::fprintf(out, "Program 0x%08x-0x%08x\n", unsigned(p->p_paddr), unsigned(p->p_paddr + p->p_memsz));
}

// The header size covers the last header word at 140, and 200 bytes cover ten 8-byte sector pairs
// starting at 120.
enum : size_t { DeviceHeaderSize = 144, SectorListOffset = 160, StorageInfoSize = 200 };

} // namespace

void printFlashAlgorithm(const ElfFile &elf, FILE *out)
{
    printPrograms(elf, out);
    for (const auto &section : elf.sections) {
        const QString &name = section->name();
        if (name == QLatin1String("PrgCode") || name == QLatin1String("PrgData")) {
            std::fprintf(out, "%s 0x%08x-0x%08x\n", name.toLatin1().constData(), unsigned(section->sh_addr),
                         unsigned(section->sh_addr + section->sh_size));
        } else if (name == QLatin1String("DevDscr") && section->data && section->sh_size >= DeviceHeaderSize) {
            const uint8_t *d = section->data;
            std::fprintf(out, "DevName %s DevAdr 0x%08x szDev 0x%x szPage 0x%x\n", fixedText(d + 2, 128).c_str(),
                         word(d, 132), word(d, 136), word(d, 140));
            // The list ends at a size word of 0xFFFFFFFF, or where no whole 8-byte pair is left in
            // the section. Testing the room first keeps the marker itself from being read past the
            // end.
            for (size_t at = SectorListOffset; at + 8 <= section->sh_size && word(d, at) != 0xFFFFFFFF; at += 8)
                std::fprintf(out, "szSector 0x%x, AddrSector 0x%x\n", word(d, at), word(d, at + 4));
            std::fprintf(out, "\n");
        }
    }
}

void printExternalLoader(const ElfFile &elf, FILE *out)
{
    printPrograms(elf, out);
    const ElfSymbol *info = elf.findSymbol(QStringLiteral("StorageInfo"));
    if (!info)
        return;
    // Asks for the whole record at once, so one null test covers all the field reads below.
    const uint8_t *d = elf.peekBytes(info->address(), StorageInfoSize, true, nullptr, 0, true);
    if (!d) {
        std::fprintf(stderr, "StorageInfo at 0x%08x is not in the loaded image\n", unsigned(info->address()));
        return;
    }
    std::fprintf(out, "DeviceName %s\nDeviceType 0x%04x\nDeviceStartAddress 0x%08x\nDeviceSize 0x%x\nPageSize 0x%x\n",
                 fixedText(d, 100).c_str(), unsigned(d[100] | d[101] << 8), word(d, 104), word(d, 108),
                 word(d, 112));
    // All ten pairs are printed, with no end marker looked for. The last one reads bytes 192 to
    // 199.
    for (size_t k = 0; k < 10; ++k)
        std::fprintf(out, "SectorNum 0x%x, SectorSize 0x%x\n", word(d, 120 + 8 * k), word(d, 124 + 8 * k));
    std::fprintf(out, "\n");
}
