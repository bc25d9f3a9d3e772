/*
 * Turns the sections and symbols of one ELF file into records for display. The constructor adds up
 * the sizes once, and the size getters return those sums. A walk starts with firstSymbol, after
 * which nextSymbol yields the sections, then the symbols, then null. Uncalled functions work
 * alike: findUncalledFunctions fills the list and nextUncalledFunction steps through it. Every
 * record goes into a vector that is not emptied here, so a returned pointer stays valid as long as
 * this object lives, and each repeated query adds new records.
 */
#include "ElfDwarfObjectFileInterface.h"

#include "DwarfFile.h"
#include "ElfDwarfFile.h"
#include "ElfFile.h"

namespace {

// The position in this array is the kind that segmentUsage tests: 0 start, 1 end, 2 size, 3 used
// end. Reordering the entries means changing those tests.
const char *const segmentSuffixes[] = {"_segment_start__", "_segment_end__", "_segment_size__",
                                       "_segment_used_end__"};

// 0 for a type the symbol lists leave out.
int symbolKind(uint8_t type, bool arm)
{
    switch (type) {
    case STT_OBJECT: return SymbolInformation::DataObject;
    case STT_FUNC: return SymbolInformation::Function;
    // ELF leaves types 13 to 15 to the processor, so 13 and 15 are given a meaning only when the
    // file is for ARM.
    case 13: return arm ? SymbolInformation::Function : 0;
    case 15: return arm ? SymbolInformation::Other : 0;
    case STT_SECTION:
    case STT_FILE: return 0;
    default: return SymbolInformation::Other;
    }
}

// Code sections usually pass this test too, so a caller that tells code from constants must look
// at SHF_EXECINSTR first, as nextSymbol does.
bool readOnly(const ElfSection *s) { return (s->sh_flags & SHF_ALLOC) && !(s->sh_flags & SHF_WRITE); }

} // namespace

ElfDwarfObjectFileInterface::ElfDwarfObjectFileInterface(ElfDwarfFile *file) : file(file)
{
    const ElfFile &elf = *file->elf;
    for (uint32_t i = 0; i < elf.sectionCount(); ++i) {
        const ElfSection *s = elf.section(i);
        // A run copy stands at the same address as its original, and adding both would count the
        // same bytes twice.
        if (!s->isProgramContent || isRunCopy(s))
            continue;
        // The tests run from code to writable data to constants, so each section is counted once:
        // an executable section that is also writable adds to code alone. Sections without
        // SHF_ALLOC take no memory in the target and add nothing unless they are executable.
        if (s->sh_flags & SHF_EXECINSTR)
            code += s->sh_size;
        else if ((s->sh_flags & SHF_ALLOC) && (s->sh_flags & SHF_WRITE))
            data += s->sh_size;
        else if (s->sh_flags & SHF_ALLOC)
            constData += s->sh_size;
    }
    // Common symbols have not been given a section yet, as in an object file before linking, so
    // the loop above cannot have counted their space.
    for (const ElfSymbol *symbol : elf.symbolsByName)
        if (symbol->st_shndx == SHN_COMMON && symbol->isNotLtoSymbol())
            data += symbol->st_size;
}

ElfDwarfObjectFileInterface::~ElfDwarfObjectFileInterface() = default;

// A section counts as a copy when its name without the last four characters belongs to another
// section at the same address. For example, .fast_run is a copy if .fast has the same sh_addr;
// without such a partner it is a section in its own right.
bool ElfDwarfObjectFileInterface::isRunCopy(const ElfSection *section) const
{
    const QString &name = section->name();
    if (!name.endsWith(QLatin1String("_run")))
        return false;
    const ElfSection *original = file->elf->findSection(name.left(name.size() - 4));
    return original && original != section && original->sh_addr == section->sh_addr;
}

int ElfDwarfObjectFileInterface::addressBits()
{
    return file->elf->is64() ? 64 : 32;
}

Path ElfDwarfObjectFileInterface::filePath()
{
    return file->path;
}

// Takes ownership and returns the same pointer. The vector may move its unique_ptrs as it grows,
// but the records themselves stay where they are.
ELFSymbolInformation *ElfDwarfObjectFileInterface::keep(ELFSymbolInformation *record)
{
    records.emplace_back(record);
    return record;
}

void ElfDwarfObjectFileInterface::firstSymbol()
{
    sectionCursor = 0;
    symbolCursor = 0;
}

