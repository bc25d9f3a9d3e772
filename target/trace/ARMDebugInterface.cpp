/*
 * Holds the common behaviour of the ARM debug layers, built on operations that a layer supplies
 * for its own hardware. Many methods are defaults that do nothing or report a feature as absent,
 * so a layer replaces only what it supports. Helpers for a single memory unit go through the block
 * transfers and throw on failure, except pokeWord and peekWord. Stepping without hardware help
 * works out the next address and runs to it. Script calls are dispatched by number, and trace
 * samples and execution counts gather here until they are cleared.
 */
#include "ARMDebugInterface.h"

#include "HException.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetScriptCall.h"
#include "target/jtag/JTAGDeviceIdentification.h"
#include "target/arm/ARMRegisters.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

#include <QThread>

#include <algorithm>

ARMDebugInterface::ARMDebugInterface(ARMHardwareTargetInterface *owner) : owner(owner) {}

ARMDebugInterface::~ARMDebugInterface() = default;

TargetInterfaceHelperFunctions *ARMDebugInterface::helper() const
{
    // A layer may have no owner, so the result can be null and has to be tested before use.
    return owner ? owner->helper() : nullptr;
}

bool ARMDebugInterface::isComparatorTracepoint(const ARMETMTracepoint *) const { return false; }
int ARMDebugInterface::tracepointComparator(const ARMETMTracepoint *) const { return 0; }

// By default, a tracepoint that takes a comparator takes the watchpoint unit of the same number.
bool ARMDebugInterface::usesWatchpointUnit(const ARMETMTracepoint *tracepoint) const
{
    return isComparatorTracepoint(tracepoint);
}

int ARMDebugInterface::watchpointUnit(const ARMETMTracepoint *tracepoint) const
{
    return tracepointComparator(tracepoint);
}

bool ARMDebugInterface::coreIdentified() { return false; }
bool ARMDebugInterface::targetConnectionLost() { return false; }
QString ARMDebugInterface::identification() const { return identificationText; }

void ARMDebugInterface::resetDebugInterface()
{
    // The owner's script goes first and runs even when resetDebugInterfaceEnabled is false: that
    // property only holds back the hardware reset.
    if (owner && owner->hasDebugInterfaceResetScript())
        owner->debugInterfaceReset();
    else if (resetDebugInterfaceEnabled)
        resetDebugInterfaceHardware();
}

void ARMDebugInterface::setNTRST(bool) {}

void ARMDebugInterface::idle()
{
    if (owner)
        owner->idleCallback();
}

// Drives the reset line low and then high and waits after each level, so a delay of 50 takes about
// 100 ms in all. The wait after the rising edge gives the target time to come out of reset.
void ARMDebugInterface::pulseReset(uint32_t delay, bool idleBeforeEdges)
{
    for (const bool level : {false, true}) {
        if (idleBeforeEdges)
            idle();
        setNSRST(level);
        QThread::msleep(delay);
    }
}

uint32_t ARMDebugInterface::ownerStopTimeout() const { return owner ? owner->stopTimeout() : 500; }

// Polls until the core is halted and then returns what enter returns, so false means either that
// the time ran out or that entering debug state failed. The condition stands at the end of the
// loop, so a timeout of 0 still asks once. Calling idle in each round keeps the owner's callback
// running during the wait.
bool ARMDebugInterface::waitUntilHalted(uint32_t timeout, const std::function<bool()> &isHaltedNow,
                                        const std::function<bool()> &enter)
{
    QElapsedTimer clock;
    clock.start();
    do {
        idle();
        if (isHaltedNow())
            return enter();
    } while (uint64_t(clock.elapsed()) <= timeout);
    return false;
}
void ARMDebugInterface::afterReset() {}
void ARMDebugInterface::invalidateMemoryCache() {}
void ARMDebugInterface::resetDebugState() {}

namespace {
// One maker serves all debug interfaces. As a static inside a function it is built at the first
// call, so it can be set from another file's static initialisation whatever the order.
ARMDebugInterface::StepCalculatorMaker &stepCalculatorMaker()
{
    static ARMDebugInterface::StepCalculatorMaker maker;
    return maker;
}
} // namespace

