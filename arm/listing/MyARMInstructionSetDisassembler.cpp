/*
 * Adds names and values to decoded ARM and Thumb operands. The source depends on executableImage:
 * loaded bytes and the symbols at an address when it is set, otherwise the current section's
 * relocations and stored bytes. The caller sets context, section and the flags before decoding;
 * without a context, branch targets stay plain hex and literal references are declined. Helpers
 * such as symbolNameAt and byteOrder use context untested, so the overrides that call them test it
 * first.
 */
#include "MyARMInstructionSetDisassembler.h"

#include "ElfRelocationEntry.h"
#include "Endian.h"
#include "ListingSymbol.h"
#include "elf/ElfDwarfFile.h"
#include "elf/ElfFile.h"

namespace {

enum RelocationType : uint32_t { absolute32 = 2, thumbCall = 10, armCall = 28 };

} // namespace

MyARMInstructionSetDisassembler::MyARMInstructionSetDisassembler(int architecture)
    : ARMInstructionSetDisassembler(architecture), context(nullptr), section(nullptr),
      annotateSymbols(false), executableImage(false), options(0)
{
}

bool MyARMInstructionSetDisassembler::showRawPcRelative()
{
    // Without a context no literal can be resolved, so the answer is true whatever the options
    // say.
    return (options & rawPcRelative) || !context;
}

bool MyARMInstructionSetDisassembler::useXScaleDspNames()
{
    return options & xscaleDsp;
}

bool MyARMInstructionSetDisassembler::useGpioAndDoubleCoprocessorNames()
{
    return options & gpioAndDoubleCoprocessors;
}

bool MyARMInstructionSetDisassembler::usePowerQuadNames()
{
    return options & powerQuad;
}

bool MyARMInstructionSetDisassembler::absoluteRelocationAt(uint32_t address, ElfRelocationEntry &relocation) const
{
    // The address is compared with the entry offsets as it stands, without subtracting the
    // section's sh_addr.
    return context && section && ElfRelocationEntry::find(*context->elf, section, address, absolute32, relocation);
}

const ElfSymbol *MyARMInstructionSetDisassembler::findAbsoluteRelocation(uint32_t address) const
{
    ElfRelocationEntry r;
    // The symbol lookup runs only after absoluteRelocationAt has succeeded, which implies that
    // context is set.
    return absoluteRelocationAt(address, r) ? context->elf->symbol(r.symbolIndex) : nullptr;
}

// The lookup may answer with symbols below the address, so the first mismatch ends the search with
// an empty name. Bit 0 is dropped because Thumb code pointers carry it: 0x8001 looks for symbols
// at 0x8000.
std::string MyARMInstructionSetDisassembler::symbolNameAt(uint32_t address) const
{
    std::vector<ElfSymbol *> symbols;
    context->elf->nearestSymbols(address, symbols);
    for (size_t i = 0; i < symbols.size(); ++i) {
        const ElfSymbol *symbol = symbols[i];
        if (ListingSymbol::address(symbol) != (address & ~1u))
            break;
        const ElfSection *s = context->elf->symbolSection(symbol);
        if (!s || !s->isProgramContent)
            continue;
        // A data symbol is taken only from the last place in the list: with data then code at one
        // address the code symbol is returned, with two data symbols the second.
        if (ListingSymbol::isCode(symbol) || i + 1 == symbols.size())
            return symbol->name.toStdString();
    }
    return std::string();
}

// An unlinked call usually stores an offset that cancels the pipeline: an ARM BL holding -2 words
// reaches its address + 8 - 8, which is itself. The caller must have checked context.
std::string MyARMInstructionSetDisassembler::relocatedBranchName() const
{
    // Only an unresolved call encodes its own address; a branch to a relocated call is not one.
    if (!section || (!isBranch && !isBranchWithLink) || branchTarget != instructionStart())
        return std::string();
    ElfRelocationEntry r;
    const ElfSymbol *symbol = ElfRelocationEntry::find(*context->elf, section, branchTarget,
                                                       isBranch ? armCall : thumbCall, r)
                                  ? context->elf->symbol(r.symbolIndex)
                                  : nullptr;
    return symbol ? symbol->name.toStdString() : std::string();
}

