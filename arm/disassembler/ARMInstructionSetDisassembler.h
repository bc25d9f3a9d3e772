#pragma once
// The decoder that writes one instruction as lowercase assembler text into its caller's
// buffer, with the number, register and mnemonic helpers every instruction text uses and
// the hooks through which the listing front ends name branch targets and literals.
#include "ARMInstructionSetDecoder.h"

#include <initializer_list>

class ARMInstructionSetDisassembler : public ARMInstructionSetDecoder
{
public:
    explicit ARMInstructionSetDisassembler(int architecture);
    ~ARMInstructionSetDisassembler() override;

    // Writes the instruction's text into buffer (size >= 1, always NUL-terminated). For
    // Thumb, pending tells that the halfword began an instruction whose next halfword must
    // follow; nothing was written for it.
    void disassemble(bool armState, uint32_t address, uint32_t instruction, char *buffer, int size,
                     bool *pending);
    void printInstruction(bool armState, uint32_t address, uint32_t instruction);

#define ARM_TEXT_FORM(name, params, args) void name params override;
#define ARM_TEXT_UNDEFINED_FORM(name, params, args, target) void name params override;
    ARM_INSTRUCTION_FORMS(ARM_TEXT_FORM, ARM_TEXT_UNDEFINED_FORM)
#undef ARM_TEXT_FORM
#undef ARM_TEXT_UNDEFINED_FORM

    bool beginInstruction(int condition) override;
    int thumbCondition() override;

    // Text hooks of the front ends.
    virtual void writeBranchTarget();
    virtual bool writeLiteralReference(uint32_t address, int size) = 0;
    virtual bool showRawPcRelative();
    virtual bool useXScaleDspNames();
    virtual bool useGpioAndDoubleCoprocessorNames();
    virtual bool usePowerQuadNames();

    uint32_t branchTarget;
    bool armState;
    char *outputCursor;
    int outputSpace;
    uint32_t instructionAddress;
    int vptCount;
    bool vptThen[4];
    uint32_t itState;

    void writeChar(char c);
    void writeText(const char *text);
    void writeDecimal(uint32_t value);
    void writeHex(uint32_t value, unsigned minimumDigits, bool prefix);
    void writeImmediate(uint32_t value);
    void writeRegister(uint32_t number);
    void writeDoubleRegister(uint32_t number);
    void writeQuadRegister(uint32_t number);
    void writeSingleRegister(uint32_t number);
    void writeVectorRegister(bool quad, uint32_t number);
    void writeRegisterList(uint32_t mask);
    void writeStatusRegister(bool spsr, uint32_t mask);
    void writeSpecialRegister(uint32_t sysm, uint32_t apsrMask);
    void writeBankedRegister(bool R, uint32_t sysm);
    void writeMnemonic(const char *text, bool wide);
    // A PC-relative literal operand by the front ends' rule: raw "[pc, #offset]" and an
    // annotation, or the annotation alone when the hook accounts for it.
    void writePcRelativeLiteral(uint32_t offset, uint32_t literalAddress, int size,
                                bool subtract = false);

