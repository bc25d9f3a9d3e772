#pragma once
// The XScale debug layer's common part: the reset and debug-handler settings, the bookkeeping of
// the two instruction and two data breakpoint units, and the debug registers (IBCR0, IBCR1, DBR0,
// DBR1, DBCON, DCSR) as the transport sets them through the handler.
#include "target/trace/ARMDebugInterface.h"

#include <functional>

class ARMXScaleDebugInterface : public ARMDebugInterface
{
public:
    enum DebugRegister : uint32_t { IBCR0 = 0, IBCR1 = 1, DBR0 = 2, DBR1 = 3, DBCON = 4, DCSR = 5 };
    static constexpr uint32_t debugRegisterCount = 6;

    explicit ARMXScaleDebugInterface(ARMHardwareTargetInterface *owner);
    ~ARMXScaleDebugInterface() override;

    // Indexes 0 to 5 only; others do nothing.
    virtual void setDebugRegister(uint32_t index, uint32_t value) = 0;
    virtual uint32_t debugRegister(uint32_t index) = 0;

    ARMRangedBreakpoint *setHardwareBreakpoint(uint32_t address, uint32_t length, uint32_t value, uint32_t mask,
                                               int ignoreCount, uint32_t flags) override;
    void clearHardwareBreakpoints() override;
    void callScriptFunction(ESContext *context, const TargetScriptCall &call, int id, ESValue *result) override;

    // One instruction carried out on the host over the target's memory and the register file, for
    // the instruction at the reset vector, whose cached line branches into the handler. The
    // instruction simulator lives above the targets, so whoever has it installs it.
    using InstructionStepper = std::function<bool(ARMTargetInterface *target, ARMRegisters &registers, int architecture)>;
    static void setInstructionStepper(InstructionStepper stepper);
    static const InstructionStepper &instructionStepper();

    uint32_t resetDelay = 10;
    uint32_t postResetDelay = 25;
    uint32_t postResetCycles = 2030;
    uint32_t postLdicCycles = 15;
    bool syncExceptionVectors = false;
    uint32_t instructionUnitsInUse = 0;
    uint32_t dataUnitsInUse = 0;
    uint32_t dbconMirror = 0;
};
