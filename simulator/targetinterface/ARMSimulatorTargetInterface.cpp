/*
 * Presents simulated ARM cores as one debug target, keeping a list of instances and a pointer to
 * the current one. setProject selects or builds that instance and must precede calls that go
 * through engine(), which throws while there is none. go just prepares the engine and raises its
 * running flag; the instructions execute in poll, a batch per call. runUntilStopped instead blocks
 * until the run ends, and runToAddress and callFunction build on it. Edits to the breakpoint list
 * finish in breakpointsChanged, so that the engine collects them again. Disconnecting or
 * destroying the target releases the instances.
 */
#include "ARMSimulatorTargetInterface.h"

#include "ARMInstructionSetSimulatorWithRegisters.h"
#include "ARMSimulator.h"
#include "CM3Simulator.h"
#include "ARMSimulatorBreakpoint.h"
#include "SimMemoryInterface.h"
#include "SimulatorFactory.h"
#include "VFPSimulator.h"

#include "base/core/HException.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/options/SimulatorPropertyClasses.h"

#include <algorithm>
#include <cstring>

// Bit 0x40 among the kind bits: it runs a program without the debugger too, under its user's poll.
ARMSimulatorTargetInterface::ARMSimulatorTargetInterface(TargetInterfaceHelperFunctions *helperFunctions)
    : ARMTargetInterface(QString(), QString(), 0x117F, QStringLiteral("ARM Simulator"), helperFunctions)
{
}

// Destroying the target releases what it still holds, as a disconnect would.
ARMSimulatorTargetInterface::~ARMSimulatorTargetInterface() { releaseAll(); }

void ARMSimulatorTargetInterface::registerProjectProperties(ProjectSystem *system)
{
    SimulatorPropertyClasses::registerProjectProperties(system);
}

// ---- Instances ----

void ARMSimulatorTargetInterface::setProject(ProjectElement *project, const QString &configuration)
{
    // Comes first because the key and the properties used below belong to the project being set.
    ARMTargetInterface::setProject(project, configuration);
    const QString key = projectSystemValue();
    // A project and configuration met before gets its old instance back as it was left, registers
    // and options included; the options are applied just to a new instance.
    for (auto &instance : instances) {
        if (instance->key == key) {
            makeCurrent(instance.get());
            return;
        }
    }
    // The argument is evaluated before the list grows, so when createSimulator throws, the list
    // and the current instance stay as they were.
    instances.emplace_back(createSimulator(int(instances.size())));
    // Must precede applySimulatorOptions, which reaches the new engine through the current
    // pointer.
    makeCurrent(instances.back().get());
    applySimulatorOptions();
}

void ARMSimulatorTargetInterface::makeCurrent(SimulatorInstance *instance)
{
    current = instance;
    setDeviceTypeProperty(instance->name);
}

LoadedSimMemory ARMSimulatorTargetInterface::obtainMemory(const QString &fileName, const QString &parameter)
{
    // Two instances share a model when file name and expanded parameter both match. The sharer
    // gets null in the second field, which marks the model as borrowed: the instance that loaded
    // it must outlive the borrowers.
    for (auto &instance : instances)
        if (instance->fileName == fileName && instance->parameter == parameter)
            return LoadedSimMemory{instance->memory.model, nullptr, instance->memory.hostBytes};
    return SimMemoryPlugin::load(fileName, parameter, !isBigEndian());
}

// Builds an instance from the current project's properties without listing it; ownership passes to
// the caller with the raw pointer. The index is the instance's position in the list and serves
// both as the core's affinity number and as the suffix of its name.
SimulatorInstance *ARMSimulatorTargetInterface::createSimulator(int index)
{
    const QString fileName = SimMemoryPlugin::hostFileName(getProjectProperty("arm_simulator_memory_simulation_filename", true));
    QString definitions = getProjectProperty("arm_simulator_memory_simulation_parameter_macros", true);
    // Macros given in the project win; without them the definitions are derived from the project's
    // memory segments, and either way they feed the expansion of the parameter below.
    if (definitions.isEmpty())
        definitions = SimMemoryPlugin::segmentDefinitions(memorySegments());
    const QString parameter = helper()->expandMacrosWith(
        getProjectProperty("arm_simulator_memory_simulation_parameter", false),
        SimMemoryPlugin::splitDefinitions(definitions));

    auto instance = std::make_unique<SimulatorInstance>();
    instance->memory = obtainMemory(fileName, parameter);
    SimulatorConfiguration configuration;
    configuration.architecture = int(architecture());
    configuration.coreType = coreType();
    configuration.bigEndian = isBigEndian();
    configuration.be8 = isBE8();
    const QString fpu = fpuType();
    // The FPU's name decides three settings. For instance \"FPv4-SP-D16\" is neither empty nor
    // \"None\", ends in \"D16\" and contains \"-SP-\", so the unit is present, has the D16
    // register set and is limited to single precision.
    configuration.fpuPresent = !fpu.isEmpty() && fpu != QLatin1String("None");
    configuration.d16 = fpu.endsWith(QLatin1String("D16"));
    configuration.singlePrecisionOnly = fpu.contains(QLatin1String("-SP-"));
    configuration.securityExtension = getProjectProperty("arm_v8M_has_cmse", true) == QLatin1String("Yes");
    configuration.multiprocessorAffinity = uint32_t(index);
    configuration.traceSink = this;
    // The memory has been obtained by now, so a failing factory must give it back before the
    // exception travels on.
    try {
        instance->simulator = SimulatorFactory::create(configuration, instance->memory.model);
    } catch (...) {
        SimMemoryPlugin::release(instance->memory);
        throw;
    }
    if (instance->memory.hostBytes)
        instance->simulator->useHostBytes(instance->memory.hostBytes);
    instance->engine = &SimulatorFactory::engine(*instance->simulator);
    instance->engine->vectorCatchMask = defaultVectorCatchMask();
    // The core's name is preferred, with the architecture's name as the fallback for an unknown
    // core. The first instance keeps the bare name, while the one at index 1 gets \"(1)\"
    // appended.
    instance->name = coreType() != unknownCoreType ? armCoreName(coreType()) : armArchitectureName(architecture());
    if (index)
        instance->name += QStringLiteral("(%1)").arg(index);
    // The same value setProject searches for, taken while this project is the one set.
    instance->key = projectSystemValue();
    instance->fileName = fileName;
    instance->parameter = parameter;
    return instance.release();
}

