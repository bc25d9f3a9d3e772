#pragma once
// The M-profile debug interface over a probe plug-in: every primitive of the architecture layer
// (memory, debug and access-port registers, debug-state entry and exit, reset) is a plug-in call,
// and whatever the plug-in says it can do itself (breakpoints, trace, the cycle counter, reset,
// loading) it does instead of the layer. The plug-in object is borrowed from the target.
#include "GenericPluginAccess.h"
#include "PluginCalls.h"
#include "target/debug/ARMv7MDebugInterface.h"

class GenericARMv7MDebugInterface : public ARMv7MDebugInterface, public GenericPluginAccess
{
public:
    GenericARMv7MDebugInterface(ARMHardwareTargetInterface *owner, ARMGenericDebugInterface *plugin);
    ~GenericARMv7MDebugInterface() override;

    // Connection and identity.
    bool targetConnectionLost() override;
    void connect(bool identify, bool releaseReset, bool connectWithStop) override;
    uint32_t idcode() override { return identificationCode; }
    void setNSRST(bool level) override;
    void runTestIdle() override { idleClock(); }
    void resetDebugInterface() override;
    void resetDebugInterfaceHardware() override;
    void debugBegin() override;
    void debugEnd() override;
    void setAccessPort(unsigned accessPort) override;
    uint32_t readROMTableBase() override { return accessPortBase(); }
    uint32_t accessPortBase();

    // Run control.
    void stop() override;
    bool runToAddress(uint32_t address, uint32_t timeout) override;
    int stopReason() override;
    void stopAndReset(uint32_t delay) override;
    bool isHalted() override;
    bool enterDebugState() override;
    void exitDebugState(bool step) override;
    void setVectorCatch(uint32_t mask) override;

    // Memory.
    bool writeBytes(uint32_t address, uint32_t length, const uint8_t *data) override;
    bool readBytes(uint32_t address, uint32_t length, uint8_t *data) override;
    bool writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data) override;
    bool readByteBlock(uint32_t address, uint32_t length, uint8_t *data) override;
    bool writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data) override;
    bool readHalfWords(uint32_t address, uint32_t count, uint16_t *data) override;
    bool writeWords(uint32_t address, uint32_t count, const uint32_t *data) override;
    bool readWords(uint32_t address, uint32_t count, uint32_t *data) override;
    bool readWordsViaAccessPort(uint32_t address, uint32_t count, uint32_t *data);
    bool writeWordsViaAccessPort(uint32_t address, uint32_t count, const uint32_t *data);
    bool readWordsRepeated(uint32_t address, uint32_t count, uint32_t *data);
    bool readDebugWords(uint32_t address, uint32_t count, uint32_t *words) override;
    bool writeDebugWords(uint32_t address, uint32_t count, const uint32_t *words) override;
    bool readDebugWordsRepeated(uint32_t address, uint32_t count, uint32_t *words) override;
    bool readADIv5Register(uint32_t address, uint32_t &value) override;
    bool writeADIv5Register(uint32_t address, uint32_t value) override;

    // Coprocessors.
    bool writeCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t value) override;
    bool readCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t &value) override;
    bool executeCoprocessorTransfer(uint32_t instruction, int wordsIn, int wordsOut, uint32_t &first,
                                    uint32_t &second) override;

    // Trace and the cycle counter.
    const uint8_t *getFormattedTraceData(uint32_t &length, bool &formatted) override;
    void releaseFormattedTraceData(const uint8_t *data) override;
    void startSWOCapture(unsigned coreClock, unsigned swoSpeed) override;
    void startTracePortCapture(unsigned portWidth) override;
    void stopTraceCapture() override;
    void configure(unsigned triggerPercentage, uint32_t formatterControl) override;
    void disable() override;
    bool canExecutionCount() const override;
    void setPCSamplingEnabled(bool enable) override;
    bool cycleCountEnabled() override;
    void enableCycleCount(bool enable, bool reset) override;
    uint64_t cycleCount() override;

    void callScriptFunction(ESContext *context, const TargetScriptCall &call, int id, ESValue *result) override;

    // What the plug-in's callbacks set.
    void setMemoryAccessPort(int port);
    void setDebugAccessPort(int port) { debugAccessPort = port; }
    void addComponentBase(uint32_t base) { componentBaseList.push_back(base); }
    int memoryPort() const { return memoryAccessPort; }
    // What debug-state entry and exit tell the plug-in: bit 0 Secure debug, bit 1 the vector extension.
    unsigned debugStateFlags() const;
    bool inLoaderMode() const { return loaderMode; }

private:
    bool reported(bool ok) { return reportedTo(helper(), ok); }
    void attachLoaderMode();
    void probeAccessPorts();

    int memoryAccessPort = -1;
    int debugAccessPort = -1;
    unsigned maxAccessPorts = 10;
    unsigned stopReasonCode = 0;
    bool loaderMode = false;
    PluginCalls::TraceBuffer traceBuffer;
};
