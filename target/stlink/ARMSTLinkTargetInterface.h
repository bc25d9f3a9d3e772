#pragma once
// An ARM target reached through an ST-LINK probe by way of the ST-LINK host classes: connection
// and probe listing, a cached register file, memory of every width, run control, target calls,
// breakpoints, vector catch, the cycle counter, the external-loader flash session, the probe's
// informational properties, SWO trace with PC sampling, and the STM32 device support. A probe
// that goes away ends the session; every later operation then fails until the next connect.
#include "ARMSTLinkBreakpoint.h"

#include "debugger/breakpoints/ARMBreakpointList.h"
#include "target/arm/ARMRegisters.h"
#include "target/arm/ARMTargetInterface.h"
#include "target/arm/ARMTargetTraceInterface.h"
#include "project/ProjectSystemHelpers.h"
#include "target/trace/TraceItemList.h"

#include <map>
#include <memory>
#include <vector>

class CortexADbg;
class CortexMDbg;
class ElfFile;
class MyCortexADbg;
class MyCortexMDbg;
class Stm32DbgCmd;
class PropertyClass;
class STLDR_MemoryInterface;
class STLinkInterface;
class TargetInterfacePropertyValue;

class ARMSTLinkTargetInterface : public ARMTargetInterface, public ARMTargetTraceInterface, public PropertyValueFilter
{
public:
    static constexpr unsigned capabilities = 0xD7F;

    explicit ARMSTLinkTargetInterface(TargetInterfaceHelperFunctions *helperFunctions);
    ~ARMSTLinkTargetInterface() override;

    // Identity and connection.
    QString implementation() override { return QStringLiteral("st-link"); }
    QString type() override { return QString(); }
    unsigned interfaceKind() override;
    TargetIcon icon() override;
    bool hasConnections() override { return true; }
    QString connectionDescription() override { return QStringLiteral("A number specifying the device to connect to."); }
    QStringList connections() override;
    void connect(const QString &connection, bool reconnecting) override;
    void disconnect() override;
    void disconnect(bool abandon);
    bool isCortexM() const;
    void setProject(ProjectElement *project, const QString &configuration) override;
    void properties(std::vector<PropertyValue *> &list) override;
    // Trace rows this probe cannot serve are read-only.
    void updateReadOnly(ProjectElement *element, const QString &configuration,
                        std::vector<PropertyValue *> &values) override;
    int architectureCode();
    QString securityStateText();
    QString stopStatusText() override { return securityStateText(); }

