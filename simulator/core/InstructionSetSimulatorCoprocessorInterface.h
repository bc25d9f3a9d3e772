#pragma once
// Coprocessor operations of the CDP, MCR/MRC, MCRR/MRRC and LDC/STC instructions.
#include <cstdint>

class InstructionSetSimulatorCoprocessorInterface
{
public:
    virtual ~InstructionSetSimulatorCoprocessorInterface() = default;

    virtual void dataOperation(uint32_t opc1, uint32_t CRn, uint32_t CRd, uint32_t coprocessor, uint32_t opc2,
                               uint32_t CRm) = 0;
    virtual void writeRegister(uint32_t opc1, uint32_t CRn, uint32_t value, uint32_t coprocessor, uint32_t opc2,
                               uint32_t CRm) = 0;
    virtual void readRegister(uint32_t opc1, uint32_t CRn, uint32_t &value, uint32_t coprocessor, uint32_t opc2,
                              uint32_t CRm) = 0;
    // first is R[t], second R[t2].
    virtual void writeRegisterPair(uint32_t first, uint32_t second, uint32_t coprocessor, uint32_t opc1,
                                   uint32_t CRm) = 0;
    virtual void readRegisterPair(uint32_t &first, uint32_t &second, uint32_t coprocessor, uint32_t opc1,
                                  uint32_t CRm) = 0;
    // The start of an LDC/STC: false when the coprocessor refused it (having raised its exception).
    virtual bool loadStore(bool P, bool U, bool D, bool W, bool L, uint32_t CRd, uint32_t coprocessor,
                           uint32_t imm8) = 0;
    // One word of the transfer, in from memory (load) or out to it; true while more words follow.
    virtual bool transferWord(uint32_t &word) = 0;
};