    // Floating-point and vector text: the mnemonic with its ".f16", ".f32" or ".f64" suffix,
    // then one or two "s" (single) or "d" registers.
    void writeVfpMnemonic(const char *text, bool single, bool half);
    void writeVfpRegisterPair(const char *text, bool single, uint32_t first, uint32_t second,
                              bool half);
    void writeVfpRegister(const char *text, bool single, uint32_t number, bool half);
    void writeFloatRegister(bool single, uint32_t number);
    // "{first-last}", "{first}" or "{invalid register list}" past the 32 registers.
    void writeFloatRegisterRange(bool single, uint32_t first, uint32_t count);
    // A conversion: the mnemonic, destination and source types, the two registers.
    void writeConversion(const char *mnemonic, const char *toType, const char *fromType,
                         bool firstSingle, uint32_t first, bool secondSingle, uint32_t second);
    // VFMAL/VFMSL.F16 and its first two operands: "qD, dN, " or "dD, sN, ".
    void writeWidening(bool subtract, bool quad, uint32_t d, uint32_t n, uint32_t Sn);
    // The MVE immediate addressing: ", [base, #off]", "]!" or "], #off" by P and W.
    void writeMveAddress(uint32_t word, uint32_t base, bool vectorBase, uint32_t scale);
    // The Advanced SIMD address: "[Rn :align]", "]!" for Rm 13, "], Rm" for other than 15.
    void writeSimdAddress(uint32_t Rn, uint32_t alignment, uint32_t Rm);
    // Advanced SIMD data types (kind 0 ".s", 1 ".u", 2 ".i", 3 ".f", 4 ".p", 5 "." and the digits)
    // and the operand layouts of the data-processing forms.
    void writeSimdDataType(uint32_t kind, uint32_t size);
    void writeSimdOperands(uint32_t bits23to0, uint32_t layout);
    // VMOV, VMVN, VORR and VBIC with a modified immediate.
    void writeSimdModifiedImmediate(bool U, uint32_t bits23to0);
    // A multiply by a scalar: the long form "qD, dN, " or "vD, vN, " with Q in bit 6 (the
    // caller puts the U bit there), then the scalar "dM[index]" of the element size.
    void writeSimdByScalar(uint32_t bits23to0, const char *mnemonic, uint32_t kind, uint32_t size,
                           bool longForm);
    // The shifts by immediate and fixed-point conversions.
    void writeSimdShift(bool U, uint32_t bits23to0);
    // The forms with bit 23 set and bit 4 clear: different lengths, by scalar, VEXT, VTBL and
    // VTBX, VDUP from a scalar and the two-register operations.
    void writeSimdOtherLengths(bool U, uint32_t bits23to0);
    void writeSimdTwoRegisters(uint32_t bits23to0);
    // A d-register scalar: "dN[index]".
    void writeScalar(uint32_t number, uint32_t index);
    // The 8-bit floating-point immediate as "%f" of its value.
    void writeFloatImmediate(uint32_t imm8);
    // The generic coprocessor text's "mnemonic[2][cond] pN, ".
    void writeCoprocessorMnemonic(const char *text, uint32_t two, uint32_t coprocessor);
    // Two core registers: "Rt, Rt2".
    void writeRegisterPair(uint32_t Rt, uint32_t Rt2);
    // A conditional-select source: "zr" for 15, else the core register.
    void writeSelectRegister(uint32_t number);
    // VPT, VCMP, VPST and VPNOT; false for the words of the other MVE forms.
    bool writeMvePredication(uint32_t word);
    // The reductions to one or two core registers; false for other words.
    bool writeMveReduction(uint32_t word);
    // The element-wise, complex, widening, narrowing and shift forms; false for other words.
    bool writeMveVectorOperation(uint32_t word);
    // The mnemonic, "qD, qN, " and "qM" or the core register m.
    void writeMveThreeRegisterForm(const char *mnemonic, uint32_t qd, uint32_t qn, uint32_t m,
                                   bool mIsVector);
    // The mnemonic, "qD, " and "qM" or the core register m.
    void writeMveTwoRegisterForm(const char *mnemonic, uint32_t qd, uint32_t m, bool mIsVector);
    // Opens an MVE VPT block: the mnemonic and its then/else letters from the 4-bit mask.
    void writeVptMnemonic(const char *text, uint32_t mask);

