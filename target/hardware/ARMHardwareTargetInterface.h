#pragma once
// The base of every target that reaches a real ARM core through a JTAG or SWD probe. Each
// connection makes one debug interface through the probe's subclass and keeps it in a debug
// session; nearly every run-control, register, breakpoint, DCC and trace operation forwards to
// it. What is more than forwarding lives here: function calls and coprocessor access on the
// core, nested halting, the shared ARMv4T breakpoint watchpoint, component registers, the
// register-file stack, software breakpoints and hiding them from memory reads, and trace capture.
#include "HardwareDebugSession.h"

#include "target/arm/ARMTargetInterface.h"
#include "target/arm/ARMTargetTraceInterface.h"
#include "target/flashloader/FlashLoaderImage.h"
#include "target/jtag/TargetJTAGInterface.h"
#include "elf/ElfFile.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

class ARMRangedBreakpoint;
class MemorySegment;
class ARM_MEMKIT_RPC_MemoryInterface;
class ElfFile;
class LoadFileInterface;
class ProjectSystem;
class PropertyClass;
class TargetInterfacePropertyValue;

class ARMHardwareTargetInterface : public ARMTargetInterface, public TargetJTAGInterface, public ARMTargetTraceInterface
{
public:
    // Debug-interface kinds, the texts of "arm_target_debug_interface_type".
    enum DebugInterfaceKind {
        ARM7DI = 0, ARM7TDI = 1, ARM9TDI = 2, XScale = 3, XScale7BitIR = 4, ADIv5 = 5, ARM11 = 6,
        Feroceon = 7, ADIv6 = 8,
    };
    // Software-breakpoint modes of read-only and read-write memory.
    enum BreakpointMode { Disabled = 0, Permanent = 1, Dynamic = 2 };

    // The two texts go to the ARM target base unchanged.
    ARMHardwareTargetInterface(const QString &text1, const QString &text2, const QString &name,
                               TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly);
    ~ARMHardwareTargetInterface() override;

    static void registerProjectProperties(ProjectSystem *system, bool cortexMOnly);

    // Connection and run control.
    // `identify`: the debug interface identifies the device (and "arm_target_identify" is read).
    void connect(const QString &connection, bool identify) override;
    virtual void connectJTAGOnly(const QString &connection);
    void disconnect() override;
    // `quick`: nothing is said to the device (the failed-connect path); the probe is still closed.
    virtual void disconnect(bool quick);
    void properties(std::vector<PropertyValue *> &list) override;
    bool reset(bool forDownload) override;
    bool attach() override;
    void debugBegin() override;
    void debugEnd() override;
    // Ends debugging of every session: with `run` the breakpoints come out, flash is cleaned and the
    // cores run on their own.
    virtual void endDebugging(bool run);
    virtual void startExecution(bool setPC, uint32_t address, bool stayStopped);
    // Whatever the debug interface holds of target memory is stale from here on.
    virtual void invalidateMemoryCache();
    // Leaves the current device running on its own: disconnect and endDebugging neither stop nor
    // release it, until a reset takes it back.
    virtual void detach();
    // Throws "Only Cortex-M cores are supported" for another core on a Cortex-M-only target.
    void checkCortexM();
    bool usingSWD() const { return interfaceTypeText == "SWD"; }
    bool coreHasRTCK();
    // The part name of the connected device: the get-part-name script's first value, else the
    // project's device name.
    QString runGetPartNameScript();
    bool matchPartName(const QString &name) override;
    // The capability word, with what the connected debug interface adds: 0x400 its extended
    // capability, 0x200 cycle counting.
    unsigned interfaceKind() override;
    ARMBreakpointList &currentBreakpoints() { return currentSession->breakpoints; }
    uint32_t readDebugRegisterWord(uint32_t address);
    void writeDebugRegisterWord(uint32_t address, uint32_t value);
    bool isStopped() override;
    virtual bool canDetectConnectionLoss();
    // The host polls connectionLost only where the loss can be told.
    bool needsDisconnectionPolling() override;
    bool connectionLost() override;
    TargetMemoryInterface *memoryInterface() override;
    TargetMemoryInterface *targetMemoryInterface() override;
    TargetMemoryInterface *debugMemoryInterface() override;
    TargetRegisterInterface *registers() override;
    void selectLoader(const QString &name) override;
    virtual bool cycleCountEnabled();
    virtual void enableCycleCount(bool enable, bool reset);
    // The IDE's cycle-counter start, pause and reset.
    void setCycleCounter(bool enable, bool reset) override;
    virtual uint64_t cycleCount();
    void resetTarget(bool stayStopped, bool forDownload) override;
    void go() override;
    void runFrom(bool flag, uint64_t address, bool stay) override;
    void stepInstruction() override;
    void stop() override;
    virtual void insertBreakpointsIntoLoadFile(LoadFileInterface *loadFile);
    // The download's way in to the patching above.
    void insertSoftwareBreakpoints(LoadFileInterface *loadFile) override;
    virtual bool eraseAllBeforeLoad();
    // The loader's "Erase All" choice is what a download asks the target for.
    bool eraseAllBeforeDownload() override { return eraseAllBeforeLoad(); }
    virtual bool loadInProgress();
    virtual QString securityStateText();
    // What the status bar shows after a stop: the core's security state.
    QString stopStatusText() override;
    virtual void enableSoftwareBreakpoints(bool on);
    virtual bool usesARMDIDebugInterface();
    // Chained breakpoints are the EmbeddedICE's, which only the ARM7/ARM9 debug interface has.
    bool supportsChains() override;
    virtual bool softwareBreakpointPossible(uint32_t address);

