#pragma once
// The Kestrix probe plug-in: drives Kestrix probes through the vendor's host library, loaded
// when a connection opens and bound by function name as operations need its functions. The
// library's own log and error callbacks reach the host through the one object of the library.
#include "KestrixArmFunctions.h"
#include "KestrixLibrary.h"
#include "ProbePluginError.h"
#include "target/probeplugin/ARMGenericDebugInterface.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class KestrixDebugInterface final : public ARMGenericDebugInterface
{
public:
    enum Property {
        DLLFile, ScriptFile, SettingsFile, Speed, Adaptive, ResetType, CheckModeAfterRead, SupplyPower,
        DLLVersion, FirmwareVersion, HardwareVersion, TargetVoltage, CurrentSpeed, MaxSWOSpeed, ShowLog,
        TraceBufferSize, LogFile, ExcludeFlashCacheRange, UseFlashLoader, UseRTT, UseSTRACE, ExecuteCommand,
        SerialNumber, PropertyCount
    };
    enum Capability : unsigned {
        AdaptiveClocking = 0x8, LegacyTracePort = 0x40, TargetPower = 0x2000, SerialWire = 0x20000,
        SerialWireOutput = 0x800000, TracePort = 0x40000000,
    };

    KestrixDebugInterface();
    ~KestrixDebugInterface();

    // Library binding, properties and connection.
    bool showUSBPixmap() override { return true; }
    const char *implementation() override { return "kestrix"; }
    void init(ARMGenericDebugInterfaceHelpers *helpers) override;
    const char *getLastError() override { return error.text(); }
    bool isPresent() override;
    bool canListConnections() override;
    const char *connectionHelpDescription() override;
    const char *getConnection(int index) override;
    bool canSpecifyTargetInterfaceType(TargetInterfaceType &type) override;
    bool connect(const char *connection, TargetInterfaceType type) override;
    void disconnect() override;
    bool canSetMaximumJTAGFrequency() override { return true; }
    bool setMaximumJTAGFrequency(unsigned hz) override;
    unsigned selectDevice(const char *deviceName, CoreType core, bool littleEndian, unsigned irBitsAfter,
                          unsigned irBitsBefore, unsigned drBitsAfter, unsigned drBitsBefore) override;
    CoreType getCoreType() override;
    bool isConnected() override;
    unsigned getGenericDebugInterfaceProperty(const char *name) override;

    // Debug operations on the open connection.
    bool resetDebugInterface() override;
    bool canResetTarget() override { return true; }
    bool resetTarget(int delay) override;
    bool setNSRST(bool asserted) override;
    bool canJTAG() override { return true; }
    bool cycleJTAG(unsigned char *tdi, unsigned char *tms, unsigned char *tdo, unsigned count) override;
    bool scanJTAG(bool instruction, unsigned before, unsigned after, unsigned count, unsigned char *tdi,
                  unsigned char *tdo) override;
    bool writeDebugRegister(unsigned reg, unsigned count, const unsigned *values, unsigned flags,
                            unsigned &done) override;
    bool readDebugRegister(unsigned reg, unsigned count, unsigned *values, unsigned flags, unsigned &done) override;
    bool enterDebugState(unsigned *registers, unsigned flags) override;
    bool exitDebugState(unsigned *registers, bool step, unsigned flags) override;
    bool writeBytes(unsigned address, unsigned count, const unsigned char *data, bool singleBytes) override;
    bool readBytes(unsigned address, unsigned count, unsigned char *data, bool singleBytes) override;
    bool writeHalfWords(unsigned address, unsigned count, const unsigned short *data) override;
    bool readHalfWords(unsigned address, unsigned count, unsigned short *data) override;
    bool writeWords(unsigned address, unsigned count, const unsigned *data) override;
    bool readWords(unsigned address, unsigned count, unsigned *data) override;
    bool writeWord(bool viaCore, unsigned accessPort, unsigned address, unsigned value) override;
    bool readWord(bool viaCore, unsigned accessPort, unsigned address, unsigned *value) override;
    bool readCPRegister(unsigned coprocessor, unsigned crn, unsigned crm, unsigned opc1, unsigned opc2,
                        unsigned *value) override;
    bool writeCPRegister(unsigned coprocessor, unsigned crn, unsigned crm, unsigned opc1, unsigned opc2,
                         unsigned value) override;
    bool canTrace(TraceInterfaceType type) override;
    bool setTraceAddressRanges(int count, unsigned *starts, unsigned *ends) override;
    bool startTraceCapture(TraceInterfaceType type, unsigned a, unsigned b) override;
    void stopTraceCapture() override;
    void getTraceData(unsigned char **data, unsigned *length) override;
    void releaseTraceData(unsigned char *data) override;
    bool canEraseChip() override { return true; }
    bool eraseChip() override;
    bool canLoad() override;
    bool loadBytes(unsigned address, unsigned size, const unsigned char *data, bool last) override;
    bool poll() override;
    bool canPCSample() override { return true; }
    void enablePCSampling(bool enable) override;
    bool canExecutionCount() override;
    bool canRTT() override;
    void enableRTT(bool enable, unsigned controlBlock) override;
    int readRTTChannel(int channel, char *buffer, int size) override;
    void writeRTTChannel(int channel, char *data, int length) override;
    void clearTracePoints() override;
    bool setTracePoint(unsigned address, bool start) override;
    bool canBreakpoint() override { return canLoad(); }
    bool setBreakpoint(unsigned address) override;
    bool clearBreakpoint(unsigned address) override;
    bool setDataBreakpoint(unsigned address, unsigned addressMask, unsigned value, unsigned valueMask,
                           unsigned access) override;
    bool clearDataBreakpoint(unsigned address) override;
    bool setVectorCatch(unsigned mask) override;
    bool getStoppedReason(bool &halted, bool &breakpoint, bool &watchpoint, unsigned &vector) override;
    bool writeDCCWords(unsigned count, const unsigned *data, unsigned timeout) override;
    bool readDCCWords(unsigned count, unsigned *data, unsigned timeout) override;
    unsigned getAutoSWOSpeed(unsigned cpuClock) override;
    bool canSetAccessPort() override { return !canLoad(); }
    void setAccessPort(unsigned port) override;
    bool canCycleCount() override { return coreType > 99; }
    bool cycleCountEnabled() override { return cycleCounting; }
    unsigned cycleCount() override { return unsigned(lastCycleCount); }
    void cycleCountEnable(bool enable, bool reset) override;
    bool setDebugInterfaceProperty(const char *name, unsigned value) override;
    bool setDebugInterfaceProperty2(const char *name1, unsigned value1, const char *name2, unsigned value2) override;
    bool setDebugInterfaceProperty3(const char *name1, unsigned value1, const char *name2, unsigned value2,
                                    const char *name3, unsigned value3) override;

    // The library's callbacks, and the plug-in's own log lines.
    void libraryLog(const char *text);
    void libraryError(const char *text);
    void logfn2(const char *format, ...) __attribute__((format(printf, 2, 3)));

    // The library path the properties name; the default installation path for none.
    std::string getDllPath();
    // The library's name of a device, or of the core when the name is unknown; empty for none.
    std::string libraryDeviceName(const char *deviceName, CoreType core);

private:
    std::string text(Property property);
    bool yes(Property property) { return text(property) == "Yes"; }
    void setInfo(Property property, const std::string &value);
    // Sends a command string; the library's error text, empty on success.
    std::string command(const std::string &text, int errorSize = 512);
    bool selectProbe(const char *connection);
    void sendPropertyCommands();
    void runAdditionalOptions();
    void setSpeed(unsigned kHz);
    bool transferRegisters(unsigned *registers, unsigned flags, bool write);
    void collectSWOData();
    void collectExecutionCounts();
    bool accessPortWord(unsigned accessPort, unsigned address, unsigned *value, bool write);
    bool readFailed(unsigned address);
    bool writeFailed(unsigned address);
    bool deviceKnown() const { return knownDevice; }
    // False when the library cannot read it; the value is then 0.
    bool readRegister64(unsigned reg, uint64_t &value);
    bool writeRegister64(unsigned reg, uint64_t value);
    // Coprocessor accesses: CP15 only where the library has one; CP10 of an M-profile core with a
    // floating-point unit only while its CPACR grants access to it.
    bool cp15Present();
    bool floatingPointEnabled();
    // ARM7/ARM9 EmbeddedICE, ETM and ETB windows; ARM11 debug registers over its scan chains.
    bool classicRegister(unsigned reg, unsigned count, unsigned *values, bool write, unsigned &done);
    void arm11Register(unsigned reg, unsigned &value, bool write);
    void arm11SelectChain(unsigned number, unsigned instruction);
    uint64_t arm11Scan(bool instruction, unsigned length, uint64_t value);
    // Trace of ARM7, ARM9 and ARM11 cores through the probe's own trace unit.
    bool startTraceUnit(TraceInterfaceType type);
    bool stopTraceUnit();
    void readTraceUnit(unsigned char **data, unsigned *length);
    int traceBufferLimit();

    char errorText[ProbePluginError::size] = {};
    ProbePluginError error{errorText};
    ARMGenericDebugInterfaceHelpers *callbacks = nullptr;
    PropertyHandle properties[PropertyCount] = {};
    KestrixLibrary library;
    unsigned capabilities = 0;
    uint32_t identificationCode = 0;
    // Until selectDevice sets it, the core type reads 0, as in the cleared object the host allocates.
    CoreType coreType = ARM7TDMI;
    TargetInterfaceType interfaceType = JTAG;
    unsigned chain[4] = {};
    bool knownDevice = false;
    unsigned webPort = 19080;
    std::vector<KestrixProbeRecord> probes;
    std::string connectionText;
    bool traceRunning = false;
    TraceInterfaceType traceKind = TraceETB;
    int traceBytes = 0;
    unsigned traceStart = 0, traceEnd = 0;
    bool downloading = false, rttStarted = false, pcSampling = false;
    bool cycleCounting = false;
    uint64_t lastCycleCount = 0;
    std::vector<std::pair<uint32_t, int>> codeBreakpoints;
    std::vector<std::pair<uint32_t, unsigned>> dataBreakpoints;
    // The halves of 64-bit registers that coprocessor transfers move one word at a time.
    uint64_t readDoubleCache = 0, readSingleCache = 0, writeDoubleCache = 0;
};
