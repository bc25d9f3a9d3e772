#pragma once
// Lists the calls one ARM or Thumb function of a program file makes: direct branches and
// calls into a symbol, and calls through a register loaded from the function's literal pool.
#include "ARMNullInstructionSetDecoder.h"
#include "CallSiteFinder.h"

class ElfDwarfFile;

class ARMCallSiteFinder : public CallSiteFinder, public ARMNullInstructionSetDecoder
{
public:
    ARMCallSiteFinder(ElfDwarfFile *elfFile, int architecture);

    int findCallSites(ElfSymbol *function, uint32_t length, std::vector<CallSite> &callSites) override;

    void armBranch(bool link, uint32_t imm24) override;
    void armBranchExchange(uint32_t kind, uint32_t Rm) override;
    void armBranchLinkExchangeImmediate(bool H, uint32_t imm24) override;
    void armLoadStoreImmediate(bool P, bool U, bool B, bool W, bool L, uint32_t Rn, uint32_t Rt,
                               uint32_t imm12) override;
    void thumbBranchLinkExchangeSuffix(uint32_t imm11) override;
    void thumbBranchLinkPrefix(uint32_t imm11) override;
    void thumbBranchLinkSuffix(uint32_t imm11) override;
    void thumb2Branch(int32_t offset) override;
    void thumb2BranchLink(int32_t offset) override;
    void thumb2BranchLinkExchange(int32_t offset) override;
    void thumbBranchExchange(bool link, uint32_t Rm, bool nonSecure) override;
    void thumbLoadLiteral(uint32_t Rt, uint32_t imm8) override;
    void thumb2LoadLiteral(bool isSigned, bool U, uint32_t size, bool L, uint32_t Rt, uint32_t imm12) override;

    ElfDwarfFile *elfFile;
    // During a callback: the address just past the instruction being decoded.
    uint32_t pc = 0;
    uint32_t foundTarget = 0;
    // -1 until the function loads a register from its literal pool.
    int literalRegister = -1;
    uint32_t literalAddress = 0;

private:
    // A jump through a register counts when that register came from the literal pool.
    void registerJump(uint32_t Rm);
    // Thumb-1 BL halves are separate instructions: the prefix's partial target waits for the
    // suffix, and the call site is the prefix's address.
    void completeBranchLink(uint32_t imm11, bool exchange);

    uint32_t instructionAddress = 0;
    uint32_t siteAddress = 0;
    // The target came from a branch without link.
    bool plainBranch = false;
    bool prefixSeen = false;
    uint32_t prefixTarget = 0;
    uint32_t prefixAddress = 0;
};
