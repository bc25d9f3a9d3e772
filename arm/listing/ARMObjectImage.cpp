/*
 * Answers address lookups over the symbols, sections, relocations and line rows of an object file.
 * index() builds sorted tables of pointers into the symbols and sections, and the lookups find
 * their place in them by binary search, so it has to run before they are used. Lookups by section
 * or symbol number go directly to the vectors instead. Results are pointers into the image, with
 * null or false where nothing matches.
 */
#include "ARMObjectImage.h"

#include "Endian.h"
#include "elf/dwarf/DwarfFile.h"

#include <algorithm>

namespace {

// Lets relocationsFor return a reference even for a section that has no list.
const std::vector<ARMObjectImage::Relocation> noRelocations;

bool addressBelow(const ARMObjectImage::Symbol *symbol, uint32_t address)
{
    return symbol->address < address;
}

} // namespace

bool ARMObjectImage::Section::inTargetMemory() const
{
    // Zero-initialised sections count here although hasContents() denies them: they occupy memory
    // but store no bytes in the file.
    bool loadable = type == progbits || type == nobits || type == initArray || type == finiArray
                    || type == armExidx;
    return loadable && (flags & (write | alloc | execute)) != 0;
}

bool ARMObjectImage::Section::hasContents() const
{
    return type == progbits || type == armExidx || type == initArray || type == finiArray;
}

bool ARMObjectImage::isMappingSymbolName(const std::string &name)
{
    // Accepts "$t" and "$t.12" but not "$tx", which is an ordinary symbol.
    return name.size() >= 2 && name[0] == '$'
           && (name[1] == 'a' || name[1] == 't' || name[1] == 'd')
           && (name.size() == 2 || name[2] == '.');
}

// Rebuilds the lookup tables from scratch. They hold pointers into symbols and sections, so
// growing or reordering those vectors makes the tables invalid until this runs again.
void ARMObjectImage::index()
{
    byAddress.clear();
    mappingSymbols.clear();
    for (const Symbol &symbol : symbols) {
        // Section index 0 marks an undefined symbol, which has no address here to look up.
        if (symbol.sectionIndex == 0 || symbol.name.empty())
            continue;
        if (isMappingSymbolName(symbol.name))
            mappingSymbols.push_back(&symbol);
        else if (symbol.type() != sectionSymbol && symbol.type() != fileSymbol)
            byAddress.push_back(&symbol);
    }
    // Symbols that share an address keep their order in the symbol table, which makes the order of
    // labels predictable.
    auto byAddressThenIndex = [](const Symbol *a, const Symbol *b) {
        return a->address != b->address ? a->address < b->address : a->index < b->index;
    };
    std::stable_sort(byAddress.begin(), byAddress.end(), byAddressThenIndex);
    std::stable_sort(mappingSymbols.begin(), mappingSymbols.end(), byAddressThenIndex);

    loadedSections.clear();
    for (const Section &s : sections)
        if ((s.flags & alloc) && s.hasContents() && s.bytes.size() >= s.size)
            loadedSections.push_back(&s);
    std::sort(loadedSections.begin(), loadedSections.end(),
              [](const Section *a, const Section *b) { return a->address < b->address; });

    std::sort(lineRows.begin(), lineRows.end(),
              [](const LineRow &a, const LineRow &b) { return a.address < b.address; });

    relocations.assign(sections.size(), {});
    Endian::EndianType order = bigEndian ? Endian::BigEndian : Endian::LittleEndian;
    for (size_t target = 0; target < sections.size(); ++target) {
        // The link goes from a section to the relocation section that applies to it; a negative
        // value means that there is none.
        const int applying = sections[target].relocationSection;
        if (applying < 0 || size_t(applying) >= sections.size())
            continue;
        const Section &s = sections[size_t(applying)];
        if (s.type != rel && s.type != rela)
            continue;
        // An entry holds offset and info, plus an addend in the rela form. The loop condition
        // drops an incomplete entry at the end.
        size_t entrySize = s.type == rela ? 12 : 8;
        std::vector<Relocation> &list = relocations[target];
        for (size_t at = 0; at + entrySize <= s.bytes.size(); at += entrySize) {
            Relocation r;
            r.offset = Endian::unpackUINT32(s.bytes.data(), static_cast<int>(at), order);
            uint32_t info = Endian::unpackUINT32(s.bytes.data(), static_cast<int>(at + 4), order);
            // The info word packs both values: 0x00000502 is type 2 against symbol 5.
            r.type = info & 0xFF;
            r.symbolIndex = info >> 8;
            if (s.type == rela) {
                r.addend = Endian::unpackINT32(s.bytes.data(), static_cast<int>(at + 8), order);
                r.hasAddend = true;
            }
            list.push_back(r);
        }
    }
    // Built after the relocation lists are complete, because the pointers refer to their elements
    // and a growing list would move them. The lists themselves keep the file's order.
    relocationsByOffset.assign(sections.size(), {});
    for (size_t i = 0; i < relocations.size(); ++i) {
        for (const Relocation &r : relocations[i])
            relocationsByOffset[i].push_back(&r);
        std::stable_sort(relocationsByOffset[i].begin(), relocationsByOffset[i].end(),
                         [](const Relocation *a, const Relocation *b) {
                             return a->offset < b->offset;
                         });
    }
}

