#pragma once
// The instruction-set simulator as an ARM debug target: one simulated core per debugged project
// and configuration, run in bounded batches from the caller's poll, with its memory supplied by
// the memory plug-in and shared between cores whose plug-in and specification agree.
#include "SimulatorInstance.h"

#include "ARMInstructionSetSimulatorWithRegisters.h"

#include "target/arm/ARMRegisters.h"
#include "target/arm/ARMTargetInterface.h"

#include <list>
#include <memory>
#include <utility>
#include <vector>

class ProjectSystem;

class VFPSimulator;

// Also the engines' trace output sink: what a program writes to an ITM stimulus port goes to the
// host's terminal.
class ARMSimulatorTargetInterface : public ARMTargetInterface, public SimulatorTraceSink
{
public:
    static constexpr int batchSize = 5000;

    explicit ARMSimulatorTargetInterface(TargetInterfaceHelperFunctions *helperFunctions);
    ~ARMSimulatorTargetInterface() override;

    static void registerProjectProperties(ProjectSystem *system);

    // Lifecycle.
    void setProject(ProjectElement *project, const QString &configuration) override;
    void connect(const QString &connection, bool reconnecting) override;
    void disconnect() override;
    void invalidateCaches(bool flag) override;
    TargetIcon icon() override;
    void traceData(uint32_t port, const uint8_t *bytes, uint32_t count) override;
    // The ARM7/JTAG family is registered as on a hardware target, so that scripts written for a
    // board load here; the simulator has no debug unit to carry those calls out.
    void registerScriptFunctions(ESContext *context, ESObjectRecord *object) override;
    void callScriptFunction(ESContext *context, TargetInterfaceHelperFunctions *helper, const TargetScriptCall &call,
                            ESValue *result) override;
    QString connectionName() override { return QString(); }
    bool matchPartName(const QString &) override { return true; }
    bool eraseRequired() override { return false; }
    QString implementation() override { return QStringLiteral("ARM Simulator"); }
    QString type() override { return QStringLiteral("quenmark_simulator"); }
    QString targetTypeIdentifier() const { return QStringLiteral("quenmark_simulator"); }
    QString connectionIdentifier() const { return QStringLiteral("simulator"); }
    bool isReady() const { return true; }

    // Run control.
    bool isStopped() override;
    void go() override;
    void stop() override;
    void stepInstruction() override { singleStep(); }
    void singleStep();
    void resetTarget(bool stayStopped, bool forDownload) override;
    void runFrom(bool setPC, uint64_t address, bool noRun) override { startProgram(setPC, uint32_t(address), noRun); }
    void startProgram(bool setPC, uint32_t address, bool noRun);
    bool attach() override { return true; }
    // One batch of at most batchSize instructions.
    void poll(bool &stopped);
    bool pollStopped(bool &stopped) override;
    bool runUntilStopped(uint32_t timeout);
    bool runUntilStop(uint32_t timeout) override { return runUntilStopped(timeout); }
    bool runToAddress(uint32_t address, uint32_t timeout) override;
    bool runTo(uint32_t address, uint32_t timeout) override { return runToAddress(address, timeout); }
    bool callFunction(uint32_t address, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3, uint32_t sp,
                      uint32_t returnAddress, uint32_t timeout, uint32_t &result0, uint32_t *result1,
                      const uint32_t *r9) override;
    void suspend();
    void resume();
    int stopReason() override;
    // Why the last run stopped where breakpoints and errors do not say: a serve run's end names it.
    enum class RunEnd { Other, InstructionLimit, BranchToSelf, VectorCatch };
    RunEnd runEnd();
    // An M-profile core inside an exception: the address its latest exception was taken at.
    bool exceptionTakenAt(uint32_t &address);
    void setDebugIOBreakpoint(bool on) override;
    int vectorCatchKind() override { return profileClass(); }
    int profileClass();
    bool supportsVectorCatch() override { return true; }
    uint32_t vectorCatchMask() override;
    void setVectorCatchMask(uint32_t mask) override;
    uint32_t vectorCatchReason() override;
    QString securityStateText();
    void beginStoppedAccess() override {}
    void endStoppedAccess(unsigned) override {}
    void refreshDebugState() override {}
    void invalidateTargetState() override {}

    // Breakpoints.
    ARMBreakpoint *setBreakpoint(uint64_t address, uint32_t size, uint32_t value, uint32_t mask,
                                 uint32_t ignoreCount, uint32_t flags, bool hardware) override;
    void clearBreakpoint(ARMBreakpoint *breakpoint) override { deleteBreakpoint(breakpoint); }
    void deleteBreakpoint(ARMBreakpoint *breakpoint);
    void clearAllBreakpoints() override { deleteAllBreakpoints(); }
    void deleteAllBreakpoints();
    void clearTemporaryBreakpoints() override { deleteTemporaryBreakpoints(); }
    void deleteTemporaryBreakpoints();
    // Unlinks every breakpoint without deleting it: the caller keeps them.
    void forgetBreakpoints();
    std::vector<ARMBreakpoint *> hitBreakpoints() override;
    // The current engine's own list.
    ARMBreakpointList &breakpoints();
    ARMBreakpoint *findBreakpoint(uint64_t address, bool anyKind) override;