void ARMDebugInterface::setStepCalculatorMaker(StepCalculatorMaker maker) { stepCalculatorMaker() = std::move(maker); }

// Returns null when no maker has been set, so the result needs a test before use.
std::unique_ptr<ARMStepCalculator> ARMDebugInterface::makeStepCalculator(int architecture, ARMTargetInterface *target)
{
    const StepCalculatorMaker &maker = stepCalculatorMaker();
    return maker ? maker(architecture, target) : nullptr;
}

// Layers without a hardware step run to the instruction after the one at the PC.
void ARMDebugInterface::singleStep()
{
    const StepCalculatorMaker &maker = stepCalculatorMaker();
    // The owner gives the registers and the stop timeout, and the maker gives the calculator that
    // decodes branches; a step needs both.
    if (!owner || !maker)
        throw HException("Cannot single step");
    // Interrupts are held off so that a pending one does not divert the run into its handler. The
    // setting found here is put back on each way out.
    const bool interrupts = stepInterruptsEnabled();
    setStepInterruptsEnabled(false);
    bool stopped = false;
    try {
        ARMRegisters &registers = *owner->armRegisters();
        const uint32_t pc = registers.registerValue(15);
        const std::unique_ptr<ARMStepCalculator> calculator = maker(int(owner->architecture()), owner);
        uint32_t target = 0;
        // Starts as the present state and stays so unless branches changes it for a jump between
        // ARM and Thumb code.
        bool thumbAfter = registers.isThumbState();
        uint32_t next = 0;
        if (registers.isThumbState()) {
            const uint16_t first = readHalfWord(pc);
            // A Thumb instruction has one or two halfwords, and the first tells which. A wide one
            // is joined with its first halfword on top, so 0xF000 and 0xF801 give 0xF000F801, and
            // without a branch the step goes to pc + 4 instead of pc + 2.
            const bool wide = calculator->isWideThumb(first);
            const uint32_t instruction = wide ? uint32_t(first) << 16 | readHalfWord(pc + 2) : first;
            next = calculator->branches(registers, pc, instruction, true, target, thumbAfter) ? target
                                                                                               : pc + (wide ? 4 : 2);
        } else {
            next = calculator->branches(registers, pc, readWord(pc), false, target, thumbAfter) ? target : pc + 4;
        }
        // Bit 0 of the address carries the state to run to: 0x8004 is passed as 0x8005 for Thumb
        // code and unchanged for ARM code.
        stopped = runToAddress(next | (thumbAfter ? 1 : 0), owner->stopTimeout());
    } catch (...) {
        // A failed memory access or run must not leave interrupts held off, so the setting is
        // restored before the exception goes on.
        setStepInterruptsEnabled(interrupts);
        throw;
    }
    setStepInterruptsEnabled(interrupts);
    // Tested only after the restore, so that a run that did not stop in time leaves the interrupt
    // setting as it was too.
    if (!stopped)
        throw HException("Cannot single step");
}

int ARMDebugInterface::stopReason() { return BreakpointOrRequest; }
bool ARMDebugInterface::canSetHardwareBreakpointAt(uint32_t) { return true; }
bool ARMDebugInterface::softwareBreakpointPossible(uint32_t) { return true; }
void ARMDebugInterface::debugBegin() {}
void ARMDebugInterface::debugEnd() {}

// Compares in blocks of at most 0x4000 bytes to bound the buffer: a length of 0x9000 is read as
// 0x4000, 0x4000 and 0x1000. A failed read counts as a difference, and a length of 0 is true
// without a read.
bool ARMDebugInterface::verifyBytes(uint32_t address, uint32_t length, const uint8_t *expected)
{
    constexpr uint32_t chunk = 0x4000;
    std::vector<uint8_t> buffer(std::min(length, chunk));
    for (uint32_t done = 0; done < length;) {
        const uint32_t n = std::min(length - done, chunk);
        if (!readByteBlock(address + done, n, buffer.data()) ||
            !std::equal(buffer.begin(), buffer.begin() + n, expected + done))
            return false;
        done += n;
    }
    return true;
}

