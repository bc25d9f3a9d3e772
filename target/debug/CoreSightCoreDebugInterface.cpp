#include "CoreSightCoreDebugInterface.h"

#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetScriptCall.h"

CoreSightCoreDebugInterface::CoreSightCoreDebugInterface(ARMHardwareTargetInterface *owner)
    : CoreSightDebugInterface(owner)
{
}

CoreSightCoreDebugInterface::~CoreSightCoreDebugInterface() = default;

uint32_t CoreSightCoreDebugInterface::debugRegister(uint32_t number)
{
    uint32_t value = 0;
    readCoreDebugRegister(number, value);
    return value;
}

void CoreSightCoreDebugInterface::setDebugRegister(uint32_t number, uint32_t value)
{
    writeCoreDebugRegister(number, value);
}

bool CoreSightCoreDebugInterface::coreIdentified() { return identified; }
void CoreSightCoreDebugInterface::afterReset() {}
void CoreSightCoreDebugInterface::attach() {}

bool CoreSightCoreDebugInterface::runToAddress(uint32_t address, uint32_t timeout)
{
    return runToAddressWithPairZero(address, [&] {
        run();
        return waitForDebugState(timeout);
    });
}

void CoreSightCoreDebugInterface::clearHardwareBreakpoints() { breakpointPairsUsed = watchpointPairsUsed = 0; }
bool CoreSightCoreDebugInterface::hasVectorCatch() { return true; }
bool CoreSightCoreDebugInterface::stepInterruptsEnabled() { return false; }
void CoreSightCoreDebugInterface::setStepInterruptsEnabled(bool) {}
void CoreSightCoreDebugInterface::pokeWord(uint32_t address, uint32_t value) { writeWords(address, 1, &value); }

uint32_t CoreSightCoreDebugInterface::peekWord(uint32_t address)
{
    uint32_t value = 0;
    readWords(address, 1, &value);
    return value;
}

bool CoreSightCoreDebugInterface::canAttachRunning() { return true; }
bool CoreSightCoreDebugInterface::canCycleCount() { return hasCycleCounter; }
bool CoreSightCoreDebugInterface::cycleCountEnabled() { return cycleCountOn; }

bool CoreSightCoreDebugInterface::waitForDebugState(uint32_t timeout)
{
    return waitUntilHalted(timeout, [this] { return isHalted(); }, [this] { return enterDebugState(); });
}

uint32_t CoreSightCoreDebugInterface::readDebugRegister(uint32_t number) { return debugRegister(number); }

void CoreSightCoreDebugInterface::writeDebugRegister(uint32_t number, uint32_t value)
{
    setDebugRegister(number, value);
}

void CoreSightCoreDebugInterface::startITMTrace(unsigned traceBusID, int timestamping, uint32_t enableMask, uint32_t,
                                                unsigned, bool, bool, int)
{
    startCoreSightITM(traceBusID, timestamping, enableMask);
}

void CoreSightCoreDebugInterface::stopITMTrace() { stopCoreSightITM(); }
void CoreSightCoreDebugInterface::stopAndReset(uint32_t delay) { haltAfterReset(delay); }
uint32_t CoreSightCoreDebugInterface::methodOfEntry() { return 0; }
void CoreSightCoreDebugInterface::clearMethodOfEntry() {}

bool CoreSightCoreDebugInterface::callSystemBusScriptFunction(const TargetScriptCall &call, int id, ESValue *result)
{
    TargetInterfaceHelperFunctions *h = helper();
    if (h && id == 66 && h->argString(call, 0) == "use_adiv5_AHB") {
        auto arg = [&](int i) { return uint32_t(h->argUnsigned(call, i, 0)); };
        if (call.argc == 4)
            setSystemBusRange(arg(1), arg(2), arg(2) + arg(3) - 1);
        else
            setSystemBusRange(arg(1), 0, 0xFFFFFFFF);
        h->setUndefined(result);
        return true;
    }
    return callResetAndPortScriptFunction(call, id, result);
}