void ARMSimulatorTargetInterface::releaseSimulator(SimulatorInstance *instance)
{
    SimMemoryPlugin::release(instance->memory);
    instance->simulator.reset();
}

void ARMSimulatorTargetInterface::releaseAll()
{
    // Instances that share a model come after the one that loaded it: release in reverse order.
    for (auto it = instances.rbegin(); it != instances.rend(); ++it)
        releaseSimulator(it->get());
    instances.clear();
    // The pointer would otherwise dangle. With null, isStopped reports a stopped target and
    // engine() throws until setProject is called again.
    current = nullptr;
}

void ARMSimulatorTargetInterface::applySimulatorOptions()
{
    ARMInstructionSetSimulatorWithRegisters &e = engine();
    const QString stop = getProjectProperty("arm_simulator_stop_on_read_write", true);
    static const std::pair<const char *, uint32_t> options[] = {
        {"Stop On Read Error", 4}, {"Stop On Write Error", 2}, {"Stop On Read or Write Error", 6}, {"Do Not Stop", 0}};
    // The numbers are bit flags, 4 for read errors and 2 for write errors, so stopping on either
    // is 4 + 2 = 6. A text that matches no entry leaves the engine's setting unchanged.
    for (const auto &option : options)
        if (stop == QLatin1String(option.first))
            e.stopOnErrorOptions = option.second;
    e.stopOnBranchToSelf = getProjectProperty("arm_simulator_stop_on_branch_dot", true) == QLatin1String("Yes");
}

ARMInstructionSetSimulatorWithRegisters &ARMSimulatorTargetInterface::engine()
{
    if (!current)
        throw HException("No simulator: the target has no project");
    return *current->engine;
}

BaseSimulator &ARMSimulatorTargetInterface::simulator()
{
    // Called for its check alone: it throws when there is no current instance, which makes the
    // dereference below valid.
    engine();
    return *current->simulator;
}

void ARMSimulatorTargetInterface::connect(const QString &, bool)
{
    setConnected(true);
    // Empty or non-numeric text converts to 0, which means no limit. The property is read just
    // here, so a changed limit takes effect at the next connect.
    instructionLimit = getProjectProperty("arm_simulator_max_instructions", false).toULongLong();
}

void ARMSimulatorTargetInterface::disconnect()
{
    releaseAll();
    setConnected(false);
}

void ARMSimulatorTargetInterface::invalidateCaches(bool flag)
{
    // May run before a project is set, when there is no engine to clear; going through engine()
    // would throw here.
    if (current) {
        current->engine->breakpoints.removeAllFromTarget(false);
        breakpointsChanged();
        current->engine->resetRunState();
    }
    // A suspension left from before would let a later resume start the target unasked.
    suspensionCount = 0;
    ARMTargetInterface::invalidateCaches(flag);
}

void ARMSimulatorTargetInterface::registerScriptFunctions(ESContext *context, ESObjectRecord *object)
{
    ARMTargetInterface::registerScriptFunctions(context, object);
    registerARM7JTAGScriptFunctions(context, object);
}

void ARMSimulatorTargetInterface::callScriptFunction(ESContext *context, TargetInterfaceHelperFunctions *helper,
                                                     const TargetScriptCall &call, ESValue *result)
{
    // Functions numbered 50 and up are accepted but do nothing, and the result stays as the caller
    // passed it.
    if (helper->callId(call) < 50)
        ARMTargetInterface::callScriptFunction(context, helper, call, result);
}

TargetIcon ARMSimulatorTargetInterface::icon()
{
    return TargetIcon::themeSymbol(connected() ? QStringLiteral("network-connect") : QStringLiteral("network-disconnect"));
}

