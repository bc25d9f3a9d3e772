#include "ARMAssemblerSourceWriter.h"

#include "ARMDisassembler.h"
#include "ElfRelocationEntry.h"
#include "ListingSymbol.h"
#include "MyARMInstructionSetDisassembler2.h"
#include "elf/ElfFile.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

enum RelocationType : uint32_t { absolute32 = 2 };

std::string withoutBlanks(const std::string &name)
{
    std::string result = name;
    std::replace(result.begin(), result.end(), ' ', '_');
    return result;
}

std::string formatted(const char *format, uint32_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool isBuildAttributes(const std::string &name)
{
    return name.compare(0, 17, "BuildAttributes$$") == 0;
}

} // namespace

void ARMDisassembler::writeAssemblerSource(FILE *output, const ElfFile &elf, int flags)
{
    ARMAssemblerSourceWriter(output, elf, architecture, flags).write();
}

ARMAssemblerSourceWriter::ARMAssemblerSourceWriter(FILE *output, const ElfFile &elf, int architecture, int flags)
    : output(output), elf(elf), architecture(architecture), flags(flags), order(elf.byteOrder())
{
}

bool ARMAssemblerSourceWriter::isCodeSection(const ElfSection &section)
{
    return section.sh_type == SHT_PROGBITS && (section.sh_flags & SHF_EXECINSTR) && section.sh_size != 0;
}

bool ARMAssemblerSourceWriter::hasContents(const ElfSection &section)
{
    const uint32_t type = section.sh_type;
    return section.data
           && (type == SHT_PROGBITS || type == SHT_ARM_EXIDX || type == SHT_INIT_ARRAY || type == SHT_FINI_ARRAY);
}

std::string ARMAssemblerSourceWriter::sectionLabel(const ElfSection &section) const
{
    uint32_t index = 0;
    while (index < elf.sectionCount() && elf.section(index) != &section)
        ++index;
    return ".L" + withoutBlanks(section.name().toStdString()) + (isCodeSection(section) ? "$" : "")
           + std::to_string(index);
}

bool ARMAssemblerSourceWriter::nextSymbolAddress(uint32_t address, const ElfSection &within, uint32_t &next) const
{
    auto it = std::upper_bound(elf.symbolsByAddress.begin(), elf.symbolsByAddress.end(), address,
                               [](uint32_t a, const ElfSymbol *s) { return a < ListingSymbol::address(s); });
    for (; it != elf.symbolsByAddress.end(); ++it) {
        if (elf.symbolSection(*it) == &within) {
            next = ListingSymbol::address(*it);
            return true;
        }
    }
    return false;
}

void ARMAssemblerSourceWriter::write()
{
    std::fputs("\t.syntax unified\n", output);
    for (const auto &s : elf.sections) {
        if (isCodeSection(*s))
            writeCodeSection(*s);
        else if ((s->sh_flags & SHF_ALLOC) && s->sh_size != 0)
            writeDataSection(*s);
    }
}

void ARMAssemblerSourceWriter::writeDataSection(const ElfSection &s)
{
    bool contents = hasContents(s);
    std::fprintf(output, "\n\t.section %s,\"%s\",%s\n", withoutBlanks(s.name().toStdString()).c_str(),
                 (s.sh_flags & SHF_WRITE) ? "aw" : "a", contents || (flags & 1) ? "%progbits" : "%nobits");
    std::fprintf(output, "\t.balign %ld\n", static_cast<long>(s.sh_addralign));
    std::fprintf(output, "%s:\n", sectionLabel(s).c_str());
    uint32_t address = uint32_t(s.sh_addr), left = uint32_t(s.sh_size);
    while (left > 0) {
        symbols.clear();
        elf.symbolsAt(address, &s, symbols);
        for (const ElfSymbol *symbol : symbols) {
            const std::string text = symbol->name.toStdString();
            const char *name = text.c_str();
            if (symbol->binding() == 1)
                std::fprintf(output, "\t.global %s\n", name);
            if (symbol->type() == STT_OBJECT)
                std::fprintf(output, "\t.type\t%s, %%object\n", name);
            if (symbol->st_size != 0)
                std::fprintf(output, "\t.size %s, %ld\n", name, static_cast<long>(symbol->st_size));
            if (!isBuildAttributes(text))
                std::fprintf(output, "%s:\n", name);
        }
        // Items run up to the next symbol, so that every symbol keeps its label.
        uint32_t next = 0, run = left;
        if (nextSymbolAddress(address, s, next) && next - address < left)
            run = next - address;
        // Bytes that no symbol names stay single bytes; a symbol's data reads as its items.
        const uint8_t *bytes = contents ? s.data + (address - s.sh_addr) : nullptr;
        if (contents && symbols.empty())
            writeBytes(bytes, run);
        else if (contents || !symbols.empty())
            writeDataItems(bytes, run);
        else
            std::fprintf(output, "\t.space %u\n", run);
        address += run;
        left -= run;
    }
}

