#include "MyARMInstructionSetDisassembler2.h"

namespace {

enum RelocationType : uint32_t { thumbCall = 10, armCall = 28 };

} // namespace

MyARMInstructionSetDisassembler2::MyARMInstructionSetDisassembler2(int architecture)
    : ARMInstructionSetDisassembler(architecture), elfFile(nullptr), section(nullptr),
      executableImage(false)
{
}

bool MyARMInstructionSetDisassembler2::showRawPcRelative()
{
    return false;
}

std::string MyARMInstructionSetDisassembler2::labelName(uint32_t number) const
{
    return labelPrefix + std::to_string(number);
}

void MyARMInstructionSetDisassembler2::referToGeneratedLabel(uint32_t address)
{
    auto found = labelNumbers.emplace(address, static_cast<uint32_t>(labelAddresses.size()));
    if (found.second)
        labelAddresses.push_back(address);
    uint32_t number = found.first->second;
    labelReferences.emplace_back(instructionStart(), number);
}

void MyARMInstructionSetDisassembler2::writeBranchTarget()
{
    if (executableImage) {
        std::vector<const ARMObjectImage::Symbol *> symbols;
        elfFile->nearestSymbols(branchTarget, symbols);
        for (const ARMObjectImage::Symbol *symbol : symbols) {
            if (symbol->address != (branchTarget & ~1u))
                continue;
            bool accepted = isBranch ? symbol->kind == 0 || (isBranchWithLink && symbol->kind == 1)
                                     : !isBranchWithLink || symbol->kind == 1;
            if (accepted) {
                writeText(symbol->name.c_str());
                return;
            }
        }
    } else if (section && (isBranch || isBranchWithLink) && branchTarget == instructionStart()) {
        // Only an unresolved call encodes its own address as target.
        const ARMObjectImage::Relocation *r =
            elfFile->relocationAt(*section, branchTarget, isBranch ? armCall : thumbCall);
        // A call through a section symbol names no function: a label keeps its bytes.
        const ARMObjectImage::Symbol *symbol = r ? elfFile->symbolByIndex(r->symbolIndex) : nullptr;
        if (symbol && !symbol->name.empty() && symbol->type() != ARMObjectImage::sectionSymbol) {
            writeText(symbol->name.c_str());
            return;
        }
    }
    referToGeneratedLabel(branchTarget);
}

bool MyARMInstructionSetDisassembler2::writeLiteralReference(uint32_t address, int)
{
    std::vector<const ARMObjectImage::Symbol *> symbols;
    if (executableImage)
        elfFile->nearestSymbols(address, symbols);
    else
        elfFile->symbolsAt(address, section, symbols);
    for (const ARMObjectImage::Symbol *symbol : symbols) {
        if (symbol->address == address) {
            writeText(symbol->name.c_str());
            return true;
        }
    }
    referToGeneratedLabel(address);
    return true;
}