    // The integer instruction texts' shared pieces.
    void writeDataProcessingMnemonic(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd);
    void writeShiftName(uint32_t type);
    void writeLoadStoreMnemonic(bool L, bool byte, bool unprivileged, uint32_t Rt);
    void writeImmediateOffsetAddress(bool P, bool U, bool W, uint32_t Rn, uint32_t offset);
    void writeRegisterOffsetAddress(bool P, bool U, bool W, uint32_t Rn, uint32_t amount,
                                    uint32_t type, uint32_t Rm);
    // The "[Rn...]" of an immediate offset, pre- or post-indexed, with the sign of a subtraction.
    void writeIndexedImmediateAddress(bool P, bool U, bool W, uint32_t Rn, uint32_t offset);
    void writeSingleRegisterPushPop(const char *mnemonic, bool wide, uint32_t Rt);
    // The saturate mnemonic, Rd, "#" bit count and Rn.
    void writeSaturate(const char *mnemonic, uint32_t bitCount, uint32_t Rd, uint32_t Rn);
    void writeMsrStatusPrefix(bool R, uint32_t mask);
    void writeMsrBankedPrefix(bool R, uint32_t selector);
    bool inItBlock() const;
    void writeThumb2LoadStoreMnemonic(bool isSigned, uint32_t size, bool L, bool unprivileged,
                                      bool wide);
    // The mnemonic, Rt, ", [" and Rn.
    void writeThumb2LoadStoreBase(bool isSigned, uint32_t size, bool L, bool unprivileged,
                                  bool wide, uint32_t Rt, uint32_t Rn);
    // Registers separated by ", ".
    void writeRegisterOperands(std::initializer_list<uint32_t> registers);
    // A literal at base plus or minus offset: "[pc, #-0]" alone for a subtracted zero, else
    // the literal rule with the sign in the raw operand.
    void writeSignedPcRelativeLiteral(bool add, uint32_t offset, uint32_t base, int size);
    // The mnemonic (not wide), a blank and the registers.
    void writeMnemonicRegisters(const char *mnemonic, std::initializer_list<uint32_t> registers);
    // The mnemonic, " #" and the value by writeImmediate.
    void writeMnemonicImmediate(const char *mnemonic, bool wide, uint32_t value);
    // ", [Rn]" or ", [Rn, #offset]".
    void writeThumbImmediateAddress(uint32_t Rn, uint32_t offset);
    // "[Rn, Rm]" or "[Rn, Rm, lsl #imm2]".
    void writeThumb2RegisterOffset(uint32_t Rn, uint32_t imm2, uint32_t Rm);
    // ", [Rn]".
    void writeRegisterAddress(uint32_t Rn);
    // True for the M-profile architectures, whose MRS and MSR name special registers.
    bool isMProfile() const;
    // "lsl" to "ror", or "lsls" to "rors" with S.
    static const char *shiftMnemonic(uint32_t type, bool S);
    static uint32_t rotateRight(uint32_t value, uint32_t amount);
    // "#" and the value by writeImmediate.
    void writeHashImmediate(uint32_t value);

    static const char *conditionName(uint32_t condition);
    // Address of the instruction's first byte (for a 32-bit Thumb instruction, of its
    // first halfword while the second is being written).
    uint32_t instructionStart() const;

protected:
    // The instruction as it stands in memory, for the forms whose text is still the raw
    // directive: ".inst", ".inst.n" or ".inst.w" and the value, an encoding any ARM
    // assembler reads back into the same bytes.
    void writeInstructionWord();
    // "a", "i" and "f" for the set flags of CPS.
    void writeInterruptFlags(bool A, bool I, bool F);
    // Stores a branch target and writes it through the hook.
    void writeBranch(const char *mnemonic, bool wide, uint32_t target);

private:
    // Consumes one position of an IT or VPT block; the condition of the IT position, or -1.
    int advanceBlock(bool *vptThenFlag);

    uint32_t rawInstruction;
    int rawKind; // 0 A32 word, 1 16-bit Thumb, 2 32-bit Thumb
    // Address of the first half of a two-halfword BL awaiting its second half, so a second
    // half never takes the target of an unrelated earlier branch.
    uint32_t branchLinkPrefixAddress;
    bool branchLinkPrefixSeen;
};
