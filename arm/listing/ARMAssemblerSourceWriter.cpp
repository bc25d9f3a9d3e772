#include "ARMAssemblerSourceWriter.h"

#include "ARMDisassembler.h"
#include "MyARMInstructionSetDisassembler2.h"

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

void ARMDisassembler::writeAssemblerSource(FILE *output, const ARMObjectImage &image, int flags)
{
    ARMAssemblerSourceWriter(output, image, architecture, flags).write();
}

ARMAssemblerSourceWriter::ARMAssemblerSourceWriter(FILE *output, const ARMObjectImage &image,
                                                   int architecture, int flags)
    : output(output), image(image), architecture(architecture), flags(flags),
      order(image.bigEndian ? Endian::BigEndian : Endian::LittleEndian)
{
}

bool ARMAssemblerSourceWriter::isCodeSection(const ARMObjectImage::Section &section)
{
    return section.type == ARMObjectImage::progbits && (section.flags & ARMObjectImage::execute)
           && section.size != 0;
}

std::string ARMAssemblerSourceWriter::sectionLabel(const ARMObjectImage::Section &section)
{
    return ".L" + withoutBlanks(section.name) + (isCodeSection(section) ? "$" : "")
           + std::to_string(section.index);
}

void ARMAssemblerSourceWriter::write()
{
    std::fputs("\t.syntax unified\n", output);
    for (const ARMObjectImage::Section &s : image.sections) {
        if (isCodeSection(s))
            writeCodeSection(s);
        else if ((s.flags & ARMObjectImage::alloc) && s.size != 0)
            writeDataSection(s);
    }
}