void ARMSimulatorTargetInterface::traceData(uint32_t, const uint8_t *bytes, uint32_t count)
{
    // The bytes are not zero-terminated, hence the explicit count. Latin-1 maps each byte to one
    // character, so a multi-byte character split between two calls causes no decoding state here.
    helper()->terminalWrite(QString::fromLatin1(reinterpret_cast<const char *>(bytes), int(count)));
}

// ---- Run control ----

bool ARMSimulatorTargetInterface::isStopped() { return !current || !current->engine->running; }

void ARMSimulatorTargetInterface::go()
{
    // The engine must know the present breakpoints before it runs. It executes nothing yet: the
    // flag set below lets the next poll run the first batch.
    engine().collectBreakpoints();
    // Cleared so that runEnd does not report a branch to self from an earlier run.
    current->engine->branchedToSelf = false;
    current->engine->running = true;
}

void ARMSimulatorTargetInterface::stop()
{
    if (current)
        current->engine->running = false;
}

void ARMSimulatorTargetInterface::singleStep() { engine().stepInstruction(); }

void ARMSimulatorTargetInterface::resetTarget(bool, bool forDownload)
{
    engine().resetRunState();
    // A core that borrows its model has no library here and leaves the memory alone, so resetting
    // it does not reset the memory under the core that loaded it.
    if (current->memory.library)
        current->memory.model->reset();
    current->simulator->reset();
    ARMTargetInterface::reset(forDownload);
}

void ARMSimulatorTargetInterface::addFixedValues(const char *property, bool halfWords)
{
    ARMInstructionSetSimulatorWithRegisters &e = engine();
    // The property is a list such as \"0x1000=1;0x2000=2\". Both sides go through the helper's
    // evaluator, so they may be expressions, and a part without an equals sign is skipped, which
    // also covers an empty property.
    for (const QString &part : getProjectProperty(property, false).split(';')) {
        const int equals = part.indexOf('=');
        if (equals < 0)
            continue;
        const uint32_t address = helper()->evaluate(part.left(equals));
        const uint32_t value = helper()->evaluate(part.mid(equals + 1));
        // A half-word entry keeps the low 16 bits of its value: 0x12345 is stored as 0x2345.
        if (halfWords)
            e.fixedHalfWords.emplace(address, uint16_t(value));
        else
            e.fixedWords.emplace(address, value);
    }
}

uint64_t ARMSimulatorTargetInterface::evaluatedBound(const char *property)
{
    const QString text = getProjectProperty(property, false);
    // An empty property gives 0, the value runUntilStopped also passes for both bounds when it
    // wants no stack limits.
    return text.isEmpty() ? 0 : helper()->evaluate(text);
}

// Reads the fixed values and stack bounds afresh at each start, so edits to the project apply
// without a reconnect. With noRun the target is fully prepared but left as it was, and without
// setPC the program continues from the present PC.
void ARMSimulatorTargetInterface::startProgram(bool setPC, uint32_t address, bool noRun)
{
    addFixedValues("arm_simulator_memory_words", false);
    addFixedValues("arm_simulator_memory_half_words", true);
    stackLowerBound = evaluatedBound("arm_simulator_SP_lower");
    stackUpperBound = evaluatedBound("arm_simulator_SP_upper");
    if (setPC)
        engine().registers->setRegisterValue(15, address);
    if (!noRun)
        go();
}

// Sizes a batch so that it ends on the instruction limit. With a limit of 12000 and a count
// starting at 0, the batches are 5000, 5000 and 2000, after which stopsAfterRun sees equality.
uint32_t ARMSimulatorTargetInterface::batchBudget()
{
    ARMInstructionSetSimulatorWithRegisters &e = engine();
    // The distance below is taken in 32 bits, so a limit beyond that range is treated like no
    // limit for the batch size.
    if (!instructionLimit || instructionLimit > 0xFFFFFFFFu)
        return batchSize;
    // Without counting the count stands still: at the limit every instruction stops the run.
    if (!e.countingEnabled)
        return e.instructionCount == instructionLimit ? 1 : batchSize;
    // Unsigned subtraction covers a count already past the limit: 100 - 150 wraps to a huge
    // distance, which the minimum turns into a full batch. A distance of 0 also gives a full
    // batch, so a run resumed at the limit can move on.
    const uint32_t distance = uint32_t(instructionLimit) - e.instructionCount;
    return distance ? std::min<uint32_t>(batchSize, distance) : batchSize;
}

// Breakpoints are examined first and count for both kinds of run; the project's limits matter to
// polled runs alone, since runUntilStopped passes false.
bool ARMSimulatorTargetInterface::stopsAfterRun(bool limits)
{
    ARMInstructionSetSimulatorWithRegisters &e = engine();
    // The run has not looked for a breakpoint at the PC unless it found one.
    if (!e.breakpoints.hitList().empty() || e.isBreakpointAddress(e.registers->registerValue(15)))
        return true;
    if (!limits)
        return false;
    // Tests for equality, not for having passed the limit, and so depends on batchBudget cutting
    // the batch short. That also lets a target resumed beyond the limit keep running.
    if (instructionLimit && e.instructionCount == instructionLimit)
        return true;
    if (e.stackOutsideBounds()) {
        helper()->error(QStringLiteral("stack pointer outside of stack range"));
        return true;
    }
    return false;
}