    // Breakpoints.
    void setDebugIOBreakpoint(bool enable) override;
    // The unit that stops the program at its debug-I/O routine: a comparator of the debug layer.
    virtual ARMRangedBreakpoint *makeDebugIOBreakpoint(uint32_t address, uint32_t length, uint32_t flags);
    // An M-profile core with the security extension.
    bool hasSecurityExtension();
    ARMBreakpoint *setBreakpoint(uint64_t address, uint32_t size, uint32_t value, uint32_t mask, uint32_t ignoreCount,
                                 uint32_t flags, bool forceHardware) override;
    void clearBreakpoint(ARMBreakpoint *breakpoint) override;
    virtual void deleteBreakpoint(ARMBreakpoint *breakpoint);
    virtual void insertAllBreakpoints();
    void clearAllBreakpoints() override;
    void clearTemporaryBreakpoints() override;
    virtual void forgetBreakpoints();
    std::vector<ARMBreakpoint *> hitBreakpoints() override;
    virtual ARMBreakpointList *breakpoints();
    ARMBreakpoint *findBreakpoint(uint64_t address, bool anyKind) override;
    void refreshDebugState() override;
    void invalidateTargetState() override;
    virtual void refreshSoftwareBreakpoints();
    virtual bool usesDISoftwareBreakpoints();
    virtual bool supportsFlashBreakpoints();
    virtual void insertBreakpoints();
    virtual void commitFlashWrites();
    virtual int acquireBreakpointWatchpoint();
    virtual int releaseBreakpointWatchpoint();
    // Writes an instruction into target memory: through the poke-instruction script when the
    // project sets one, else through the debug interface.
    void pokeInstruction(uint32_t address, uint32_t instruction, bool isARM);
    // Puts back the instruction a software breakpoint replaced.
    void restoreInstruction(uint32_t address, uint32_t instruction, bool isARM);
    int readOnlyMemoryBreakpointMode() override;
    int ramBreakpointMode() override;