void ARMAssemblerSourceWriter::writeDataItems(const uint8_t *bytes, uint32_t count)
{
    for (uint32_t at = 0; at < count;) {
        uint32_t rest = count - at;
        if (rest >= 4) {
            if (bytes)
                std::fprintf(output, "\t.word 0x%08x\n", Endian::unpackUINT32(bytes, at, order));
            else
                std::fputs("\t.space 4\n", output);
            at += 4;
        } else if (rest >= 2) {
            if (bytes)
                std::fprintf(output, "\t.short 0x%04x\n", Endian::unpackUINT16(bytes, at, order));
            else
                std::fputs("\t.space 2\n", output);
            at += 2;
        } else {
            if (bytes)
                writeBytes(bytes + at, 1);
            else
                std::fputs("\t.space 1\n", output);
            at += 1;
        }
    }
}

void ARMAssemblerSourceWriter::writeBytes(const uint8_t *bytes, uint32_t count)
{
    for (uint32_t at = 0; at < count; ++at)
        std::fprintf(output, "\t.byte 0x%02x\n", bytes[at]);
}

std::string ARMAssemblerSourceWriter::relocatedWord(const ElfSection &section,
                                                    uint32_t address, uint32_t stored) const
{
    ElfRelocationEntry r;
    const ElfSymbol *symbol =
        ElfRelocationEntry::find(elf, &section, address, absolute32, r) ? elf.symbol(r.symbolIndex) : nullptr;
    if (!symbol)
        return std::string();
    std::string name;
    if (symbol->type() == STT_SECTION) {
        const ElfSection *target = elf.symbolSection(symbol);
        if (!target || target->name().isEmpty()) {
            std::fputs("can't find symbol for relocation\n", stderr);
            return std::string();
        }
        name = sectionLabel(*target);
    } else {
        name = symbol->name.toStdString();
    }
    // The addend, so that the word assembles into the bytes it had.
    uint32_t addend = r.hasAddend ? static_cast<uint32_t>(r.addend) : stored;
    if (addend != 0)
        name += formatted("+0x%X", addend);
    return ".word " + name;
}

std::vector<ARMAssemblerSourceWriter::Line>
ARMAssemblerSourceWriter::collectLines(const ElfSection &s,
                                       MyARMInstructionSetDisassembler2 &d)
{
    std::vector<Line> lines;
    bool thumb = false;
    uint32_t address = uint32_t(s.sh_addr);
    uint32_t left = s.data ? uint32_t(s.sh_size) : 0;
    const uint8_t *bytes = s.data;
    char text[1024];
    while (left > 0) {
        const ElfSymbol *mapping = elf.findMappingSymbol(address, &s);
        bool data = ListingSymbol::isDataMapping(mapping);
        if (mapping && (mapping->name == "$a" || mapping->name.startsWith("$a.")))
            thumb = false;
        else if (mapping && (mapping->name == "$t" || mapping->name.startsWith("$t.")))
            thumb = true;
        uint32_t size = 0;
        std::string line;
        bool pending = false;
        bool halfword = (address & 2)
                        || !ListingSymbol::isDataMapping(elf.findMappingSymbol(address + 2, &s));
        if (data && halfword) {
            if (left >= 2) {
                line = formatted(".short 0x%04X", Endian::unpackUINT16(bytes, 0, order));
                size = 2;
            }
        } else if (data) {
            if (left >= 4) {
                uint32_t word = Endian::unpackUINT32(bytes, 0, order);
                if (elf.e_type != ET_EXEC)
                    line = relocatedWord(s, address, word);
                if (line.empty())
                    line = formatted(".word 0x%08X", word);
                size = 4;
            }
        } else if (!thumb) {
            if (left >= 4) {
                uint32_t word = Endian::unpackUINT32(bytes, 0, order);
                d.disassemble(true, address, word, text, sizeof text, &pending);
                // Undefined encodings keep their bytes as a directive the assembler reads.
                line = std::strcmp(text, "undefined opcode") == 0 ? formatted(".inst 0x%08X", word)
                                                                  : text;
                size = 4;
            }
        } else if (left >= 2) {
            uint32_t first = Endian::unpackUINT16(bytes, 0, order);
            d.halfwordPending = false;
            d.disassemble(false, address, first, text, sizeof text, &pending);
            size = 2;
            uint32_t raw = first;
            if (pending && left >= 4) {
                uint32_t second = Endian::unpackUINT16(bytes, 2, order);
                d.disassemble(false, address + 2, second, text, sizeof text, &pending);
                raw = (first << 16) | second;
                size = 4;
            } else if (pending) {
                size = 0; // a first halfword with nothing after it in the section
            }
            if (size != 0 && std::strcmp(text, "undefined opcode") == 0)
                line = formatted(size == 4 ? ".inst.w 0x%08X" : ".inst.n 0x%04X", raw);
            else
                line = text;
        }
        if (size == 0) {
            // The section ends inside an item: its bytes stay exact as bytes.
            for (uint32_t at = 0; at < left; ++at)
                lines.push_back({address + at, thumb, formatted(".byte 0x%02X", bytes[at])});
            break;
        }
        lines.push_back({address, thumb, line});
        address += size;
        bytes += size;
        left -= size;
    }
    return lines;
}

