#pragma once
// The ARM7/ARM9 debug interface over a probe plug-in: the EmbeddedICE layer with its debug
// registers, debug-state entry and exit, memory, channel and reset as plug-in calls. The plug-in's
// debug-register space has three windows: the EmbeddedICE at 0x0000, the ETM at 0x1000 and the
// ETB at 0x2000.
#include "GenericPluginAccess.h"
#include "target/debug/ARMDIDebugInterface.h"

class GenericARMDIDebugInterface : public ARMDIDebugInterface, public GenericPluginAccess
{
public:
    enum : uint32_t { EmbeddedICEWindow = 0x0000, ETMWindow = 0x1000, ETBWindow = 0x2000, ETBRAMData = 4 };

    GenericARMDIDebugInterface(ARMHardwareTargetInterface *owner, ARMGenericDebugInterface *plugin);
    ~GenericARMDIDebugInterface() override;

    void connect(bool identify, bool releaseReset, bool connectWithStop) override;
    void releaseDebug() override {}
    uint32_t idcode() override { return identificationCode; }
    void setNSRST(bool level) override;
    void runTestIdle() override { idleClock(); }
    void resetDebugInterface() override;
    void debugEnd() override {}

    void stop() override;
    void singleStep() override;
    bool runToAddress(uint32_t address, uint32_t timeout) override;
    int stopReason() override;
    void setVectorCatch(uint32_t mask) override;
    void commWriteWords(uint32_t count, const uint32_t *words, uint32_t timeout, bool withoutHandshake) override;
    bool readCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t &value) override;
    bool writeCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t value) override;
    bool readCP15Register(int crn, int crm, int opc1, int opc2, uint32_t &value) override;
    bool writeCP15Register(int crn, int crm, int opc1, int opc2, uint32_t value) override;
    const uint8_t *getFormattedTraceData(uint32_t &length, bool &formatted) override;
    void releaseFormattedTraceData(const uint8_t *data) override;
    void startTracePortCapture(unsigned portWidth) override;
    void stopTraceCapture() override;

    // The ETB's registers and captured data.
    uint32_t readRegister(int index) override;
    void writeRegister(int index, uint32_t value) override;
    void readData(int count, uint32_t *words) override;

    void writeICERegister(uint32_t number, uint32_t value) override;
    uint32_t readICERegister(uint32_t number) override;
    uint32_t readETMRegisterRaw(uint32_t number) override;
    void writeETMRegisterRaw(uint32_t number, uint32_t value) override;
    void haltAfterReset(uint32_t delay) override;
    bool isInDebugState() override { return plugin->poll(); }
    void resetTAP() override;
    // The plug-in selects its own scan chains.
    void loadInstruction(uint32_t) override {}
    void selectScanChain(uint32_t) override {}
    void saveCoreState(int instructionSet) override;
    void restoreCoreState(int instructionSet) override;
    bool storeBytes(uint32_t address, uint32_t length, const uint8_t *data) override;
    bool loadBytes(uint32_t address, uint32_t length, uint8_t *data) override;
    bool storeMemory(uint32_t address, uint32_t length, const uint8_t *data) override;
    bool loadMemory(uint32_t address, uint32_t length, uint8_t *data) override;
    bool storeHalfWords(uint32_t address, uint32_t count, const uint16_t *data) override;
    bool loadHalfWords(uint32_t address, uint32_t count, uint16_t *data) override;
    bool storeWords(uint32_t address, uint32_t count, const uint32_t *data) override;
    bool loadWords(uint32_t address, uint32_t count, uint32_t *data) override;
    // A word already taken from the plug-in is pending until it is read; polling again would drop it.
    bool commWordPending() override { return dccPeekValid || pollDCC(); }
    // The handler's replies rely on a read that does not come throwing.
    void commReadWordsRaw(uint32_t count, uint32_t *words, uint32_t timeout) override;

private:
    bool reported(bool ok) { return reportedTo(helper(), ok); }
    bool readWindow(uint32_t number, uint32_t count, uint32_t *words);
    uint32_t readWindowWord(uint32_t number);
    void writeWindow(uint32_t number, uint32_t value);
    unsigned *registerSlots();
};
