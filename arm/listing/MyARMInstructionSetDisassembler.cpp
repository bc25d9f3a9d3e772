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
        const std::string name = relocatedName(address);
        if (name.empty())
            return true;
        writeText(" <");
        writeText(name.c_str());
        if (symbol->type() == ARMObjectImage::sectionSymbol) {
            // The addend of a REL entry is the word stored where it applies; a RELA entry holds its own.
            const ARMObjectImage::Relocation *relocation = absoluteRelocationAt(address);
            if (relocation->hasAddend) {
                writeChar('+');
                writeHex(static_cast<uint32_t>(relocation->addend), 0, true);
            } else if (size == 4 && inside) {
                writeChar('+');
                writeHex(Endian::unpackUINT32(section->bytes.data(), static_cast<int>(offset), byteOrder()), 0,
                         true);
            }
        }
        writeChar('>');
        return true;
    }
    writeHexValue(section->bytes.data() + offset, size);
    return true;
}

std::string MyARMInstructionSetDisassembler::relocatedName(uint32_t address) const
{
    const ARMObjectImage::Symbol *symbol = findAbsoluteRelocation(address);
    if (!symbol)
        return std::string();
    if (symbol->type() != ARMObjectImage::sectionSymbol)
        return symbol->name;
    const ARMObjectImage::Section *target = context->symbolSection(*symbol);
    return target ? target->name : std::string();
}