// With listing set, symbols unfit for a list give null. Without it, every symbol gets an entry,
// even one of kind 0, so that a lookup by name is not refused.
ELFSymbolInformation *ElfDwarfObjectFileInterface::makeSymbolEntry(ElfSymbol *symbol, bool listing)
{
    const ElfFile &elf = *file->elf;
    const int kind = symbolKind(symbol->type(), elf.isArm());
    const ElfSection *section = elf.symbolSection(symbol);
    // Names beginning with $ include ARM's mapping symbols such as $t and $d, which mark code and
    // data and are no program symbols. A symbol without a section, such as an absolute one, passes
    // the last test.
    if (listing && (kind == 0 || symbol->name.isEmpty() || symbol->name.startsWith(QLatin1Char('$'))
                    || (section && !section->isProgramContent)))
        return nullptr;
    ELFSymbolInformation::Storage storage = ELFSymbolInformation::Code;
    // Storage is worked out from the section for data objects alone; the other kinds keep Code. A
    // data object without a section counts as writable data.
    if (kind == SymbolInformation::DataObject)
        storage = section && readOnly(section) ? ELFSymbolInformation::ReadOnlyData : ELFSymbolInformation::Data;
    return keep(new ELFSymbolInformation(file, symbol, kind, symbol->name, symbol->address(),
                                         uint32_t(symbol->st_size), QString(), section ? section->name() : QString(),
                                         QString(), 0, symbol->binding() == 0, storage));
}

SymbolInformation *ElfDwarfObjectFileInterface::nextSymbol()
{
    const ElfFile &elf = *file->elf;
    while (sectionCursor < elf.sectionCount()) {
        // The cursor moves on before the section is tested, so a skipped section is not looked at
        // again and the next call resumes behind the returned one.
        const ElfSection *s = elf.section(sectionCursor++);
        if (!s->isProgramContent || isRunCopy(s))
            continue;
        const ELFSymbolInformation::Storage storage = (s->sh_flags & SHF_EXECINSTR) ? ELFSymbolInformation::Code
                                                      : readOnly(s)                ? ELFSymbolInformation::ReadOnlyData
                                                                                   : ELFSymbolInformation::Data;
        return keep(new ELFSymbolInformation(file, nullptr, SymbolInformation::Section, s->name(),
                                             file->displaced(s->sh_addr), uint32_t(s->sh_size), QString(), QString(),
                                             QString(), 0, false, storage));
    }
    while (symbolCursor < elf.symbolsByName.size())
        if (ELFSymbolInformation *entry = makeSymbolEntry(elf.symbolsByName[symbolCursor++], true))
            return entry;
    return nullptr;
}

SymbolInformation *ElfDwarfObjectFileInterface::symbolInformation(const QString &name)
{
    ElfSymbol *symbol = file->elf->findSymbol(name);
    return symbol ? makeSymbolEntry(symbol, false) : nullptr;
}

// Gathers the start, end and used end symbols of a segment in one pass. They must follow each
// other in symbolsByName, because a symbol that yields another name clears what was seen. A size
// symbol between them sets no value but has the same name, so it does not break the group.
bool ElfDwarfObjectFileInterface::segmentUsage(std::vector<SegmentInformation *> &list)
{
    QString previous;
    bool startSeen = false, endSeen = false, usedSeen = false;
    uint64_t start = 0, end = 0, used = 0;
    for (const ElfSymbol *symbol : file->elf->symbolsByName) {
        QString name;
        int kind = -1;
        for (int k = 0; k < 4 && kind < 0; ++k) {
            const QLatin1String suffix(segmentSuffixes[k]);
            if (symbol->name.endsWith(suffix) && symbol->name.size() >= suffix.size() + 2) {
                kind = k;
                // Drops two leading characters and the suffix: __FLASH_segment_start__ has 23
                // characters, the suffix 16, and 23 - 2 - 16 leaves the 5 of FLASH.
                name = symbol->name.mid(2, symbol->name.size() - 2 - suffix.size());
            }
        }
        if (name != previous)
            startSeen = endSeen = usedSeen = false;
        previous = name;
        const uint64_t value = symbol->address();
        if (kind == 0) {
            startSeen = true;
            start = value;
        } else if (kind == 1) {
            endSeen = true;
            end = value;
        } else if (kind == 3) {
            usedSeen = true;
            used = value;
        }
        if (startSeen && endSeen && usedSeen) {
            // Both sizes are distances from the start: with start 0x20000000, end 0x20010000 and
            // used end 0x20001800 the segment has 0x10000 bytes, of which 0x1800 are used.
            segmentRecords.emplace_back(
                new SegmentInformation(name, QString(), start, int(uint32_t(end - start)), int(uint32_t(used - start))));
            list.push_back(segmentRecords.back().get());
            startSeen = endSeen = usedSeen = false;
        }
    }
    return !list.empty();
}

