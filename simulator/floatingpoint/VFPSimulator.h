#pragma once
// The floating-point register file and arithmetic unit of both engines: S0-S31/D0-D31, FPSCR,
// FPSID and FPEXC, the data-processing and Armv8 operations, the register transfers and the
// word-by-word protocol of the floating-point loads and stores.
#include "FPArithmetic.h"

#include <cstdint>

class VFPSimulator
{
public:
    static constexpr uint32_t resetFPSID = 0x54811000u;
    enum SystemRegister { FPSID = 0, FPSCR = 1, FPEXC = 8 };

    VFPSimulator(bool bigEndian, bool fpuPresent, bool d16, bool singlePrecisionOnly);
    virtual ~VFPSimulator() = default;

    virtual bool floatingPointConditionPassed(int condition) = 0;
    // The refusal of an operation: the engine's undefined instruction; never returns.
    virtual void floatingPointUnavailable() = 0;

    void resetFloatingPoint(uint32_t registerFill);

    // Register numbers are given as single-precision numbers (field:extra bit); double registers
    // are converted where the operation needs them. False only for coprocessors other than 10 and 11.
    bool executeDataOperation(uint32_t opcode, uint32_t coprocessor, uint32_t Vd, uint32_t Vn, uint32_t Vm);
    // VSEL, VMAXNM/VMINNM, VRINT{A,N,P,M} and VCVT{A,N,P,M}; op is instruction bit 6.
    void executeExtensionOperation(bool single, uint32_t opc1, uint32_t Vn, uint32_t Vd, uint32_t opc2,
                                   uint32_t Vm, uint32_t op);

    // MCR/MRC on coprocessors 10 and 11; false when the transfer is refused.
    bool moveToFloatingPoint(uint32_t coprocessor, uint32_t opc1, uint32_t CRn, uint32_t opc2, uint32_t value);
    bool moveFromFloatingPoint(uint32_t coprocessor, uint32_t opc1, uint32_t CRn, uint32_t opc2, uint32_t &value);
    // MCRR/MRRC: opc1 is instruction bits 7-4 (M in bit 1), CRm bits 3-0.
    bool moveToFloatingPointPair(uint32_t coprocessor, uint32_t opc1, uint32_t CRm, uint32_t low, uint32_t high);
    bool moveFromFloatingPointPair(uint32_t coprocessor, uint32_t opc1, uint32_t CRm, uint32_t &low,
                                   uint32_t &high);
    bool startFloatingPointTransfer(bool P, bool U, bool D, bool W, bool L, uint32_t CRd, uint32_t coprocessor,
                                    uint32_t imm8);
    bool transferFloatingPointWord(uint32_t &word);

    bool readSystemRegister(uint32_t number, uint32_t &value) const;
    bool writeSystemRegister(uint32_t number, uint32_t value);
    uint64_t readDoubleRegister(uint32_t n) const
    {
        return uint64_t(fpRegisters[2 * n + 1]) << 32 | fpRegisters[2 * n];
    }
    void writeDoubleRegister(uint32_t n, uint64_t value)
    {
        fpRegisters[2 * n] = uint32_t(value);
        fpRegisters[2 * n + 1] = uint32_t(value >> 32);
    }
    uint32_t doubleRegisterCount() const { return fpuD16 ? 16 : 32; }

    bool fpuBigEndian;
    bool fpuD16;
    bool fpuSinglePrecisionOnly;
    bool fpuPresent;

    uint32_t fpRegisters[64] = {};
    uint32_t fpsid = resetFPSID;
    uint32_t fpscr = 0;
    uint32_t fpexc = 0;
    // FPSCR bits a VMSR can change: no trap enables, and no short vectors.
    uint32_t fpscrWritable = 0xFFC0009Fu;

private:
    template <class U> U readOperand(uint32_t n) const;
    template <class U> void writeResult(uint32_t n, U value);
    template <class U> void dataOperation(uint32_t opcode, uint32_t Vd, uint32_t Vn, uint32_t Vm);
    template <class U> void extensionOperation(uint32_t opc1, uint32_t Vn, uint32_t Vd, uint32_t opc2,
                                               uint32_t Vm, uint32_t op);
    // A register of the operation's precision: double numbers outside the file are refused.
    template <class U> uint32_t checked(uint32_t single);

    FPArithmetic arithmetic() { return FPArithmetic(fpscr); }
    // The load/store in progress.
    bool transferLoad = false;
    bool transferDouble = false;
    uint32_t transferRegister = 0;
    uint32_t transferRemaining = 0;
    uint32_t pendingWord = 0;
    bool wordPending = false;
};
