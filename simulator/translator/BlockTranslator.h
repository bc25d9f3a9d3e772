#pragma once
// Turns a hot decoded Thumb block of the M-profile engine into x86-64 code that keeps the guest
// registers in the engine's register file, computes flags only where a later instruction of the
// block may read them, reaches plain memory through the engine's host window and hands every
// other instruction, and every access the window does not serve, to the interpreter's executor.
#include "DecodedBlock.h"
#include "SimHostMemoryPages.h"

#include <cstdint>

struct DecodedExecutorTable;

// What the generated code of one engine reaches; every pointer stays valid while the engine lives.
struct TranslationTarget {
    void *engine = nullptr;
    uint32_t *registerFile = nullptr;
    uint32_t *currentAddress = nullptr;
    int *condition = nullptr;
    uint8_t *instructionPassed = nullptr;
    // For each NZCV value, the conditions that pass as bits 0-15.
    const uint16_t *passingConditions = nullptr;
    // The pages of the engine's host-memory window (SimHostMemoryPages' tables); none reaches
    // what the engine serves itself.
    const uintptr_t *pages = nullptr;
    uint64_t *const *codeGranules = nullptr;
    uint32_t granuleShift = 8;
    // A byte for each 1 << regionShift bytes, set where some granule holds decoded code.
    const uint8_t *codeRegions = nullptr;
    uint32_t regionShift = 20;
    // Runs one instruction as the interpreter's block loop does, done instructions into the run:
    // 0 to go on, 1 when it branched, 2 when the block must end (it also ends on a fault).
    uint32_t (*fallback)(void *engine, const DecodedInstruction *instruction, uint32_t done) = nullptr;
    // The same for the instructions of a block that holds an IT instruction, each asking the IT
    // state as the interpreter does; the block is entered without IT state.
    uint32_t (*fallbackAskingIT)(void *engine, const DecodedInstruction *instruction, uint32_t done) = nullptr;
    // The engine's note that the instruction running is inside an IT block.
    uint8_t *insideITBlock = nullptr;
    const DecodedExecutorTable *executors = nullptr;
    // Whether the core has the DSP instructions (the extends that add among them).
    bool dsp = false;
    // The floating-point registers as single words, null without a little-endian unit; the
    // number of double registers; CPACR and FPCCR where the engine keeps them.
    uint32_t *fpRegisters = nullptr, *fpscr = nullptr;
    uint32_t fpDoubleRegisters = 0;
    const uint32_t *cpacr = nullptr, *fpccr = nullptr;
    // An exit to a translated successor jumps to its code while this byte is set, the link's
    // generation is the cache's and the successor's pass fits in the budget; an exit that
    // could have done so notes its link here for the run to fill in.
    const uint8_t *chaining = nullptr;
    const uint32_t *generation = nullptr;
    TranslatedExit **exitTaken = nullptr;
    // The jump cache of the indirect branches, jumpSlots slots (a power of two) indexed by the
    // target's halfword address: a branch whose target a slot holds goes on as a linked exit does.
    TranslatedJump *jumps = nullptr;
    uint32_t jumpSlots = 0;
    // Where the execution count of the instruction at an address (bit 0 marks Thumb) goes, while
    // the engine keeps counts; null otherwise. The interpreter's executor counts what calls out.
    uint64_t *(*countSlot)(void *engine, uint32_t address) = nullptr;
    // The stack bounds the engine watches while this flag is set: an inline write of the SP that
    // leaves them calls out instead. The bounds lie within 2 GB of the flag, in the engine.
    const bool *stackWatched = nullptr;
    const uint64_t *stackLower = nullptr, *stackUpper = nullptr;
    // The engine's count of data watchpoints: while it is not 0 every access calls out (the
    // blocks look at it as they begin and after each call).
    const uint32_t *watchpointCount = nullptr;
};

class BlockTranslator
{
public:
    // Set in the high bit of a translated block's answer: the run must leave after it.
    static constexpr uint32_t leaveBit = 0x80000000u;

    // Whether this host runs translated code at all.
    static bool available();
    // Translates the block into block.translated; false when it cannot (the block then stays
    // interpreted). A translated block runs whole passes only: the caller enters it when at
    // least the block's length is left of the budget; it answers the instructions it and the
    // blocks it went on to completed, with leaveBit when the run must leave. It goes round a
    // loop to its own start by itself, and on to
    // linked successors (through the jump cache after an indirect branch), while the budget lasts.
    static bool translate(DecodedBlock &block, const TranslationTarget &target);
};
