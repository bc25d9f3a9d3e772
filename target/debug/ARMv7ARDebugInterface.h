#pragma once
// The architecture layer of ARMv7-A and ARMv7-R cores with a memory-mapped debug component
// (Cortex-A5, A7, A8, A9, A15, R4, R5): identification and halting debug, halt, run to an
// address, reset and halt, vector catch, stop reasons, the breakpoint and watchpoint pairs, the
// performance monitor's cycle counter, cache maintenance after instruction writes, the CoreSight
// ITM, the register view and the script functions. Transports supply debug-state entry and exit
// and the memory and core-register transfers.
#include "CoreSightCoreDebugInterface.h"

#include <vector>

class ARMv7ARDebugInterface : public CoreSightCoreDebugInterface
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

    uint32_t identifiedDIDR() const { return didr; }

protected:
    uint32_t didr = 0;
    uint32_t vectorCatchInfo = 0;

};