// The single-unit helpers have no result to carry a failure, so a failed transfer is thrown
// rather than handed on as a value nobody read.
void ARMDebugInterface::checkAccess(bool ok, const char *what, uint32_t address)
{
    // The text in what must be a verb: "read" with address 0x100 gives "Cannot read target memory
    // at 0x00000100".
    if (!ok)
        throw HException(QString::asprintf("Cannot %s target memory at 0x%08x", what, address).toStdString());
}

void ARMDebugInterface::writeWord(uint32_t address, uint32_t value) { checkAccess(writeWords(address, 1, &value), "write", address); }

uint32_t ARMDebugInterface::readWord(uint32_t address)
{
    uint32_t value = 0;
    checkAccess(readWords(address, 1, &value), "read", address);
    return value;
}

// Unlike writeWord, this drops the result of the transfer, so it suits only writes that are
// allowed to fail.
void ARMDebugInterface::pokeWord(uint32_t address, uint32_t value) { writeWords(address, 1, &value); }

// Does not report a failed read: 0 comes back if the transfer left the value untouched, which
// looks the same as a 0 in memory.
uint32_t ARMDebugInterface::peekWord(uint32_t address)
{
    uint32_t value = 0;
    readWords(address, 1, &value);
    return value;
}

void ARMDebugInterface::writeHalfWord(uint32_t address, uint16_t value)
{
    checkAccess(writeHalfWords(address, 1, &value), "write", address);
}

uint16_t ARMDebugInterface::readHalfWord(uint32_t address)
{
    uint16_t value = 0;
    checkAccess(readHalfWords(address, 1, &value), "read", address);
    return value;
}

uint8_t ARMDebugInterface::readByte(uint32_t address)
{
    uint8_t value = 0;
    checkAccess(readBytes(address, 1, &value), "read", address);
    return value;
}

// For a halfword only the low 16 bits are written, so a Thumb pattern such as 0xFFFFBE00 goes out
// as 0xBE00.
void ARMDebugInterface::writeInstruction(uint32_t address, uint32_t value, bool isWord)
{
    if (isWord)
        writeWord(address, value);
    else
        writeHalfWord(address, uint16_t(value));
}

// Writes an instruction and then makes the core's caches agree with it. The order matters: the
// data line is cleaned to memory first, because an instruction line invalidated earlier could be
// filled again with the old code. Line sizes must be powers of two for the mask to work: address
// 0x1234 with 32-byte lines gives 0x1220.
void ARMDebugInterface::writeInstructionKeepingCaches(uint32_t address, uint32_t value, bool isWord, uint32_t sctlr,
                                                      uint32_t dataLine, uint32_t instructionLine, bool branchPredictor)
{
    // The qualified name picks this class's version, so a layer's own writeInstruction can call
    // this function without recursing.
    ARMDebugInterface::writeInstruction(address, value, isWord);
    // Bit 2 of the system control register says that the data cache is on, and bit 12 below says
    // the same of the instruction cache. A cache that is off needs no maintenance.
    if (sctlr & 4)
        writeCoprocessorRegister(15, 0, 7, 10, 1, address & ~(dataLine - 1));
    if (sctlr & 0x1000) {
        writeCoprocessorRegister(15, 0, 7, 5, 1, address & ~(instructionLine - 1));
        if (branchPredictor)
            writeCoprocessorRegister(15, 0, 7, 5, 7, address & ~(instructionLine - 1));
    }
}

// The time is 0 until the sample clock has been started.
uint64_t ARMDebugInterface::sampleTime() const { return uint64_t(sampleClock.isValid() ? sampleClock.elapsed() : 0); }

void ARMDebugInterface::addPipelinePCSample(uint32_t sample)
{
    // The sampled PC runs ahead of the executing instruction by 8 bytes in ARM and 4 in Thumb
    // code, with bit 0 marking Thumb. So 0x8008 becomes 0x8000, and 0x8005 becomes 0x8001 with the
    // mark kept.
    addTraceSample(sampleTime(), sample & 1 ? sample - 4 : sample - 8);
}

