#pragma once
// The architecture layer of ARMv8-A cores (Cortex-A32, A35, A53) with the ARMv8 external debug
// interface reached through CoreSight: identification and the preparation of the debug logic
// (software lock, OS lock, power, halting debug), halt and restart through the cross-trigger
// interface, run to an address, reset and exception catch, the breakpoint and watchpoint pairs,
// the PMU cycle counter, ITM trace, the register view and the script functions. Transports supply
// debug-state entry and exit with the halt status, core registers and memory.
#include "CoreSightCoreDebugInterface.h"

class ARMv8ADebugInterface : public CoreSightCoreDebugInterface
{
public:
    // Registers of the core's debug component by number (word index).
    enum Register : uint32_t {
        EDESR = 8, EDECR = 9, EDWARlo = 12, EDWARhi = 13, EDSCR = 34, DBGDTRTX = 35, EDACR = 37, EDECCR = 38,
        EDPCSRlo = 40, EDCIDSR = 41, EDVIDSR = 42, EDPCSRhi = 43, OSLAR = 192, EDPRCR = 196, EDPRSR = 197,
        DBGBVR = 256, DBGBCR = 258, DBGWVR = 512, DBGWCR = 514, MIDR = 832, EDPFRlo = 840, EDPFRhi = 841,
        EDDFRlo = 842, EDDFRhi = 843, EDAA32PFRlo = 856, EDAA32PFRhi = 857, DBGCLAIMSET = 1000, DBGCLAIMCLR = 1001,
        EDDEVAFF0 = 1002, EDDEVAFF1 = 1003, EDLAR = 1004, EDLSR = 1005, DBGAUTHSTATUS = 1006, EDDEVARCH = 1007,
        EDDEVID2 = 1008, EDDEVID1 = 1009, EDDEVID = 1010, EDDEVTYPE = 1011,
    };
    // Halt status values the transport captures.
    enum HaltStatus : uint32_t { BreakpointHalt = 0x07, ExternalRequest = 0x13, ResetCatch = 0x27,
                                 WatchpointHalt = 0x2B, ExceptionCatch = 0x37 };
    static constexpr uint32_t HDE = 1u << 14, TXfull = 1u << 29;

    explicit ARMv8ADebugInterface(ARMHardwareTargetInterface *owner);
    ~ARMv8ADebugInterface() override;

    bool targetConnectionLost() override;
    void releaseDebug() override;
    void run() override;
    void stop() override;
    int stopReason() override;
    ARMRangedBreakpoint *setHardwareBreakpoint(uint32_t address, uint32_t length, uint32_t value, uint32_t mask,
                                               int ignoreCount, uint32_t flags) override;
    void setVectorCatch(uint32_t mask) override;
    uint32_t vectorCatchReason() override;
    void writeInstruction(uint32_t address, uint32_t value, bool isWord) override;
    void registerScriptFunctions(ESContext *context, ESObjectRecord *object) override;
    void callScriptFunction(ESContext *context, const TargetScriptCall &call, int id, ESValue *result) override;
    void enableCycleCount(bool enable, bool reset) override;
    uint64_t cycleCount() override;
    void buildRegisterView() override;
    void identify(bool identify) override;
    bool isHalted() override;
    void haltAfterReset(uint32_t delay) override;

private:
    // One word on the debug bus at a component's base plus a byte offset.
    uint32_t readComponentWordAt(uint32_t address);
    void writeComponentWordAt(uint32_t address, uint32_t value);
};
