/*
 * Turns an already loaded ELF file into text on the given stream. The symbol table listing goes by
 * table index and gathers its lines in a buffer, while the sorted listing takes the file's
 * name-ordered list and prints directly. The relocation listing decodes the raw records in the
 * file's byte order and looks up symbol names in the raw table bytes. Small lookup functions turn
 * numeric codes into words, and a code without a word leaves its column empty or shows as a
 * number.
 */
#include "ElfListings.h"

#include "elf/ElfFile.h"
#include "elf/ElfRecordText.h"

#include "base/link/Endian.h"

#include <QByteArray>
#include <cstring>
#include <unordered_map>

namespace {

// The names follow the ELF symbol type codes. The gaps are codes without a name here, and their
// empty text keeps the tab-separated columns in place.
const char *typeText(unsigned value)
{
    switch (value) {
    case 0: return "NOTYPE";
    case 1: return "OBJECT";
    case 2: return "FUNC";
    case 3: return "SECTION";
    case 4: return "FILE";
    case 5: return "COMMON";
    case 6: return "TLS";
    case 10: return "LOOS";
    case 12: return "HIOS";
    case 13: return "LOPROC";
    case 15: return "HIPROC";
    default: return "";
    }
}

const char *bindText(unsigned value)
{
    switch (value) {
    case 0: return "LOCAL";
    case 1: return "GLOBAL";
    case 2: return "WEAK";
    case 10: return "LOOS";
    case 12: return "HIOS";
    case 13: return "LOPROC";
    case 15: return "HIPROC";
    default: return "";
    }
}

// The value is the index into the table, so the bound of 7 must grow with the names.
const char *visibilityText(unsigned value)
{
    static const char *const names[] = {"DEFAULT", "INTERNAL", "HIDDEN", "PROTECTED", "EXPORTED", "SINGLETON",
                                        "ELIMINATE"};
    return value < 7 ? names[value] : "";
}

// Returns null for a type not listed, which tells the relocation listing to show the number alone.
const char *armRelocationName(unsigned type)
{
    switch (type) {
    case 2: return "R_ARM_ABS32";
    case 3: return "R_ARM_REL32";
    case 10: return "R_ARM_THM_CALL";
    case 28: return "R_ARM_CALL";
    case 29: return "R_ARM_JUMP24";
    case 30: return "R_ARM_THM_JUMP24";
    case 38: return "R_ARM_TARGET1";
    case 40: return "R_ARM_V4BX";
    case 42: return "R_ARM_PREL31";
    case 43: return "R_ARM_MOVW_ABS_NC";
    case 44: return "R_ARM_MOVT_ABS";
    case 47: return "R_ARM_THM_MOVW_ABS_NC";
    case 48: return "R_ARM_THM_MOVT_ABS";
    default: return nullptr;
    }
}

// The C output functions need bytes, not UTF-16. The result owns them, so a constData() pointer
// taken from a temporary lasts only to the end of that statement.
QByteArray text(const QString &s)
{
    return s.toLocal8Bit();
}

} // namespace

// Prints 16 bytes a line, with the address of the line's first byte in front. For 20 bytes at
// 0x100 the lines start at 100 and 110, and the second holds 4 bytes. A count of 0 gives just the
// line break.
void ElfListings::hexDump(uint64_t address, const uint8_t *bytes, uint64_t count) const
{
    std::fprintf(out, "\n");
    for (uint64_t line = 0; line < count; line += 16) {
        std::fprintf(out, "  %lX  ", (unsigned long)(address + line));
        const uint64_t n = std::min<uint64_t>(16, count - line);
        for (uint64_t i = 0; i < n; ++i) {
            std::fprintf(out, " %02X", bytes[line + i]);
            // The wider gap after the eighth byte appears only when a ninth follows, so a short
            // line has no trailing space.
            if (i == 7 && n > 8)
                std::fprintf(out, " ");
        }
        std::fprintf(out, "\n");
    }
}

