/*
 * Rebuilds the early debug sections of an object as a small relocatable object. The constructor
 * does all the work in a fixed order: it copies the sections, gathers the symbols that relocations
 * and groups refer to, numbers the kept symbols, then rewrites relocations, groups and symbol
 * table with the new numbers before layOut places everything in one image. The maps sectionIndex
 * and symbolIndex carry input numbers to output numbers between these steps. The lists
 * output.sections and contents grow together, so one index serves both.
 */
#include "EarlyDebugObject.h"

#include "base/core/HException.h"
#include "elf/ElfFieldCodec.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

const QByteArray kEarlyDebugPrefix = QByteArrayLiteral(".gnu.debuglto_");

bool isRelocation(const ElfSection &section)
{
    return section.sh_type == SHT_REL || section.sh_type == SHT_RELA;
}

bool isEarlyDebug(const ElfSection &section)
{
    const QString &name = section.name();
    // The name must be longer than the prefix, as the rest becomes the output name:
    // .gnu.debuglto_.debug_info turns into .debug_info.
    return !isRelocation(section) && section.sh_type != SHT_GROUP && name.size() > kEarlyDebugPrefix.size() &&
           name.startsWith(QLatin1String(kEarlyDebugPrefix));
}

// The section indexes a group section lists after its flag word.
std::vector<uint32_t> groupMembers(const ElfFile &file, const ElfSection &group)
{
    const ElfFieldCodec codec(file.is64(), file.byteOrder());
    std::vector<uint32_t> members;
    const uint8_t *cursor = group.data ? group.data + 4 : nullptr;
    // Counts from 1 because the flag word is no member: a group of 12 bytes has two members. A
    // group without data has none.
    for (uint64_t i = 1; cursor && i < group.sh_size / 4; ++i)
        members.push_back(codec.read32(cursor));
    return members;
}

uint64_t alignedUp(uint64_t value, uint64_t alignment)
{
    // Rounds up to a multiple: 13 aligned to 8 gives 20 / 8 * 8 = 16. Alignments 0 and 1 both mean
    // no constraint in ELF.
    return alignment > 1 ? (value + alignment - 1) / alignment * alignment : value;
}

// The entries of a relocation section in the file's class: their size and the symbol of each.
struct RelocationEntries {
    // An entry is an offset and an info word, with an addend for RELA: 16 or 24 bytes in 64-bit
    // files, 8 or 12 in 32-bit ones. The section is held by reference and must outlive this
    // object.
    RelocationEntries(const ElfFile &file, const ElfSection &section)
        : codec(file.is64(), file.byteOrder()), section(section),
          size((file.is64() ? 16 : 8) + (section.sh_type == SHT_RELA ? (file.is64() ? 8 : 4) : 0))
    {
        if (section.sh_size % size != 0)
            throw HException("relocation section " + section.name().toStdString() +
                             " does not hold whole entries");
    }
    uint64_t count() const { return section.data ? section.sh_size / size : 0; }
    // The info field of an entry: the symbol index above the relocation type.
    uint64_t info(uint64_t entry) const
    {
        // Skips the offset field, which is one word of the file's class.
        const uint8_t *cursor = section.data + entry * size + (codec.is64 ? 8 : 4);
        return codec.readWord(cursor);
    }
    // The type takes the low 32 bits in 64-bit files and the low 8 in 32-bit ones, where an info
    // of 0x501 means symbol 5, type 1.
    uint64_t symbol(uint64_t entry) const { return codec.is64 ? info(entry) >> 32 : info(entry) >> 8; }

    const ElfFieldCodec codec;
    const ElfSection &section;
    const uint64_t size;
};

// Returns where the name starts in the table. Both tables begin with a zero byte, so offset 0
// stands for the empty name.
uint32_t addName(QByteArray &table, const QByteArray &name)
{
    const auto offset = uint32_t(table.size());
    table += name;
    table += '\0';
    return offset;
}

} // namespace