void ARMSimulatorTargetInterface::poll(bool &stopped)
{
    ARMInstructionSetSimulatorWithRegisters &e = engine();
    if (!e.running)
        return void(stopped = true);
    // This may itself end the run, so the running flag has to be tested again before a batch
    // starts.
    e.pollInterrupt();
    if (!e.running)
        return void(stopped = true);
    // A flag raised since the last poll uses up this poll: it is cleared and the caller regains
    // control with the target still running and no batch executed.
    if (std::exchange(e.debugChannel, false))
        return void(stopped = !e.running);
    // Set again for each batch because runUntilStopped replaces the bounds with zeros on the same
    // engine.
    e.watchStack(stackLowerBound, stackUpperBound);
    e.run(batchBudget());
    if (!e.running) {
        // The engine's text names the instruction group or the data address; the instruction's own
        // address completes it.
        if (e.message[0])
            helper()->error(QStringLiteral("%1 at 0x%2").arg(QString::fromLatin1(e.message))
                                .arg(e.currentAddress, 8, 16, QLatin1Char('0')));
    } else if (stopsAfterRun(true)) {
        e.running = false;
    }
    // A flag raised during this batch needs no extra return, as control goes back to the caller
    // now; left set, it would cost the next poll its batch.
    e.debugChannel = false;
    stopped = !e.running;
}

bool ARMSimulatorTargetInterface::pollStopped(bool &stopped)
{
    poll(stopped);
    return stopped;
}

// Returns true when the run ended by itself and false when the budget ran out; the engine is
// marked stopped either way. The instruction limit and the stack bounds do not apply here.
bool ARMSimulatorTargetInterface::runUntilStopped(uint32_t timeout)
{
    ARMInstructionSetSimulatorWithRegisters &e = engine();
    e.collectBreakpoints();
    e.watchStack(0, 0);
    e.running = true;
    // The time-out is a budget of a thousand instructions a millisecond.
    for (uint64_t budget = timeout ? 1000ull * timeout - 1 : 0; e.running && budget;) {
        const uint64_t ran = e.run(budget);
        // The engine may report more instructions than it was asked for; without the minimum the
        // unsigned budget would wrap and the run would go on almost without end.
        budget -= std::min(ran, budget);
        if (!e.running)
            break;
        // A run that executed nothing would leave the budget unchanged and repeat forever, so it
        // counts as a stop.
        if (!ran || stopsAfterRun(false))
            e.running = false;
    }
    if (!e.running)
        return true;
    e.running = false;
    return false;
}

