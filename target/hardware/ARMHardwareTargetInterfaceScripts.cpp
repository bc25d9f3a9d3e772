// The script functions of the hardware target: the debug interface's own first, then the ones the
// target itself executes (debug-access bracketing, the JTAG clock, coprocessor instructions), then
// the JTAG chain's, the ARM target's and the general ones.
#include "ARMHardwareTargetInterface.h"

#include "target/core/TargetInterfaceHelperFunctions.h"

namespace {
enum TargetScriptId : int {
    BeginDebugAccess = 56, EndDebugAccess = 57, SetMaximumJTAGFrequency = 65, ExecuteMCR = 67, ExecuteMRC = 68,
};

// The fields of an MCR or MRC instruction.
struct CoprocessorFields {
    explicit CoprocessorFields(uint32_t opcode)
        : coprocessor(int(opcode >> 8 & 0xF)), opc1(int(opcode >> 21 & 0x7)), opc2(int(opcode >> 5 & 0x7)),
          crn(int(opcode >> 16 & 0xF)), crm(int(opcode & 0xF))
    {
    }
    int coprocessor, opc1, opc2, crn, crm;
};
} // namespace

void ARMHardwareTargetInterface::registerScriptFunctions(ESContext *context, ESObjectRecord *object)
{
    if (ARMDebugInterface *debug = debugInterface())
        debug->registerScriptFunctions(context, object);
    for (int id : {BeginDebugAccess, EndDebugAccess, SetMaximumJTAGFrequency, ExecuteMRC, ExecuteMCR})
        registerARM7JTAGScriptFunction(context, object, id);
    // The JTAG functions go ahead of the ARM and general target functions, as on every target with
    // a JTAG chain.
    TargetJTAGInterface::registerScriptFunctions(context, object);
    ARMTargetInterface::registerScriptFunctions(context, object);
}

void ARMHardwareTargetInterface::callScriptFunction(ESContext *context, TargetInterfaceHelperFunctions *helper,
                                                    const TargetScriptCall &call, ESValue *result)
{
    const int id = helper->callId(call);
    if (ARMDebugInterface *debug = debugInterface())
        debug->callScriptFunction(context, call, id, result);
    const int order = isBigEndian();
    auto arg = [&](int i) { return uint32_t(helper->argUnsigned(call, i, order)); };
    switch (id) {
    case BeginDebugAccess:
        beginHalt();
        return;
    case EndDebugAccess:
        endHalt(helper->argBoolean(call, 0) ? 1 : 0);
        return;
    case SetMaximumJTAGFrequency:
        setMaximumJTAGFrequency(arg(0));
        return;
    case ExecuteMCR: {
        const CoprocessorFields f(arg(0));
        writeCoprocessorRegister(f.coprocessor, f.opc1, f.opc2, f.crn, f.crm, arg(1));
        return;
    }
    case ExecuteMRC: {
        const CoprocessorFields f(arg(0));
        uint32_t value = 0;
        readCoprocessorRegister(f.coprocessor, f.opc1, f.opc2, f.crn, f.crm, value);
        helper->setNumber(result, value);
        return;
    }
    default:
        break;
    }
    // Ids 50 to 72 are the debug interface's, executed above.
    if (id >= 50 && id <= 72)
        return;
    if (!TargetJTAGInterface::callScriptFunction(helper, context, call, result))
        ARMTargetInterface::callScriptFunction(context, helper, call, result);
}
