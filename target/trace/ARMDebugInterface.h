#pragma once
// The base of every ARM architecture debug layer. A hardware target owns one while it is
// connected and forwards nearly all of its ARM operations to it; the layers decide how an
// operation is done on their core. The base holds what every layer shares (identification, the
// halted flag, the trace configuration and results, the debug register view) and implements what
// can be said through other operations.
#include "ARMDebuggerRegister.h"
#include "ARMETBInterface.h"
#include "ARMETMInterface.h"
#include "ExecutionCounts.h"
#include "TraceItemList.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

class ARMRangedBreakpoint;
class ARMHardwareTargetInterface;
class ARMRegisters;
class ARMTargetInterface;

// The next-instruction calculator as the base single step asks it. The calculator lives above
// the targets, so the layer that has it installs a maker (ARMDebugInterface::setStepCalculatorMaker).
class ARMStepCalculator
{
public:
    virtual ~ARMStepCalculator() = default;
    // Whether a Thumb halfword starts a 32-bit instruction.
    virtual bool isWideThumb(uint16_t first) = 0;
    // The instruction at address (an ARM word; a Thumb halfword, the first in the high half when it
    // is 32 bits wide): whether it branches, to where, and whether Thumb code follows it.
    virtual bool branches(ARMRegisters &registers, uint32_t address, uint32_t instruction, bool thumb,
                          uint32_t &target, bool &thumbAfter) = 0;
};
class ESContext;
class TargetInterfaceHelperFunctions;
struct ESObjectRecord;
struct ESValue;
struct TargetScriptCall;

class ARMDebugInterface : public ARMETMInterface, public ARMETBInterface
{
public:
    // Trace interfaces, as the target maps its trace-interface choices.
    enum TraceType : unsigned { SWO = 0, TracePort = 1, ETB = 2, MTB = 3, PCSampling = 4 };
    // Why the core last stopped.
    enum StopReason { BreakpointOrRequest = 0, Watchpoint = 1, VectorCatch = 2 };

    // `owner` is null only for layers made without a target (decoder tests).
    explicit ARMDebugInterface(ARMHardwareTargetInterface *owner);
    ~ARMDebugInterface() override;

    // The calculator reads the instructions it needs through the target it is made for.
    using StepCalculatorMaker = std::function<std::unique_ptr<ARMStepCalculator>(int architecture, ARMTargetInterface *target)>;
    static void setStepCalculatorMaker(StepCalculatorMaker maker);
    // The installed calculator for the architecture, or null when none is installed.
    static std::unique_ptr<ARMStepCalculator> makeStepCalculator(int architecture, ARMTargetInterface *target);