EarlyDebugObject::EarlyDebugObject(const ElfFile &object) : source(object)
{
    sectionNames += '\0';
    symbolNames += '\0';
    // ELF reserves section 0 as a null entry; contents gets an empty partner to keep the indexes
    // equal.
    output.sections.push_back(std::make_unique<ElfSection>());
    contents.emplace_back();
    keepSections();
    std::vector<uint32_t> relocationSections;
    for (uint32_t i = 1; i < source.sectionCount(); ++i) {
        const ElfSection &section = *source.section(i);
        const ElfSection *target = isRelocation(section) ? source.section(section.sh_info) : nullptr;
        // Relocations of other sections are dropped along with those sections.
        if (target && isEarlyDebug(*target))
            relocationSections.push_back(i);
    }
    std::set<uint64_t> referenced;
    for (uint32_t index : relocationSections) {
        const RelocationEntries entries(source, *source.section(index));
        for (uint64_t i = 0; i < entries.count(); ++i)
            referenced.insert(entries.symbol(i));
    }
    // A group's sh_info names its signature symbol, which has to survive even when no relocation
    // uses it.
    for (uint32_t group : groups)
        referenced.insert(source.section(group)->sh_info);
    keepSymbols(referenced);
    // Foretells the place of .symtab, which follows the relocation sections: with 4 sections so
    // far and 2 relocation sections to come, it gets index 6. A section added in between would
    // make the links wrong.
    const auto symbolTableIndex = uint32_t(output.sections.size() + relocationSections.size());
    for (uint32_t index : relocationSections) {
        const ElfSection &section = *source.section(index);
        const QByteArray prefix = section.sh_type == SHT_RELA ? ".rela" : ".rel";
        // Recorded for fillGroup as well, since a group can list relocation sections; the groups
        // are therefore filled after this loop.
        sectionIndex[index] = uint16_t(output.sections.size());
        ElfSection &copy = addSection(
            prefix + source.section(section.sh_info)->name().toLatin1().mid(kEarlyDebugPrefix.size()), &section,
            relocations(section));
        copy.sh_link = symbolTableIndex;
        copy.sh_info = sectionIndex.at(section.sh_info);
    }
    for (uint32_t group : groups)
        fillGroup(group, symbolTableIndex);
    addSymbolTable();
    layOut();
}

void EarlyDebugObject::keepSections()
{
    for (uint32_t i = 1; i < source.sectionCount(); ++i) {
        const ElfSection &section = *source.section(i);
        QByteArray name = section.name().toLatin1();
        if (section.sh_type == SHT_GROUP) {
            // A group of early debug sections (type units) stays a group of the debug sections.
            const std::vector<uint32_t> members = groupMembers(source, section);
            // A group without any early debug section is left out whole.
            if (std::none_of(members.begin(), members.end(), [this](uint32_t member) {
                    const ElfSection *kept = source.section(member);
                    return kept && isEarlyDebug(*kept);
                }))
                continue;
            groups.push_back(i);
        } else if (isEarlyDebug(section)) {
            name = name.mid(kEarlyDebugPrefix.size());
        } else {
            continue;
        }
        // Taken before addSection appends, so it is the index the new section gets. Sections are
        // added in input order, so a group that comes before its members still does.
        sectionIndex[i] = uint16_t(output.sections.size());
        addSection(name, &section,
                   section.data ? QByteArray(reinterpret_cast<const char *>(section.data), int(section.sh_size))
                                : QByteArray());
    }
}

void EarlyDebugObject::fillGroup(uint32_t group, uint32_t symbolTableIndex)
{
    const ElfSection &section = *source.section(group);
    const ElfFieldCodec codec(source.is64(), source.byteOrder());
    ElfSection &copy = *output.sections[sectionIndex.at(group)];
    copy.sh_link = symbolTableIndex;
    copy.sh_info = symbolIndex.at(section.sh_info);
    QByteArray &words = contents[sectionIndex.at(group)];
    // Keeps the flag word and rebuilds the list behind it. Members that were not kept are left
    // out, so the group may shrink; layOut takes its size from these bytes.
    words.truncate(4);
    for (uint32_t member : groupMembers(source, section))
        if (sectionIndex.count(member)) {
            words.append(4, '\0');
            uint8_t *cursor = reinterpret_cast<uint8_t *>(words.data()) + words.size() - 4;
            codec.write32(cursor, sectionIndex.at(member));
        }
}

