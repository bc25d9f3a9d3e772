#include "ARMTargetInterface.h"

#include "ARMRegisters.h"
#include "StoppedAccess.h"

#include "base/core/HException.h"
#include "debugger/breakpoints/ARMBreakpoint.h"
#include "project/StandardProjectSystem.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetScriptFunction.h"
#include "target/core/TargetScriptCall.h"
#include "toolchain/arm/ARMPlatformProjectSystem.h"
#include "toolchain/gcc/TaviskGCCProjectSystem.h"

#include <memory>

namespace {

#define ARM_REGISTER_LIST                                                                                              \
    "r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15, sp, lr, pc, cpsr, r8_fiq, r9_fiq, "        \
    "r10_fiq, r11_fiq, r12_fiq, r13_fiq, r14_fiq, spsr_fiq, r13_svc, r14_svc, spsr_svc, r13_abt, r14_abt, spsr_abt, " \
    "r13_irq, r14_irq, spsr_irq, r13_und, r14_und, spsr_und."

const TargetScriptFunction armFunctions[] = {
    {40, "commReadWord", 0, "<b>TargetInterface.commReadWord()</b> returns a word from the ARM7/ARM9 debug comms channel."},
    {41, "commWriteWord", 1, "<b>TargetInterface.commWriteWord(word)</b> writes a word to the ARM7/ARM9 debug comms channel."},
    {42, "executeFunction", 3, "<b>TargetInterface.executeFunction(address, parameter, timeout)</b> calls a function at address with the parameter and returns the function result. The timeout is in milliseconds."},
    {43, "setRegister", 2, "<b>TargetInterface.setRegister(registername, value)</b> sets the register to the value, register is a string specifying the register to get and must be one of " ARM_REGISTER_LIST},
    {44, "getRegister", 1, "<b>TargetInterface.getRegister(registername)</b> returns the value of the register, register is a string specifying the register to get and must be one of " ARM_REGISTER_LIST},
    {45, "runToAddress", 2, "<b>TargetInterface.runToAddress(address, timeout)</b> sets a breakpoint at address, starts the target executing and waits for the breakpoint to be hit. The timeout is in milliseconds."},
    {46, "runFromAddress", 2, "<b>TargetInterface.runFromAddress(address, timeout)</b> start the target executing at address and waits for a breakpoint to be hit. The timeout is in milliseconds."},
    {47, "runFromToAddress", 3, "<b>TargetInterface.runFromToAddress(from, to, timeout)</b> start the target executing at address from and waits for the breakpoint to be hit. The timeout is in milliseconds."},
    {48, "implementation", 0, "<b>TargetInterface.implementation()</b> returns a string defining the target interface implementation."},
    {49, "type", 0, "<b>TargetInterface.type()</b> returns a string defining the target interface type."},
};

#undef ARM_REGISTER_LIST

// The register number ARMRegisters gives for a name that names no register.
constexpr int NoRegister = 43;

} // namespace

ARMTargetInterface::ARMTargetInterface(const QString &, const QString &, unsigned interfaceKind, const QString &name,
                                       TargetInterfaceHelperFunctions *helperFunctions)
    : TargetInterface(interfaceKind, name, helperFunctions), TargetMemoryInterface(0, 4, false),
      TargetRTTImplementation(this)
{
}

ARMTargetInterface::~ARMTargetInterface() = default;

bool ARMTargetInterface::connected() { return connectedFlag; }

TargetMemoryInterface *ARMTargetInterface::memoryInterface() { return this; }

void ARMTargetInterface::flush()
{
    TargetMemoryInterface *memory = memoryInterface();
    // The embedded memory part shares this slot; its own flush is the base's.
    if (memory == static_cast<TargetMemoryInterface *>(this))
        TargetMemoryInterface::flush();
    else if (memory)
        memory->flush();
}

void ARMTargetInterface::invalidateCaches(bool)
{
    clearMemorySegmentsCache();
    invalidateTargetState();
}

