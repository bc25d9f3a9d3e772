// The lookups of ElfFile by name and address, and the reads of the loaded memory image.
#include "ElfFile.h"

#include <algorithm>
#include <cstring>

namespace {

bool isFunctionType(const ElfSymbol *s)
{
    return s->type() == STT_FUNC || s->type() == 13;
}

using SymbolIterator = std::vector<ElfSymbol *>::const_iterator;

SymbolIterator lowerBoundByAddress(const std::vector<ElfSymbol *> &symbols, uint64_t address)
{
    return std::lower_bound(symbols.begin(), symbols.end(), address,
                            [](const ElfSymbol *s, uint64_t a) { return s->address() < a; });
}

} // namespace

std::vector<ElfSymbol *>::const_iterator ElfFile::addressLowerBound(uint64_t address) const
{
    return lowerBoundByAddress(symbolsByAddress, address);
}

ElfProgram *ElfFile::findProgram(uint64_t address) const
{
    for (const auto &p : programs)
        if (p->p_type == PT_LOAD && p->p_filesz != 0 && address >= p->p_vaddr && address - p->p_vaddr < p->p_memsz)
            return p.get();
    return nullptr;
}

ElfProgram *ElfFile::findProgramByOffset(uint64_t offset) const
{
    for (const auto &p : programs)
        if (p->p_type == PT_LOAD && p->p_filesz != 0 && offset >= p->p_offset && offset - p->p_offset < p->p_filesz)
            return p.get();
    return nullptr;
}

bool ElfFile::containsRange(uint64_t address, int32_t length) const
{
    for (const auto &p : programs) {
        const uint64_t end = address + uint64_t(int64_t(length));
        if (p->p_vaddr <= address && end >= address && end <= p->p_vaddr + p->p_memsz)
            return true;
    }
    return false;
}

ElfSymbol *ElfFile::findSymbol(const QString &name) const
{
    auto p = std::lower_bound(symbolsByName.begin(), symbolsByName.end(), name,
                              [](const ElfSymbol *s, const QString &n) { return s->name < n; });
    return p != symbolsByName.end() && (*p)->name == name ? *p : nullptr;
}

ElfSymbol *ElfFile::findSymbolAtOrBefore(uint64_t address) const
{
    if (symbolsByAddress.empty())
        return nullptr;
    const SymbolIterator p = addressLowerBound(address);
    if (p != symbolsByAddress.end() && (*p)->address() == address)
        return *p;
    if (p == symbolsByAddress.begin())
        return nullptr;
    // The first of those at the nearest address below, the name preferred there.
    return *addressLowerBound((*(p - 1))->address());
}

bool ElfFile::nearestSymbols(uint64_t address, std::vector<ElfSymbol *> &output) const
{
    const ElfSymbol *nearest = findSymbolAtOrBefore(address);
    if (!nearest)
        return false;
    const uint64_t at = nearest->address();
    for (SymbolIterator p = addressLowerBound(at); p != symbolsByAddress.end() && (*p)->address() == at; ++p) {
        output.push_back(*p);
        if (output.size() >= 11)
            break;
    }
    return true;
}

bool ElfFile::symbolsAt(uint64_t address, const ElfSection *section, std::vector<ElfSymbol *> &output) const
{
    for (SymbolIterator p = addressLowerBound(address); p != symbolsByAddress.end() && (*p)->address() == address;
         ++p) {
        const ElfSection *home = symbolSection(*p);
        if (home && home->isProgramContent && (!section || home == section))
            output.push_back(*p);
    }
    return !output.empty();
}

namespace {

// The qualifying symbol at the address, else (searching backwards) the nearest one below it.
template <typename Qualifies>
ElfSymbol *walkFrom(const std::vector<ElfSymbol *> &symbols, SymbolIterator p, uint64_t address,
                    bool searchBackwards, Qualifies qualifies)
{
    for (; p != symbols.end() && (*p)->address() == address; ++p)
        if (qualifies(*p))
            return *p;
    if (!searchBackwards)
        return nullptr;
    while (p != symbols.begin()) {
        --p;
        if ((*p)->address() <= address && qualifies(*p)) {
            // The first qualifying one at that address, as a lookup at the address itself gives.
            ElfSymbol *found = *p;
            const uint64_t at = found->address();
            while (p != symbols.begin() && (*--p)->address() == at)
                if (qualifies(*p))
                    found = *p;
            return found;
        }
    }
    return nullptr;
}

} // namespace

ElfSymbol *ElfFile::findSymbolByAddress(uint64_t address, bool searchBackwards, bool acceptGlobalCode) const
{
    ElfSymbol *found =
        walkFrom(symbolsByAddress, addressLowerBound(address), address, searchBackwards, [&](const ElfSymbol *s) {
            if (isFunctionType(s))
                return true;
            if (!acceptGlobalCode || s->binding() != 1)
                return false;
            const ElfSection *home = symbolSection(s);
            return home && (home->sh_flags & SHF_EXECINSTR);
        });
    // A linker's untyped label, such as a section's start, may share its address with the function
    // there: the function names the place.
    if (found && !isFunctionType(found))
        if (ElfSymbol *function = walkFrom(symbolsByAddress, addressLowerBound(found->address()), found->address(),
                                           false, [](const ElfSymbol *s) { return isFunctionType(s); }))
            return function;
    return found;
}