// Success means that the run stopped in time, not that it stopped at this address: another
// breakpoint or an engine error also gives true.
bool ARMSimulatorTargetInterface::runToAddress(uint32_t address, uint32_t timeout)
{
    // Bit 0 of a code address marks Thumb state and is no part of the location, so 0x8001 places
    // the breakpoint at 0x8000.
    ARMBreakpoint *breakpoint = setBreakpoint(address & ~1u, 1, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    bool result = false;
    try {
        result = runUntilStopped(timeout);
    } catch (...) {
        clearBreakpoint(breakpoint);
        throw;
    }
    clearBreakpoint(breakpoint);
    return result;
}

// Sets up a call by hand and runs until the return address is reached. Registers are not restored
// afterwards, so a caller that needs the old state must save it first.
bool ARMSimulatorTargetInterface::callFunction(uint32_t address, uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3,
                                               uint32_t sp, uint32_t returnAddress, uint32_t timeout,
                                               uint32_t &result0, uint32_t *result1, const uint32_t *r9)
{
    ARMRegisters &file = *engine().registers;
    const uint32_t thumb = address & 1;
    file.setThumbState(thumb);
    // Through the current mode's bank: the function runs in that mode and returns through its LR.
    const uint32_t arguments[] = {a0, a1, a2, a3};
    for (int i = 0; i < 4; ++i)
        file.writeRegister(i, arguments[i]);
    if (r9)
        file.writeRegister(9, *r9);
    file.writeRegister(13, sp);
    // The return address takes the function's own state bit. Calling 0x8001 with return address
    // 0x9000 sets PC to 0x8000 and LR to 0x9001, and runToAddress strips the bit again to place
    // its breakpoint at 0x9000.
    file.writeRegister(14, returnAddress | thumb);
    file.writeRegister(15, address & ~1u);
    const bool result = runToAddress(returnAddress | thumb, timeout);
    // Read even when the call timed out, so the results mean something just when the function
    // returns true.
    result0 = file.readRegister(0);
    if (result1)
        *result1 = file.readRegister(1);
    return result;
}

void ARMSimulatorTargetInterface::suspend()
{
    // A suspension counts just when it stopped a running target, so a matching resume does not
    // start one that was already stopped.
    if (!isStopped()) {
        stop();
        ++suspensionCount;
    }
}

void ARMSimulatorTargetInterface::resume()
{
    if (suspensionCount > 0 && --suspensionCount == 0)
        go();
}

// Gives 2 for a vector catch, 1 when the first listed hit is a data breakpoint, and 0 for an
// execute breakpoint or no hit at all. The vector catch takes precedence over listed hits.
int ARMSimulatorTargetInterface::stopReason()
{
    ARMInstructionSetSimulatorWithRegisters &e = engine();
    if (e.stopReason)
        return 2;
    const auto &hits = e.breakpoints.hitList();
    if (!hits.empty())
        return hits.front()->flags & ARMBreakpoint::Execute ? 0 : 1;
    return 0;
}

// The causes are tested in order and the first match wins: a run that branched to itself exactly
// at the instruction limit is reported as BranchToSelf.
ARMSimulatorTargetInterface::RunEnd ARMSimulatorTargetInterface::runEnd()
{
    ARMInstructionSetSimulatorWithRegisters &e = engine();
    if (e.branchedToSelf)
        return RunEnd::BranchToSelf;
    if (e.stopReason)
        return RunEnd::VectorCatch;
    if (instructionLimit && e.instructionCount == instructionLimit)
        return RunEnd::InstructionLimit;
    return RunEnd::Other;
}

bool ARMSimulatorTargetInterface::exceptionTakenAt(uint32_t &address)
{
    // The cast gives null for an engine that is not a CM3Simulator. On a false result the address
    // is left untouched.
    const auto *core = dynamic_cast<CM3Simulator *>(&engine());
    if (!core || !core->exceptionActive())
        return false;
    address = core->entryReturnAddress;
    return true;
}

void ARMSimulatorTargetInterface::setDebugIOBreakpoint(bool on)
{
    if (on)
        engine().setHaltInstruction(0xDFFF, 0xDFFFDFFF, 0x00010001);
    else
        engine().setHaltInstruction(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
}

int ARMSimulatorTargetInterface::profileClass()
{
    const ARMArchitecture a = architecture();
    // Mainline is tested first, which leaves 1 for the remaining M-profile architectures and 0 for
    // the other profiles.
    return armArchitectureIsMainlineM(a) ? 2 : armArchitectureIsMProfile(a) ? 1 : 0;
}

uint32_t ARMSimulatorTargetInterface::vectorCatchMask() { return engine().vectorCatchMask; }
void ARMSimulatorTargetInterface::setVectorCatchMask(uint32_t mask) { engine().vectorCatchMask = mask; }
uint32_t ARMSimulatorTargetInterface::vectorCatchReason() { return engine().stopReason; }
QString ARMSimulatorTargetInterface::securityStateText() { return QString::fromLatin1(engine().securityStateText()); }

// ---- Breakpoints ----

void ARMSimulatorTargetInterface::breakpointsChanged()
{
    if (!current)
        return;
    // The stop's hits that are still listed stay hits: the debugger clears its temporary
    // breakpoints at a stop before it asks which breakpoint the stop was at.
    ARMBreakpointList &list = current->engine->breakpoints;
    // A copy, because collecting may change the engine's own hit list.
    const std::vector<ARMRangedBreakpoint *> hits = list.hitList();
    current->engine->collectBreakpoints();
    // A hit may by now point to a deleted breakpoint, so it is compared by address with the live
    // list and must not be dereferenced before it is found there.
    for (ARMRangedBreakpoint *hit : hits)
        if (std::find(list.all().begin(), list.all().end(), hit) != list.all().end())
            list.addHit(hit);
}

ARMBreakpoint *ARMSimulatorTargetInterface::setBreakpoint(uint64_t address, uint32_t size, uint32_t value,
                                                          uint32_t mask, uint32_t ignoreCount, uint32_t flags, bool)
{
    // The engine's list holds the new object from here on; the returned pointer stays usable until
    // the breakpoint is deleted. The hardware flag makes no difference.
    auto *breakpoint = new ARMSimulatorBreakpoint(uint32_t(address), size, value, mask, int(ignoreCount), flags);
    engine().breakpoints.add(breakpoint);
    breakpointsChanged();
    return breakpoint;
}

void ARMSimulatorTargetInterface::deleteBreakpoint(ARMBreakpoint *breakpoint)
{
    auto *ranged = static_cast<ARMRangedBreakpoint *>(breakpoint);
    // The object is freed just when the current engine's list held it, so a pointer it does not
    // know is left alone.
    if (engine().breakpoints.remove(ranged))
        delete ranged;
    breakpointsChanged();
}

void ARMSimulatorTargetInterface::deleteAllBreakpoints()
{
    engine().breakpoints.deleteAll(false);
    breakpointsChanged();
}

void ARMSimulatorTargetInterface::deleteTemporaryBreakpoints()
{
    engine().breakpoints.removeAllFromTarget(true);
    breakpointsChanged();
}

void ARMSimulatorTargetInterface::forgetBreakpoints()
{
    ARMBreakpointList &list = engine().breakpoints;
    // Works on a copy, since removing entries changes the list being walked.
    const std::vector<ARMRangedBreakpoint *> all = list.all();
    for (ARMRangedBreakpoint *breakpoint : all)
        list.remove(breakpoint);
    breakpointsChanged();
}

bool ARMSimulatorTargetInterface::breakpointsEmpty() const
{
    return !current || current->engine->breakpoints.all().empty();
}

std::vector<ARMBreakpoint *> ARMSimulatorTargetInterface::hitBreakpoints()
{
    const auto &hits = engine().breakpoints.hitList();
    return std::vector<ARMBreakpoint *>(hits.begin(), hits.end());
}

ARMBreakpointList &ARMSimulatorTargetInterface::breakpoints() { return engine().breakpoints; }

ARMBreakpoint *ARMSimulatorTargetInterface::findBreakpoint(uint64_t address, bool anyKind)
{
    return engine().breakpoints.findContaining(uint32_t(address), anyKind);
}

// ---- Registers ----

ARMRegisters *ARMSimulatorTargetInterface::armRegisters()
{
    // Belongs to the current instance, so the pointer must be fetched again after a change of
    // project or a disconnect.
    return current ? &current->simulator->registerFile : &unboundRegisters;
}

uint32_t *ARMSimulatorTargetInterface::cp15Word(int coprocessor, int opc1, int opc2, int crn, int crm)
{
    auto *ar = current ? dynamic_cast<ARMSimulator *>(current->engine) : nullptr;
    // The range of crn is checked, while the other fields are masked to their widths below. Null
    // covers the other coprocessors, a missing project and engines that are not an ARMSimulator.
    if (coprocessor != 15 || crn < 0 || crn >= 16 || !ar)
        return nullptr;
    const uint32_t index = ARMSimulator::cp15Index(uint32_t(crn), opc1 & 7, crm & 15, opc2 & 7);
    return index < ar->cp15.size() ? &ar->cp15[index] : nullptr;
}

VFPSimulator *ARMSimulatorTargetInterface::floatingPointUnit()
{
    auto *unit = current ? dynamic_cast<VFPSimulator *>(current->engine) : nullptr;
    // An engine class can include the floating-point unit while the configured core lacks it, so
    // the cast alone is not enough.
    return unit && unit->fpuPresent ? unit : nullptr;
}

bool ARMSimulatorTargetInterface::readCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm,
                                                          uint32_t &value)
{
    if (coprocessor == 10 || coprocessor == 11) {
        VFPSimulator *unit = floatingPointUnit();
        // The register number is twice crn plus bit 2 of opc2: crn 1 with opc2 4 gives 3. Testing
        // crn first keeps a negative value from becoming a large unsigned number.
        return unit && crn >= 0 && unit->readSystemRegister(uint32_t((opc2 >> 2) & 1) | 2 * uint32_t(crn), value);
    }
    uint32_t *word = cp15Word(coprocessor, opc1, opc2, crn, crm);
    // The comma expression stores the value and yields true, but runs just when a word was found;
    // otherwise value is unchanged.
    return word && (value = *word, true);
}

bool ARMSimulatorTargetInterface::writeCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm,
                                                           uint32_t value)
{
    if (coprocessor == 10 || coprocessor == 11) {
        VFPSimulator *unit = floatingPointUnit();
        return unit && crn >= 0 && unit->writeSystemRegister(uint32_t((opc2 >> 2) & 1) | 2 * uint32_t(crn), value);
    }
    uint32_t *word = cp15Word(coprocessor, opc1, opc2, crn, crm);
    return word && (*word = value, true);
}

