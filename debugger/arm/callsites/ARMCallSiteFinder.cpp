/*
 * Walks a function's code one instruction at a time and collects the branches that lead to a
 * symbol. findCallSites() feeds the inherited decoder, which calls back into the overrides here;
 * they leave a target in foundTarget, and the loop then looks up its symbol. Literal loads and
 * Thumb BL prefixes leave state for a later instruction, so instructions must be decoded in
 * address order. That state is reset at the start of each walk, which lets one finder serve many
 * functions.
 */
#include "ARMCallSiteFinder.h"

#include "ElfDwarfFile.h"
#include "ElfFile.h"
#include "ElfSymbol.h"
#include "base/link/NumberText.h"

ARMCallSiteFinder::ARMCallSiteFinder(ElfDwarfFile *elfFile, int architecture)
    : ARMNullInstructionSetDecoder(architecture), elfFile(elfFile)
{
}

// Appends to callSites without clearing it, and returns 0 in every case. A length of 0 decodes
// nothing.
int ARMCallSiteFinder::findCallSites(ElfSymbol *function, uint32_t length, std::vector<CallSite> &callSites)
{
    literalRegister = -1;
    literalAddress = 0;
    prefixSeen = false;
    halfwordPending = false;
    pc = uint32_t(function->address());
    const uint32_t end = pc + length;
    const auto *armSymbol = dynamic_cast<const ARMElfSymbol *>(function);
    const bool thumb = armSymbol && armSymbol->instructionSet == 1;
    // Comparing offsets from the start keeps a function that ends at the top of memory finite.
    const uint32_t start = pc;
    while (pc - start < end - start) {
        instructionAddress = pc;
        siteAddress = pc;
        foundTarget = 0;
        plainBranch = false;
        if (thumb) {
            pc += 2;
            decodeThumb(uint32_t(elfFile->readHalfword(instructionAddress)) & 0xFFFF);
            // A 32-bit Thumb-2 instruction needs its second halfword. instructionAddress stays on
            // the first, because branch offsets count from there, while pc moves past both.
            if (halfwordPending) {
                const uint32_t second = pc;
                pc += 2;
                decodeThumb(uint32_t(elfFile->readHalfword(second)) & 0xFFFF);
            }
        } else {
            pc += 4;
            decodeARM(elfFile->readWord(instructionAddress));
        }
        // A branch within the function is a loop or a condition, not a call; a jump back to its
        // entry is a tail call of itself.
        const uint32_t into = foundTarget - start;
        // For a function at 0x8000 of length 0x20, a plain branch to 0x8010 is skipped, but one to
        // 0x8000 or a linked call to 0x8010 is kept. A target below the start wraps to a large
        // offset and is kept too. Zero means no target was found.
        if (!foundTarget || !elfFile->elf || (plainBranch && into > 0 && into < length))
            continue;
        if (ElfSymbol *callee = elfFile->elf->findSymbolByAddress(foundTarget, true, true))
            callSites.push_back(CallSite{siteAddress, callee});
    }
    return 0;
}

void ARMCallSiteFinder::armBranch(bool link, uint32_t imm24)
{
    // The offset counts words from the instruction's address plus 8, so imm24 = 0xFFFFFE, which is
    // -2, branches to the instruction itself.
    foundTarget = instructionAddress + 8 + (uint32_t(signExtend(23, imm24)) << 2);
    plainBranch = !link;
}

void ARMCallSiteFinder::armBranchLinkExchangeImmediate(bool H, uint32_t imm24)
{
    foundTarget = instructionAddress + 8 + (uint32_t(signExtend(23, imm24)) << 2) + (H ? 2 : 0);
}

void ARMCallSiteFinder::armLoadStoreImmediate(bool P, bool U, bool, bool, bool L, uint32_t Rn, uint32_t Rt,
                                              uint32_t imm12)
{
    // Only a load gives the register the literal's value.
    if (Rn != 15 || !P || !L)
        return;
    literalRegister = int(Rt);
    literalAddress = instructionAddress + 8 + (U ? imm12 : 0u - imm12);
}

void ARMCallSiteFinder::armBranchExchange(uint32_t, uint32_t Rm) { registerJump(Rm); }

void ARMCallSiteFinder::thumbBranchExchange(bool, uint32_t Rm, bool) { registerJump(Rm); }

// The start value -1 matches no register number, so a jump before any literal load finds nothing.
// Bit 0 of the literal only selects Thumb state and is cleared for the symbol lookup.
void ARMCallSiteFinder::registerJump(uint32_t Rm)
{
    if (int(Rm) == literalRegister)
        foundTarget = elfFile->readWord(literalAddress) & ~1u;
}

void ARMCallSiteFinder::thumbLoadLiteral(uint32_t Rt, uint32_t imm8)
{
    literalRegister = int(Rt);
    // The base is rounded down to a word: at 0x8002 with imm8 = 1 it is 0x8004 and the literal
    // lies at 0x8008.
    literalAddress = ((instructionAddress + 4) & ~3u) + 4 * imm8;
}

void ARMCallSiteFinder::thumb2LoadLiteral(bool isSigned, bool U, uint32_t size, bool L, uint32_t Rt, uint32_t imm12)
{
    if (isSigned || size != 2 || !L)
        return;
    literalRegister = int(Rt);
    const uint32_t base = (instructionAddress + 4) & ~3u;
    literalAddress = U ? base + imm12 : base - imm12;
}

void ARMCallSiteFinder::thumbBranchLinkPrefix(uint32_t imm11)
{
    prefixSeen = true;
    prefixAddress = instructionAddress;
    prefixTarget = instructionAddress + 4 + (uint32_t(signExtend(10, imm11)) << 12);
}

void ARMCallSiteFinder::thumbBranchLinkSuffix(uint32_t imm11) { completeBranchLink(imm11, false); }

void ARMCallSiteFinder::thumbBranchLinkExchangeSuffix(uint32_t imm11) { completeBranchLink(imm11, true); }

void ARMCallSiteFinder::completeBranchLink(uint32_t imm11, bool exchange)
{
    // pc is already past the suffix, so this accepts only a suffix directly after its prefix. With
    // the prefix at 0x8000 and imm11 = 0, a suffix of 0x10 gives 0x8004 + 0x20 = 0x8024.
    if (!prefixSeen || prefixAddress + 4 != pc)
        return;
    prefixSeen = false;
    siteAddress = prefixAddress;
    foundTarget = prefixTarget + 2 * imm11;
    if (exchange)
        foundTarget &= ~3u;
}

void ARMCallSiteFinder::thumb2Branch(int32_t offset)
{
    thumb2BranchLink(offset);
    plainBranch = true;
}

void ARMCallSiteFinder::thumb2BranchLink(int32_t offset) { foundTarget = instructionAddress + 4 + uint32_t(offset); }

void ARMCallSiteFinder::thumb2BranchLinkExchange(int32_t offset)
{
    foundTarget = ((instructionAddress + 4) & ~3u) + uint32_t(offset);
}