bool ARMDebugInterface::canCallFunction() { return false; }

// Runs nothing, and its 0 cannot be told from a real result, so canCallFunction has to be asked
// first.
uint32_t ARMDebugInterface::callFunction(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                         uint32_t *)
{
    return 0;
}

void ARMDebugInterface::registerScriptSelectors(ESContext *context, ESObjectRecord *object,
                                                std::initializer_list<int> selectors)
{
    if (owner)
        for (int selector : selectors)
            owner->registerARM7JTAGScriptFunction(context, object, selector);
}

// Lets a layer try a call first: serve returns true when it has dealt with it, otherwise the
// common handling below takes over. The qualified call keeps that from coming back to the layer's
// override. Without a helper nothing happens, as the arguments could not be read.
void ARMDebugInterface::serveScriptCall(ESContext *context, const TargetScriptCall &call, int id, ESValue *result,
                                        const std::function<bool(TargetInterfaceHelperFunctions *h)> &serve)
{
    TargetInterfaceHelperFunctions *h = helper();
    if (h && !serve(h))
        ARMDebugInterface::callScriptFunction(context, call, id, result);
}

// Returns false for another property name and leaves hasETM alone, so the caller can go on to try
// its other properties.
bool ARMDebugInterface::setETMPresence(TargetInterfaceHelperFunctions *h, const TargetScriptCall &call, bool &hasETM)
{
    if (h->argString(call, 0) != "has_etm")
        return false;
    hasETM = h->argBoolean(call, 1);
    return true;
}

void ARMDebugInterface::registerScriptFunctions(ESContext *context, ESObjectRecord *object)
{
    // These are the numbers that callScriptFunction has cases for. A case added there also has to
    // be registered here before scripts can reach it.
    registerScriptSelectors(context, object, {54, 55, 58, 59, 61, 53, 66});
}

void ARMDebugInterface::callScriptFunction(ESContext *, const TargetScriptCall &call, int id, ESValue *result)
{
    TargetInterfaceHelperFunctions *h = helper();
    if (!h)
        return;
    switch (id) {
    case 53:
        if (!waitForDebugState(uint32_t(h->argUnsigned(call, 0, 0))))
            throw HException("cannot stop CPU");
        break;
    case 54:
        setNSRST(h->argBoolean(call, 0));
        break;
    case 55:
        setNTRST(h->argBoolean(call, 0));
        break;
    case 58:
        resetDebugInterface();
        break;
    case 59:
        h->setNumber(result, idcode());
        break;
    case 61:
        runTestIdle();
        break;
    case 66: {
        const QString name = h->argString(call, 0);
        // An unknown name is thrown back to the script, so a misspelt property does not pass
        // unnoticed.
        if (name != "reset_debug_interface_enabled")
            throw HException(("cannot set debug interface property : " + name).toStdString());
        resetDebugInterfaceEnabled = h->argBoolean(call, 1);
        break;
    }
    default:
        break;
    }
}
bool ARMDebugInterface::cycleCountEnabled() { return false; }
void ARMDebugInterface::enableCycleCount(bool, bool) {}
uint64_t ARMDebugInterface::cycleCount() { return 0; }
bool ARMDebugInterface::debugAccessAllowed() { return true; }
void ARMDebugInterface::detach() {}
void ARMDebugInterface::stopDebugMonitor() {}

bool ARMDebugInterface::readCP15Register(int crn, int crm, int opc1, int opc2, uint32_t &value)
{
    // The order of the arguments changes here: callers give crn and crm first, while the general
    // access takes opc1 before them. So (1, 0, 0, 0) becomes (15, 0, 1, 0, 0).
    return readCoprocessorRegister(15, opc1, crn, crm, opc2, value);
}

bool ARMDebugInterface::writeCP15Register(int crn, int crm, int opc1, int opc2, uint32_t value)
{
    return writeCoprocessorRegister(15, opc1, crn, crm, opc2, value);
}