    // Registers.
    TargetRegisterInterface *registers() override { return &registerFile; }
    ARMRegisters *armRegisters() override { return &registerFile; }
    bool isStopped() override;
    bool readCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm, uint32_t &value) override;
    bool writeCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm, uint32_t value) override;
    bool readCoprocessorRegister64(int coprocessor, int opc1, int crm, uint64_t &value) override;
    bool writeCoprocessorRegister64(int coprocessor, int opc1, int crm, uint64_t value) override;

    // Run control.
    void stop() override;
    void go() override;
    bool step();
    void stepInstruction() override { step(); }
    void resetTarget(bool stop, bool forDownload) override;
    bool attach() override;
    void startExecution(bool setPC, uint32_t pc, bool writeOnly);
    void runFrom(bool setPC, uint64_t address, bool writeOnly) override { startExecution(setPC, uint32_t(address), writeOnly); }
    bool runAndWait(uint32_t timeout);
    bool runUntilStop(uint32_t timeout) override { return runAndWait(timeout); }
    bool runTo(uint32_t address, uint32_t timeout) override;
    bool callFunction(uint32_t address, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3, uint32_t sp, uint32_t lr,
                      uint32_t timeout, uint32_t &result, uint32_t *r1Result, const uint32_t *r9Value) override;
    void poll(bool &stopped);
    bool pollStopped(bool &stopped) override;
    int stopReason() override;
    void invalidateCaches(bool resume) override;
    void refreshDebugState() override {}
    void invalidateTargetState() override;
    void setDebugIOBreakpoint(bool) override {}
    void beginStoppedAccess() override { beginMemoryAccess(); }
    void endStoppedAccess(unsigned) override { endMemoryAccess(); }
    // The A-profile core is halted around its memory accesses and let run again afterwards when
    // it ran before; no effect on M-profile cores.
    void beginMemoryAccess();
    void endMemoryAccess();

    // Vector catch and cycle counter.
    int vectorCatchKind() override { return isCortexM() ? 1 : 0; }
    bool supportsVectorCatch() override { return true; }
    uint32_t vectorCatchMask() override { return catchMask; }
    void setVectorCatchMask(uint32_t mask) override;
    uint32_t vectorCatchReason() override { return catchReason; }
    bool cycleCountEnabled() override { return cycleCounting; }
    void enableCycleCount(bool enable, bool clear);
    void setCycleCounter(bool enable, bool reset) override { enableCycleCount(enable, reset); }
    uint64_t cycleCount() override;

    // Breakpoints.
    ARMBreakpoint *setBreakpoint(uint64_t address, uint32_t size, uint32_t value, uint32_t mask, uint32_t ignoreCount,
                                 uint32_t flags, bool hardware) override;
    void deleteBreakpoint(ARMBreakpoint *breakpoint);
    void clearBreakpoint(ARMBreakpoint *breakpoint) override { deleteBreakpoint(breakpoint); }
    void clearAllBreakpoints() override { breakpoints.removeAllFromTarget(false); }
    void clearTemporaryBreakpoints() override { breakpoints.removeAllFromTarget(true); }
    std::vector<ARMBreakpoint *> hitBreakpoints() override;
    ARMBreakpoint *findBreakpoint(uint64_t address, bool anyKind) override;

    // Memory.
    TargetMemoryInterface *memoryInterface() override;
    TargetMemoryInterface *targetMemoryInterface() override { return this; }
    uint32_t readWord(uint32_t address);
    void writeWord(uint32_t address, uint32_t value);
    bool readWords(uint32_t address, uint32_t count, uint32_t *data);
    bool readHalfWords(uint32_t address, uint32_t count, uint16_t *data);
    bool readBytes(uint64_t address, uint32_t length, unsigned char *data) override;
    void writeBytes(uint64_t address, uint32_t length, const unsigned char *data) override;
    void writeBytes(uint32_t address, uint32_t length, const unsigned char *data, bool leaveDownloadMode);
    void writeByte(uint32_t address, uint8_t value);
    void writeHalfWord(uint32_t address, uint16_t value);
    void pokeBytes(uint64_t address, uint32_t count, const unsigned char *data) override;
    bool peekBytes(uint64_t address, uint32_t count, unsigned char *buffer) override;
    bool peekMultUint16(uint64_t address, uint32_t count, uint16_t *values) override;
    bool peekMultUint32(uint64_t address, uint32_t count, uint32_t *values) override;
    uint32_t peekUint32(uint64_t address) override { return readWord(uint32_t(address)); }
    void pokeUint32(uint64_t address, uint32_t value) override { writeWord(uint32_t(address), value); }
    void pokeWord(uint64_t address, uint64_t value) override { writeWord(uint32_t(address), uint32_t(value)); }
    void pokeUint16(uint64_t address, uint16_t value) override { writeHalfWord(uint32_t(address), value); }
    void pokeUint8(uint64_t address, uint8_t value) override { writeByte(uint32_t(address), value); }
    MemorySegmentList &memorySegments() override { return ARMTargetInterface::memorySegments(); }

    // The comms channel is not served.
    int writeWords(uint32_t, const uint32_t *, uint32_t, bool) override { return 0; }
    int readWords(uint32_t, uint32_t *, uint32_t) override { return 0; }
    int commsStatus(int) override { return 0; }

    // Loader session.
    void prepareLoad() override;
    void finishLoad() override;
    void prepareLoader();
    void finishLoader();
    QStringList loaderFileNames() const { return {primaryLoaderPath, secondaryLoaderPath}; }
    void setLoaderFileName(const QString &path) { primaryLoaderPath = path; }
    bool isNoLoadSection(const char *name, uint64_t address, uint32_t size) override;
    bool isDownloading() const { return downloadMode; }
    bool isLoading() override { return downloadMode; }

    // Scripts; resetAndStop is the script function of that name.
    void resetAndStop();
    void registerScriptFunctions(ESContext *context, ESObjectRecord *object) override;
    void callScriptFunction(ESContext *context, TargetInterfaceHelperFunctions *helper, const TargetScriptCall &call,
                            ESValue *result) override;

    // Trace.
    bool traceEnabled() override;
    void clearTrace() override { traceItems.clear(); traceCursor = 0; }
    void rewindTrace() override { traceCursor = 0; }
    const void *nextTraceRecord() override;
    void resetExecutionCounts() override;
    void firstExecutionCount() override;
    bool nextExecutionCount(uint64_t &address, uint64_t &count) override;
    uint64_t executionCountTotal() override { return sampleTotal; }
    void addPCSample(uint32_t address);
    const TraceItemList &traceItemList() const { return traceItems; }
    bool swoCaptureActive() const { return swoActive; }
    // The DWT control words of a run, in the order written: with PC sampling the counter is set
    // up before sampling starts; without it one word is written.
    static std::vector<uint32_t> dwtControlWrites(unsigned interval, bool exceptions);

    // Where the driver library is loaded from: the program's own directory unless set.
    void setDriverDirectory(const QString &directory) { applicationDirectory = directory; }
    // The session's facts, for tests and the log.
    CortexMDbg *cortexMDbg() const;
    CortexADbg *cortexADbg() const;
    int memoryAccessPort() const { return m_AHB; }
    int debugAccessPort() const { return m_APB; }
    uint32_t dbgmcuAddress() const { return dbgmcu; }
    uint32_t tpiuAddress() const { return tpiu; }
    uint32_t deviceIdentity() const { return identity; }
    uint32_t loaderRamStart() const { return ramStart; }
    uint32_t loaderRamSize() const { return ramSize; }
    uint32_t loaderParameter() const { return loaderParam; }
    bool secureDebugAvailable() const { return secureDebug; }
    QString firmwareVersionText() const;
    QString voltageText() const;
    unsigned currentSpeed() const;
    // The core as the connect logs it, from its CPUID.
    static QString coreDescription(uint32_t cpuid);