void ElfListings::printSymbolTable() const
{
    const ElfSection *table = elf.findSection(QStringLiteral(".symtab"));
    if (!table)
        return;
    // A record size of 0 counts as no entries, which avoids a division by zero; the headings are
    // still printed.
    const uint64_t entries = table->sh_entsize ? table->sh_size / table->sh_entsize : 0;
    std::fprintf(out, "Symbol table '.symtab' contains %ld entries:\n", (long)entries);
    std::fprintf(out, "\tNum:\tValue\tSize\tType\tBind\tVis\tNdx\tName\n");
    const int valueDigits = elf.is64() ? 16 : 8;
    // Section names converted once, not once per symbol.
    std::unordered_map<const ElfSection *, QByteArray> sectionNames;
    ElfRecordText lines;
    // Both limits apply, so the listing never runs past the loaded symbols or past the count
    // announced in the heading.
    for (uint32_t i = 0; i < elf.symbolCount() && i < entries; ++i) {
        const ElfSymbol *s = elf.symbol(i);
        // These are the ARM mapping symbols, which mark where data, Thumb code or ARM code begins.
        // The number column is the table index, so leaving them out shows as gaps in the
        // numbering.
        if (s->name == QLatin1String("$d") || s->name == QLatin1String("$t") || s->name == QLatin1String("$a"))
            continue;
        lines << "\t";
        lines.decimal(i) << ":\t";
        lines.hex(elf.is64() ? s->st_value : uint32_t(s->st_value), valueDigits) << '\t';
        lines.decimal(int64_t(s->st_size)) << '\t' << typeText(s->type()) << '\t' << bindText(s->binding()) << '\t'
                                            << visibilityText(s->st_other) << '\t';
        // SHN_ABS is a reserved marker and not a section index, so it is tested before a section
        // is looked up.
        if (s->st_shndx == SHN_ABS) {
            lines << "*ABS*";
        }
        else if (const ElfSection *home = elf.symbolSection(s)) {
            auto name = sectionNames.find(home);
            // The first symbol of a section converts its name and stores it; later ones reuse the
            // stored bytes.
            if (name == sectionNames.end())
                name = sectionNames.emplace(home, text(home->name())).first;
            lines << name->second;
        } else {
            lines << "??";
        }
        lines << '\t' << text(s->name) << '\n';
        lines.flushAbove(out, 1 << 16);
    }
    // Writes what is still held after the last turn of the loop; without it the end of the table
    // would be lost.
    lines.write(out);
}

void ElfListings::printSortedSymbols() const
{
    const bool wide = elf.is64();
    std::fprintf(out, wide ? "\t  Address64                      Size64   Type  Name\n"
                           : "\t  Address      Size     Type  Name\n");
    for (const ElfSymbol *s : elf.symbolsByName) {
        // Symbols without an address or a size, such as undefined ones and plain labels, take no
        // room worth listing.
        if (s->address() == 0 || s->st_size == 0)
            continue;
        const ElfSection *home = elf.symbolSection(s);
        const uint64_t flags = home ? home->sh_flags : 0;
        // The order of the tests decides: executable wins, then allocated but not writable. Flags
        // of 6 (allocated, executable) give Code, 2 (allocated) gives Const and 3 (allocated,
        // writable) gives Data. A symbol without a section has flags 0 and so counts as Data.
        const char *kind = (flags & SHF_EXECINSTR) ? "Code" : (flags & SHF_ALLOC) && !(flags & SHF_WRITE) ? "Const" : "Data";
        const QByteArray name = text(s->name);
        if (wide)
            std::fprintf(out, "\t0x%016lX % 20ld %6s  %s\n", (unsigned long)s->address(), (long)s->st_size, kind,
                         name.constData());
        else
            std::fprintf(out, "\t0x%08X % 10d %6s  %s\n", unsigned(s->address()), int(s->st_size), kind,
                         name.constData());
    }
}