    virtual bool isComparatorTracepoint(const ARMETMTracepoint *tracepoint) const;
    virtual int tracepointComparator(const ARMETMTracepoint *tracepoint) const;
    // The ETM programming asks these of the layer's comparator tracepoints.
    bool usesWatchpointUnit(const ARMETMTracepoint *tracepoint) const final;
    int watchpointUnit(const ARMETMTracepoint *tracepoint) const final;
    virtual bool coreIdentified();
    virtual bool targetConnectionLost();
    // connectWithStop: the target's "Connect With Stop" setting.
    virtual void connect(bool identify, bool holdInReset, bool connectWithStop) = 0;
    virtual void releaseDebug() = 0;
    virtual QString identification() const;
    virtual void resetDebugInterface();
    // Whether resetDebugInterface resets the probe's debug interface at all.
    void setResetDebugInterfaceEnabled(bool enabled) { resetDebugInterfaceEnabled = enabled; }
    virtual uint32_t idcode() = 0;
    virtual void setNSRST(bool level) = 0;
    virtual void setNTRST(bool level);
    virtual void runTestIdle() = 0;
    virtual void prepareForReset() = 0;
    virtual void afterReset();
    virtual void run() = 0;
    virtual void singleStep();
    virtual void stop() = 0;
    // Address bit 0 selects Thumb; true when the core stopped there within the time-out.
    virtual bool runToAddress(uint32_t address, uint32_t timeout) = 0;
    virtual void attach() = 0;
    // The target lets the core go on without the debugger; by default nothing is said to it.
    virtual void detach();
    // Forgets what the layer holds of target memory; the layers here read it afresh each time,
    // so by default there is nothing to forget.
    virtual void invalidateMemoryCache();
    // The end of debugging, once every breakpoint is out: a layer puts back what debugging set in
    // the core's debug logic. By default there is nothing of that to undo.
    virtual void resetDebugState();
    virtual void pollStopped(bool &stopped) = 0;
    virtual int stopReason();
    virtual bool canSetHardwareBreakpointAt(uint32_t address);
    // Whether an instruction may be planted at the address; by default anywhere, the memory map
    // and the breakpoint modes deciding the rest.
    virtual bool softwareBreakpointPossible(uint32_t address);
    virtual ARMRangedBreakpoint *setHardwareBreakpoint(uint32_t address, uint32_t length, uint32_t value,
                                                 uint32_t mask, int ignoreCount, uint32_t flags) = 0;
    virtual void clearHardwareBreakpoints() = 0;
    virtual void commWriteWords(uint32_t count, const uint32_t *words, uint32_t timeout,
                                bool withoutHandshake) = 0;
    virtual void commReadWords(uint32_t count, uint32_t *words, uint32_t timeout) = 0;
    virtual bool commDataAvailable() = 0;
    virtual bool hasVectorCatch() = 0;
    virtual void setVectorCatch(uint32_t mask) = 0;
    virtual uint32_t vectorCatchReason() = 0;
    virtual bool stepInterruptsEnabled() = 0;
    virtual void setStepInterruptsEnabled(bool enabled) = 0;
    virtual void debugBegin();
    virtual void debugEnd();
    virtual bool writeBytes(uint32_t address, uint32_t length, const uint8_t *data) = 0;
    virtual bool readBytes(uint32_t address, uint32_t length, uint8_t *data) = 0;
    virtual bool writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data) = 0;
    virtual bool readByteBlock(uint32_t address, uint32_t length, uint8_t *data) = 0;
    virtual bool verifyBytes(uint32_t address, uint32_t length, const uint8_t *expected);
    virtual bool writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data) = 0;
    virtual bool readHalfWords(uint32_t address, uint32_t count, uint16_t *data) = 0;
    virtual bool writeWords(uint32_t address, uint32_t count, const uint32_t *data) = 0;
    virtual bool readWords(uint32_t address, uint32_t count, uint32_t *data) = 0;
    virtual void writeWord(uint32_t address, uint32_t value);
    virtual uint32_t readWord(uint32_t address);
    virtual void writeHalfWord(uint32_t address, uint16_t value);
    virtual uint16_t readHalfWord(uint32_t address);
    virtual uint8_t readByte(uint32_t address);
    // One-word transfers whose failure is not checked; a layer with a quicker path overrides them.
    virtual void pokeWord(uint32_t address, uint32_t value);
    virtual uint32_t peekWord(uint32_t address);
    virtual void writeInstruction(uint32_t address, uint32_t value, bool isWord);
    // Told once the target has planted its software breakpoints again after a reset.
    virtual void afterBreakpointRefresh() {}
    virtual bool canCallFunction();
    virtual uint32_t callFunction(uint32_t address, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3,
                                  uint32_t stackPointer, uint32_t timeout, uint32_t *r1Result);
    virtual void registerScriptFunctions(ESContext *context, ESObjectRecord *object);
    virtual void callScriptFunction(ESContext *context, const TargetScriptCall &call, int id,
                                    ESValue *result);
    // The target reports it as bit 0x400 of its capability word.
    virtual bool canAttachRunning() = 0;
    virtual bool canCycleCount() = 0;
    virtual bool cycleCountEnabled();
    virtual void enableCycleCount(bool enable, bool reset);
    virtual uint64_t cycleCount();
    virtual bool waitForDebugState(uint32_t timeout) = 0;
    virtual bool debugAccessAllowed();
    virtual void stopDebugMonitor();
    virtual bool writeCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2,
                                          uint32_t value) = 0;
    virtual bool readCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2,
                                         uint32_t &value) = 0;
    virtual bool executeCoprocessorTransfer(uint32_t instruction, int wordsIn, int wordsOut,
                                            uint32_t &first, uint32_t &second) = 0;
    virtual bool readCP15Register(int crn, int crm, int opc1, int opc2, uint32_t &value);
    virtual bool writeCP15Register(int crn, int crm, int opc1, int opc2, uint32_t value);
    virtual uint32_t readDebugRegister(uint32_t number);
    virtual void writeDebugRegister(uint32_t number, uint32_t value);
    virtual void startDebugMonitor();
    virtual void fetchRegister(int number);
    virtual void registerWritten(int number, uint32_t value);
    // Trace-port or trace-buffer cycle records of an ETMv1; null when none were captured.
    virtual const ETMCycleRecord *getTraceData(int portMode, uint32_t &count);
    virtual void releaseTraceData(const ETMCycleRecord *records);
    // Captured raw trace; `formatted` tells whether it is in CoreSight formatter frames.
    virtual const uint8_t *getFormattedTraceData(uint32_t &length, bool &formatted);
    virtual void releaseFormattedTraceData(const uint8_t *data);
    virtual bool etmTraceEnabled();
    virtual bool usesETB();
    virtual bool itmTraceEnabled();
    virtual bool usesCoreSightITM();
    virtual bool usesMTB();
    virtual bool hasMTBDWT();
    virtual void setTraceConfiguration(unsigned type, unsigned etmEnabled, unsigned itmEnabled);
    virtual void startITMTrace(unsigned traceBusID, int timestamping, uint32_t enableMask,
                               uint32_t privilegeMask, unsigned pcSampling, bool traceExceptions,
                               bool dataTracePC, int displayPort);
    virtual void stopITMTrace();
    virtual void collectSWOTrace();
    virtual void startMTB(uint32_t bufferAddress, uint32_t bufferSize);
    virtual void stopMTB();
    virtual void collectMTBTrace();
    virtual unsigned autoSWOSpeed(unsigned coreClock);
    virtual void startSWOCapture(unsigned coreClock, unsigned swoSpeed);
    virtual void startTracePortCapture(unsigned portWidth);
    virtual void stopTraceCapture();
    virtual void setPCSamplingEnabled(bool enable);
    virtual bool pcSamplingEnabled() const;
    virtual void addTraceSample(uint64_t time, uint32_t address);
    virtual void addExecutionCount(uint32_t address, uint64_t count);
    // No behaviour in any layer; they keep the table's order.
    virtual void spareHookA();
    virtual void spareHookB();
    virtual void setAccessPort(unsigned accessPort);
    virtual void setTraceCaptureEnabled(bool enable);
    virtual bool traceCaptureEnabled() const;
    virtual TraceItemList &traceSamples();
    virtual void clearTraceSamples();
    virtual void clearExecutionCounts();
    virtual bool canExecutionCount() const;
    virtual const ExecutionCounts &executionCounts() const;
    virtual uint64_t executionCountTotal() const;
    virtual QString securityStateText();
    virtual void resetDebugInterfaceHardware() = 0;
    virtual void buildRegisterView();
    // The register view the registers window shows under a name ("Debug", "ETB", "ETM" and, on
    // CoreSight layers, the components'); null for a name the layer has no view of.
    virtual const DebuggerRegisterList *registerViewByName(const QString &name);
    // The names of the views offered: "Debug", then the trace units in use.
    virtual QStringList componentViewNames();
    void configure(unsigned triggerPercentage, uint32_t formatterControl) override;
    void disable() override;
    // True when the ITM is not the core's own at 0xE0000000 and has a trace id of its own.
    virtual bool usesSoftwareITMDecoding() const;

    void identifyTarget(uint32_t idcode);
    void logMessage(const QString &text);
    void addDebuggerRegister(DebuggerRegisterList &list, uint32_t address, const QString &name, int access,
                             int width, const std::vector<DebuggerRegisterField> &fields, bool memoryMapped,
                             uint32_t page);

    // The records of the trace list: the samples of a running core and the decoders' items.
    TraceItemList &traceItems() { return samples; }
    uint64_t executionCount(uint32_t address) const { return counts.count(address); }
    uint64_t totalExecutionCount() const { return counts.totalCount(); }
    unsigned traceType() const { return traceKind; }
    unsigned etmEnabled() const { return etmTraceID; }
    unsigned itmEnabled() const { return itmTraceID; }
    bool isHalted() const { return halted; }
    // Milliseconds on the sample clock since the connection started it; 0 before that.
    uint64_t sampleTime() const;
    ARMHardwareTargetInterface *ownerTarget() const { return owner; }
    const DebuggerRegisterList &debugRegisterView() const { return debugRegisters; }