private:
    // Throws "step:name of the code" for a kit failure, after ending the session on a lost probe.
    void check(int result, const char *step);
    [[noreturn]] void fail(const QString &step, const QString &detail);
    // Ends the session when the probe has gone, with a message; true when it had.
    bool probeGone();
    void requireConnection();
    void connectCortexM(bool swd, bool connectUnderReset);
    void connectCortexA(bool swd, bool connectUnderReset);
    bool isStoppedCortexA();
    int stopReasonCortexA();
    // A-profile memory through the core, inside the access bracket.
    bool cpuMemory(uint32_t address, unsigned char *data, uint32_t length, int size, bool flag, bool write);
    void identifyDevice();
    void readDeviceDataBase();
    void enableDebug();
    void writeRegistersBack();
    // The kit's copy of the FPU registers, read once per halt.
    void refreshFpuCopy();
    bool stepOverBreakpoint();
    bool isArmV8M();
    bool hasCycleCounterCore();
    bool inApbWindow(uint32_t address) const;
    // Secure-bank selection around an access of a system-control address; true when DSCSR was set.
    bool selectBank(uint32_t &address);
    void restoreBank(bool selected);
    void releaseLoaderFile();
    void clearTraceAndSamples();
    void prepareSWO();
    void fetchSWO();
    QString propertyText(const char *name, bool expand);
    QString expandedValue(const TargetInterfacePropertyValue *value);

    std::unique_ptr<STLinkInterface> stlink;
    std::unique_ptr<MyCortexMDbg> kit;
    std::unique_ptr<MyCortexADbg> kitA;
    // The command part of whichever debug object exists.
    Stm32DbgCmd *device = nullptr;
    unsigned coreIndex = 0;
    unsigned accessNesting = 0;
    bool haltedAtFirstAccess = false;
    QString applicationDirectory;
    QByteArray deviceNameBytes;
    int m_AHB = 0;
    int m_APB = -1;
    uint32_t apbWindowStart = 0, apbWindowSize = 0;
    uint32_t dbgmcu = 0xE0042000, tpiu = 0xE0040000, itm = 0xE0000000;
    uint32_t identity = 0;
    bool secureDebug = false;
    bool fpuCached = false;
    ARMRegisters registerFile{false};
    bool cacheValid = false;
    ARMBreakpointList breakpoints;
    bool downloadMode = false;
    bool cycleCounting = false;
    uint32_t catchMask = 0;
    uint32_t catchReason = 0;
    bool sessionOpen = false;

    // Loader session.
    uint32_t ramStart = 0, ramSize = 0, loaderParam = 2;
    bool eraseAll = false;
    uint32_t eraseAllTimeout = 60000, operationTimeout = 10000, stackSize = 256;
    QString primaryLoaderPath, secondaryLoaderPath;
    // The host's copy, given back through its release operation.
    ElfFile *loaderFile = nullptr;
    std::unique_ptr<STLDR_MemoryInterface> loader;
    bool loaderActive = false;
    // What the loader programs; sections reaching outside it are not loaded.
    uint32_t loaderRangeStart = 0, loaderRangeSize = 0;

    // SWO trace.
    bool swoActive = false;
    // The Cortex-A7's refusal of SWO is logged once a connection.
    bool swoUnavailableLogged = false;
    uint64_t decoderState = 0;
    std::vector<uint8_t> pendingBytes;
    TraceItemList traceItems;
    size_t traceCursor = 0;
    std::map<uint32_t, uint32_t> samples;
    std::map<uint32_t, uint32_t>::const_iterator sampleCursor;
    uint64_t sampleTotal = 0;

    // Property classes and the target's values of them.
    std::vector<std::unique_ptr<PropertyClass>> classes;
    std::unique_ptr<PropertyClass> stackSizeClass;
    TargetInterfacePropertyValue *directoryValue, *speedValue, *loaderPathValue, *loaderPath2Value,
        *currentSpeedValue, *firmwareValue, *voltageValue;
    std::vector<std::unique_ptr<TargetInterfacePropertyValue>> values;
};
