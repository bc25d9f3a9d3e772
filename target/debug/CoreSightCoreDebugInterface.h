#pragma once
// What the architecture layers of the A- and R-profile cores with a memory-mapped debug component
// do alike: register access of the core's debug component, word access to memory, the waits for
// debug state, run to an address through the first breakpoint pair, the cycle-counter state, ITM
// trace and the answers that are the same for every such core. Each layer keeps its own register
// map, identification, halting and breakpoint encodings.
#include "ARMDebugRegisterPairs.h"
#include "SystemBusRanges.h"
#include "target/trace/CoreSightDebugInterface.h"

class CoreSightCoreDebugInterface : public CoreSightDebugInterface, public ARMDebugRegisterPairs
{
public:
    explicit CoreSightCoreDebugInterface(ARMHardwareTargetInterface *owner);
    ~CoreSightCoreDebugInterface() override;

    bool coreIdentified() override;
    void afterReset() override;
    void attach() override;
    bool runToAddress(uint32_t address, uint32_t timeout) override;
    void clearHardwareBreakpoints() override;
    bool hasVectorCatch() override;
    bool stepInterruptsEnabled() override;
    void setStepInterruptsEnabled(bool enabled) override;
    void pokeWord(uint32_t address, uint32_t value) override;
    uint32_t peekWord(uint32_t address) override;
    bool canAttachRunning() override;
    bool canCycleCount() override;
    bool cycleCountEnabled() override;
    bool waitForDebugState(uint32_t timeout) override;
    uint32_t readDebugRegister(uint32_t number) override;
    void writeDebugRegister(uint32_t number, uint32_t value) override;
    void startITMTrace(unsigned traceBusID, int timestamping, uint32_t enableMask, uint32_t privilegeMask,
                       unsigned pcSampling, bool traceExceptions, bool dataTracePC, int displayPort) override;
    void stopITMTrace() override;
    void stopAndReset(uint32_t delay) override;
    // The debug-entry method the transport captured at the last entry; 0 here.
    uint32_t methodOfEntry() override;
    void clearMethodOfEntry() override;

    virtual bool isHalted() = 0;
    // Reads the core's state and sets `halted` when the core is halted; false while it runs.
    virtual bool enterDebugState() = 0;
    virtual bool hasSystemBusAccessPort() = 0;
    virtual void setSystemBusRange(uint32_t use, uint32_t first, uint32_t last) = 0;

    bool secureDebugIsAvailable() const { return secureDebugAvailable; }

protected:
    uint32_t debugRegister(uint32_t number);
    void setDebugRegister(uint32_t number, uint32_t value);
    // The "use_adiv5_AHB" property (access mask, then an optional first address and size) and the
    // reset and port functions; false for any other call.
    bool callSystemBusScriptFunction(const TargetScriptCall &call, int id, ESValue *result);

    bool identified = false;
    bool secureDebugAvailable = false;
    bool cycleCountOn = false;
    bool hasCycleCounter = false;
    SystemBusRanges systemBusRanges;
};
