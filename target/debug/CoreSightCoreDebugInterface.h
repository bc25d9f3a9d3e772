#pragma once
// What the architecture layers of the A- and R-profile cores with a memory-mapped debug component
// do alike: register access of the core's debug component, word access to memory, the waits for
// debug state, run to an address through the first breakpoint pair, the cycle-counter state, ITM
// trace and the answers that are the same for every such core. Each layer keeps its own register
// map, identification, halting and breakpoint encodings.
#include "ARMDebugRegisterPairs.h"
#include "SystemBusRanges.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"
#include "target/hardware/ARMHardwareTargetInterface.h"
#include "target/trace/CoreSightDebugInterface.h"

class CoreSightCoreDebugInterface : public CoreSightDebugInterface, public ARMDebugRegisterPairs
{
public:
    // Where a layer's debug component keeps the registers the shared steps touch, by number.
    struct CoreDebugRegisters {
        uint32_t statusControl, haltingDebugEnable, transmitData, transmitFull, pcSample;
        uint32_t lockStatus, lockAccess;
        // The first breakpoint and watchpoint value and control registers and the step to the next pair.
        uint32_t breakpointValue, breakpointControl, watchpointValue, watchpointControl, pairStride;
        // Whether a "use_adiv5_AHB" value is a mask of access sizes rather than a flag for every size.
        bool systemBusSizeMask;
    };

    CoreSightCoreDebugInterface(ARMHardwareTargetInterface *owner, const CoreDebugRegisters &registers);
    ~CoreSightCoreDebugInterface() override;

    bool coreIdentified() override;
    void afterReset() override;
    void attach() override;
    bool runToAddress(uint32_t address, uint32_t timeout) override;
    void clearHardwareBreakpoints() override;
    bool hasVectorCatch() override;
    bool stepInterruptsEnabled() override;
    void setStepInterruptsEnabled(bool enabled) override;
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
    void prepareForReset() override;
    void pollStopped(bool &stopped) override;
    void setBreakpointUnit(uint32_t n, uint32_t value, uint32_t control) override;
    void clearBreakpointUnit(uint32_t n) override;
    void setWatchpointUnit(uint32_t n, uint32_t value, uint32_t control) override;
    void clearWatchpointUnit(uint32_t n) override;
    // The debug-entry method the transport captured at the last entry; 0 here.
    uint32_t methodOfEntry() override;
    void clearMethodOfEntry() override;

    // The transports' connect calls it once the debug port is up.
    virtual void identify(bool identify) = 0;
    virtual bool isHalted() = 0;
    // Reads the core's state and sets `halted` when the core is halted; false while it runs.
    virtual bool enterDebugState() = 0;
    // Writes the core's state back and clears `halted`; on ARMv7-A/R the core runs at once, on
    // ARMv8-A `run` restarts it through the CTI.
    virtual void exitDebugState() = 0;
    virtual bool hasSystemBusAccessPort() = 0;
    virtual void setSystemBusRange(uint32_t use, uint32_t first, uint32_t last);
    // Whether an access of the size (1, 2 or 4) at the address goes through the system-memory access port.
    bool useSystemBus(uint32_t address, unsigned size);

    bool secureDebugIsAvailable() const { return secureDebugAvailable; }

protected:
    uint32_t debugRegister(uint32_t number);
    void setDebugRegister(uint32_t number, uint32_t value);
    // The "use_adiv5_AHB" property (access mask, then an optional first address and size) and the
    // reset and port functions; false for any other call.
    bool callSystemBusScriptFunction(const TargetScriptCall &call, int id, ESValue *result);

    // A hardware breakpoint in a free breakpoint pair, or a watchpoint over the range in a free
    // watchpoint pair (`wideSelect`: its byte-address select for lengths above 4).
    template <class InstructionBreakpoint, class DataBreakpoint>
    ARMRangedBreakpoint *newPairBreakpoint(uint32_t address, uint32_t length, uint32_t mask, int ignoreCount,
                                           uint32_t flags, uint32_t wideSelect);
    // Identification steps alike in every layer. The start takes the core as running and, unless
    // `identify` is false (then it answers false), walks the ROM table, names the core inside the
    // "Identifying" group and opens its software lock; then the "Cortex-%s r%up%u" line is logged
    // and kept, the pair counts logged and kept, the group closed, halting debug enabled (throws
    // when the core refuses it) and the cycle counter's state read from the PMU.
    bool startIdentification(bool identify, const char *(*nameOfKind)(uint32_t), const char *&name,
                             QString &partName);
    void openSoftwareLock();
    void logCoreName(const char *name, const QString &partName, uint32_t revision, uint32_t patch);
    void logPairCounts(uint32_t watchpoints, uint32_t breakpoints, uint32_t contextComparators);
    void endIdentificationGroup();
    void enableHaltingDebug();
    void readCycleCounterState();
    // Pulses the reset line with `delay` ms either side, then re-enables halting debug.
    void pulseResetKeepingHaltingDebug(uint32_t delay);

    bool identified = false;
    bool secureDebugAvailable = false;
    bool cycleCountOn = false;
    bool hasCycleCounter = false;
    SystemBusRanges systemBusRanges;
    const CoreDebugRegisters registers;
};

template <class InstructionBreakpoint, class DataBreakpoint>
ARMRangedBreakpoint *CoreSightCoreDebugInterface::newPairBreakpoint(uint32_t address, uint32_t length, uint32_t mask,
                                                                    int ignoreCount, uint32_t flags,
                                                                    uint32_t wideSelect)
{
    if (flags & ARMBreakpoint::Execute) {
        const uint32_t n = freePair(breakpointPairsUsed, numBreakpointPairs, "Not enough hardware instruction breakpoints");
        const bool hyp = owner && owner->hasHypervisorMode();
        return new InstructionBreakpoint(n, this, address & ~3u, instructionControl(address, flags, hyp), ignoreCount,
                                         flags);
    }
    const uint32_t maskBits = watchpointMask(address, length);
    if (mask != 0xFFFFFFFF)
        throw DebuggerBreakpointFailure("Data valued breakpoints not supported");
    const uint32_t n = freePair(watchpointPairsUsed, numWatchpointPairs, "Not enough hardware data breakpoints");
    const uint32_t control = watchpointControl(address, length, flags, wideSelect) | maskBits << 24;
    return new DataBreakpoint(n, this, address & ~3u, control, ignoreCount, flags);
}