void ARMTargetInterface::prepareLoad() { beginStoppedAccess(); }
void ARMTargetInterface::finishLoad() { endStoppedAccess(0); }

void ARMTargetInterface::registerScriptFunctions(ESContext *context, ESObjectRecord *object)
{
    registerScriptFunctionTable(*this, context, object, "ARMTargetInterface.prototype.", armFunctions);
    TargetInterface::registerScriptFunctions(context, object);
}

void ARMTargetInterface::callScriptFunction(ESContext *context, TargetInterfaceHelperFunctions *h,
                                            const TargetScriptCall &call, ESValue *result)
{
    const int order = isBigEndian();
    auto arg = [&](int i) { return uint32_t(h->argUnsigned(call, i, order)); };
    auto registerFor = [&] { return armRegisters()->registerNumber(h->argString(call, 0).toLower()); };
    switch (h->callId(call)) {
    case 40: {
        uint32_t word = 0;
        readWords(1, &word, 0);
        h->setNumber(result, word);
        break;
    }
    case 41: {
        const uint32_t word = arg(0);
        writeWords(1, &word, 0, false);
        break;
    }
    case 42:
        h->setNumber(result, executeFunction(arg(0), arg(1), 0, 0, 0, 0xFFFFFFFF, 0, arg(2), nullptr, nullptr,
                                             nullptr));
        break;
    case 43: {
        const int number = registerFor();
        if (number != NoRegister)
            armRegisters()->setRegisterValue(number, arg(1));
        break;
    }
    case 44: {
        const int number = registerFor();
        if (number != NoRegister)
            h->setNumber(result, armRegisters()->registerValue(number));
        break;
    }
    case 45:
        if (!runToAddress(arg(0), arg(1)))
            throwError("TargetInterface.runToAddress() timed out");
        break;
    case 46:
        if (!runFromAddress(arg(0), arg(1)))
            throwError("TargetInterface.runFromAddress() timed out");
        break;
    case 47:
        if (!runFromToAddress(arg(0), arg(1), arg(2)))
            throwError("TargetInterface.runFromToAddress() timed out");
        break;
    case 48:
        h->setString(result, implementation());
        break;
    case 49:
        h->setString(result, type());
        break;
    default:
        TargetInterface::callScriptFunction(context, h, call, result);
        break;
    }
}

bool ARMTargetInterface::reset(bool forDownload)
{
    if (resetScriptText.isEmpty())
        return true;
    return runTargetScript(forDownload ? "Preparing target for download" : "Preparing target for user application",
                           resetScriptText, false, "Reset");
}

void ARMTargetInterface::setProject(ProjectElement *project, const QString &configuration)
{
    TargetInterface::setProject(project, configuration);
    ARMPlatformProjectSystem *platform = platformProjectSystem();
    setBigEndian(platform && platform->endianness(project, configuration) ? 1 : 0);
    resetScriptText = getProjectProperty("target_reset_script", true);
}

void ARMTargetInterface::setConnected(bool flag) { connectedFlag = flag; }

bool ARMTargetInterface::projectPropertyEquals(const QString &propertyName, bool expand, const QString &config,
                                               const QString &text)
{
    if (propertyName == "arm_v8M_has_cmse")
        return hasCMSE();
    return TargetInterface::projectPropertyEquals(propertyName, expand, config, text);
}

void *ARMTargetInterface::commsInterface() { return static_cast<TargetCommsInterface *>(this); }
void *ARMTargetInterface::rttInterface() { return static_cast<TargetRTTImplementation *>(this); }

bool ARMTargetInterface::flagBit(int bit) { return (interfaceKind() >> bit) & 1; }

