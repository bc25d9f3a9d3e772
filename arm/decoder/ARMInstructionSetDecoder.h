#pragma once
// The one place that knows how ARM instructions are encoded: it walks the A32, 16-bit and
// 32-bit Thumb, coprocessor, floating-point, vector and MVE encodings from v4T to v8.1-M and
// calls exactly one instruction-form operation with the fields of what it found.
#include "ARMInstructionForms.h"

class ARMInstructionSetDecoder
{
public:
    explicit ARMInstructionSetDecoder(int architecture);
    virtual ~ARMInstructionSetDecoder();

    // One A32 word.
    void decodeARM(uint32_t word);
    // One Thumb halfword; while halfwordPending is set afterwards, feed the next halfword.
    void decodeThumb(uint32_t halfword);

    // The 12-bit modified immediate of 32-bit Thumb data processing, expanded to 32 bits.
    static uint32_t thumbExpandImmediate(uint32_t imm12, bool *carryProduced, bool *carry);
    // The signed byte offset of a 32-bit Thumb BL, BLX or unconditional B.
    static int32_t thumbBranchOffset(bool S, bool J1, bool J2, uint32_t imm10, uint32_t imm11);

#define ARM_DECODER_FORM(name, params, args) virtual void name params = 0;
#define ARM_DECODER_UNDEFINED_FORM(name, params, args, target) virtual void name params;
    ARM_INSTRUCTION_FORMS(ARM_DECODER_FORM, ARM_DECODER_UNDEFINED_FORM)
#undef ARM_DECODER_FORM
#undef ARM_DECODER_UNDEFINED_FORM

    // Called before each instruction is dispatched; false skips it.
    virtual bool beginInstruction(int condition) = 0;
    // The condition of the next Thumb instruction (asked only on architectures with IT).
    virtual int thumbCondition() = 0;

    bool halfwordPending;
    uint32_t firstHalfword;
    int architecture;
    int condition;
    bool isBranch;
    bool isBranchWithLink;

protected:
    // v4T, v5TE and v6 pair no halfwords: BL and BLX halves are 16-bit instructions there.
    bool hasThumb32() const;
    void decodeThumb16(uint32_t h);
    void decodeThumb32(uint32_t hw1, uint32_t hw2);
    void decodeCoprocessorSpace(uint32_t word);
    bool decodeHint(uint32_t hint);

private:
    void decodeArmUnconditional(uint32_t word);
    void decodeArmHintsAndBarriers(uint32_t word);
    void decodeArmCoprocessor(uint32_t word);
    void decodeArmMedia(uint32_t word);
    void decodeArmDataProcessingAndMiscellaneous(uint32_t word);
    void decodeArmMiscellaneous(uint32_t word);
    void decodeThumb16Miscellaneous(uint32_t h);
    bool acceptsBaselinePair(uint32_t f, uint32_t h) const;
    void decodeThumb32Immediate(uint32_t hw1, uint32_t hw2);
    void decodeThumb32BranchAndControl(uint32_t hw1, uint32_t hw2);
    void decodeThumb32LoadStore(uint32_t hw1, uint32_t hw2);
    void decodeThumb32SingleLoadStore(uint32_t hw1, uint32_t hw2);
    void decodeThumb32Register(uint32_t hw1, uint32_t hw2);
    void decodeThumb32Miscellaneous(uint32_t hw1, uint32_t hw2);
    void decodeThumb32Multiply(uint32_t hw1, uint32_t hw2);
    void decodeThumb32LongMultiply(uint32_t hw1, uint32_t hw2);
};
