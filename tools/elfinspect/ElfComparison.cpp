#include "ElfComparison.h"

#include "elf/ElfFile.h"

#include <algorithm>
#include <cstring>

namespace {

bool compared(const ElfSymbol *symbol)
{
    return symbol->address() != 0 && symbol->st_size != 0;
}

QByteArray local(const QString &text)
{
    return text.toLocal8Bit();
}

// The register and immediate of a 16-bit ADDS/SUBS with a 3-bit immediate whose Rn equals Rd.
bool threeBitForm(uint16_t h, uint16_t opcode, int &reg, int &imm)
{
    if ((h >> 9) != opcode || ((h >> 3) & 7) != (h & 7))
        return false;
    reg = h & 7;
    imm = (h >> 6) & 7;
    return true;
}

bool eightBitForm(uint16_t h, uint16_t opcode, int &reg, int &imm)
{
    if ((h >> 11) != opcode)
        return false;
    reg = (h >> 8) & 7;
    imm = h & 0xFF;
    return true;
}

bool sameImmediateForms(uint16_t a, uint16_t b, uint16_t threeBit, uint16_t eightBit)
{
    int r1, i1, r2, i2;
    return threeBitForm(a, threeBit, r1, i1) && eightBitForm(b, eightBit, r2, i2) && r1 == r2 && i1 == i2;
}

} // namespace

ElfComparison::ElfComparison(const ElfFile &first, const ElfFile &second, const QString &firstName,
                             const QString &secondName)
    : first(first), second(second), firstName(firstName), secondName(secondName)
{
}

const ElfSymbol *ElfComparison::counterpart(const ElfFile &file, const QString &name)
{
    if (const ElfSymbol *exact = file.findSymbol(name))
        return exact;
    const int point = name.indexOf(QLatin1Char('.'));
    if (point < 0)
        return nullptr;
    const QString prefix = name.left(point);
    const auto found = std::lower_bound(file.symbolsByName.begin(), file.symbolsByName.end(), prefix,
                                        [](const ElfSymbol *s, const QString &p) { return s->name < p; });
    return found != file.symbolsByName.end() && (*found)->name.startsWith(prefix) ? *found : nullptr;
}

bool ElfComparison::equivalentHalfwords(uint16_t a, uint16_t b)
{
    const auto oneWay = [](uint16_t x, uint16_t y) {
        return sameImmediateForms(x, y, 0x0E, 0x06) || sameImmediateForms(x, y, 0x0F, 0x07) ||
               (x == 0xBF00 && y == 0x46C0);
    };
    return a == b || oneWay(a, b) || oneWay(b, a);
}

void ElfComparison::listOneSided(const ElfFile &file, const ElfFile &other, const QString &fileName, FILE *out) const
{
    for (const ElfSymbol *symbol : file.symbolsByName)
        if (compared(symbol) && !counterpart(other, symbol->name))
            std::fprintf(out, "%s %ld only in file '%s'\n", local(symbol->name).constData(), long(symbol->st_size),
                         local(fileName).constData());
}

void ElfComparison::compareSymbols(FILE *out) const
{
    for (const ElfSymbol *symbol : first.symbolsByName) {
        if (!compared(symbol))
            continue;
        const ElfSymbol *other = counterpart(second, symbol->name);
        if (other && uint32_t(other->st_size) != uint32_t(symbol->st_size))
            std::fprintf(out, "%s %ld %s %ld %d\n", local(symbol->name).constData(), long(symbol->st_size),
                         local(other->name).constData(), long(other->st_size),
                         int32_t(uint32_t(other->st_size) - uint32_t(symbol->st_size)));
    }
    listOneSided(first, second, firstName, out);
    listOneSided(second, first, secondName, out);
}

void ElfComparison::compareSections() const
{
    for (const auto &section : first.sections) {
        const uint32_t type = section->sh_type;
        if ((type != SHT_PROGBITS && type != SHT_ARM_EXIDX && type != SHT_INIT_ARRAY && type != SHT_FINI_ARRAY) ||
            !(section->sh_flags & (SHF_ALLOC | SHF_EXECINSTR)))
            continue;
        const QByteArray name = local(section->name());
        const ElfSection *other = second.findSection(section->name());
        if (!other) {
            std::fprintf(stderr, "section %s not found\n", name.constData());
            continue;
        }
        if (other->sh_addr != section->sh_addr) {
            std::fprintf(stderr, "section %s different start addresses\n", name.constData());
            continue;
        }
        if (other->sh_size != section->sh_size)
            std::fprintf(stderr, "section %s different lengths %ld vs %ld\n", name.constData(), long(section->sh_size),
                         long(other->sh_size));
        if (!section->data || !other->data)
            continue;
        // Only the bytes both sections hold are compared.
        const uint64_t size = std::min(section->sh_size, other->sh_size);
        if (std::memcmp(section->data, other->data, size_t(size)) == 0)
            continue;
        const bool big = first.isBigEndian();
        for (uint64_t offset = 0; offset + 1 < size; offset += 2) {
            const uint8_t *a = section->data + offset, *b = other->data + offset;
            const uint16_t x = big ? uint16_t(a[0] << 8 | a[1]) : uint16_t(a[1] << 8 | a[0]);
            const uint16_t y = big ? uint16_t(b[0] << 8 | b[1]) : uint16_t(b[1] << 8 | b[0]);
            if (equivalentHalfwords(x, y))
                continue;
            if (first.is64())
                std::fprintf(stderr, "section %s different contents at address 0x%016lX\n", name.constData(),
                             (unsigned long)(section->sh_addr + offset));
            else
                std::fprintf(stderr, "section %s different contents at address 0x%08X\n", name.constData(),
                             unsigned(section->sh_addr + offset));
        }
    }
}
