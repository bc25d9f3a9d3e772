/*
 * Writes operands as symbol names, falling back to numbered labels when no symbol fits. Each
 * fallback is recorded in labelAddresses and labelReferences, from which the source writer can
 * define the labels. The caller sets elfFile, section and executableImage before decoding;
 * literals and branches in executables use elfFile untested. Labels accumulate over the decoder's
 * life, as nothing here removes them.
 */
#include "MyARMInstructionSetDisassembler2.h"

#include "ElfRelocationEntry.h"
#include "ListingSymbol.h"
#include "elf/ElfFile.h"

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

void MyARMInstructionSetDisassembler2::thumb2LoadStoreNegativeImmediate8(bool isSigned, uint32_t size, bool L,
                                                                         uint32_t Rn, uint32_t Rt, uint32_t imm8)
{
    writeThumb2LoadStoreNegativeOffset(isSigned, size, L, Rn, Rt, imm8, true);
}

std::string MyARMInstructionSetDisassembler2::labelName(uint32_t number) const
{
    return labelPrefix + std::to_string(number);
}

void MyARMInstructionSetDisassembler2::referToGeneratedLabel(uint32_t address)
{
    // The next free number is the current length of labelAddresses, and emplace keeps the old
    // number for a known address. Targets 0x8000, 0x8010 and 0x8000 get 0, 1 and 0: two addresses,
    // three references. Shortening labelAddresses from outside would break this, as labelNumbers
    // would keep its entries.
    auto found = labelNumbers.emplace(address, static_cast<uint32_t>(labelAddresses.size()));
    if (found.second)
        labelAddresses.push_back(address);
    uint32_t number = found.first->second;
    labelReferences.emplace_back(instructionStart(), number);
}

void MyARMInstructionSetDisassembler2::writeBranchTarget()
{
    if (executableImage) {
        std::vector<ElfSymbol *> symbols;
        elfFile->nearestSymbols(branchTarget, symbols);
        for (const ElfSymbol *symbol : symbols) {
            if (ListingSymbol::address(symbol) != (branchTarget & ~1u))
                continue;
            const uint32_t kind = ListingSymbol::kind(symbol);
            // With both flags set, ARM or Thumb code fits; with isBranch alone only ARM, with
            // isBranchWithLink alone only Thumb. With neither, any symbol at the address does.
            bool accepted = isBranch ? kind == 0 || (isBranchWithLink && kind == 1) : !isBranchWithLink || kind == 1;
            if (accepted) {
                writeText(symbol->name.toStdString().c_str());
                return;
            }
        }
    } else if (section && (isBranch || isBranchWithLink) && branchTarget == instructionStart()) {
        // Only an unresolved call encodes its own address as target.
        ElfRelocationEntry r;
        // A call through a section symbol names no function: a label keeps its bytes.
        const ElfSymbol *symbol =
            ElfRelocationEntry::find(*elfFile, section, branchTarget, isBranch ? armCall : thumbCall, r)
                ? elfFile->symbol(r.symbolIndex)
                : nullptr;
        if (symbol && !symbol->name.isEmpty() && symbol->type() != STT_SECTION) {
            writeText(symbol->name.toStdString().c_str());
            return;
        }
    }
    referToGeneratedLabel(branchTarget);
}

bool MyARMInstructionSetDisassembler2::writeLiteralReference(uint32_t address, int)
{
    std::vector<ElfSymbol *> symbols;
    if (executableImage)
        elfFile->nearestSymbols(address, symbols);
    else
        elfFile->symbolsAt(address, section, symbols);
    for (const ElfSymbol *symbol : symbols) {
        // The nearest symbols may lie lower, so equality is tested here. Bit 0 counts, unlike for
        // branch targets.
        if (ListingSymbol::address(symbol) == address) {
            writeText(symbol->name.toStdString().c_str());
            return true;
        }
    }
    // Literals and branches share one numbering, so an address used both ways gets a single label.
    referToGeneratedLabel(address);
    return true;
}
