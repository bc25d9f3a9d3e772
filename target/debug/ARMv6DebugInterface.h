#pragma once
// The architecture layer of ARM11 cores (ARM1136J(F)-S, ARM1176JZ(F)-S), whose debug registers are
// CP14 registers behind the JTAG scan chains: identification and halting debug, halt, run to an
// address, reset and stop, vector catch, stop reasons, the breakpoint and watchpoint pairs, cache
// maintenance after instruction writes, the register view and three script functions. Transports
// supply the raw debug-register access, the halt request, the core state at debug entry and exit,
// memory and the reset line.
#include "ARMDebugRegisterPairs.h"
#include "target/trace/ARMDebugInterface.h"

class ARMv6DebugInterface : public ARMDebugInterface, public ARMDebugRegisterPairs
{
public:
    enum Register : uint32_t { DBGDIDR = 0, DSCR = 1, DBGWFAR = 6, DBGVCR = 7, DBGBVR = 64, DBGBCR = 80, DBGWVR = 96,
                               DBGWCR = 112 };
    static constexpr uint32_t Halted = 1u << 0, HaltingDebugMode = 1u << 14;

    explicit ARMv6DebugInterface(ARMHardwareTargetInterface *owner);
    ~ARMv6DebugInterface() override;

    bool coreIdentified() override;
    bool targetConnectionLost() override;
    void releaseDebug() override;
    void prepareForReset() override;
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
    void writeInstruction(uint32_t address, uint32_t value, bool isWord) override;
    void registerScriptFunctions(ESContext *context, ESObjectRecord *object) override;
    void callScriptFunction(ESContext *context, const TargetScriptCall &call, int id, ESValue *result) override;
    bool canAttachRunning() override;
    bool canCycleCount() override;
    uint64_t cycleCount() override;
    bool waitForDebugState(uint32_t timeout) override;
    uint32_t readDebugRegister(uint32_t number) override;
    void writeDebugRegister(uint32_t number, uint32_t value) override;
    bool etmTraceEnabled() override;
    void buildRegisterView() override;
    // The ETM's registers through the transport's ETM scan chain.
    uint32_t readETMRegister(int index) override;
    void writeETMRegister(int index, uint32_t value) override;

    // No trace buffer is reached through this layer: its registers read as 0.
    uint32_t readRegister(int index) override;
    void writeRegister(int index, uint32_t value) override;
    void readData(int count, uint32_t *words) override;

    virtual bool isHalted();
    virtual void resetAndStop(uint32_t delay);
    // DSCR bits 5:2 as the transport captured them at the last debug entry; 0 here.
    uint32_t methodOfEntry() override;
    void clearMethodOfEntry() override;
    virtual bool readDebugRegisterRaw(uint32_t number, uint32_t &value) = 0;
    virtual bool writeDebugRegisterRaw(uint32_t number, uint32_t value) = 0;
    virtual bool readETMRegisterRaw(uint32_t address, uint32_t &value) = 0;
    virtual void writeETMRegisterRaw(uint32_t address, uint32_t value) = 0;
    void setBreakpointUnit(uint32_t n, uint32_t value, uint32_t control) override;
    void clearBreakpointUnit(uint32_t n) override;
    void setWatchpointUnit(uint32_t n, uint32_t value, uint32_t control) override;
    void clearWatchpointUnit(uint32_t n) override;
    // Asks the core to halt; nothing here.
    virtual void requestHalt();
    // Reads the core's state and sets `halted` when the core is halted; false while it runs.
    virtual bool enterDebugState() = 0;
    // Restores the core's state, lets it run and clears `halted`.
    virtual void exitDebugState() = 0;

    // The transports' connect calls it with the JTAG IDCODE they read.
    void identify(bool identify, uint32_t idcode);

protected:
    // Whether the banks of Monitor mode are read; the Security Extensions are not used here.
    bool securityExtensions = false;
    bool hasETM = false;

private:
    uint32_t rawRegister(uint32_t number);
};