bool ARMSimulatorTargetInterface::doubleRegister(VFPSimulator *unit, int kind, int flags, int n, uint32_t &number)
{
    // With flags bit 1 set, n = 5 becomes 21, which the count check below rejects on a unit with
    // 16 double registers. A null unit is rejected too, so callers pass floatingPointUnit()
    // unchecked.
    number = uint32_t(n) | (flags & 2 ? 16u : 0u);
    return unit && kind == 11 && n >= 0 && number < unit->doubleRegisterCount();
}

bool ARMSimulatorTargetInterface::readFloatingPointRegister(int kind, int flags, int n, uint64_t &value)
{
    VFPSimulator *unit = floatingPointUnit();
    uint32_t number;
    if (!doubleRegister(unit, kind, flags, n, number))
        return false;
    value = unit->readDoubleRegister(number);
    return true;
}

bool ARMSimulatorTargetInterface::writeFloatingPointRegister(int kind, int flags, int n, uint64_t value)
{
    VFPSimulator *unit = floatingPointUnit();
    uint32_t number;
    if (!doubleRegister(unit, kind, flags, n, number))
        return false;
    unit->writeDoubleRegister(number, value);
    return true;
}

// ---- Memory ----

void ARMSimulatorTargetInterface::pokeBytes(uint64_t address, uint32_t count, const unsigned char *data)
{
    simulator().writeBytes(uint32_t(address), count, data);
}