uint32_t ARMDebugInterface::readDebugRegister(uint32_t) { return 0; }
void ARMDebugInterface::writeDebugRegister(uint32_t, uint32_t) {}
void ARMDebugInterface::startDebugMonitor() {}
void ARMDebugInterface::fetchRegister(int) {}
void ARMDebugInterface::registerWritten(int, uint32_t) {}
const ETMCycleRecord *ARMDebugInterface::getTraceData(int, uint32_t &count)
{
    // The count is set along with the null result, so a caller that loops over the records does
    // nothing.
    count = 0;
    return nullptr;
}
void ARMDebugInterface::releaseTraceData(const ETMCycleRecord *) {}

const uint8_t *ARMDebugInterface::getFormattedTraceData(uint32_t &length, bool &formatted)
{
    length = 0;
    formatted = false;
    return nullptr;
}

void ARMDebugInterface::releaseFormattedTraceData(const uint8_t *) {}
bool ARMDebugInterface::etmTraceEnabled() { return false; }
bool ARMDebugInterface::usesETB() { return traceKind == ETB; }
bool ARMDebugInterface::itmTraceEnabled() { return false; }
bool ARMDebugInterface::usesCoreSightITM() { return false; }
bool ARMDebugInterface::usesMTB() { return false; }
bool ARMDebugInterface::hasMTBDWT() { return false; }

void ARMDebugInterface::setTraceConfiguration(unsigned type, unsigned etmEnabled, unsigned itmEnabled)
{
    // The kind stored here decides the answers of usesETB and canExecutionCount.
    traceKind = type;
    etmTraceID = etmEnabled;
    itmTraceID = itmEnabled;
}

void ARMDebugInterface::startITMTrace(unsigned, int, uint32_t, uint32_t, unsigned, bool, bool, int) {}
void ARMDebugInterface::stopITMTrace() {}
void ARMDebugInterface::collectSWOTrace() {}
void ARMDebugInterface::startMTB(uint32_t, uint32_t) {}
void ARMDebugInterface::stopMTB() {}
void ARMDebugInterface::collectMTBTrace() {}
unsigned ARMDebugInterface::autoSWOSpeed(unsigned) { return 0; }
void ARMDebugInterface::startSWOCapture(unsigned, unsigned) {}
void ARMDebugInterface::startTracePortCapture(unsigned) {}
void ARMDebugInterface::stopTraceCapture() {}
void ARMDebugInterface::setPCSamplingEnabled(bool enable) { pcSampling = enable; }
bool ARMDebugInterface::pcSamplingEnabled() const { return pcSampling; }

void ARMDebugInterface::addTraceSample(uint64_t time, uint32_t address)
{
    // Address 0 stands for no sample and reaches neither the list nor the counts.
    if (address == 0)
        return;
    TraceItem sample{0, address, 0, 0, time, 0};
    samples.append(sample);
    addExecutionCount(address, 1);
}

void ARMDebugInterface::addExecutionCount(uint32_t address, uint64_t count) { counts.add(address, count); }
void ARMDebugInterface::spareHookA() {}
void ARMDebugInterface::spareHookB() {}
void ARMDebugInterface::setAccessPort(unsigned) {}
void ARMDebugInterface::setTraceCaptureEnabled(bool enable) { captureEnabled = enable; }
bool ARMDebugInterface::traceCaptureEnabled() const { return captureEnabled; }
TraceItemList &ARMDebugInterface::traceSamples() { return samples; }
// Samples and counts are cleared separately, so emptying the list keeps the totals gathered so
// far.
void ARMDebugInterface::clearTraceSamples() { samples.clear(); }
void ARMDebugInterface::clearExecutionCounts() { counts.clear(); }
bool ARMDebugInterface::canExecutionCount() const { return traceKind == SWO || traceKind == PCSampling; }
const ExecutionCounts &ARMDebugInterface::executionCounts() const { return counts; }
uint64_t ARMDebugInterface::executionCountTotal() const { return counts.totalCount(); }
QString ARMDebugInterface::securityStateText() { return QString(); }
void ARMDebugInterface::buildRegisterView() {}

