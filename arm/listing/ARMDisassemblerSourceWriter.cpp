// The assembler source writer of ARMDisassembler: code sections as instruction lines with
// their symbols and generated labels, data sections as directives under their symbols.
#include "ARMDisassembler.h"

#include "Endian.h"
#include "MyARMInstructionSetDisassembler2.h"

#include <algorithm>
#include <cstring>

namespace {

enum RelocationType : uint32_t { absolute32 = 2 };

// One decoded line, held back until the whole section is decoded, since a later instruction can
// refer to an earlier address that then needs a label. For data, thumb is the state of the code
// before it.
struct KeptLine {
    uint32_t address;
    bool thumb;
    std::string text;
};

// Keeps a section name with blanks in one piece, both in the .section directive and inside a
// label.
std::string withoutBlanks(const std::string &name)
{
    std::string result = name;
    std::replace(result.begin(), result.end(), ' ', '_');
    return result;
}

bool isCodeSection(const ARMObjectImage::Section &section)
{
    // An empty executable section fails this test and is then dropped by the size check of the
    // data branch.
    return section.type == ARMObjectImage::progbits && (section.flags & ARMObjectImage::execute)
           && section.size != 0;
}

// A section's own label. Code sections mark theirs apart, so that it never meets a label
// generated for a branch or literal target (".L.text" and a number).
std::string sectionLabel(const ARMObjectImage::Section &section)
{
    // Section .text with index 1 gives ".L.text$1" and .data with index 3 gives ".L.data3". The
    // index keeps sections of the same name apart.
    return ".L" + withoutBlanks(section.name) + (isCodeSection(section) ? "$" : "")
           + std::to_string(section.index);
}

// Expects a mapping symbol, whose second character tells the kind; null, where no mapping symbol
// applies, counts as not data.
bool isDataMapping(const ARMObjectImage::Symbol *symbol)
{
    return symbol && symbol->name[1] == 'd';
}

std::string formatted(const char *format, uint32_t value)
{
    // Sized for the short directives passed here; the longest, ".inst.w" with eight digits, needs
    // 18 characters and the terminator.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The ".word" text of a relocated data word in a relocatable code section; empty when no
// R_ARM_ABS32 relocation names something.
std::string relocatedWord(const ARMObjectImage &image, const ARMObjectImage::Section &section,
                          uint32_t address, uint32_t stored)
{
    for (const ARMObjectImage::Relocation &r : image.relocationsFor(section)) {
        // The first absolute relocation at this address decides the result. An empty string makes
        // the caller write the stored word as a plain number.
        if (r.offset != address || r.type != absolute32)
            continue;
        const ARMObjectImage::Symbol *symbol = image.symbolByIndex(r.symbolIndex);
        if (!symbol)
            return std::string();
        std::string name;
        // A section symbol is replaced by the label that this writer puts at the start of the
        // section, so the reference resolves in the written source.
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
        uint32_t addend = r.hasAddend ? static_cast<uint32_t>(r.addend) : stored;
        if (addend != 0)
            name += formatted("+0x%X", addend);
        return ".word " + name;
    }
    return std::string();
}

} // namespace

// Sections are written in the order of the image. Data sections go straight to the output, while
// code sections take two passes, because the labels that branches and literal loads need are known
// after the last instruction is decoded.
void ARMDisassembler::writeAssemblerSource(FILE *output, const ARMObjectImage &image, int flags)
{
    Endian::EndianType order = image.bigEndian ? Endian::BigEndian : Endian::LittleEndian;
    std::fputs("\t.syntax unified\n", output);
    for (const ARMObjectImage::Section &s : image.sections) {
        std::string name = withoutBlanks(s.name);
        if (!isCodeSection(s)) {
            // Sections that take no memory, such as symbol tables and debug information, have no
            // place in the output.
            if (!(s.flags & ARMObjectImage::alloc) || s.size == 0)
                continue;
            // A section whose stored bytes fall short of its size counts as having no contents, so
            // the reads below stay inside the vector.
            bool contents = s.hasContents() && s.bytes.size() >= s.size;
            std::fprintf(output, "\n\t.section %s,\"%s\",%s\n", name.c_str(),
                         (s.flags & ARMObjectImage::write) ? "aw" : "a",
                         contents || (flags & 1) ? "%progbits" : "%nobits");
            std::fprintf(output, "\t.balign %ld\n", static_cast<long>(s.alignment));
            std::fprintf(output, "%s:\n", sectionLabel(s).c_str());
            uint32_t address = s.address, left = s.size;
            const uint8_t *bytes = s.bytes.data();
            std::vector<const ARMObjectImage::Symbol *> symbols;
            while (left > 0) {
                // symbolsAt appends to the vector, so it must be emptied before each lookup.
                symbols.clear();
                image.symbolsAt(address, &s, symbols);
                for (const ARMObjectImage::Symbol *symbol : symbols) {
                    const char *n = symbol->name.c_str();
                    if (symbol->isGlobal())
                        std::fprintf(output, "\t.global %s\n", n);
                    if (symbol->type() == ARMObjectImage::objectSymbol)
                        std::fprintf(output, "\t.type\t%s, %%object\n", n);
                    if (symbol->size != 0)
                        std::fprintf(output, "\t.size %s, %ld\n", n, static_cast<long>(symbol->size));
                    // 17 is the length of the prefix. Symbols starting with it get their other
                    // directives but no label.
                    if (symbol->name.compare(0, 17, "BuildAttributes$$") != 0)
                        std::fprintf(output, "%s:\n", n);
                }
                // Items run up to the next symbol, so that every symbol keeps its label.
                uint32_t next = 0, run = left;
                // The next symbol lies strictly above the address, so run is at least 1 and the
                // loop advances. With a symbol six bytes on, the run is written as one word and
                // one halfword.
                if (image.nextSymbolAddress(address, s, next) && next - address < left)
                    run = next - address;
                if (!contents) {
                    std::fprintf(output, "\t.space %u\n", run);
                } else {
                    // Takes the largest unit that still fits, so seven bytes become a word, a
                    // halfword and a byte. The values are read in the image's byte order.
                    for (uint32_t at = 0; at < run;) {
                        uint32_t rest = run - at;
                        if (rest >= 4) {
                            std::fprintf(output, "\t.word 0x%08x\n",
                                         Endian::unpackUINT32(bytes, at, order));
                            at += 4;
                        } else if (rest >= 2) {
                            std::fprintf(output, "\t.short 0x%04x\n",
                                         Endian::unpackUINT16(bytes, at, order));
                            at += 2;
                        } else {
                            std::fprintf(output, "\t.byte 0x%02x\n", bytes[at]);
                            at += 1;
                        }
                    }
                    bytes += run;
                }
                address += run;
                left -= run;
            }
            continue;
        }

        // First pass: the lines of the section, collecting the generated labels.
        MyARMInstructionSetDisassembler2 d(architecture);
        d.elfFile = &image;
        d.section = &s;
        d.executableImage = image.executable;
        d.labelPrefix = ".L" + name;
        std::vector<KeptLine> kept;
        // Decoding starts in ARM state and switches at mapping symbols.
        bool thumb = false;
        uint32_t address = s.address;
        // Decoding stops at the stored bytes if there are fewer of them than the section's size.
        uint32_t left = std::min<uint32_t>(s.size, static_cast<uint32_t>(s.bytes.size()));
        const uint8_t *bytes = s.bytes.data();
        char text[1024];
        while (left > 0) {
            const ARMObjectImage::Symbol *mapping = image.mappingSymbolAt(address, &s);
            bool data = false;
            if (mapping) {
                // Data leaves thumb alone, so a literal pool inside Thumb code does not cause a
                // switch to .arm and back in the output.
                if (mapping->name[1] == 'd')
                    data = true;
                else
                    thumb = mapping->name[1] == 't';
            }
            uint32_t size = 0;
            std::string line;
            bool pending = false;
            // A halfword is taken at an address that is not a multiple of four, or where the next
            // halfword is no longer data. Data at 0x1000 with code from 0x1002 gives one .short.
            if (data && ((address & 2) || !isDataMapping(image.mappingSymbolAt(address + 2, &s)))) {
                if (left >= 2) {
                    line = formatted(".short 0x%04X", Endian::unpackUINT16(bytes, 0, order));
                    size = 2;
                }
            } else if (data) {
                if (left >= 4) {
                    uint32_t word = Endian::unpackUINT32(bytes, 0, order);
                    // Words are given symbolic names in relocatable files alone; an executable's
                    // words are written as they are stored.
                    if (!image.executable)
                        line = relocatedWord(image, s, address, word);
                    if (line.empty())
                        line = formatted(".word 0x%08X", word);
                    size = 4;
                }
            } else if (!thumb) {
                if (left >= 4) {
                    uint32_t word = Endian::unpackUINT32(bytes, 0, order);
                    d.disassemble(true, address, word, text, sizeof text, &pending);
                    // The comparison depends on the decoder's exact wording. Such a word is
                    // written as .inst, so that it keeps its value and is still marked as an
                    // instruction.
                    line = std::strcmp(text, "undefined opcode") == 0
                               ? formatted(".inst 0x%08X", word) : text;
                    size = 4;
                }
            } else if (left >= 2) {
                uint32_t first = Endian::unpackUINT16(bytes, 0, order);
                // Clears what an earlier item may have left behind, so that this halfword is
                // decoded as the start of an instruction.
                d.halfwordPending = false;
                d.disassemble(false, address, first, text, sizeof text, &pending);
                size = 2;
                uint32_t raw = first;
                if (pending && left >= 4) {
                    uint32_t second = Endian::unpackUINT16(bytes, 2, order);
                    d.disassemble(false, address + 2, second, text, sizeof text, &pending);
                    // The first halfword goes on top, as .inst.w expects: 0xF7F0 followed by
                    // 0xA000 gives 0xF7F0A000.
                    raw = (first << 16) | second;
                    size = 4;
                } else if (pending) {
                    // A first halfword with nothing after it in the section.
                    size = 0;
                }
                if (size != 0 && std::strcmp(text, "undefined opcode") == 0)
                    line = formatted(size == 4 ? ".inst.w 0x%08X" : ".inst.n 0x%04X", raw);
                else
                    line = text;
            }
            // A size of zero means that the remaining bytes, at most three, do not hold the item.
            // They are written one by one and the pass ends, since nothing is left after them.
            if (size == 0) {
                // The section ends inside an item: its bytes stay exact as bytes.
                for (uint32_t at = 0; at < left; ++at)
                    kept.push_back({address + at, thumb, formatted(".byte 0x%02X", bytes[at])});
                break;
            }
            kept.push_back({address, thumb, line});
            address += size;
            bytes += size;
            left -= size;
        }

        // Second pass: write the lines with their labels.
        std::fprintf(output, "\n\t.section %s,\"ax\",%%progbits\n", name.c_str());
        std::fprintf(output, "\t.balign %ld\n", static_cast<long>(s.alignment));
        std::fprintf(output, "%s:\n", sectionLabel(s).c_str());
        // Marks the labels written at a line; what remains unmarked at the end is defined by .set.
        std::vector<bool> defined(d.labelAddresses.size(), false);
        std::vector<const ARMObjectImage::Symbol *> symbols;
        // -1 matches neither state, so the first line is preceded by .arm or .thumb in either
        // case.
        int state = -1;
        for (const KeptLine &k : kept) {
            if (state != static_cast<int>(k.thumb)) {
                state = k.thumb;
                std::fputs(k.thumb ? "\t.thumb\n" : "\t.arm\n", output);
            }
            symbols.clear();
            image.symbolsAt(k.address, &s, symbols);
            for (const ARMObjectImage::Symbol *symbol : symbols) {
                const char *n = symbol->name.c_str();
                if (symbol->isGlobal())
                    std::fprintf(output, "\n\t.global %s\n", n);
                if (symbol->kind == 0)
                    std::fprintf(output, "\t.type %s, function\n", n);
                else if (symbol->kind == 1)
                    std::fputs("\t.thumb_func\n", output);
                // A symbol with the same name as its section gets no label here; the section's own
                // label already marks its start.
                if (symbol->name.compare(0, 17, "BuildAttributes$$") != 0 && symbol->name != name)
                    std::fprintf(output, "%s:\n", n);
            }
            // Generated labels are defined even where a symbol stands too.
            for (size_t i = 0; i < d.labelAddresses.size(); ++i) {
                // The position in labelAddresses is also the label's number, which labelName turns
                // into the name used by the references.
                if (d.labelAddresses[i] == k.address && !defined[i]) {
                    defined[i] = true;
                    std::fprintf(output, "%s:\n", d.labelName(static_cast<uint32_t>(i)).c_str());
                }
            }
            const char *label = "";
            std::string labelText;
            // A reference pairs the address of a line with a label number. The decoded text ends
            // where the label belongs, so the name is appended directly behind it.
            for (const auto &reference : d.labelReferences) {
                if (reference.first == k.address) {
                    labelText = d.labelName(reference.second);
                    label = labelText.c_str();
                    break;
                }
            }
            std::fprintf(output, "\t%s%s\n", k.text.c_str(), label);
        }
        // Labels of addresses that start no line (inside an instruction, or outside the
        // section) are placed by their distance from the section's start.
        for (size_t i = 0; i < d.labelAddresses.size(); ++i) {
            // The subtraction is done in 64 bits and the sign is printed in both directions. For a
            // section at 0x8000, a label at 0x8002 becomes the section label +2 and one at 0x7FF0
            // becomes -16.
            if (!defined[i])
                std::fprintf(output, "\t.set %s, %s%+lld\n",
                             d.labelName(static_cast<uint32_t>(i)).c_str(), sectionLabel(s).c_str(),
                             static_cast<long long>(d.labelAddresses[i])
                                 - static_cast<long long>(s.address));
        }
    }
}