bool ARMSimulatorTargetInterface::peekBytes(uint64_t address, uint32_t count, unsigned char *buffer)
{
    // Filled beforehand so that bytes the read does not supply hold a fixed pattern and not
    // whatever the caller's buffer contained.
    std::memset(buffer, 0xFE, count);
    return readBytes(address, count, buffer);
}

bool ARMSimulatorTargetInterface::readBytes(uint64_t address, uint32_t count, unsigned char *buffer)
{
    return simulator().readBytes(uint32_t(address), count, buffer);
}

void ARMSimulatorTargetInterface::writeBytes(uint64_t address, uint32_t count, const unsigned char *data)
{
    pokeBytes(address, count, data);
}

uint32_t ARMSimulatorTargetInterface::readWord(uint32_t address) { return simulator().readWord(address); }
void ARMSimulatorTargetInterface::writeWord(uint32_t address, uint32_t value) { simulator().writeWord(address, value); }

namespace {

// One element at a time through the simulator's reads, stopping at the first that fails.
template <typename Value>
bool readElements(BaseSimulator &simulator, uint32_t address, uint32_t count, Value *buffer)
{
    for (uint32_t i = 0; i < count; ++i) {
        // These bytes are read for the success flag and then dropped. The value comes from the
        // typed read below, which leaves the byte order to the simulator. If the third of four
        // elements fails, the first two are stored and the rest of the buffer is untouched.
        uint8_t bytes[sizeof(Value)];
        if (!simulator.readBytes(address + uint32_t(sizeof(Value)) * i, sizeof(Value), bytes))
            return false;
        buffer[i] = Value(sizeof(Value) == 2 ? simulator.readHalfWord(address + 2 * i)
                                             : simulator.readWord(address + 4 * i));
    }
    return true;
}

} // namespace

bool ARMSimulatorTargetInterface::readHalfWords(uint32_t address, uint32_t count, uint16_t *buffer)
{
    return readElements(simulator(), address, count, buffer);
}

bool ARMSimulatorTargetInterface::readWords(uint32_t address, uint32_t count, uint32_t *buffer)
{
    return readElements(simulator(), address, count, buffer);
}

void ARMSimulatorTargetInterface::writeHalfWords(uint32_t address, uint32_t count, const uint16_t *values)
{
    // Elements are written in order, so a write that throws leaves the earlier ones in memory.
    for (uint32_t i = 0; i < count; ++i)
        simulator().writeHalfWord(address + 2 * i, values[i]);
}

void ARMSimulatorTargetInterface::writeWords(uint32_t address, uint32_t count, const uint32_t *values)
{
    for (uint32_t i = 0; i < count; ++i)
        simulator().writeWord(address + 4 * i, values[i]);
}

bool ARMSimulatorTargetInterface::peekMultUint16(uint64_t address, uint32_t count, uint16_t *values)
{
    return readHalfWords(uint32_t(address), count, values);
}

bool ARMSimulatorTargetInterface::peekMultUint32(uint64_t address, uint32_t count, uint32_t *values)
{
    return readWords(uint32_t(address), count, values);
}

void ARMSimulatorTargetInterface::pokeMultUint16(uint64_t address, uint32_t count, const uint16_t *values)
{
    writeHalfWords(uint32_t(address), count, values);
}

void ARMSimulatorTargetInterface::pokeMultUint32(uint64_t address, uint32_t count, const uint32_t *values)
{
    writeWords(uint32_t(address), count, values);
}

bool ARMSimulatorTargetInterface::eraseRange(uint32_t start, uint32_t length, uint64_t *erasedStart,
                                             uint32_t *erasedLength)
{
    // Goes straight to the memory model. The range reported back is the one requested, even when
    // the erase fails, and either output pointer may be null.
    const bool result = simulator().memory->eraseBytes(start, length);
    if (erasedStart)
        *erasedStart = start;
    if (erasedLength)
        *erasedLength = length;
    return result;
}

void ARMSimulatorTargetInterface::erase(uint64_t address, uint32_t count, uint64_t *erasedStart, uint32_t *erasedCount)
{
    eraseRange(uint32_t(address), count, erasedStart, erasedCount);
}

void ARMSimulatorTargetInterface::eraseAll() { simulator().memory->eraseAll(); }

// ---- Debug communications channel ----

bool ARMSimulatorTargetInterface::commsChannelReadPending()
{
    auto *ar = current ? dynamic_cast<ARMSimulator *>(current->engine) : nullptr;
    return ar && ar->targetToHostFull;
}

// Lets the program run one instruction so that it can serve the channel. The budget is tested
// after the step: a budget of 3 allows two fruitless steps and the third throws, while 0 and 1
// both throw after a single step.
void ARMSimulatorTargetInterface::stepForChannel(uint32_t &budget, const char *failed, const char *timedOut)
{
    ARMInstructionSetSimulatorWithRegisters &e = engine();
    e.step();
    if (!e.running)
        throw HException(failed);
    if (budget <= 1)
        throw HException(timedOut);
    --budget;
}