void ARMAssemblerSourceWriter::writeDataSection(const ARMObjectImage::Section &s)
{
    bool contents = s.hasContents() && s.bytes.size() >= s.size;
    std::fprintf(output, "\n\t.section %s,\"%s\",%s\n", withoutBlanks(s.name).c_str(),
                 (s.flags & ARMObjectImage::write) ? "aw" : "a",
                 contents || (flags & 1) ? "%progbits" : "%nobits");
    std::fprintf(output, "\t.balign %ld\n", static_cast<long>(s.alignment));
    std::fprintf(output, "%s:\n", sectionLabel(s).c_str());
    uint32_t address = s.address, left = s.size;
    while (left > 0) {
        symbols.clear();
        image.symbolsAt(address, &s, symbols);
        for (const ARMObjectImage::Symbol *symbol : symbols) {
            const char *name = symbol->name.c_str();
            if (symbol->isGlobal())
                std::fprintf(output, "\t.global %s\n", name);
            if (symbol->type() == ARMObjectImage::objectSymbol)
                std::fprintf(output, "\t.type\t%s, %%object\n", name);
            if (symbol->size != 0)
                std::fprintf(output, "\t.size %s, %ld\n", name, static_cast<long>(symbol->size));
            if (!isBuildAttributes(symbol->name))
                std::fprintf(output, "%s:\n", name);
        }
        // Items run up to the next symbol, so that every symbol keeps its label.
        uint32_t next = 0, run = left;
        if (image.nextSymbolAddress(address, s, next) && next - address < left)
            run = next - address;
        // Bytes that no symbol names stay single bytes; a symbol's data reads as its items.
        if (contents && symbols.empty())
            writeBytes(s.bytes.data() + (address - s.address), run);
        else if (contents || !symbols.empty())
            writeDataItems(contents ? s.bytes.data() + (address - s.address) : nullptr, run);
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

std::string ARMAssemblerSourceWriter::relocatedWord(const ARMObjectImage::Section &section,
                                                    uint32_t address, uint32_t stored) const
{
    const ARMObjectImage::Relocation *r = image.relocationAt(section, address, absolute32);
    const ARMObjectImage::Symbol *symbol = r ? image.symbolByIndex(r->symbolIndex) : nullptr;
    if (!symbol)
        return std::string();
    std::string name;
    if (symbol->type() == ARMObjectImage::sectionSymbol) {
        const ARMObjectImage::Section *target = image.symbolSection(*symbol);
        if (!target || target->name.empty()) {
            std::fputs("can't find symbol for relocation\n", stderr);
            return std::string();
        }
        name = sectionLabel(*target);
    } else {
        name = symbol->name;
    }
    // The addend, so that the word assembles into the bytes it had.
    uint32_t addend = r->hasAddend ? static_cast<uint32_t>(r->addend) : stored;
    if (addend != 0)
        name += formatted("+0x%X", addend);
    return ".word " + name;
}

std::vector<ARMAssemblerSourceWriter::Line>
ARMAssemblerSourceWriter::collectLines(const ARMObjectImage::Section &s,
                                       MyARMInstructionSetDisassembler2 &d)
{
    std::vector<Line> lines;
    bool thumb = false;
    uint32_t address = s.address;
    uint32_t left = std::min<uint32_t>(s.size, static_cast<uint32_t>(s.bytes.size()));
    const uint8_t *bytes = s.bytes.data();
    char text[1024];
    while (left > 0) {
        const ARMObjectImage::Symbol *mapping = image.mappingSymbolAt(address, &s);
        bool data = ARMObjectImage::isDataMapping(mapping);
        if (mapping && !data)
            thumb = mapping->name[1] == 't';
        uint32_t size = 0;
        std::string line;
        bool pending = false;
        bool halfword = (address & 2)
                        || !ARMObjectImage::isDataMapping(image.mappingSymbolAt(address + 2, &s));
        if (data && halfword) {
            if (left >= 2) {
                line = formatted(".short 0x%04X", Endian::unpackUINT16(bytes, 0, order));
                size = 2;
            }
        } else if (data) {
            if (left >= 4) {
                uint32_t word = Endian::unpackUINT32(bytes, 0, order);
                if (!image.executable)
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

void ARMAssemblerSourceWriter::writeCodeSymbols(const ARMObjectImage::Section &s, uint32_t address,
                                                const std::string &sectionName)
{
    symbols.clear();
    image.symbolsAt(address, &s, symbols);
    for (const ARMObjectImage::Symbol *symbol : symbols) {
        const char *name = symbol->name.c_str();
        if (symbol->isGlobal())
            std::fprintf(output, "\n\t.global %s\n", name);
        if (symbol->kind == 0)
            std::fprintf(output, "\t.type %s, function\n", name);
        else if (symbol->kind == 1)
            std::fputs("\t.thumb_func\n", output);
        if (!isBuildAttributes(symbol->name) && symbol->name != sectionName)
            std::fprintf(output, "%s:\n", name);
    }
}

void ARMAssemblerSourceWriter::writeCodeSection(const ARMObjectImage::Section &s)
{
    std::string name = withoutBlanks(s.name);
    MyARMInstructionSetDisassembler2 d(architecture);
    d.elfFile = &image;
    d.section = &s;
    d.executableImage = image.executable;
    d.labelPrefix = ".L" + name;
    std::vector<Line> lines = collectLines(s, d);

    std::unordered_map<uint32_t, uint32_t> labelAt, referenceAt;
    for (size_t i = d.labelAddresses.size(); i-- > 0;)
        labelAt[d.labelAddresses[i]] = static_cast<uint32_t>(i);
    for (size_t i = d.labelReferences.size(); i-- > 0;)
        referenceAt[d.labelReferences[i].first] = d.labelReferences[i].second;

    std::fprintf(output, "\n\t.section %s,\"ax\",%%progbits\n", name.c_str());
    std::fprintf(output, "\t.balign %ld\n", static_cast<long>(s.alignment));
    std::fprintf(output, "%s:\n", sectionLabel(s).c_str());
    std::vector<bool> defined(d.labelAddresses.size(), false);
    int state = -1;
    for (const Line &line : lines) {
        // The assembler follows the mapping symbols' state only through these directives.
        if (state != static_cast<int>(line.thumb)) {
            state = line.thumb;
            std::fputs(line.thumb ? "\t.thumb\n" : "\t.arm\n", output);
        }
        writeCodeSymbols(s, line.address, s.name);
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
                             - static_cast<long long>(s.address));
    }
}