// Several relocations can share an offset, so after the binary search the entries at that offset
// are checked for the wanted type. The section's index must be its position in sections.
const ARMObjectImage::Relocation *ARMObjectImage::relocationAt(const Section &target,
                                                               uint32_t offset, uint32_t type) const
{
    if (target.index >= relocationsByOffset.size())
        return nullptr;
    const std::vector<const Relocation *> &list = relocationsByOffset[target.index];
    auto it = std::lower_bound(list.begin(), list.end(), offset,
                               [](const Relocation *r, uint32_t o) { return r->offset < o; });
    for (; it != list.end() && (*it)->offset == offset; ++it)
        if ((*it)->type == type)
            return *it;
    return nullptr;
}

const ARMObjectImage::Section *ARMObjectImage::section(uint32_t index) const
{
    return index < sections.size() ? &sections[index] : nullptr;
}

const ARMObjectImage::Symbol *ARMObjectImage::symbolByIndex(uint32_t index) const
{
    return index < symbols.size() ? &symbols[index] : nullptr;
}

const ARMObjectImage::Section *ARMObjectImage::symbolSection(const Symbol &symbol) const
{
    // Reserved section numbers beyond the table, such as that of absolute symbols, also give null
    // through the range check of section().
    return symbol.sectionIndex == 0 ? nullptr : section(symbol.sectionIndex);
}

// Among symbols at the same address this returns the last one. The result can belong to a
// different section than the address does.
const ARMObjectImage::Symbol *ARMObjectImage::symbolAtOrBelow(uint32_t address) const
{
    auto it = std::upper_bound(byAddress.begin(), byAddress.end(), address,
                               [](uint32_t a, const Symbol *s) { return a < s->address; });
    return it == byAddress.begin() ? nullptr : *(it - 1);
}

bool ARMObjectImage::nextSymbolAddress(uint32_t address, const Section &within,
                                       uint32_t &next) const
{
    auto it = std::upper_bound(byAddress.begin(), byAddress.end(), address,
                               [](uint32_t a, const Symbol *s) { return a < s->address; });
    for (; it != byAddress.end(); ++it) {
        // In a relocatable file many sections start at address 0, so symbols of other sections lie
        // in between and have to be skipped.
        if ((*it)->sectionIndex == within.index) {
            next = (*it)->address;
            return true;
        }
    }
    return false;
}

bool ARMObjectImage::nearestSymbols(uint32_t address, std::vector<const Symbol *> &out) const
{
    const Symbol *nearest = symbolAtOrBelow(address);
    if (!nearest)
        return false;
    // Goes back to the first symbol at the nearest address, since symbolAtOrBelow gives the last.
    // The limit of 11 includes entries that were already in out.
    auto it = std::lower_bound(byAddress.begin(), byAddress.end(), nearest->address, addressBelow);
    for (; it != byAddress.end() && (*it)->address == nearest->address && out.size() < 11; ++it)
        out.push_back(*it);
    return true;
}

// Appends to out without clearing it, and the result tells whether out holds something. A caller
// that reuses the vector must empty it first, or old entries count as a match.
bool ARMObjectImage::symbolsAt(uint32_t address, const Section *within,
                               std::vector<const Symbol *> &out) const
{
    auto it = std::lower_bound(byAddress.begin(), byAddress.end(), address, addressBelow);
    for (; it != byAddress.end() && (*it)->address == address; ++it) {
        const Section *s = symbolSection(**it);
        if (!s || !s->inTargetMemory() || (within && s != within))
            continue;
        out.push_back(*it);
    }
    return !out.empty();
}

const ARMObjectImage::Symbol *ARMObjectImage::mappingSymbolAt(uint32_t address,
                                                              const Section *within) const
{
    auto it = std::upper_bound(mappingSymbols.begin(), mappingSymbols.end(), address,
                               [](uint32_t a, const Symbol *s) { return a < s->address; });
    // Walks back past mapping symbols of other sections, which can be interleaved by address. The
    // one found applies to the address until the next one in its section.
    while (it != mappingSymbols.begin()) {
        --it;
        if (!within || (*it)->sectionIndex == within->index)
            return *it;
    }
    return nullptr;
}

const std::vector<ARMObjectImage::Relocation> &
ARMObjectImage::relocationsFor(const Section &target) const
{
    return target.index < relocations.size() ? relocations[target.index] : noRelocations;
}

const uint8_t *ARMObjectImage::peekBytes(uint32_t address, uint32_t length) const
{
    // Rejects a range that wraps: 0xFFFFFFFE with length 4 would end at address 1.
    if (length == 0 || address + length - 1 < address)
        return nullptr;
    auto it = std::upper_bound(loadedSections.begin(), loadedSections.end(), address,
                               [](uint32_t a, const Section *s) { return a < s->address; });
    if (it == loadedSections.begin())
        return nullptr;
    const Section *s = *(it - 1);
    // Kept in 64 bits so that adding the length cannot overflow. The range has to lie within one
    // section; it is not joined across neighbouring ones.
    uint64_t offset = address - s->address;
    if (offset + length > s->size)
        return nullptr;
    return s->bytes.data() + offset;
}

const ARMObjectImage::LineRow *ARMObjectImage::lineRowAt(uint32_t address) const
{
    auto it = std::upper_bound(lineRows.begin(), lineRows.end(), address,
                               [](uint32_t a, const LineRow &r) { return a < r.address; });
    // A row has no end of its own here, so an address far above the last row still yields that
    // row.
    return it == lineRows.begin() ? nullptr : &*(it - 1);
}

// full is written on success alone; without debug information the lookup fails.
bool ARMObjectImage::resolveSourcePath(const std::string &relative, std::string &full) const
{
    Path found;
    if (!debugInfo || !debugInfo->findInCompilationDirectories(Path(QString::fromStdString(relative)), found))
        return false;
    full = found.toString().toStdString();
    return true;
}