// Prefers the sections for which the linker defined a load start symbol and shows all program
// sections if there are none. A section that is loaded at one address and runs at another gives
// two rows, one for each place.
bool ElfDwarfObjectFileInterface::sectionUsage(std::vector<SectionInformation *> &list)
{
    const ElfFile &elf = *file->elf;
    auto add = [&](const QString &name, uint64_t start, const ElfSection *s) {
        sectionRecords.emplace_back(new SectionInformation(name, QString(), start, int(uint32_t(s->sh_size)),
                                                           (s->sh_flags & SHF_EXECINSTR) ? 0 : 1));
        list.push_back(sectionRecords.back().get());
    };
    for (uint32_t i = 0; i < elf.sectionCount(); ++i) {
        const ElfSection *s = elf.section(i);
        if (!s->isProgramContent)
            continue;
        // The linker symbols leave out the leading dot: .data is looked up as __data_load_start__.
        const QString shortName = s->name().startsWith(QLatin1Char('.')) ? s->name().mid(1) : s->name();
        const ElfSymbol *loadStart = elf.findSymbol(QStringLiteral("__") + shortName + QStringLiteral("_load_start__"));
        if (!loadStart)
            continue;
        add(s->name(), s->sh_addr, s);
        if (loadStart->address() == s->sh_addr)
            continue;
        const ElfSymbol *loadEnd = elf.findSymbol(QStringLiteral("__") + shortName + QStringLiteral("_load_end__"));
        // The second row reports the section's own size, so it is added only when the load image
        // is exactly that long.
        if (loadEnd && loadEnd->address() - loadStart->address() == s->sh_size)
            add(s->name() + QStringLiteral(" (load image)"), loadStart->address(), s);
    }
    if (list.empty())
        for (uint32_t i = 0; i < elf.sectionCount(); ++i)
            if (elf.section(i)->isProgramContent)
                add(elf.section(i)->name(), elf.section(i)->sh_addr, elf.section(i));
    return true;
}

bool ElfDwarfObjectFileInterface::findUncalledFunctions(const QStringList &excluded)
{
    file->findUncalledFunctions(uncalled, excluded);
    // The position belongs to the previous list and has to restart with the new one.
    uncalledCursor = 0;
    return !uncalled.empty();
}

SymbolInformation *ElfDwarfObjectFileInterface::nextUncalledFunction()
{
    if (uncalledCursor >= uncalled.size())
        return nullptr;
    return functionEntry(uncalled[uncalledCursor++]);
}

ELFSymbolInformation *ElfDwarfObjectFileInterface::functionEntry(ElfSymbol *symbol)
{
    const ElfSection *section = file->elf->symbolSection(symbol);
    return keep(new ELFSymbolInformation(file, symbol, SymbolInformation::Function, symbol->name, symbol->address(),
                                         uint32_t(symbol->st_size), QString(), section ? section->name() : QString(),
                                         QString(), 0, symbol->binding() == 0));
}

// Appends one record for each call site found in the function. The result is true even when the
// function has no symbol or makes no calls, so an empty list is no error.
bool ElfDwarfObjectFileInterface::callSites(SymbolInformation *function, std::vector<CallRecord> &calls)
{
    const ElfSymbol *symbol = nullptr;
    // The row's own symbol comes first because static functions in different sources may share a
    // name, and a search by name could pick the wrong one.
    if (auto *entry = dynamic_cast<ELFSymbolInformation *>(function))
        symbol = entry->elfSymbol;
    if (!symbol)
        symbol = file->elf->findSymbol(function->name());
    if (!symbol)
        return true;
    std::vector<CallSite> sites;
    file->callSitesInSymbol(symbol, sites);
    const uint64_t start = symbol->address();
    for (const CallSite &site : sites) {
        CallRecord record{functionEntry(site.callee), -1, Path(), site.address};
        int32_t line = -1;
        uint64_t from, to;
        // The lookup is limited to the function's own range, from its start to start + st_size.
        // When it finds nothing, or there is no debug information, the record keeps line -1.
        if (file->dwarf && file->dwarf->sourceAddressMap.lineForRange(site.address, start, start + symbol->st_size,
                                                                      record.file, line, from, to))
            record.line = line;
        calls.push_back(record);
    }
    return true;
}

// Reports only whether the file has relocation sections; the first one found settles the answer,
// and no relocation is read.
QString ElfDwarfObjectFileInterface::callGraphText()
{
    for (uint32_t i = 0; i < file->elf->sectionCount(); ++i) {
        const uint32_t type = file->elf->section(i)->sh_type;
        if (type == SHT_REL || type == SHT_RELA)
            return QStringLiteral("No Static Call Relocations Found");
    }
    return QStringLiteral("No Relocation Sections Found");
}