    // Registers, the core and its exceptions.
    ARMRegisters *armRegisters() override;
    bool pollStopped(bool &stopped) override;
    bool runToAddress(uint32_t address, uint32_t timeout) override;
    bool runTo(uint32_t address, uint32_t timeout) override;
    bool runUntilStop(uint32_t timeout) override;
    virtual bool goAndWait(uint32_t timeout);
    int vectorCatchKind() override;
    bool supportsVectorCatch() override;
    uint32_t vectorCatchMask() override;
    void setVectorCatchMask(uint32_t mask) override;
    uint32_t vectorCatchReason() override;
    bool readCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm, uint32_t &value) override;
    bool writeCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm, uint32_t value) override;
    bool readCoprocessorRegister64(int coprocessor, int opc1, int crm, uint64_t &value) override;
    bool writeCoprocessorRegister64(int coprocessor, int opc1, int crm, uint64_t value) override;
    bool executeInstruction(uint32_t instruction, int inCount, int outCount, uint32_t &r0, uint32_t &r1);
    QString type() override;
    virtual QString interfaceTypeName();
    bool hasCMSE() override;
    virtual int lastStopReason();
    int stopReason() override;
    QStringList componentViews() override;
    void *componentView(const QString &name) override;
    // `id`: a CoreSight part number in bits 16-27 and the register's word index in bits 0-15.
    bool readComponentRegister(uint32_t id, uint32_t &value) override;
    bool writeComponentRegister(uint32_t id, uint32_t value) override;
    using ARMTargetInterface::readComponentRegister;
    using ARMTargetInterface::writeComponentRegister;
    void beginStoppedAccess() override;
    void endStoppedAccess(unsigned flags) override;
    virtual void beginHalt();
    virtual void endHalt(unsigned flags);
    bool callFunction(uint32_t address, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3, uint32_t stackPointer,
                      uint32_t returnAddress, uint32_t timeout, uint32_t &result, uint32_t *r1Result,
                      const uint32_t *r9Value) override;
    virtual void pushRegisterFile();
    virtual void popRegisterFile();

    // Trace.
    void clearTrace() override;
    void setTraceEnabled(bool flag) override;
    bool traceEnabled() override;
    virtual int traceStreamCount();
    virtual QString traceStreamName(int index, unsigned &traceID);
    // The debugger chooses among the trace streams as among cores: by name, for the records of
    // the stream's trace id.
    int coreCount() override;
    const char *coreName(int index, int &id) override;
    void rewindTrace() override;
    const void *nextTraceRecord() override;
    unsigned traceCapabilities() override;
    void resetExecutionCounts() override;
    void firstExecutionCount() override;
    bool nextExecutionCount(uint64_t &address, uint64_t &count) override;
    uint64_t executionCountTotal() override;
    virtual void clearTraceRecords();
    virtual void initializeTrace();
    virtual void startTraceCapture();
    virtual void stopTraceCapture();
    virtual void restartTrace();
    virtual void decodeTrace();
    virtual unsigned autoSWOSpeed(unsigned traceClock);

    // Scripts: the debug interface's functions, then the target's own debug-access, clock and
    // coprocessor ones, the ARM target's and the JTAG ones.
    void registerScriptFunctions(ESContext *context, ESObjectRecord *object) override;
    void callScriptFunction(ESContext *context, TargetInterfaceHelperFunctions *helper, const TargetScriptCall &call,
                            ESValue *result) override;

    // The adapter and the JTAG chain.
    virtual void performTAPReset();
    virtual void prepareReset();
    virtual int releaseConnection();
    void selectDevice(unsigned irPre, unsigned irPost, unsigned drPre, unsigned drPost) override;
    // The ARM7, ARM9, ARM11, ADIv5 and XScale devices of a chain.
    bool isDeviceTypeSupported(int type) override;
    virtual bool acceptsDebugInterfaceKind(int kind);
    virtual void openAdapter(const QString &connection) = 0;
    virtual std::unique_ptr<ARMDebugInterface> createDebugInterface(int kind, ARMCoreType coreType) = 0;
    virtual void closeAdapter() = 0;
    virtual void flushAdapter();
    virtual void setMaximumJTAGFrequency(unsigned hz);
    virtual bool preferSWD(bool &value);
    virtual bool canChangeDeviceWhileConnected();
    virtual void selectJTAGDevice(unsigned irPre, unsigned irPost, unsigned drPre, unsigned drPost) = 0;
    virtual bool canConnectWithNSRST();
    virtual bool fastMemoryAccesses();

    // Memory, within the project's segments when accesses are restricted; refused reads give 0xFE
    // bytes and refused writes are skipped.
    void pokeBytes(uint64_t address, uint32_t count, const unsigned char *data) override;
    bool peekBytes(uint64_t address, uint32_t count, unsigned char *buffer) override;
    // Blocks: what downloads, verifies and the memory views move.
    virtual bool pokeMemory(uint32_t address, uint32_t length, const uint8_t *data);
    virtual bool peekMemory(uint32_t address, uint32_t length, uint8_t *buffer);
    virtual bool pokeHalfWords(uint32_t address, uint32_t count, const uint16_t *data);
    virtual bool peekHalfWords(uint32_t address, uint32_t count, uint16_t *buffer);
    virtual bool pokeWords(uint32_t address, uint32_t count, const uint32_t *data);
    virtual bool peekWords(uint32_t address, uint32_t count, uint32_t *buffer);
    // One word in a single 32-bit access, as peripheral registers need.
    void pokeWord(uint64_t address, uint64_t value) override;
    uint64_t peekWord(uint64_t address) override;
    virtual bool verifyMemory(uint32_t address, uint32_t length, const uint8_t *data);
    // Whether restricted accesses refuse the range; `segment` is the permitting segment of its
    // first byte, or of its last when the first lies in none.
    bool accessRefused(uint32_t address, uint32_t length, bool isRead, const MemorySegment *&segment);
    // A refused read of a range in a segment of access None: the host's data, when it has some.
    bool readByHost(uint32_t address, uint32_t length, const std::function<bool(TargetInterfaceHelperFunctions &)> &read);
    // The TargetMemoryInterface forms of the family.
    void writeBytes(uint64_t address, uint32_t count, const unsigned char *data) override;
    bool readBytes(uint64_t address, uint32_t count, unsigned char *buffer) override;
    bool verify(uint64_t address, uint32_t count, const unsigned char *expected) override;
    void pokeMultUint16(uint64_t address, uint32_t count, const uint16_t *values) override;
    bool peekMultUint16(uint64_t address, uint32_t count, uint16_t *values) override;
    void pokeMultUint32(uint64_t address, uint32_t count, const uint32_t *values) override;
    bool peekMultUint32(uint64_t address, uint32_t count, uint32_t *values) override;
    void pokeUint32(uint64_t address, uint32_t value) override;
    uint32_t peekUint32(uint64_t address) override;
    // Put the instructions saved in the session's software breakpoints back into a buffer read from
    // `address`, so that callers see the code as it was before the breakpoints went in.
    void restoreBreakpointBytes(uint32_t address, uint32_t count, uint8_t *buffer);
    void restoreBreakpointHalfWords(uint32_t address, uint32_t count, uint16_t *buffer);
    void restoreBreakpointWords(uint32_t address, uint32_t count, uint32_t *buffer);
    bool memoryBigEndian();
    void setMemoryBigEndian(bool bigEndian);
    // The loader's memory interface while a loader is configured (or one a caller set), else null.
    TargetMemoryInterface *loaderMemoryInterface() override;
    void setLoaderMemoryInterface(TargetMemoryInterface *loader) { loaderInterface = loader; }

    // The flash loader.
    // A loader property of the target's project, read for the chosen loader's configuration; the entry
    // that the project's "Target" group selects overrides it with a value of its own.
    QString propertyValueText(const QString &name, bool expand, const QString &configuration = QString());
    QString loaderConfiguration() override;
    void clearLoaderState();
    void setupLoader();
    void prepareLoad() override;
    void finishLoad() override;
    virtual void prepareLoader();
    virtual void finishLoader();
    QStringList applicableLoaders() override;
    virtual QStringList defaultLoaders();
    // A download goes through each of the project's default loaders in turn.
    QStringList loaderConfigurations() override;
    void selectLoaderConfiguration(const QString &name) override;
    // The address of "__<section>_<which>__" or "__<section>_section_<which>__" in the loader file.
    uint32_t loaderSymbol(const QString &section, const QString &which);
    bool isLoaderActive() const { return loaderActive; }
    // The loader in use when it is an STLDR external loader, else null.
    virtual TargetMemoryInterface *stldrMemoryInterface();

    // The debug communications channel.
    int writeWords(uint32_t count, const uint32_t *words, uint32_t timeout, bool flag) override;
    int readWords(uint32_t count, uint32_t *words, uint32_t timeout) override;
    int commsStatus(int argument) override;

    // Facts of the connection and the project.
    void setProject(ProjectElement *project, const QString &configuration) override;
    int debugInterfaceType();
    int exceptionModel();
    QString hardwareDeviceName();
    void setDeviceName(const QString &text);
    uint32_t stopTimeout() const { return processorStopTimeout; }
    // "arm_target_stop_cpu_using_dbgrq" and "arm_target_monitor_mode_memory".
    bool stopsUsingDBGRQ() const { return stopUsingDBGRQ; }
    bool usesMonitorModeMemory() const { return monitorModeMemory; }
    // "arm_target_use_debug_handler" (0 Default, 1 No, 2 Yes) and "arm_target_monitor_mode_debug".
    int debugHandlerUse() const { return useDebugHandler; }
    bool usesMonitorModeDebug() const { return monitorModeDebug; }
    // "arm_target_debug_handler_file_path" (macro-expanded) and "arm_target_debug_handler_load_address".
    const QString &debugHandlerFile() const { return debugHandlerFilePath; }
    const QString &debugHandlerAddress() const { return debugHandlerLoadAddress; }
    bool isCortexMOnly() const { return cortexMOnly; }
    ARMDebugInterface *debugInterface() const;
    HardwareDebugSession *session() const { return currentSession; }

    // The memory block sizes of the probe targets, alike for every probe: 10240 bytes a piece,
    // 102400 for programming and for verifying.
    uint32_t reservedSizeLimitA() override { return 10240; }
    uint32_t maxWriteSize() override { return 102400; }
    uint32_t maxReadSize() override { return 10240; }
    uint32_t reservedSizeLimitB() override { return 10240; }
    uint32_t maxFillSize() override { return 10240; }
    uint32_t maxEraseSize() override { return 10240; }
    uint32_t maxVerifySize() override { return 102400; }

