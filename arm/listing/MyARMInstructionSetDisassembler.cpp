#include "MyARMInstructionSetDisassembler.h"

#include "Endian.h"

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

const ARMObjectImage::Relocation *MyARMInstructionSetDisassembler::absoluteRelocationAt(
    uint32_t address) const
{
    if (!context || !section)
        return nullptr;
    return context->relocationAt(*section, address, absolute32);
}

const ARMObjectImage::Symbol *MyARMInstructionSetDisassembler::findAbsoluteRelocation(
    uint32_t address) const
{
    const ARMObjectImage::Relocation *r = absoluteRelocationAt(address);
    return r ? context->symbolByIndex(r->symbolIndex) : nullptr;
}

std::string MyARMInstructionSetDisassembler::symbolNameAt(uint32_t address) const
{
    std::vector<const ARMObjectImage::Symbol *> symbols;
    context->nearestSymbols(address, symbols);
    for (size_t i = 0; i < symbols.size(); ++i) {
        const ARMObjectImage::Symbol *symbol = symbols[i];
        if (symbol->address != (address & ~1u))
            break;
        const ARMObjectImage::Section *s = context->symbolSection(*symbol);
        if (!s || !s->inTargetMemory())
            continue;
        if (symbol->isCode() || i + 1 == symbols.size())
            return symbol->name;
    }
    return std::string();
}

std::string MyARMInstructionSetDisassembler::relocatedBranchName() const
{
    // Only an unresolved call encodes its own address; a branch to a relocated call is not one.
    if (!section || (!isBranch && !isBranchWithLink) || branchTarget != instructionStart())
        return std::string();
    const ARMObjectImage::Relocation *r =
        context->relocationAt(*section, branchTarget, isBranch ? armCall : thumbCall);
    const ARMObjectImage::Symbol *symbol = r ? context->symbolByIndex(r->symbolIndex) : nullptr;
    return symbol ? symbol->name : std::string();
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
    return context->bigEndian ? Endian::BigEndian : Endian::LittleEndian;
}

void MyARMInstructionSetDisassembler::writeHexValue(const uint8_t *bytes, int size)
{
    Endian::EndianType order = byteOrder();
    if (size == 8) {
        uint64_t value = Endian::unpackUINT64(bytes, 0, order);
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
    if (size != 2 && size != 8)
        size = 4;
    if (executableImage) {
        const uint8_t *bytes = context->peekBytes(address, size);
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
    const ARMObjectImage::Symbol *symbol = findAbsoluteRelocation(address);
    uint64_t offset = static_cast<uint64_t>(address) - section->address;
    bool inside = address >= section->address && offset + size <= section->bytes.size();
    if (!symbol && !inside)
        return false;
    writeLiteralPrefix(address);
    if (symbol) {
        // A section symbol whose section is missing or unnamed has nothing to show.
        const std::string name = relocatedName(address, size);
        if (!name.empty()) {
            writeText(" <");
            writeText(name.c_str());
            writeChar('>');
        }
        return true;
    }
    writeHexValue(section->bytes.data() + offset, size);
    return true;
}

std::string MyARMInstructionSetDisassembler::relocatedName(uint32_t address, int size) const
{
    const ARMObjectImage::Relocation *relocation = absoluteRelocationAt(address);
    const ARMObjectImage::Symbol *symbol = relocation ? context->symbolByIndex(relocation->symbolIndex) : nullptr;
    if (!symbol)
        return std::string();
    const bool sectionSymbol = symbol->type() == ARMObjectImage::sectionSymbol;
    std::string name;
    if (sectionSymbol) {
        const ARMObjectImage::Section *target = context->symbolSection(*symbol);
        if (!target || target->name.empty())
            return std::string();
        name = target->name;
    } else {
        name = symbol->name;
    }
    // With RELA the addend is the entry's own; with REL it is the word stored where the relocation applies.
    int64_t addend = 0;
    bool known = true;
    if (relocation->hasAddend) {
        addend = relocation->addend;
    } else {
        const uint64_t offset = static_cast<uint64_t>(address) - section->address;
        known = size == 4 && address >= section->address && offset + 4 <= section->bytes.size();
        if (known)
            addend = static_cast<int32_t>(
                Endian::unpackUINT32(section->bytes.data(), static_cast<int>(offset), byteOrder()));
    }
    // A section symbol stands for the section's start, so its offset is always shown.
    if (known && (sectionSymbol || addend != 0)) {
        const uint64_t magnitude = addend < 0 ? uint64_t(-addend) : uint64_t(addend);
        std::string digits;
        for (uint64_t rest = magnitude; digits.empty() || rest; rest >>= 4)
            digits.insert(digits.begin(), "0123456789ABCDEF"[rest & 15]);
        if (digits.size() & 1)
            digits.insert(digits.begin(), '0');
        name += (addend < 0 ? "-0x" : "+0x") + digits;
    }
    return name;
}