bool ARMTargetInterface::canEraseAll() { return targetCanEraseAll(); }
bool ARMTargetInterface::canErase() { return targetCanErase(); }
bool ARMTargetInterface::eraseRequired() { return targetEraseRequired(); }
bool ARMTargetInterface::canLockAll() { return targetCanLockAll(); }
bool ARMTargetInterface::canLock() { return targetCanLock(); }
bool ARMTargetInterface::canUnlockAll() { return targetCanUnlockAll(); }
bool ARMTargetInterface::canUnlock() { return targetCanUnlock(); }
bool ARMTargetInterface::canVerify() { return targetCanVerify(); }
bool ARMTargetInterface::targetCanEraseAll() { return flagBit(11); }
bool ARMTargetInterface::targetCanErase() { return flagBit(8); }
bool ARMTargetInterface::targetEraseRequired() { return flagBit(18); }
bool ARMTargetInterface::targetCanLockAll() { return flagBit(14); }
bool ARMTargetInterface::targetCanLock() { return flagBit(13); }
bool ARMTargetInterface::targetCanUnlockAll() { return flagBit(16); }
bool ARMTargetInterface::targetCanUnlock() { return flagBit(15); }
bool ARMTargetInterface::targetCanVerify() { return flagBit(3) && !flagBit(17); }

MemorySegmentList &ARMTargetInterface::memorySegments()
{
    return TargetInterface::memorySegments();
}

bool ARMTargetInterface::supportsChains() { return false; }

bool ARMTargetInterface::needsHardwareBreakpoint(uint64_t address)
{
    const MemorySegment *segment = memorySegments().find(address);
    return segment && segment->access() != MemorySegment::ReadWrite;
}

ARMBreakpoint *ARMTargetInterface::setStepBreakpoint(uint64_t address, bool isARM, bool hardware)
{
    const uint32_t flags = ARMBreakpoint::Temporary | ARMBreakpoint::Execute | (isARM ? uint32_t(ARMBreakpoint::ARMInstruction) : 0u);
    return setBreakpoint(address, 1, 0, 0xFFFFFFFF, 0, flags, hardware);
}

bool ARMTargetInterface::useHardwareBreakpoint(uint64_t address, bool allowSoftware, bool &pending)
{
    pending = false;
    if (!allowSoftware)
        return true;
    const MemorySegment *segment = memorySegments().find(address);
    const int mode = (!segment || segment->access() != MemorySegment::ReadWrite) ? readOnlyMemoryBreakpointMode()
                                                                                  : ramBreakpointMode();
    if (mode == 0)
        return true;
    if (mode != 1)
        return false;
    if (debugSessionIsActive())
        return true;
    pending = true;
    return false;
}

void ARMTargetInterface::commsWriteBytes(uint32_t count, const unsigned char *data, uint32_t timeout, bool flag)
{
    std::vector<uint32_t> words((uint64_t(count) + 3) / 4, 0);
    for (uint32_t i = 0; i < count; ++i)
        words[i / 4] |= uint32_t(data[i]) << (8 * (i % 4));
    writeWords(uint32_t(words.size()), words.data(), timeout, flag);
}

void ARMTargetInterface::commsReadBytes(uint32_t count, unsigned char *buffer, uint32_t timeout)
{
    std::vector<uint32_t> words((uint64_t(count) + 3) / 4, 0);
    readWords(uint32_t(words.size()), words.data(), timeout);
    for (uint32_t i = 0; i < count; ++i)
        buffer[i] = uint8_t(words[i / 4] >> (8 * (i % 4)));
}

