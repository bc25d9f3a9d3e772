#pragma once
// The listing's decoder: branch targets get the name of what they reach, PC-relative
// literals show the value they load and its symbol, and in relocatable objects the
// relocations name what the link will put there.
#include "ARMInstructionSetDisassembler.h"
#include "Endian.h"

#include <string>

class ElfDwarfFile;
class ElfSection;
class ElfSymbol;
struct ElfRelocationEntry;

class MyARMInstructionSetDisassembler : public ARMInstructionSetDisassembler
{
public:
    explicit MyARMInstructionSetDisassembler(int architecture);

    void writeBranchTarget() override;
    bool writeLiteralReference(uint32_t address, int size) override;
    bool showRawPcRelative() override;
    bool useXScaleDspNames() override;
    bool useGpioAndDoubleCoprocessorNames() override;
    bool usePowerQuadNames() override;

    // The symbol of the R_ARM_ABS32 relocation at the address of the current section.
    const ElfSymbol *findAbsoluteRelocation(uint32_t address) const;
    // The name of that relocation's symbol (a section symbol's section name); empty when it
    // names nothing.
    std::string relocatedName(uint32_t address) const;

    enum Option { rawPcRelative = 1, xscaleDsp = 2, gpioAndDoubleCoprocessors = 4, powerQuad = 8 };

    const ElfDwarfFile *context;
    const ElfSection *section;
    bool annotateSymbols;
    bool executableImage;
    int options;

private:
    bool absoluteRelocationAt(uint32_t address, ElfRelocationEntry &relocation) const;
    // The name for a code address: the first code symbol there, or a data symbol that is
    // the last one at that address.
    std::string symbolNameAt(uint32_t address) const;
    std::string relocatedBranchName() const;
    // The literal's address comment when raw operands are shown, then "=".
    void writeLiteralPrefix(uint32_t address);
    // The value at the bytes in the file's order: 8, 4 or 2 bytes as "0x" and digits.
    void writeHexValue(const uint8_t *bytes, int size);
    Endian::EndianType byteOrder() const;
};