void ARMAssemblerSourceWriter::writeCodeSymbols(const ElfSection &s, uint32_t address,
                                                const std::string &sectionName)
{
    symbols.clear();
    elf.symbolsAt(address, &s, symbols);
    for (const ElfSymbol *symbol : symbols) {
        const std::string text = symbol->name.toStdString();
        const char *name = text.c_str();
        if (symbol->binding() == 1)
            std::fprintf(output, "\n\t.global %s\n", name);
        if (ListingSymbol::kind(symbol) == 0)
            std::fprintf(output, "\t.type %s, function\n", name);
        else if (ListingSymbol::kind(symbol) == 1)
            std::fputs("\t.thumb_func\n", output);
        if (!isBuildAttributes(text) && text != sectionName)
            std::fprintf(output, "%s:\n", name);
    }
}

void ARMAssemblerSourceWriter::writeCodeSection(const ElfSection &s)
{
    std::string name = withoutBlanks(s.name().toStdString());
    MyARMInstructionSetDisassembler2 d(architecture);
    d.elfFile = &elf;
    d.section = &s;
    d.executableImage = elf.e_type == ET_EXEC;
    d.labelPrefix = ".L" + name;
    std::vector<Line> lines = collectLines(s, d);

    std::unordered_map<uint32_t, uint32_t> labelAt, referenceAt;
    for (size_t i = d.labelAddresses.size(); i-- > 0;)
        labelAt[d.labelAddresses[i]] = static_cast<uint32_t>(i);
    for (size_t i = d.labelReferences.size(); i-- > 0;)
        referenceAt[d.labelReferences[i].first] = d.labelReferences[i].second;

    std::fprintf(output, "\n\t.section %s,\"ax\",%%progbits\n", name.c_str());
    std::fprintf(output, "\t.balign %ld\n", static_cast<long>(s.sh_addralign));
    std::fprintf(output, "%s:\n", sectionLabel(s).c_str());
    std::vector<bool> defined(d.labelAddresses.size(), false);
    int state = -1;
    for (const Line &line : lines) {
        // The assembler follows the mapping symbols' state only through these directives.
        if (state != static_cast<int>(line.thumb)) {
            state = line.thumb;
            std::fputs(line.thumb ? "\t.thumb\n" : "\t.arm\n", output);
        }
        writeCodeSymbols(s, line.address, s.name().toStdString());
        // Generated labels are defined even where a symbol stands too.
        auto label = labelAt.find(line.address);
        if (label != labelAt.end() && !defined[label->second]) {
            defined[label->second] = true;
            std::fprintf(output, "%s:\n", d.labelName(label->second).c_str());
        }
        auto reference = referenceAt.find(line.address);
        std::string target = reference == referenceAt.end() ? "" : d.labelName(reference->second);
        std::fprintf(output, "\t%s%s\n", line.text.c_str(), target.c_str());
    }
    // Labels of addresses that start no line (inside an instruction, or outside the
    // section) are placed by their distance from the section's start.
    for (size_t i = 0; i < d.labelAddresses.size(); ++i) {
        if (!defined[i])
            std::fprintf(output, "\t.set %s, %s%+lld\n",
                         d.labelName(static_cast<uint32_t>(i)).c_str(), sectionLabel(s).c_str(),
                         static_cast<long long>(d.labelAddresses[i])
                             - static_cast<long long>(s.sh_addr));
    }
}