// The "Debug" list is built at the first request and kept. If buildRegisterView adds nothing, as
// the default does, the list stays empty and the next request tries again. An unknown name gives
// null.
const DebuggerRegisterList *ARMDebugInterface::registerViewByName(const QString &name)
{
    if (name == "Debug") {
        if (debugRegisters.empty())
            buildRegisterView();
        return &debugRegisters;
    }
    if (name == "ETB")
        return &ARMETBInterface::registerView();
    if (name == "ETM")
        return ARMETMInterface::registerView();
    return nullptr;
}

// The names must be ones that registerViewByName knows. "ETB" and "ETM" are offered only when in
// use, though the lookup itself does not check that.
QStringList ARMDebugInterface::componentViewNames()
{
    QStringList names{"Debug"};
    if (usesETB())
        names << "ETB";
    if (etmTraceEnabled())
        names << "ETM";
    return names;
}
void ARMDebugInterface::configure(unsigned triggerPercentage, uint32_t formatterControl)
{
    // The ETM interface has a register read of its own.
    ARMETBInterface &buffer = *this;
    // Capture is switched off first so that the buffer is not being filled while its pointers and
    // trigger are changed.
    buffer.writeRegister(Control, 0);
    // The trigger is a share of the buffer's own depth: 25 percent of a depth of 4096 sets the
    // counter to 1024.
    const uint32_t depth = buffer.readRegister(RAMDepth);
    // Wide arithmetic: a large trace memory times the percentage does not fit 32 bits.
    buffer.writeRegister(TriggerCounter, uint32_t(uint64_t(triggerPercentage) * depth / 100));
    // Both pointers go back to 0, so a new capture does not start at the position where the last
    // one ended.
    buffer.writeRegister(RAMReadPointer, 0);
    buffer.writeRegister(RAMWritePointer, 0);
    // Only these kinds of buffer get the formatter setting, and only its low 8 bits are passed on:
    // 0x1122 is written as 0x22.
    if (isCoreSight() || isTraceMemoryController())
        buffer.writeRegister(FormatterFlushControl, formatterControl & 0xFF);
    if (isTraceMemoryController())
        buffer.writeRegister(Mode, 0);
    // Enabling comes last, when the whole setup is in place.
    buffer.writeRegister(Control, 1);
}

void ARMDebugInterface::disable() { writeRegister(Control, 0); }
bool ARMDebugInterface::usesSoftwareITMDecoding() const { return false; }

void ARMDebugInterface::identifyTarget(uint32_t idcode)
{
    // A data line stuck low or high reads as all zeros or all ones, so neither can be a device's
    // code. Testing before beginGroup means the exception leaves no message group open.
    if (idcode == 0 || idcode == 0xFFFFFFFF)
        throw HException("Cannot identify target, please check JTAG connections and target power");
    TargetInterfaceHelperFunctions *h = helper();
    if (h)
        h->beginGroup("Identifying", false, false, false);
    int type = 0, irLength = 0;
    QString name, manufacturer;
    // Padded to eight digits and put in upper case before the prefix is added, so the x of "0x"
    // stays small.
    const QString digits = QString("%1").arg(idcode, 8, 16, QChar('0')).toUpper();
    // The text is stored even without a helper, since identification returns it later. Only the
    // name is used of what the lookup fills in.
    identificationText = identifyJTAGDevice(idcode, type, name, manufacturer, irLength)
                             ? name + " (0x" + digits + ")"
                             : "Device ID: 0x" + digits;
    if (h) {
        h->message(identificationText, 0);
        h->endGroup(QString());
    }
}

void ARMDebugInterface::logMessage(const QString &text)
{
    if (TargetInterfaceHelperFunctions *h = helper())
        h->message(text, 0);
}

void ARMDebugInterface::addDebuggerRegister(DebuggerRegisterList &list, uint32_t address, const QString &name,
                                            int access, int width, const std::vector<DebuggerRegisterField> &fields,
                                            bool memoryMapped, uint32_t page)
{
    auto entry = std::make_unique<ARMDebuggerRegister>(int(address), name.toUtf8(), access, width, fields, page);
    // A designator, not a memory address: the views reach it through the debug-register operations.
    entry->flag2 = !memoryMapped;
    // The list owns the entry from here on.
    list.push_back(std::move(entry));
}
