#pragma once
// The register and flag operations through which every instruction handler reaches processor
// state, so that the jump calculator and the stepper can supply their own register back ends.
#include <cstdint>

class InstructionSetSimulatorRegisterInterface
{
public:
    virtual ~InstructionSetSimulatorRegisterInterface() = default;

    virtual uint32_t readRegister(int number, bool modeAware = true) = 0;
    virtual void writeRegister(int number, uint32_t value, bool modeAware = true) = 0;
    virtual uint32_t readStatusRegister() = 0;
    virtual void writeStatusRegister(uint32_t value) = 0;
    virtual void restoreStatusFromSPSR() = 0;
    virtual void alignPC() = 0;
    virtual int processorMode() = 0;
    virtual uint32_t readSPSR(int mode) = 0;
    virtual void writeSPSR(int mode, uint32_t value) = 0;
    virtual int flagN() = 0;
    virtual int flagZ() = 0;
    virtual int flagC() = 0;
    virtual int flagV() = 0;
    virtual bool isThumbState() = 0;
    virtual int flagQ() = 0;
    virtual uint32_t flagsGE() = 0;
    virtual int flagE() = 0;
    virtual void setFlagsNZ(int32_t result) = 0;
    virtual void setFlagN(bool value) = 0;
    virtual void setFlagZ(bool value) = 0;
    virtual void setFlagC(bool value) = 0;
    virtual void setFlagV(bool value) = 0;
    virtual void setThumbState(bool thumb) = 0;
    virtual void setFlagQ(bool value) = 0;
    virtual void setFlagsGE(uint32_t value) = 0;
    virtual void setFlagE(uint32_t value) = 0;
    virtual uint32_t nextInstructionAddress() = 0;
    virtual uint32_t currentInstructionAddress() = 0;
};

