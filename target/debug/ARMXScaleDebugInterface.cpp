/*
 * Hands out the XScale breakpoint units and accepts the layer's script settings. Instruction and
 * data breakpoints draw on separate pools of two units, tracked in masks that the breakpoint
 * objects update themselves. The instruction stepper is kept once for the whole process, not per
 * interface.
 */
#include "ARMXScaleDebugInterface.h"

#include "ARMXScaleBreakpoint.h"
#include "HException.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetScriptCall.h"

namespace {

// The function-local static is created on first use, so a stepper can be registered during static
// initialisation without depending on the order of source files.
ARMXScaleDebugInterface::InstructionStepper &stepperSlot()
{
    static ARMXScaleDebugInterface::InstructionStepper stepper;
    return stepper;
}

// The free unit of two, or -1.
int freeUnit(uint32_t inUse) { return !(inUse & 1) ? 0 : !(inUse & 2) ? 1 : -1; }

} // namespace

ARMXScaleDebugInterface::ARMXScaleDebugInterface(ARMHardwareTargetInterface *owner) : ARMDebugInterface(owner) {}
ARMXScaleDebugInterface::~ARMXScaleDebugInterface() = default;

void ARMXScaleDebugInterface::setInstructionStepper(InstructionStepper stepper) { stepperSlot() = std::move(stepper); }
const ARMXScaleDebugInterface::InstructionStepper &ARMXScaleDebugInterface::instructionStepper() { return stepperSlot(); }

ARMRangedBreakpoint *ARMXScaleDebugInterface::setHardwareBreakpoint(uint32_t address, uint32_t, uint32_t value, uint32_t,
                                                                    int ignoreCount, uint32_t flags)
{
    if (value != 0xFFFFFFFF)
        throw DebuggerBreakpointFailure("Data value match breakpoints not supported");
    const bool instruction = flags & ARMBreakpoint::Execute;
    // Execute takes precedence: a request that also carries data flags becomes an instruction
    // breakpoint. This call just finds a free unit; the breakpoint's constructor marks it as
    // taken.
    const int unit = freeUnit(instruction ? instructionUnitsInUse : dataUnitsInUse);
    if (unit < 0)
        throw DebuggerBreakpointFailure("Not enough hardware breakpoints");
    if (instruction)
        return new ARMXScaleInstructionBreakpoint(this, uint32_t(unit), address, ignoreCount, flags);
    return new ARMXScaleDataBreakpoint(this, uint32_t(unit), address, ignoreCount, flags);
}

void ARMXScaleDebugInterface::clearHardwareBreakpoints()
{
    instructionUnitsInUse = 0;
    dataUnitsInUse = 0;
    // The mirror starts from zero with the masks, so the next data breakpoint does not bring old
    // mode bits back into DBCON. No register is written here.
    dbconMirror = 0;
}

void ARMXScaleDebugInterface::callScriptFunction(ESContext *context, const TargetScriptCall &call, int id,
                                                 ESValue *result)
{
    TargetInterfaceHelperFunctions *h = helper();
    // Id 66 sets a named option: argument 0 is the name and argument 1 the value. Other ids, and
    // calls made without a helper, go to the base class.
    if (h && id == 66) {
        const QString name = h->argString(call, 0);
        // Reading the number is deferred until a numeric option is recognised, because
        // sync_exception_vectors reads the same argument as a boolean.
        auto number = [&] { return uint32_t(h->argUnsigned(call, 1, 0)); };
        if (name == "reset_delay")
            resetDelay = number();
        else if (name == "post_reset_delay")
            postResetDelay = number();
        else if (name == "post_reset_cycles")
            postResetCycles = number();
        else if (name == "post_ldic_cycles")
            postLdicCycles = number();
        else if (name == "sync_exception_vectors")
            syncExceptionVectors = h->argBoolean(call, 1);
        else
            ARMDebugInterface::callScriptFunction(context, call, id, result);
        // Unknown names were already passed to the base class above, so returning here keeps it
        // from handling the same call twice.
        return;
    }
    ARMDebugInterface::callScriptFunction(context, call, id, result);
}