ElfSymbol *ElfFile::findObjectSymbol(uint64_t address, bool searchBackwards) const
{
    return walkFrom(symbolsByAddress, addressLowerBound(address), address, searchBackwards,
                    [](const ElfSymbol *s) { return s->type() == STT_OBJECT; });
}

bool ElfFile::describeAddress(uint64_t address, bool &isCode, int32_t &bytesToNext) const
{
    const ElfSymbol *at = findSymbolAtOrBefore(address);
    if (!at)
        return false;
    const uint64_t a = at->address();
    SymbolIterator p = addressLowerBound(a);
    bool typed = false;
    for (; p != symbolsByAddress.end() && (*p)->address() == a; ++p) {
        if (!typed && (*p)->type() == STT_OBJECT) {
            isCode = false;
            typed = true;
        } else if (!typed && isFunctionType(*p)) {
            isCode = true;
            typed = true;
        }
    }
    for (; p != symbolsByAddress.end(); ++p) {
        if ((*p)->type() == STT_OBJECT || isFunctionType(*p)) {
            bytesToNext = int32_t((*p)->address() - address);
            break;
        }
    }
    return true;
}

int32_t ElfFile::distanceToNextSymbol(const ElfSymbol *symbol) const
{
    const uint64_t a = symbol->address();
    auto p = std::upper_bound(symbolsByAddress.begin(), symbolsByAddress.end(), a,
                              [](uint64_t v, const ElfSymbol *s) { return v < s->address(); });
    return p == symbolsByAddress.end() ? 0 : int32_t((*p)->address() - a);
}

ElfSymbol *ElfFile::findMappingSymbol(uint64_t address, const ElfSection *section) const
{
    // Only $a, $t and $d (and their "." forms) change the state: another "$" name leaves the mapping
    // symbol before it in force.
    const auto isMapping = [](const QString &name) {
        const QChar kind = name.size() >= 2 ? name.at(1) : QChar();
        return (kind == QLatin1Char('a') || kind == QLatin1Char('t') || kind == QLatin1Char('d'))
               && (name.size() == 2 || name.at(2) == QLatin1Char('.'));
    };
    // The last mapping symbol at or below the address; a section's list holds only its own symbols.
    const auto inForce = [&](const std::vector<ElfSymbol *> &list) -> ElfSymbol * {
        auto q = std::upper_bound(list.begin(), list.end(), address,
                                  [](uint64_t a, const ElfSymbol *s) { return a < s->address(); });
        while (q != list.begin()) {
            --q;
            if (isMapping((*q)->name))
                return *q;
        }
        return nullptr;
    };
    if (section && !section->mappingSymbols.empty()) {
        const auto &own = section->mappingSymbols;
        SymbolIterator q = lowerBoundByAddress(own, address);
        if (q == own.end())
            --q;
        if ((*q)->address() <= address)
            return inForce(own);
    }
    // An object file loads no programs: there the mapping symbols hold wherever they lie, or its
    // literal pools would list as code.
    const bool loadsPrograms = std::any_of(programs.begin(), programs.end(),
                                           [](const auto &p) { return p->p_type == PT_LOAD; });
    if (mappingSymbols.empty() || (loadsPrograms && !findProgram(address)))
        return nullptr;
    return inForce(section ? section->mappingSymbols : mappingSymbols);
}

uint8_t *ElfFile::peekBytes(uint64_t address, uint32_t length, bool virtualNotPhysical, uint8_t *destination,
                            uint8_t fill, bool programNotSection) const
{
    const uint64_t end = address + uint64_t(int64_t(int32_t(length)));
    if (end < address)
        return nullptr;
    const uint64_t count = end - address;
    if (destination)
        std::memset(destination, fill, size_t(count));
    // Copies a source's overlap with the range, or answers a pointer when it holds the whole range.
    auto visit = [&](uint64_t start, uint64_t size, uint8_t *bytes) -> uint8_t * {
        if (!destination)
            return address >= start && address - start <= size && count <= size - (address - start)
                       ? bytes + (address - start)
                       : nullptr;
        const uint64_t sourceEnd = size > ~start ? ~uint64_t(0) : start + size;
        const uint64_t from = std::max(start, address), to = std::min(sourceEnd, end);
        if (from < to)
            std::memcpy(destination + (from - address), bytes + (from - start), size_t(to - from));
        return nullptr;
    };
    if (programNotSection) {
        for (const auto &p : programs) {
            if (p->p_type != PT_LOAD || p->p_filesz == 0)
                continue;
            if (uint8_t *hit = visit(virtualNotPhysical ? p->p_vaddr : p->p_paddr, p->p_filesz, p->data))
                return hit;
        }
    } else {
        for (const auto &s : sections) {
            if (!(s->sh_flags & SHF_ALLOC) || s->sh_size == 0 || s->sh_type == SHT_NOBITS || !s->data)
                continue;
            uint64_t start = s->sh_addr;
            if (!virtualNotPhysical)
                if (const ElfProgram *p = findProgramByOffset(s->sh_offset))
                    start += p->p_paddr - p->p_vaddr;
            if (uint8_t *hit = visit(start, s->sh_size, s->data))
                return hit;
        }
    }
    return destination;
}
