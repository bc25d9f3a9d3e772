#pragma once
// The architecture layer of ARMv7-A and ARMv7-R cores with a memory-mapped debug component
// (Cortex-A5, A7, A8, A9, A15, R4, R5): identification and halting debug, halt, run to an
// address, reset and halt, vector catch, stop reasons, the breakpoint and watchpoint pairs, the
// performance monitor's cycle counter, cache maintenance after instruction writes, the CoreSight
// ITM, the register view and the script functions. Transports supply debug-state entry and exit
// and the memory and core-register transfers.
#include "ARMDebugRegisterPairs.h"
#include "SystemBusRanges.h"
#include "target/trace/CoreSightDebugInterface.h"

#include <vector>

class ARMv7ARDebugInterface : public CoreSightDebugInterface, public ARMDebugRegisterPairs
{
public:
    // Debug register numbers (word indices in the debug component).
    enum Register : uint32_t {
        DBGDIDR = 0, DBGWFAR = 6, DBGVCR = 7, DBGECR = 9, DBGDSCCR = 10, DBGDSMCR = 11, DBGDTRRX = 32, DBGITR = 33,
        DBGDSCR = 34, DBGDTRTX = 35, DBGDRCR = 36, DBGEACR = 37, DBGPCSR = 40, DBGCIDSR = 41, DBGBVR = 64,
        DBGBCR = 80, DBGWVR = 96, DBGWCR = 112, DBGOSLAR = 192, DBGOSLSR = 193, DBGPRCR = 196, DBGPRSR = 197,
        DBGLAR = 1004, DBGLSR = 1005, DBGAUTHSTATUS = 1006,
    };
    static constexpr uint32_t HALTED = 1u << 0, HDBGen = 1u << 14, TXfull_l = 1u << 26;

    explicit ARMv7ARDebugInterface(ARMHardwareTargetInterface *owner);
    ~ARMv7ARDebugInterface() override;

    bool coreIdentified() override;
    bool targetConnectionLost() override;
    void releaseDebug() override;
    void prepareForReset() override;
    void afterReset() override;
    void run() override;
    void stop() override;
    bool runToAddress(uint32_t address, uint32_t timeout) override;
    void attach() override;
    void pollStopped(bool &stopped) override;
    int stopReason() override;
    ARMRangedBreakpoint *setHardwareBreakpoint(uint32_t address, uint32_t length, uint32_t value, uint32_t mask,
                                               int ignoreCount, uint32_t flags) override;
    void clearHardwareBreakpoints() override;
    bool hasVectorCatch() override;
    void setVectorCatch(uint32_t mask) override;
    uint32_t vectorCatchReason() override;
    bool stepInterruptsEnabled() override;
    void setStepInterruptsEnabled(bool enabled) override;
    void pokeWord(uint32_t address, uint32_t value) override;
    uint32_t peekWord(uint32_t address) override;
    void writeInstruction(uint32_t address, uint32_t value, bool isWord) override;
    void registerScriptFunctions(ESContext *context, ESObjectRecord *object) override;
    void callScriptFunction(ESContext *context, const TargetScriptCall &call, int id, ESValue *result) override;
    bool canAttachRunning() override;
    bool canCycleCount() override;
    bool cycleCountEnabled() override;
    void enableCycleCount(bool enable, bool reset) override;
    uint64_t cycleCount() override;
    bool waitForDebugState(uint32_t timeout) override;
    uint32_t readDebugRegister(uint32_t number) override;
    void writeDebugRegister(uint32_t number, uint32_t value) override;
    void startITMTrace(unsigned traceBusID, int timestamping, uint32_t enableMask, uint32_t privilegeMask,
                       unsigned pcSampling, bool traceExceptions, bool dataTracePC, int displayPort) override;
    void stopITMTrace() override;
    void buildRegisterView() override;

    // The transports' connect calls it once the debug port is up.
    virtual void identify(bool identify);
    virtual bool isHalted();
    void stopAndReset(uint32_t delay) override;
    void haltAfterReset(uint32_t delay) override;
    // DBGDSCR bits 5:2 as the transport captured them at the last debug entry; 0 here.
    uint32_t methodOfEntry() override;
    void clearMethodOfEntry() override;
    void setBreakpointUnit(uint32_t n, uint32_t value, uint32_t control) override;
    void clearBreakpointUnit(uint32_t n) override;
    void setWatchpointUnit(uint32_t n, uint32_t value, uint32_t control) override;
    void clearWatchpointUnit(uint32_t n) override;
    // Reads the core's state and sets `halted` when the core is halted; false while it runs.
    virtual bool enterDebugState() = 0;
    // Restores the core's state, lets it run and clears `halted`.
    virtual void exitDebugState() = 0;
    virtual bool hasSystemBusAccessPort() = 0;

    // Whether an access of the size (1, 2 or 4) at the address goes through the AHB access port.
    bool useSystemBus(uint32_t address, unsigned size);
    void setSystemBusRange(uint32_t sizeMask, uint32_t first, uint32_t last);

    uint32_t identifiedDIDR() const { return didr; }
    bool secureDebugIsAvailable() const { return secureDebugAvailable; }

protected:
    uint32_t didr = 0;
    bool identified = false;
    bool secureDebugAvailable = false;
    bool cycleCountOn = false;
    bool hasCycleCounter = false;
    SystemBusRanges systemBusRanges;
    uint32_t vectorCatchInfo = 0;

private:
    uint32_t debugRegister(uint32_t number);
    void setDebugRegister(uint32_t number, uint32_t value);
};