    // Registers.
    TargetRegisterInterface *registers() override { return armRegisters(); }
    ARMRegisters *armRegisters() override;
    bool readCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm, uint32_t &value) override;
    bool writeCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm, uint32_t value) override;
    // Kind 11: the double register n, or n + 16 when flags bit 1 is set.
    bool readFloatingPointRegister(int kind, int flags, int n, uint64_t &value) override;
    bool writeFloatingPointRegister(int kind, int flags, int n, uint64_t value) override;

    // Memory, through the host-side accessors: unsimulated bytes read as 0xCD, failed writes throw.
    TargetMemoryInterface *targetMemoryInterface() override { return this; }
    void pokeBytes(uint64_t address, uint32_t count, const unsigned char *data) override;
    bool peekBytes(uint64_t address, uint32_t count, unsigned char *buffer) override;
    bool readBytes(uint64_t address, uint32_t count, unsigned char *buffer) override;
    void writeBytes(uint64_t address, uint32_t count, const unsigned char *data) override;
    uint32_t readWord(uint32_t address);
    void writeWord(uint32_t address, uint32_t value);
    bool readHalfWords(uint32_t address, uint32_t count, uint16_t *buffer);
    bool readWords(uint32_t address, uint32_t count, uint32_t *buffer);
    void writeHalfWords(uint32_t address, uint32_t count, const uint16_t *values);
    void writeWords(uint32_t address, uint32_t count, const uint32_t *values);
    bool peekMultUint16(uint64_t address, uint32_t count, uint16_t *values) override;
    bool peekMultUint32(uint64_t address, uint32_t count, uint32_t *values) override;
    void pokeMultUint16(uint64_t address, uint32_t count, const uint16_t *values) override;
    void pokeMultUint32(uint64_t address, uint32_t count, const uint32_t *values) override;
    bool eraseRange(uint32_t start, uint32_t length, uint64_t *erasedStart, uint32_t *erasedLength);
    void erase(uint64_t address, uint32_t count, uint64_t *erasedStart, uint32_t *erasedCount) override;
    void eraseAll() override;

    // Trace and execution counts.
    void enableTrace(bool on);
    void setTraceEnabled(bool on) override { enableTrace(on); }
    bool traceEnabled() override;
    void clearTrace() override;
    void rewindTrace() override;
    const void *nextTraceRecord() override;
    unsigned traceCapabilities() override { return 1; }
    QString traceSourceName(int &kind) const;
    bool executionCountingEnabled();
    void setExecutionCounting(bool on, bool zero);
    uint64_t instructionCount();
    // The simulator counts instructions, which the window shows as its counter.
    uint64_t cycleCount() override { return instructionCount(); }
    void resetExecutionCounts() override;
    // The execution counts without the trace: blocks still run as host code, which counts too.
    void keepExecutionCounts(bool on);
    void firstExecutionCount() override;
    bool nextExecutionCount(uint64_t &address, uint64_t &count) override;
    uint64_t executionCountEntries();
    // The sum of the counts, which the execution-count window shows each count as a share of.
    uint64_t executionCountTotal() override;

    // The debug communications channel of an A/R engine; an M-profile engine has none, and its
    // transfers move nothing. The limit bounds the steps spent waiting for each word, as a probe's
    // time-out bounds the channel's inactivity, so a long transfer is not cut short.
    bool commsChannelReadPending();
    void writeCommsChannel(uint32_t count, const uint32_t *words, uint32_t limit);
    void readCommsChannel(uint32_t count, uint32_t *words, uint32_t limit);
    int writeWords(uint32_t count, const uint32_t *words, uint32_t timeout, bool) override;
    int readWords(uint32_t count, uint32_t *words, uint32_t timeout) override;
    int commsStatus(int) override { return commsChannelReadPending(); }

    int instanceCount() const { return int(instances.size()); }
    bool breakpointsEmpty() const;
    SimulatorInstance *currentInstance() const { return current; }

private:
    SimulatorInstance *createSimulator(int index);
    void releaseSimulator(SimulatorInstance *instance);
    void releaseAll();
    void applySimulatorOptions();
    void makeCurrent(SimulatorInstance *instance);
    // The current engine; throws when no project has been set.
    ARMInstructionSetSimulatorWithRegisters &engine();
    BaseSimulator &simulator();
    // The memory model for this project's texts: an existing instance's, else a newly loaded one.
    LoadedSimMemory obtainMemory(const QString &fileName, const QString &parameter);
    // After any change to the list: the engine must never hold a breakpoint that is gone.
    void breakpointsChanged();
    // The instructions the next batch may run: no more than reach the instruction limit.
    uint32_t batchBudget();
    // After a run that left with the engine running: whether the target stops at a breakpoint
    // or, when limits apply, at the instruction limit or outside the stack bounds.
    bool stopsAfterRun(bool limits);
    // One engine step while the channel waits; throws the failure or time-out text.
    void stepForChannel(uint32_t &budget, const char *failed, const char *timedOut);
    // The CP15 word of an A/R-profile engine, or null.
    // The engine's floating-point unit, when it has one, and a double register's number in it.
    VFPSimulator *floatingPointUnit();
    static bool doubleRegister(VFPSimulator *unit, int kind, int flags, int n, uint32_t &number);
    uint32_t *cp15Word(int coprocessor, int opc1, int opc2, int crn, int crm);
    void addFixedValues(const char *property, bool halfWords);
    uint64_t evaluatedBound(const char *property);

    std::list<std::unique_ptr<SimulatorInstance>> instances;
    SimulatorInstance *current = nullptr;
    int suspensionCount = 0;
    std::vector<std::pair<uint32_t, uint32_t>> executionCountSnapshot;
    size_t executionCountCursor = 0;
    uint64_t instructionLimit = 0;
    uint64_t stackLowerBound = 0;
    uint64_t stackUpperBound = 0;
    // Answers register reads before any project is set.
    ARMRegisters unboundRegisters{false};
};