void EarlyDebugObject::keepSymbols(const std::set<uint64_t> &referenced)
{
    // Checked first, so that a bad index ends in an HException here and not in a failed lookup
    // when the relocations are rewritten.
    for (uint64_t index : referenced)
        if (index >= source.symbolCount())
            throw HException("the debug information refers to symbol " + std::to_string(index) +
                             ", past the end of the symbol table");
    for (const auto &symbol : source.symbols) {
        const uint16_t index = symbol->st_shndx;
        const bool inDebugSection = sectionIndex.count(index) != 0;
        // Index 0 (undefined) and the reserved indexes, such as that of absolute symbols, name no
        // real section, so symbols with them may be used freely.
        const bool elsewhere = index != 0 && index < SHN_LORESERVE && !inDebugSection;
        const bool used = referenced.count(symbol->index) != 0;
        if (used && elsewhere)
            throw HException("the debug information refers to the symbol " + symbol->name.toStdString() +
                             " of a section it does not hold");
        // Symbol 0 is the null symbol every table starts with; being local and first, it keeps its
        // place through the partition below.
        if (symbol->index == 0 || symbol->type() == STT_FILE || inDebugSection || used)
            kept.push_back(symbol.get());
    }
    // Local symbols come first, as every symbol table orders them.
    std::stable_partition(kept.begin(), kept.end(),
                          [](const ElfSymbol *symbol) { return symbol->binding() == STB_LOCAL; });
    // The new number is the position after the partition, so this has to follow it: kept input
    // symbols 0, 2 and 7, if all local, become 0, 1 and 2.
    for (uint32_t i = 0; i < kept.size(); ++i)
        symbolIndex[kept[i]->index] = i;
}

QByteArray EarlyDebugObject::relocations(const ElfSection &section) const
{
    const RelocationEntries entries(source, section);
    // Offsets and addends stay as they are, because the contents of the debug sections do not
    // move; just the info word of each entry is replaced.
    QByteArray bytes(reinterpret_cast<const char *>(section.data), int(entries.count() * entries.size));
    for (uint64_t i = 0; i < entries.count(); ++i) {
        const uint64_t info = entries.info(i);
        const uint64_t symbol = symbolIndex.at(entries.symbol(i));
        uint8_t *cursor = reinterpret_cast<uint8_t *>(bytes.data()) + i * entries.size + (entries.codec.is64 ? 8 : 4);
        // Puts the new symbol above the old type: in a 32-bit file, info 0x702 with symbol 7
        // renumbered to 2 becomes 0x202.
        entries.codec.writeWord(cursor, entries.codec.is64 ? symbol << 32 | (info & 0xFFFFFFFFu)
                                                           : symbol << 8 | (info & 0xFFu));
    }
    return bytes;
}