protected:
    std::unique_ptr<PropertyClass> preferSWDClass;
    std::unique_ptr<TargetInterfacePropertyValue> preferSWDValue;
    std::vector<std::unique_ptr<HardwareDebugSession>> sessions;
    HardwareDebugSession *currentSession = nullptr;
    QString interfaceTypeText;
    QString tapResetScript;
    QString debugHandlerFilePath;
    QString debugHandlerLoadAddress;
    QString coprocessorExecuteAddress;
    bool stopUsingDBGRQ = false;
    uint32_t processorStopTimeout = 500;
    int flashBreakpointMode = Disabled;
    int ramSoftwareBreakpointMode = Dynamic;
    int useDebugHandler = 0;
    bool monitorModeDebug = false;
    bool monitorModeMemory = false;
    bool doNotUseBkpt = false;
    std::list<std::unique_ptr<ARMTargetInterfaceRegisters>> registerFileStack;
    bool cortexMOnly;
    QString endDebuggingText;
    QString loaderResetScript;
    bool eraseAll = false;
    bool restrictMemoryAccesses = false;
    int lastStop = 0;
    QString storedDeviceName;

private:
    ARMDebugInterface &requireDebugInterface() const;
    void endSessions(bool quick, bool probePresent);
    // Points the adapter at a session's device: its place in the JTAG chain and its access port.
    void selectSessionDevice(HardwareDebugSession &entry);
    // A new session on the debug interface, made current.
    HardwareDebugSession *openSession(std::unique_ptr<ARMDebugInterface> debug);
    // Moves to the session of the project's device, or opens one for it (a second device on the chain).
    void switchDevice();
    // The connection type the project asks for: "JTAG" or "SWD".
    QString resolveInterfaceType(const QString &setting);
    // Takes every breakpoint of the current session out of the device and programs the flash
    // writes that leaves, whatever the breakpoint mode; at the end of debugging the layer puts
    // back its debug state before those writes.
    void takeOutBreakpoints(bool resetDebugState = false);
    // A core resumed or stepped at one of its breakpoints stops there again at once: it takes one
    // step first, in software where it can, else with the breakpoints at the PC taken out and left
    // out for the caller to put back with the others; false when it was at none.
    bool stepOffBreakpoint(ARMDebugInterface &debug);
    // Whether the step off a breakpoint ended where a breakpoint is hit or a caught vector lies.
    bool stepEndedAtAStop();
    void takeOut(ARMRangedBreakpoint *breakpoint);
    // Calls `put` for each planted software breakpoint, and each instruction waiting to go back into
    // flash, wholly inside [address, address + count).
    void restoreBreakpoints(uint32_t address, uint32_t count,
                            const std::function<void(uint32_t offset, uint32_t size, uint32_t instruction)> &put);

    struct SavedRam {
        uint32_t address;
        std::vector<uint8_t> bytes;
    };
    // The target RAM of each range, read through the debug interface.
    std::vector<SavedRam> saveRam(const std::vector<FlashLoaderImage::Part> &ranges);
    // Writes the loader's code into target RAM through the debug interface, keeping the RAM under
    // every section it occupies; on a failure that RAM is already back.
    std::vector<SavedRam> downloadLoaderSections(int &progressStep);
    // Puts the loader file's image where the loader runs it and verifies it; on a failure the RAM
    // it overwrote is back.
    void downloadLoaderImage();
    void restoreRam(const std::vector<SavedRam> &saved);
    void programPendingWrites(ARM_MEMKIT_RPC_MemoryInterface *memkit, std::vector<SavedRam> &saved,
                              int &progressStep);
    // The host's progress of a flash programming pass, in its ten steps.
    void showFlashProgress(int step, const QString &caption);

    bool committingFlashWrites = false;
    // A loader is being started on the core: the run it asks for is its own, not the program's.
    bool startingLoader = false;
    QString loaderSetupPath;
    QString loaderPath;
    bool hasLoaderParameter = false;
    uint32_t loaderParameter = 0;
    QString firstProgramSection;
    QString lastProgramSection;
    bool resetAfterDownload = false;
    // Owned by the host's file cache.
    ElfFile *loaderFile = nullptr;
    std::unique_ptr<TargetMemoryInterface> ownedLoader;
    bool loaderActive = false;
    uint32_t loaderRAMStart = 0;
    uint32_t loaderRAMSize = 0;
    uint32_t eraseAllTimeout = 0;
    uint32_t loaderTimeout = 0;
    size_t traceRecordCursor = 0;
    std::vector<std::pair<uint32_t, uint64_t>> pcSamples;
    size_t pcSampleCursor = 0;
    TargetMemoryInterface *loaderInterface = nullptr;
};
