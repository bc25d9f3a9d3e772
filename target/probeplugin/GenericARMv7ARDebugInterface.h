#pragma once
// The Cortex-A/R debug interface over a probe plug-in: the ARMv7-A/R layer with the core's debug
// registers through the APB access port, halts, resumes, memory and the reset as plug-in calls,
// and memory in the ranges a script gives to the AHB access port through that port. Trace and the
// ETB go to the plug-in when it can capture them.
#include "GenericPluginDebugInterface.h"
#include "PluginCalls.h"
#include "target/debug/ARMv7ARDebugInterface.h"

class GenericARMv7ARDebugInterface : public GenericPluginDebugInterface<ARMv7ARDebugInterface>
{
public:
    GenericARMv7ARDebugInterface(ARMHardwareTargetInterface *owner, ARMGenericDebugInterface *plugin);
    ~GenericARMv7ARDebugInterface() override;

    bool targetConnectionLost() override;
    void connect(bool identify, bool releaseReset, bool connectWithStop) override;
    uint32_t readROMTableBase() override { return accessPortBase(); }
    uint32_t accessPortBase();
    bool hasSystemBusAccessPort() override { return memoryAccessPort != -1; }

    int stopReason() override;
    void stopAndReset(uint32_t delay) override;
    void haltAfterReset(uint32_t delay) override;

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
    // Raw access-port registers are not served.
    bool readADIv5Register(uint32_t address, uint32_t &value) override;
    bool writeADIv5Register(uint32_t address, uint32_t value) override;

    const uint8_t *getFormattedTraceData(uint32_t &length, bool &formatted) override;
    void releaseFormattedTraceData(const uint8_t *data) override;
    void startSWOCapture(unsigned coreClock, unsigned swoSpeed) override;
    void startTracePortCapture(unsigned portWidth) override;
    void stopTraceCapture() override;
    void configure(unsigned triggerPercentage, uint32_t formatterControl) override;
    void disable() override;

    void callScriptFunction(ESContext *context, const TargetScriptCall &call, int id, ESValue *result) override;

    // What the plug-in's callbacks set.
    void setMemoryAccessPort(int port) { memoryAccessPort = port; }
    void setDebugAccessPort(int port) { debugAccessPort = port; }
    void addComponentBase(uint32_t base) { componentBaseList.push_back(base); }
    int memoryPort() const { return memoryAccessPort; }
    int debugPort() const { return debugAccessPort; }
    // The stop code the layer tells stops apart by: 0 none, 2 data watchpoint, 5 vector catch.
    uint32_t methodOfEntry() override { return stopReasonCode; }
    void clearMethodOfEntry() override { stopReasonCode = 0; }
    bool inLoaderMode() const { return loaderMode; }

protected:
    bool wideDoubleRegisters() const override { return true; }

private:
    // The plain plug-in call, bracketed by a switch to the AHB port when the script's ranges give
    // the address to it and the plug-in selects ports.
    template <class Transfer>
    bool transfer(uint32_t address, unsigned size, Transfer plain);
    // Words through the AHB port for a plug-in that cannot switch: one by one, to the first refusal.
    template <class Word>
    bool wordsThroughMemoryPort(uint32_t count, Word word);

    int memoryAccessPort = -1;
    int debugAccessPort = -1;
    unsigned maxAccessPorts = 10;
    unsigned stopReasonCode = 0;
    bool loaderMode = false;
    PluginCalls::TraceBuffer traceBuffer;
};