uint32_t ARMTargetInterface::executeFunction(uint32_t address, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3,
                                             uint32_t stackPointer, uint32_t returnAddress, uint32_t timeout,
                                             uint32_t *r1Result, const uint32_t *r9Value, const char *functionName)
{
    StoppedAccess access(*this);
    ARMRegisters *file = armRegisters();
    // The registers as the stopped program sees them in its mode: an A/R core in a banked mode
    // runs the call on that mode's r8-r14. The status register goes back first, so that the
    // others return to the bank they were read from.
    std::vector<int> saved = {16, 0, 1, 2, 3};
    if (r9Value)
        saved.push_back(9);
    for (int kind : {12, 13, 14, 15})
        saved.push_back(kind);
    std::vector<uint32_t> values;
    for (int kind : saved)
        values.push_back(file->readRegister(kind));
    auto restore = [&] {
        for (size_t i = 0; i < saved.size(); ++i)
            file->writeRegister(saved[i], values[i]);
    };
    uint32_t result = 0;
    bool ok;
    try {
        ok = callFunction(address, r0, r1, r2, r3, stackPointer == 0xFFFFFFFF ? file->readRegister(13) : stackPointer,
                          returnAddress == 0 ? file->readRegister(14) : returnAddress, timeout, result, r1Result,
                          r9Value);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    if (!ok)
        throwError(functionName ? std::string("execute function timed out ") + functionName
                                : std::string("execute function timed out"));
    return result;
}

bool ARMTargetInterface::runToAddress(uint32_t address, uint32_t timeout)
{
    bool ok;
    {
        StoppedAccess access(*this);
        ok = runTo(address, timeout);
        if (!ok)
            stop();
    }
    if (!ok)
        throwError("runToAddress timeout");
    return true;
}

bool ARMTargetInterface::runFromAddress(uint32_t address, uint32_t timeout)
{
    bool ok;
    {
        StoppedAccess access(*this);
        armRegisters()->setThumbState(address & 1);
        armRegisters()->setProgramCounter(address & ~1u);
        ok = runUntilStop(timeout);
        if (!ok)
            stop();
    }
    if (!ok)
        throwError("runFromAddress timeout");
    return true;
}

bool ARMTargetInterface::runFromToAddress(uint32_t from, uint32_t to, uint32_t timeout)
{
    bool ok;
    {
        StoppedAccess access(*this);
        armRegisters()->setThumbState(from & 1);
        armRegisters()->setProgramCounter(from & ~1u);
        ok = runTo(to, timeout);
        if (!ok)
            stop();
    }
    if (!ok)
        throwError("runFromToAddress timeout");
    return true;
}

bool ARMTargetInterface::readCoprocessorRegister(int, int, int, int, int, uint32_t &) { return false; }
bool ARMTargetInterface::writeCoprocessorRegister(int, int, int, int, int, uint32_t) { return false; }
bool ARMTargetInterface::readCoprocessorRegister64(int, int, int, uint64_t &) { return false; }
bool ARMTargetInterface::writeCoprocessorRegister64(int, int, int, uint64_t) { return false; }
bool ARMTargetInterface::readFloatingPointRegister(int, int, int, uint64_t &) { return false; }
bool ARMTargetInterface::writeFloatingPointRegister(int, int, int, uint64_t) { return false; }
int ARMTargetInterface::readOnlyMemoryBreakpointMode() { return 0; }
int ARMTargetInterface::ramBreakpointMode() { return 2; }
void ARMTargetInterface::restoreSoftwareBreakpoints() {}
int ARMTargetInterface::coreCount() { return 0; }
const char *ARMTargetInterface::coreName(int, int &) { return nullptr; }
void ARMTargetInterface::clearTrace() {}
void ARMTargetInterface::setTraceEnabled(bool) {}
bool ARMTargetInterface::traceEnabled() { return false; }
void ARMTargetInterface::rewindTrace() {}
const void *ARMTargetInterface::nextTraceRecord() { return nullptr; }
unsigned ARMTargetInterface::traceCapabilities() { return 0; }
void ARMTargetInterface::resetExecutionCounts() {}
void ARMTargetInterface::firstExecutionCount() {}
bool ARMTargetInterface::nextExecutionCount(uint64_t &, uint64_t &) { return false; }
uint64_t ARMTargetInterface::executionCountTotal() { return 0; }

bool ARMTargetInterface::hasCMSE()
{
    ARMPlatformProjectSystem *platform = platformProjectSystem();
    return platform && platform->hasCMSE(boundProject(), boundConfiguration());
}

QStringList ARMTargetInterface::componentViews() { return QStringList(); }
void *ARMTargetInterface::componentView(const QString &) { return nullptr; }
int ARMTargetInterface::readComponentRegister(const QString &, const QString &, uint64_t &) { return 0; }
int ARMTargetInterface::writeComponentRegister(const QString &, const QString &, uint64_t) { return 0; }
bool ARMTargetInterface::readComponentRegister(uint32_t, uint32_t &) { return false; }
bool ARMTargetInterface::writeComponentRegister(uint32_t, uint32_t) { return false; }

ARMPlatformProjectSystem *ARMTargetInterface::platformProjectSystem()
{
    auto *system = dynamic_cast<TaviskGCCProjectSystem *>(boundProjectSystem());
    if (!system || !boundProject())
        return nullptr;
    return dynamic_cast<ARMPlatformProjectSystem *>(system->platformProjectSystem(boundProject(),
                                                                                  boundConfiguration()));
}

template <typename Result>
Result ARMTargetInterface::askPlatform(Result (ARMPlatformProjectSystem::*query)(ProjectElement *, const QString &),
                                       Result fallback)
{
    ARMPlatformProjectSystem *platform = platformProjectSystem();
    return platform ? (platform->*query)(boundProject(), boundConfiguration()) : fallback;
}

ARMArchitecture ARMTargetInterface::architecture()
{
    return askPlatform(&ARMPlatformProjectSystem::architecture, unknownArchitecture);
}

ARMCoreType ARMTargetInterface::coreType()
{
    return askPlatform(&ARMPlatformProjectSystem::coreType, unknownCoreType);
}

bool ARMTargetInterface::isBE8()
{
    return askPlatform(&ARMPlatformProjectSystem::propertyIsBE8, false);
}

bool ARMTargetInterface::hasFPU()
{
    return askPlatform(&ARMPlatformProjectSystem::hasFPU, false);
}

bool ARMTargetInterface::fpuHasD16()
{
    return askPlatform(&ARMPlatformProjectSystem::fpuIsD16, false);
}

bool ARMTargetInterface::fpuSinglePrecisionOnly()
{
    return askPlatform(&ARMPlatformProjectSystem::fpuIsSinglePrecision, false);
}

bool ARMTargetInterface::hasMonitorMode()
{
    return askPlatform(&ARMPlatformProjectSystem::hasMonitorMode, false);
}

bool ARMTargetInterface::hasHypervisorMode()
{
    return askPlatform(&ARMPlatformProjectSystem::hasHypervisorMode, false);
}

bool ARMTargetInterface::hasVectorExtension()
{
    return askPlatform(&ARMPlatformProjectSystem::hasMVE, false);
}


bool ARMTargetInterface::isARMProfile(unsigned arch)
{
    switch (arch) {
    case v6M:
    case v7M:
    case v7EM:
    case v8M_Baseline:
    case v8M_Mainline:
    case v8_1M_Mainline:
        return false;
    default:
        return true;
    }
}

bool ARMTargetInterface::isARMProfile()
{
    return isARMProfile(architecture());
}

uint32_t ARMTargetInterface::defaultVectorCatchMask(unsigned arch)
{
    switch (arch) {
    case v6M:
    case v8M_Baseline:
        return 0x400;
    case v7M:
    case v7EM:
        return 0x7F0;
    case v8A:
        return 0;
    case v8M_Mainline:
    case v8_1M_Mainline:
        return 0xFF0;
    default:
        return 0x1A;
    }
}

uint32_t ARMTargetInterface::defaultVectorCatchMask()
{
    return defaultVectorCatchMask(architecture());
}

QString ARMTargetInterface::fpuType()
{
    return getProjectProperty("arm_fpu_type", true);
}

QString ARMTargetInterface::deviceName()
{
    const QString detected = deviceType();
    return detected.isEmpty() ? getProjectProperty("arm_target_device_name", false) : detected;
}
