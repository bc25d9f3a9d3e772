#include "LtoSymbolTable.h"

#include "ElfFile.h"

#include <cstring>

ElfSection *findLtoSymbolTable(const ElfFile &elf)
{
    for (const auto &section : elf.sections)
        if (section->name().startsWith(QLatin1String(".gnu.lto_.symtab.")))
            return section.get();
    return nullptr;
}

namespace {

// A NUL-terminated text at `cursor`, or false when no NUL comes before `end`.
bool readText(const uint8_t *&cursor, const uint8_t *end, QString &text)
{
    const void *nul = std::memchr(cursor, 0, size_t(end - cursor));
    if (!nul)
        return false;
    text = QString::fromLatin1(reinterpret_cast<const char *>(cursor), int(static_cast<const uint8_t *>(nul) - cursor));
    cursor = static_cast<const uint8_t *>(nul) + 1;
    return true;
}

uint64_t littleEndian(const uint8_t *bytes, int count)
{
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

} // namespace

bool readLtoSymbolTable(const ElfSection &section, std::vector<LtoSymbolEntry> &entries)
{
    if (!section.data)
        return section.sh_size == 0;
    const uint8_t *cursor = section.data;
    const uint8_t *const end = section.data + section.sh_size;
    while (cursor < end) {
        LtoSymbolEntry entry;
        if (!readText(cursor, end, entry.name) || !readText(cursor, end, entry.comdat) || end - cursor < 14)
            return false;
        entry.kind = cursor[0];
        entry.visibility = cursor[1];
        entry.size = littleEndian(cursor + 2, 8);
        entry.slot = uint32_t(littleEndian(cursor + 10, 4));
        cursor += 14;
        entries.push_back(entry);
    }
    return true;
}