void ElfListings::printRelocations() const
{
    const ElfSection *symtab = elf.findSection(QStringLiteral(".symtab"));
    const ElfSection *strtab = elf.findSection(QStringLiteral(".strtab"));
    const Endian::EndianType order = elf.byteOrder();
    const bool wide = elf.is64();
    // The sizes of a symbol record in the 64-bit and 32-bit formats; they turn a symbol index into
    // a byte position.
    const uint64_t symbolSize = wide ? 24 : 16;
    for (const auto &section : elf.sections) {
        if (section->sh_type != SHT_REL && section->sh_type != SHT_RELA)
            continue;
        // For a relocation section sh_info is the index of the section it patches. Targets that
        // are not allocated, such as debug sections, are passed over.
        const ElfSection *target = elf.section(section->sh_info);
        if (!target || !(target->sh_flags & SHF_ALLOC) || !section->data)
            continue;
        std::fprintf(out, "relocations for %s\n", text(target->name()).constData());
        const bool rela = section->sh_type == SHT_RELA;
        // A plain record is an offset and an info word, 8 bytes or 16 in a 64-bit file. A RELA
        // record adds an addend, which makes 12 or 24.
        const uint64_t entrySize = elf.isArm() ? 8 : wide ? (rela ? 24 : 16) : (rela ? 12 : 8);
        // The condition asks for a whole record, so a cut-off one at the end is not read.
        for (uint64_t e = 0; e + entrySize <= section->sh_size; e += entrySize) {
            const uint8_t *entry = section->data + e;
            const uint64_t offset = Endian::unpackNumber(entry, 0, wide && !elf.isArm() ? 8 : 4, order);
            const uint64_t info = Endian::unpackNumber(entry, wide && !elf.isArm() ? 8 : 4, wide && !elf.isArm() ? 8 : 4, order);
            const bool wideInfo = wide && !elf.isArm();
            // The info word packs the symbol index above the type: 8 bits of type in the narrow
            // form, 32 in the wide one. A narrow info of 0x502 means symbol 5, type 2.
            const uint64_t symbolIndex = wideInfo ? info >> 32 : info >> 8;
            const unsigned type = unsigned(wideInfo ? info & 0xFFFFFFFF : info & 0xFF);
            // These texts stay when the symbol index is out of range, or when the name or the
            // section cannot be found.
            QByteArray name = "???", home = "*ABS*";
            if (symtab && symtab->data && symbolIndex < symtab->sh_size / symbolSize) {
                const uint8_t *symbol = symtab->data + symbolIndex * symbolSize;
                const uint32_t stName = Endian::unpackUINT32(symbol, 0, order);
                // The section index lies at byte 6 of a 64-bit symbol and at byte 14 of a 32-bit
                // one, because the two formats order their fields differently.
                const uint16_t shndx = Endian::unpackUINT16(symbol, wide ? 6 : 14, order);
                if (strtab && strtab->data && stName < strtab->sh_size) {
                    const char *start = reinterpret_cast<const char *>(strtab->data) + stName;
                    // The length stops at the end of the string table, so a last name without its
                    // NUL is not read beyond the section.
                    name = QByteArray(start, int(strnlen(start, size_t(strtab->sh_size - stName))));
                }
                if (const ElfSection *s = elf.section(shndx))
                    home = text(s->name());
            }
            // Pads the type to two hex digits, so type 2 on ARM reads "0x02 R_ARM_ABS32". Other
            // machines show the number alone.
            QByteArray typeName = QByteArray::number(type, 16).rightJustified(2, '0').prepend("0x") + ' ';
            if (elf.isArm())
                if (const char *relocation = armRelocationName(type))
                    typeName += relocation;
            std::fprintf(out, "0x%08x %s value 0x%08x %s %s\n", unsigned(offset), typeName.constData(),
                         unsigned(symbolIndex), home.constData(), name.constData());
        }
    }
}
