#pragma once
// Coprocessor operations of the CDP, MCR/MRC, MCRR/MRRC and LDC/STC instructions.
#include <cstdint>

class InstructionSetSimulatorCoprocessorInterface
{
public:
    virtual ~InstructionSetSimulatorCoprocessorInterface() = default;

    virtual void dataOperation(uint32_t coprocessor, uint32_t opc1, uint32_t CRd, uint32_t CRn,
                               uint32_t CRm, uint32_t opc2) = 0;
    virtual void writeRegister(uint32_t coprocessor, uint32_t opc1, uint32_t CRn, uint32_t CRm,
                               uint32_t opc2, uint32_t value) = 0;
    virtual uint32_t readRegister(uint32_t coprocessor, uint32_t opc1, uint32_t CRn, uint32_t CRm,
                                  uint32_t opc2) = 0;
    virtual void writeRegisterPair(uint32_t coprocessor, uint32_t opc1, uint32_t CRm, uint32_t low,
                                   uint32_t high) = 0;
    virtual void readRegisterPair(uint32_t coprocessor, uint32_t opc1, uint32_t CRm, uint32_t &low,
                                  uint32_t &high) = 0;
    virtual void loadStore(uint32_t coprocessor, bool load, uint32_t CRd, uint32_t address,
                           bool longForm) = 0;
    virtual bool transferWord(uint32_t coprocessor, uint32_t &value) = 0;
};
