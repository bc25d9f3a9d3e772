#pragma once
// What the ARM11 and Cortex-A/R debug interfaces over a probe plug-in share: halts, steps and
// resumes as the plug-in's debug-state entry and exit on the target's register file, coprocessor
// and memory transfers as plain plug-in calls, and run to an address with the plug-in's own
// breakpoint.
#include "GenericPluginAccess.h"
#include "target/trace/ARMDebugInterface.h"

#include <cstdint>

class ARMHardwareTargetInterface;

template <class Layer>
class GenericPluginDebugInterface : public Layer, public GenericPluginAccess
{
public:
    GenericPluginDebugInterface(ARMHardwareTargetInterface *owner, ARMGenericDebugInterface *plugin);
    ~GenericPluginDebugInterface() override;

    uint32_t idcode() override { return identificationCode; }
    void setNSRST(bool level) override;
    void runTestIdle() override;
    void resetDebugInterface() override;
    void resetDebugInterfaceHardware() override;
    void debugBegin() override {}
    void debugEnd() override {}

    void stop() override;
    void singleStep() override;
    bool runToAddress(uint32_t address, uint32_t timeout) override;
    void setVectorCatch(uint32_t mask) override;
    bool isHalted() override;
    bool enterDebugState() override;
    void exitDebugState() override;

    void commWriteWords(uint32_t count, const uint32_t *words, uint32_t timeout, bool withoutHandshake) override;
    void commReadWords(uint32_t count, uint32_t *words, uint32_t timeout) override;
    bool commDataAvailable() override;

    bool writeBytes(uint32_t address, uint32_t length, const uint8_t *data) override;
    bool readBytes(uint32_t address, uint32_t length, uint8_t *data) override;
    bool writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data) override;
    bool readByteBlock(uint32_t address, uint32_t length, uint8_t *data) override;
    bool writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data) override;
    bool readHalfWords(uint32_t address, uint32_t count, uint16_t *data) override;
    bool writeWords(uint32_t address, uint32_t count, const uint32_t *data) override;
    bool readWords(uint32_t address, uint32_t count, uint32_t *data) override;

    // executeCoprocessorTransfer: only a VMOV between a doubleword register and two core registers;
    // opc2 4 is the high word.
    bool writeCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t value) override;
    bool readCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t &value) override;
    bool executeCoprocessorTransfer(uint32_t instruction, int wordsIn, int wordsOut, uint32_t &first,
                                    uint32_t &second) override;

protected:
    // Reports a refused plug-in call as an error line with the plug-in's text.
    bool reported(bool ok) { return reportedTo(this->helper(), ok); }
    void selectDevice() { selectDeviceOf(this->owner); }
    // The plug-in's reset when it has one, then the halt; false when the plug-in has none.
    bool resetWithPlugin();
    // D registers above 15 (bit 5 of the VMOV) are the A/R member's.
    virtual bool wideDoubleRegisters() const = 0;
};