void MyARMInstructionSetDisassembler::writeBranchTarget()
{
    writeHex(branchTarget, 8, true);
    if (!context || !annotateSymbols)
        return;
    std::string name = executableImage ? symbolNameAt(branchTarget) : relocatedBranchName();
    if (!name.empty()) {
        writeText(" <");
        writeText(name.c_str());
        writeChar('>');
    }
}

Endian::EndianType MyARMInstructionSetDisassembler::byteOrder() const
{
    return context->elf->byteOrder();
}

void MyARMInstructionSetDisassembler::writeHexValue(const uint8_t *bytes, int size)
{
    Endian::EndianType order = byteOrder();
    if (size == 8) {
        uint64_t value = Endian::unpackUINT64(bytes, 0, order);
        // The two halves form one number, so only the first gets the prefix: 0x1234567800000009 is
        // written as 0x12345678 followed by 00000009.
        writeHex(static_cast<uint32_t>(value >> 32), 8, true);
        writeHex(static_cast<uint32_t>(value), 8, false);
    } else if (size == 2) {
        writeHex(Endian::unpackUINT16(bytes, 0, order), 4, true);
    } else {
        writeHex(Endian::unpackUINT32(bytes, 0, order), 8, true);
    }
}

void MyARMInstructionSetDisassembler::writeLiteralPrefix(uint32_t address)
{
    if (options & rawPcRelative) {
        writeText(" ; [");
        writeHex(address, 8, true);
        writeText("] ");
    }
    writeChar('=');
}

bool MyARMInstructionSetDisassembler::writeLiteralReference(uint32_t address, int size)
{
    if (!context)
        return false;
    // Other sizes count as a word, so that the bounds tests below and writeHexValue agree on the
    // length.
    if (size != 2 && size != 8)
        size = 4;
    if (executableImage) {
        // What the target holds once loaded: the programs' bytes, not the sections'.
        const uint8_t *bytes = context->elf->peekBytes(address, uint32_t(size), true, nullptr, 0, true);
        if (!bytes)
            return false;
        writeLiteralPrefix(address);
        writeHexValue(bytes, size);
        if (size == 4 && annotateSymbols) {
            uint32_t value = Endian::unpackUINT32(bytes, 0, byteOrder());
            std::string name = symbolNameAt(value);
            if (!name.empty()) {
                writeText(" <");
                writeText(name.c_str());
                writeChar('>');
            }
        }
        return true;
    }
    if (!section)
        return false;
    const ElfSymbol *symbol = findAbsoluteRelocation(address);
    // Below sh_addr the subtraction wraps to a huge value, so the address comparison in the next
    // statement has to stay. In a 0x20-byte section at 0, a word at 0x1C ends at 0x20 and fits;
    // one at 0x1E does not.
    uint64_t offset = static_cast<uint64_t>(address) - section->sh_addr;
    bool inside = section->data && address >= section->sh_addr && offset + size <= section->sh_size;
    if (!symbol && !inside)
        return false;
    // The refusals all lie above this point: once the prefix is written, each path returns true.
    writeLiteralPrefix(address);
    if (symbol) {
        // A section symbol whose section is missing or unnamed has nothing to show.
        const std::string name = relocatedName(address);
        if (name.empty())
            return true;
        writeText(" <");
        writeText(name.c_str());
        if (symbol->type() == STT_SECTION) {
            // The addend of a REL entry is the word stored where it applies; a RELA entry holds its own.
            ElfRelocationEntry relocation;
            // The result can be ignored: symbol came from the same search at the same address, so
            // the entry exists.
            absoluteRelocationAt(address, relocation);
            if (relocation.hasAddend) {
                writeChar('+');
                writeHex(static_cast<uint32_t>(relocation.addend), 0, true);
            } else if (size == 4 && inside) {
                writeChar('+');
                writeHex(Endian::unpackUINT32(section->data, static_cast<int>(offset), byteOrder()), 0, true);
            }
        }
        writeChar('>');
        return true;
    }
    writeHexValue(section->data + offset, size);
    return true;
}

std::string MyARMInstructionSetDisassembler::relocatedName(uint32_t address) const
{
    const ElfSymbol *symbol = findAbsoluteRelocation(address);
    if (!symbol)
        return std::string();
    if (symbol->type() != STT_SECTION)
        return symbol->name.toStdString();
    const ElfSection *target = context->elf->symbolSection(symbol);
    return target ? target->name().toStdString() : std::string();
}
