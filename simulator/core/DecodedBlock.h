#pragma once
// A straight run of instructions decoded once from one address in one instruction-set state,
// so the run loop walks them in order without a lookup per instruction.
#include "DecodedInstructionCache.h"

#include <cstdint>
#include <memory>
#include <vector>

// A translated block's way out to one address: linked to the successor's host code once that is
// translated, valid while no block has been dropped since (the cache's generation).
struct TranslatedExit {
    // The successor's linked entry.
    const void *code = nullptr;
    uint32_t generation = 0;
    uint32_t length = 0;
    // Whether the successor holds no IT instruction, so it runs with the inside-IT note cleared.
    uint8_t plain = 0;
    // How far past code an exit enters that keeps the flags in r11d as an add leaves them.
    uint8_t keptOffset = 0;
};

// One slot of an engine's jump cache: where an indirect branch (BX, POP with the PC) last went,
// and its link to the translated block there.
struct TranslatedJump {
    TranslatedExit exit;
    uint32_t address = 0;
};
static_assert(sizeof(TranslatedJump) == 32, "translated code finds a jump slot by shifting its index by five");

struct DecodedBlock {
    uint32_t start = 0;
    // One past the last byte decoded.
    uint64_t end = 0;
    bool thumb = false;
    // Whether an IT instruction lies inside: outside one, and entered with no IT state, the
    // block's instructions all run unconditionally or on their own condition.
    bool holdsIfThen = false;
    // Whether a branch to itself lies inside: a run that stops at one steps through this block.
    bool holdsBranchToSelf = false;
    // The breakpoint set this block was checked against, and whether one of them lies inside it.
    uint32_t breakpointStamp = 0;
    bool holdsBreakpoint = false;
    std::vector<DecodedInstruction> instructions;
    // How often the block ran interpreted, and its host code once it ran often enough. The code
    // goes with the block: a write into the block or a reset drops both.
    uint32_t runs = 0;
    bool untranslatable = false;
    // first: the count where the chain of translated blocks began; done: this block's start.
    uint32_t (*translated)(uint32_t first, uint32_t budget, uint32_t done) = nullptr;
    std::shared_ptr<void> translation;
    // Where a linked exit of another block of the engine goes on into this one's code: past the
    // saving of the host registers, whose frame the chain keeps.
    const void *linkedEntry = nullptr;
    // How far past it an exit enters with the flags in r11d as an add leaves them, not yet in
    // the status word: past what takes them from there, or (where the block sets every flag
    // before anything reads them) at the entry itself.
    uint8_t keptEntryOffset = 0;
    // Kept where the host code finds them: the vector never grows once translated.
    std::vector<TranslatedExit> exits;

    // B . and BL . in each instruction set.
    static bool isBranchToSelf(uint32_t bits, DecodedInstruction::Kind kind)
    {
        switch (kind) {
        case DecodedInstruction::T16: return bits == 0xE7FE;
        case DecodedInstruction::T32: return (bits & 0xFFFFBFFFu) == 0xF7FFBFFEu;
        default: return (bits & 0xFEFFFFFFu) == 0xEAFFFFFEu;
        }
    }
    // The length of an instruction: execution goes on after it unless it branched.
    static uint32_t length(const DecodedInstruction &instruction)
    {
        return instruction.kind == DecodedInstruction::T16 ? 2 : 4;
    }
};
