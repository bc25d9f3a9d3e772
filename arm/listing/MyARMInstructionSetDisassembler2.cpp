#include "MyARMInstructionSetDisassembler2.h"

#include <algorithm>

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

bool MyARMInstructionSetDisassembler2::useXScaleDspNames()
{
    return false;
}

bool MyARMInstructionSetDisassembler2::useGpioAndDoubleCoprocessorNames()
{
    return false;
}

bool MyARMInstructionSetDisassembler2::usePowerQuadNames()
{
    return false;
}

std::string MyARMInstructionSetDisassembler2::labelName(uint32_t number) const
{
    return labelPrefix + std::to_string(number);
}

void MyARMInstructionSetDisassembler2::referToGeneratedLabel(uint32_t address)
{
    auto found = std::find(labelAddresses.begin(), labelAddresses.end(), address);
    uint32_t number = static_cast<uint32_t>(found - labelAddresses.begin());
    if (found == labelAddresses.end())
        labelAddresses.push_back(address);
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
        uint32_t wanted = isBranch ? armCall : thumbCall;
        for (const ARMObjectImage::Relocation &r : elfFile->relocationsFor(*section)) {
            if (r.offset != branchTarget || r.type != wanted)
                continue;
            // A call through a section symbol names no function: a label keeps its bytes.
            const ARMObjectImage::Symbol *symbol = elfFile->symbolByIndex(r.symbolIndex);
            if (symbol && !symbol->name.empty() && symbol->type() != ARMObjectImage::sectionSymbol) {
                writeText(symbol->name.c_str());
                return;
            }
            break;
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