void ARMSimulatorTargetInterface::writeCommsChannel(uint32_t count, const uint32_t *words, uint32_t limit)
{
    auto *ar = dynamic_cast<ARMSimulator *>(&engine());
    // A null engine ends the loop at once. Otherwise a word is placed when the slot is free, which
    // renews the budget, and the program is stepped while it is full. The call returns once the
    // last word is placed, without waiting for the program to take it.
    for (uint32_t i = 0, budget = limit; ar && i < count;) {
        if (!ar->hostToTargetFull)
            ar->hostToTargetWord = words[i++], ar->hostToTargetFull = true, budget = limit;
        else
            stepForChannel(budget, "Write to simulator debug comm port failed",
                           "Write to simulator debug comm port timed out");
    }
}

void ARMSimulatorTargetInterface::readCommsChannel(uint32_t count, uint32_t *words, uint32_t limit)
{
    auto *ar = dynamic_cast<ARMSimulator *>(&engine());
    for (uint32_t i = 0, budget = limit; ar && i < count;) {
        // Clearing the flag frees the slot for the program's next word, so the word has to be
        // copied out first.
        if (ar->targetToHostFull)
            words[i++] = ar->targetToHostWord, ar->targetToHostFull = false, budget = limit;
        else
            stepForChannel(budget, "Read from simulator debug comm port failed",
                           "Read from simulator debug comm port timed out");
    }
}

// This overload serves the debug channel; the one that starts with an address writes memory.
// Failures arrive as exceptions, so the returned count is the requested one.
int ARMSimulatorTargetInterface::writeWords(uint32_t count, const uint32_t *words, uint32_t timeout, bool)
{
    writeCommsChannel(count, words, timeout);
    return int(count);
}

int ARMSimulatorTargetInterface::readWords(uint32_t count, uint32_t *words, uint32_t timeout)
{
    readCommsChannel(count, words, timeout);
    return int(count);
}

// ---- Trace and counts ----

void ARMSimulatorTargetInterface::enableTrace(bool on)
{
    ARMInstructionSetSimulatorWithRegisters &e = engine();
    e.setTraceEnabled(on);
    bool ok = false;
    const uint32_t capacity = getProjectProperty("arm_simulator_num_trace_entries", true).toUInt(&ok);
    // Text that is not a number gives a capacity of 0.
    e.setTraceCapacity(ok ? capacity : 0);
}

bool ARMSimulatorTargetInterface::traceEnabled() { return current && current->engine->traceEnabled; }
void ARMSimulatorTargetInterface::clearTrace() { engine().clearTrace(); }
void ARMSimulatorTargetInterface::rewindTrace() { engine().traceStart(); }
const void *ARMSimulatorTargetInterface::nextTraceRecord() { return engine().nextTraceEntry(); }

QString ARMSimulatorTargetInterface::traceSourceName(int &kind) const
{
    kind = 1;
    return QStringLiteral("Simulator");
}

bool ARMSimulatorTargetInterface::executionCountingEnabled() { return engine().countingEnabled; }

void ARMSimulatorTargetInterface::setExecutionCounting(bool on, bool zero)
{
    // Going through engine() first also guarantees the current instance for the next statement.
    // Zeroing the count gives a limited run its whole instruction limit again.
    engine().countingEnabled = on;
    if (zero)
        current->engine->instructionCount = 0;
}

uint64_t ARMSimulatorTargetInterface::instructionCount() { return engine().instructionCount; }

void ARMSimulatorTargetInterface::keepExecutionCounts(bool on) { engine().keepExecutionCounts(on); }

void ARMSimulatorTargetInterface::resetExecutionCounts()
{
    // Settled before clearing, so that counts the engine still holds back do not reappear in the
    // emptied table.
    engine().settleExecutionCounts();
    engine().executionCounts.clear();
    engine().executedTotal = 0;
    executionCountSnapshot.clear();
}

// Takes a snapshot sorted by address for nextExecutionCount to walk, so the listing stays
// consistent even if the program runs on meanwhile.
void ARMSimulatorTargetInterface::firstExecutionCount()
{
    engine().settleExecutionCounts();
    const auto &counts = engine().executionCounts;
    executionCountSnapshot.assign(counts.begin(), counts.end());
    std::sort(executionCountSnapshot.begin(), executionCountSnapshot.end());
    executionCountCursor = 0;
}

bool ARMSimulatorTargetInterface::nextExecutionCount(uint64_t &address, uint64_t &count)
{
    // Before the first snapshot, or after a reset has emptied it, this ends the walk at once and
    // leaves both outputs unchanged.
    if (executionCountCursor >= executionCountSnapshot.size())
        return false;
    address = executionCountSnapshot[executionCountCursor].first;
    count = executionCountSnapshot[executionCountCursor].second;
    ++executionCountCursor;
    return true;
}

uint64_t ARMSimulatorTargetInterface::executionCountEntries()
{
    // Pending counts can add addresses to the table, so its size is taken after settling.
    engine().settleExecutionCounts();
    return engine().executionCounts.size();
}

uint64_t ARMSimulatorTargetInterface::executionCountTotal()
{
    engine().settleExecutionCounts();
    return engine().executedTotal;
}
