#pragma once
// The base of every target that runs ARM code: the target, its memory and its comms channel in
// one object, with the byte order and core facts of the project, vector-catch decoding and fault
// texts, runs to and from an address, target function calls and the ARM script functions.
#include "TargetCommsInterface.h"

#include "elf/arm/ARMArchitecture.h"
#include "target/core/TargetInterface.h"
#include "target/memory/TargetMemoryInterface.h"
#include "target/rtt/TargetRTTImplementation.h"

#include <vector>

class ARMBreakpoint;
class ARMPlatformProjectSystem;
class ARMRegisters;

class ARMTargetInterface : public TargetInterface,
                           public TargetMemoryInterface,
                           public TargetRTTImplementation,
                           public TargetCommsInterface
{
public:
    // The two texts are passed empty by every target and not used here.
    ARMTargetInterface(const QString &text1, const QString &text2, unsigned interfaceKind, const QString &name,
                       TargetInterfaceHelperFunctions *helperFunctions);
    ~ARMTargetInterface() override;

    // Target slots the ARM base overrides.
    bool connected() override;
    TargetMemoryInterface *memoryInterface() override;
    void flush() override;
    void invalidateCaches(bool flag) override;
    void prepareLoad() override;
    void finishLoad() override;
    void registerScriptFunctions(ESContext *context, ESObjectRecord *object) override;
    void callScriptFunction(ESContext *context, TargetInterfaceHelperFunctions *helper, const TargetScriptCall &call,
                            ESValue *result) override;
    bool reset(bool forDownload) override;
    void setProject(ProjectElement *project, const QString &configuration) override;
    void setConnected(bool flag) override;
    bool projectPropertyEquals(const QString &name, bool expand, const QString &configuration,
                               const QString &text) override;
    void *commsInterface() override;
    // The RTT face of this target.
    void *rttInterface() override;

    // Memory slots answered from the target.
    bool canEraseAll() override;
    bool canErase() override;
    bool eraseRequired() override;
    bool canLockAll() override;
    bool canLock() override;
    bool canUnlockAll() override;
    bool canUnlock() override;
    bool canVerify() override;
    MemorySegmentList &memorySegments() override;

    // The ARM slots.
    virtual void setDebugIOBreakpoint(bool enable) = 0;
    // The program's debug-I/O trap routine (bit 0 set for Thumb), 0 when it has none: a target
    // that cannot trap the instruction itself breaks there.
    void setDebugIORoutine(uint32_t address) { debugIORoutineAddress = address; }
    uint32_t debugIORoutine() const { return debugIORoutineAddress; }
    virtual bool supportsChains();
    // True where the memory map gives no plain read/write memory at the address.
    virtual bool needsHardwareBreakpoint(uint64_t address);
    virtual ARMBreakpoint *setBreakpoint(uint64_t address, uint32_t size, uint32_t value, uint32_t mask,
                                         uint32_t ignoreCount, uint32_t flags, bool hardware) = 0;
    virtual ARMBreakpoint *setStepBreakpoint(uint64_t address, bool isARM, bool hardware);
    virtual void clearBreakpoint(ARMBreakpoint *breakpoint) = 0;
    virtual void refreshDebugState() = 0;
    virtual void clearAllBreakpoints() = 0;
    virtual void clearTemporaryBreakpoints() = 0;
    virtual void invalidateTargetState() = 0;
    virtual std::vector<ARMBreakpoint *> hitBreakpoints() = 0;
    virtual ARMBreakpoint *findBreakpoint(uint64_t address, bool anyKind) = 0;
    // True for a hardware breakpoint; `pending` asks to set it once the debug session starts.
    virtual bool useHardwareBreakpoint(uint64_t address, bool allowSoftware, bool &pending);
    virtual void commsWriteBytes(uint32_t count, const unsigned char *data, uint32_t timeout, bool flag);
    virtual void commsReadBytes(uint32_t count, unsigned char *buffer, uint32_t timeout);
    // stackPointer 0xFFFFFFFF keeps the current r13, returnAddress 0 the current r14.
    virtual uint32_t executeFunction(uint32_t address, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3,
                                     uint32_t stackPointer, uint32_t returnAddress, uint32_t timeout,
                                     uint32_t *r1Result, const uint32_t *r9Value, const char *functionName);
    virtual bool runToAddress(uint32_t address, uint32_t timeout);
    virtual bool runFromAddress(uint32_t address, uint32_t timeout);
    virtual bool runFromToAddress(uint32_t from, uint32_t to, uint32_t timeout);
    virtual ARMRegisters *armRegisters() = 0;
    // True while the processor is halted.
    virtual bool pollStopped(bool &stopped) = 0;
    virtual bool runTo(uint32_t address, uint32_t timeout) = 0;
    virtual bool runUntilStop(uint32_t timeout) = 0;
    virtual int vectorCatchKind() = 0;
    virtual bool supportsVectorCatch() = 0;
    virtual uint32_t vectorCatchMask() = 0;
    virtual void setVectorCatchMask(uint32_t mask) = 0;
    virtual uint32_t vectorCatchReason() = 0;
    virtual bool readCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm, uint32_t &value);
    virtual bool writeCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm, uint32_t value);
    virtual bool readCoprocessorRegister64(int coprocessor, int opc1, int crm, uint64_t &value);
    virtual bool writeCoprocessorRegister64(int coprocessor, int opc1, int crm, uint64_t value);
    // A floating-point register as 64 bits; false where the target has no such register.
    virtual bool readFloatingPointRegister(int kind, int flags, int n, uint64_t &value);
    virtual bool writeFloatingPointRegister(int kind, int flags, int n, uint64_t value);
    virtual int readOnlyMemoryBreakpointMode();
    virtual int ramBreakpointMode();
    virtual bool targetCanEraseAll();
    virtual bool targetCanErase();
    virtual bool targetEraseRequired();
    virtual bool targetCanLockAll();
    virtual bool targetCanLock();
    virtual bool targetCanUnlockAll();
    virtual bool targetCanUnlock();
    virtual bool targetCanVerify();
    virtual void restoreSoftwareBreakpoints();
    virtual QString implementation() = 0;
    virtual QString type() = 0;
    virtual int coreCount();
    // The name of core `index`, null for none; `id` receives the core's id in trace records.
    virtual const char *coreName(int index, int &id);
    virtual void clearTrace();
    virtual void setTraceEnabled(bool flag);
    virtual bool traceEnabled();
    virtual void rewindTrace();
    // The next trace record, or null.
    virtual const void *nextTraceRecord();
    virtual unsigned traceCapabilities();
    virtual void resetExecutionCounts();
    virtual void firstExecutionCount();
    virtual bool nextExecutionCount(uint64_t &address, uint64_t &count);
    virtual uint64_t executionCountTotal();
    virtual bool hasCMSE();
    // 1 after a data breakpoint, 2 after a vector catch.
    virtual int stopReason() = 0;
    virtual QString exceptionDescription();
    virtual QStringList componentViews();
    virtual void *componentView(const QString &name);
    virtual int readComponentRegister(const QString &component, const QString &name, uint64_t &value);
    virtual int writeComponentRegister(const QString &component, const QString &name, uint64_t value);
    // A register of a debug or trace component: `id` holds the part number in bits 16-27 and the
    // register's word index in bits 0-15. False where the target has no such access.
    virtual bool readComponentRegister(uint32_t id, uint32_t &value);
    virtual bool writeComponentRegister(uint32_t id, uint32_t value);
    virtual void beginStoppedAccess() = 0;
    virtual void endStoppedAccess(unsigned flags) = 0;
    virtual bool callFunction(uint32_t address, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3,
                              uint32_t stackPointer, uint32_t returnAddress, uint32_t timeout, uint32_t &result,
                              uint32_t *r1Result, const uint32_t *r9Value) = 0;

    // Facts of the bound project, from the ARM platform project system.
    ARMPlatformProjectSystem *platformProjectSystem();
    ARMArchitecture architecture();
    ARMCoreType coreType();
    bool isBE8();
    // The "ARM FPU Type" text of the project ("None", "VFPv4-SP-D16", ...).
    QString fpuType();
    bool hasFPU();
    bool fpuHasD16();
    bool fpuSinglePrecisionOnly();
    bool hasMonitorMode();
    bool hasHypervisorMode();
    bool hasVectorExtension();
    bool isARMProfile();
    uint32_t defaultVectorCatchMask();
    QString deviceName();
    // The vector-catch bits of the current stop of an A/R-profile core and of an M-profile core.
    uint32_t vectorCatchReason(uint32_t vectorBase);
    uint32_t cortexMVectorCatchReason();

    // Maps an architecture number to its default vector-catch mask and profile.
    static uint32_t defaultVectorCatchMask(unsigned architecture);
    static bool isARMProfile(unsigned architecture);

protected:
    // The script `reset` runs; a target that reads the project's script otherwise sets it here.
    void setResetScript(const QString &text) { resetScriptText = text; }

private:
    // One fact of the bound project from its ARM platform project system, else the fallback.
    template <typename Result>
    Result askPlatform(Result (ARMPlatformProjectSystem::*query)(ProjectElement *, const QString &), Result fallback);

    bool flagBit(int bit);

    QString resetScriptText;
    bool connectedFlag = false;
    uint32_t debugIORoutineAddress = 0;
};