void EarlyDebugObject::addSymbolTable()
{
    const uint64_t recordSize = source.is64() ? 24 : 16;
    QByteArray table(int(kept.size() * recordSize), '\0');
    auto *out = reinterpret_cast<uint8_t *>(table.data());
    uint32_t locals = 0;
    for (const ElfSymbol *symbol : kept) {
        ElfSymbol copy;
        copy.st_name = symbol->name.isEmpty() ? 0 : addName(symbolNames, symbol->name.toLatin1());
        copy.st_info = symbol->st_info;
        copy.st_other = symbol->st_other;
        // Undefined and reserved indexes are not in the map and pass through unchanged.
        copy.st_shndx = sectionIndex.count(symbol->st_shndx) ? sectionIndex.at(symbol->st_shndx) : symbol->st_shndx;
        copy.st_value = symbol->st_value;
        copy.st_size = symbol->st_size;
        out = copy.write(out, source);
        if (symbol->binding() == STB_LOCAL)
            ++locals;
    }
    ElfSection &symbols = addSection(".symtab", nullptr, table);
    symbols.sh_type = SHT_SYMTAB;
    // The number of sections so far is the index of the next one, .strtab, which must be added
    // directly after this.
    symbols.sh_link = uint32_t(output.sections.size());
    // ELF wants the index of the first symbol that is not local here, which equals the count of
    // locals because they come first.
    symbols.sh_info = locals;
    symbols.sh_entsize = recordSize;
    symbols.sh_addralign = source.is64() ? 8 : 4;
    addSection(".strtab", nullptr, symbolNames).sh_type = SHT_STRTAB;
    ElfSection &names = addSection(".shstrtab", nullptr, QByteArray());
    names.sh_type = SHT_STRTAB;
    // Filled in last, because adding .shstrtab puts its own name into sectionNames too.
    contents.back() = sectionNames;
}

// Without a model the caller sets the type. The link and info fields are not copied from a model,
// since they can hold input indexes. The returned reference stays valid as more sections are
// added, because each section is allocated on its own.
ElfSection &EarlyDebugObject::addSection(const QByteArray &name, const ElfSection *model, const QByteArray &bytes)
{
    output.sections.push_back(std::make_unique<ElfSection>());
    ElfSection &section = *output.sections.back();
    section.setName(QString::fromLatin1(name));
    section.sh_name = addName(sectionNames, name);
    section.sh_addralign = 1;
    if (model) {
        section.sh_type = model->sh_type;
        // The compiler marks the early debug sections for the link to drop; the companion's are linked.
        section.sh_flags = model->sh_flags & ~uint64_t(SHF_EXCLUDE);
        section.sh_addralign = model->sh_addralign;
        section.sh_entsize = model->sh_entsize;
    }
    contents.push_back(bytes);
    return section;
}

// Needs the final contents of all sections: the first loop fixes sizes and offsets, from which the
// image size follows, and the second copies the bytes.
void EarlyDebugObject::layOut()
{
    const bool is64 = source.is64();
    uint64_t offset = ElfHeaderFields::headerSize(is64);
    for (size_t i = 1; i < output.sections.size(); ++i) {
        ElfSection &section = *output.sections[i];
        // A section that ends at 74 is followed by one with alignment 8 at 80.
        offset = alignedUp(offset, section.sh_addralign);
        section.sh_offset = offset;
        section.sh_size = uint64_t(contents[i].size());
        offset += section.sh_size;
    }
    std::memcpy(output.ident, source.ident, sizeof output.ident);
    output.e_type = ET_REL;
    output.e_machine = source.e_machine;
    output.e_version = source.e_version;
    output.e_shoff = alignedUp(offset, is64 ? 8 : 4);
    output.e_flags = source.e_flags;
    output.e_ehsize = uint16_t(ElfHeaderFields::headerSize(is64));
    output.e_shentsize = uint16_t(ElfHeaderFields::sectionRecordSize(is64));
    output.e_shnum = uint16_t(output.sections.size());
    // Relies on addSymbolTable adding .shstrtab as the last section.
    output.e_shstrndx = uint16_t(output.sections.size() - 1);
    output.imageSize = output.e_shoff + output.e_shnum * ElfHeaderFields::sectionRecordSize(is64);
    // The parentheses zero the image, so the gaps left by alignment hold zeros.
    output.image.reset(new uint8_t[output.imageSize]());
    std::memcpy(output.image.get(), source.ident, sizeof source.ident);
    for (size_t i = 1; i < output.sections.size(); ++i) {
        ElfSection &section = *output.sections[i];
        section.data = output.image.get() + section.sh_offset;
        std::memcpy(section.data, contents[i].constData(), size_t(contents[i].size()));
    }
}

void EarlyDebugObject::save(const Path &path)
{
    output.save(path);
}