protected:
    // The owner's callback object; null without an owner.
    TargetInterfaceHelperFunctions *helper() const;
    // The owner's script functions of the selectors, registered when there is an owner.
    void registerScriptSelectors(ESContext *context, ESObjectRecord *object, std::initializer_list<int> selectors);
    // A layer's script call: without a helper nothing is done (the base serves nothing then either);
    // else `serve` answers whether the layer served the call, and one it did not goes to the base.
    void serveScriptCall(ESContext *context, const TargetScriptCall &call, int id, ESValue *result,
                         const std::function<bool(TargetInterfaceHelperFunctions *h)> &serve);
    // The debug-interface property "has_etm" sets `hasETM`; false for any other property.
    static bool setETMPresence(TargetInterfaceHelperFunctions *h, const TargetScriptCall &call, bool &hasETM);
    // Writes an instruction, then with the data cache on (SCTLR bit 2) cleans its data line and with
    // the instruction cache on (bit 12) invalidates its instruction line (and branch predictor entry).
    void writeInstructionKeepingCaches(uint32_t address, uint32_t value, bool isWord, uint32_t sctlr, uint32_t dataLine,
                                       uint32_t instructionLine, bool branchPredictor);
    // A PC sample of a running A/R core, which reads ahead by the pipeline (4 in Thumb state,
    // marked by bit 0, else 8), recorded at the sample clock's time.
    void addPipelinePCSample(uint32_t sample);
    // The owner's idleCallback, run between the reads of every wait.
    void idle();
    // Asserts the reset line for `delay` ms, releases it and waits `delay` ms more; with
    // `idleBeforeEdges` the idle callback runs before each change of the line.
    void pulseReset(uint32_t delay, bool idleBeforeEdges);
    // The owner's stop time-out in milliseconds (500 without an owner).
    uint32_t ownerStopTimeout() const;
    // Asks `isHaltedNow` with the idle callback between reads until it says so, then answers what
    // `enter` does; false once the milliseconds are above the time-out.
    bool waitUntilHalted(uint32_t timeout, const std::function<bool()> &isHaltedNow, const std::function<bool()> &enter);
    // Throws the failure of a single-unit access ("read" or "write") at the address.
    static void checkAccess(bool ok, const char *what, uint32_t address);

    ARMHardwareTargetInterface *owner;
    QString identificationText;
    bool halted = false;
    bool resetDebugInterfaceEnabled = true;
    QElapsedTimer sampleClock;
    DebuggerRegisterList debugRegisters;

private:
    unsigned traceKind = PCSampling;
    unsigned etmTraceID = 0;
    unsigned itmTraceID = 0;
    bool captureEnabled = false;
    bool pcSampling = false;
    TraceItemList samples;
    ExecutionCounts counts;
};

