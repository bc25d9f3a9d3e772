#pragma once
// The M-profile architecture debug layer: everything said through the memory-mapped debug
// registers of the System Control Space (identification, halting, stepping, running to an
// address, reset and halt, vector catch, stop reasons, the cycle counter, cache maintenance, the
// Secure and Non-secure views of the SCS, the register view) and the trace units. Transports
// supply memory transfers, the debug-port connection and the core-register transfer at debug
// entry and exit.
#include "ARMv7MBreakpoints.h"
#include "target/trace/CoreSightDebugInterface.h"

#include <deque>
#include <utility>
#include <vector>

class ARMv7MDebugInterface : public CoreSightDebugInterface, public ARMv7MBreakpoints
{
public:
    enum Register : uint32_t {
        CPUID = 0xE000ED00, ICSR = 0xE000ED04, VTOR = 0xE000ED08, AIRCR = 0xE000ED0C, CCR = 0xE000ED14,
        CFSR = 0xE000ED28, HFSR = 0xE000ED2C, DFSR = 0xE000ED30, CLIDR = 0xE000ED78, CCSIDR = 0xE000ED80,
        CSSELR = 0xE000ED84, CPACR = 0xE000ED88, DHCSR = 0xE000EDF0, DCRSR = 0xE000EDF4, DCRDR = 0xE000EDF8,
        DEMCR = 0xE000EDFC, DSCSR = 0xE000EE08, MVFR1 = 0xE000EF44, ICIALLU = 0xE000EF50, DCIMVAC = 0xE000EF5C,
        DCCMVAC = 0xE000EF68, DCCIMVAC = 0xE000EF70, DCCISW = 0xE000EF74, DAUTHSTATUS = 0xE000EFB8,
        DWT_CTRL = 0xE0001000, DWT_CYCCNT = 0xE0001004, DWT_PCSR = 0xE000101C, FP_CTRL = 0xE0002000,
    };
    static constexpr uint32_t S_REGRDY = 1u << 16, S_HALT = 1u << 17;

    explicit ARMv7MDebugInterface(ARMHardwareTargetInterface *owner);
    ~ARMv7MDebugInterface() override;

    // Tracepoints are DWT comparators.
    ARMETMTracepoint *setTracepoint(uint32_t address, uint32_t length, uint32_t dataValue, uint32_t dataMask,
                                    int ignoreCount, uint32_t flags) override;
    void clearTracepoint(ARMETMTracepoint *tracepoint) override;
    bool isComparatorTracepoint(const ARMETMTracepoint *tracepoint) const override;
    int tracepointComparator(const ARMETMTracepoint *tracepoint) const override;
    bool coreIdentified() override;
    bool targetConnectionLost() override;
    void releaseDebug() override;
    void prepareForReset() override;
    void run() override;
    void stop() override;
    bool runToAddress(uint32_t address, uint32_t timeout) override;
    void attach() override;
    void pollStopped(bool &stopped) override;
    void afterReset() override;
    void singleStep() override;
    int stopReason() override;
    bool canSetHardwareBreakpointAt(uint32_t address) override;
    ARMRangedBreakpoint *setHardwareBreakpoint(uint32_t address, uint32_t length, uint32_t value, uint32_t mask,
                                               int ignoreCount, uint32_t flags) override;
    void clearHardwareBreakpoints() override;
    void commWriteWords(uint32_t count, const uint32_t *words, uint32_t timeout, bool withoutHandshake) override;
    void commReadWords(uint32_t count, uint32_t *words, uint32_t timeout) override;
    bool commDataAvailable() override;
    bool hasVectorCatch() override;
    void setVectorCatch(uint32_t mask) override;
    uint32_t vectorCatchReason() override;
    bool stepInterruptsEnabled() override;
    void setStepInterruptsEnabled(bool enabled) override;
    void writeInstruction(uint32_t address, uint32_t value, bool isWord) override;
    void registerScriptFunctions(ESContext *context, ESObjectRecord *object) override;
    void callScriptFunction(ESContext *context, const TargetScriptCall &call, int id, ESValue *result) override;
    bool canAttachRunning() override;
    bool canCycleCount() override;
    bool cycleCountEnabled() override;
    void enableCycleCount(bool enable, bool reset) override;
    uint64_t cycleCount() override;
    bool waitForDebugState(uint32_t timeout) override;
    uint32_t readDebugRegister(uint32_t number) override;
    void writeDebugRegister(uint32_t number, uint32_t value) override;
    QString securityStateText() override;
    void startITMTrace(unsigned traceBusID, int timestamping, uint32_t enableMask, uint32_t privilegeMask,
                       unsigned pcSampling, bool traceExceptions, bool dataTracePC, int displayPort) override;
    void stopITMTrace() override;
    void collectSWOTrace() override;
    void startMTB(uint32_t bufferAddress, uint32_t bufferSize) override;
    void stopMTB() override;
    void collectMTBTrace() override;
    void startSWOCapture(unsigned coreClock, unsigned swoSpeed) override;
    void startTracePortCapture(unsigned portWidth) override;
    void buildRegisterView() override;
    bool isMProfile() const override { return true; }

    // The core's debug identification and set-up after the transport connected the debug port.
    virtual void identify(bool identify, bool connectWithReset, bool connectWithStop);
    virtual bool isHalted();
    void stopAndReset(uint32_t delay) override;
    void haltAfterReset(uint32_t delay) override;
    void writeUnitRegister(uint32_t address, uint32_t value) override;
    uint32_t readUnitRegister(uint32_t address) override;
    void writeUnitRegisters(uint32_t address, const uint32_t *words) override;
    // The transport loads the core registers into the owner's register file, calls readCacheEnables,
    // records the security state and sets `halted`; false when the core is not halted after all.
    virtual bool enterDebugState() = 0;
    // The transport writes the registers back and lets the core run or step; it clears `halted`.
    virtual void exitDebugState(bool step) = 0;
    // Sends the halt request (with step, the restart that steps) and answers whether the core is
    // known to be halted already: a transport whose adapter batches reads DHCSR with the request,
    // the others leave that to the wait. A failed request throws as it would alone.
    virtual bool requestStop(bool step);

    // True when the core implements the security extension (Armv8-M with TrustZone).
    virtual bool hasSecurityExtension() const;
    bool outsideAPBRanges(uint32_t address) const;
    bool selectBankedSCSView(uint32_t &address);
    void restoreSCSBankSelection();
    void invalidateInstructionCache();
    void cleanDataCacheRange(uint32_t address, uint32_t length);
    void invalidateDataCacheRange(uint32_t address, uint32_t length);
    void cleanInvalidateDataCacheRange(uint32_t address, uint32_t length);
    void cleanInvalidateDataCache();
    void readCacheEnables();
    // The enables of a CCR value read with other registers.
    void takeCacheEnables(uint32_t ccr);
    // The TPIU (or the recorded SWO component) set to NRZ output at the given speed.
    void configureSWOOutput(unsigned coreClock, unsigned swoSpeed);
    // Decodes one chunk of captured SWO bytes into the trace list and the execution counts.
    void decodeSWOData(const uint8_t *bytes, uint32_t count);

    uint32_t identifiedCPUID() const { return cpuid; }
    bool secureDebugIsAvailable() const { return secureDebugAvailable; }
    bool implementsMVE() const { return hasMVE; }
    bool cacheEnables(bool &instruction) const
    {
        instruction = instructionCacheEnabled;
        return dataCacheEnabled;
    }
    uint32_t recordedCoreKind() const { return coreKind; }
    uint64_t swoState() const { return swoDecoderState; }
    int terminalPort() const { return terminalStimulusPort; }

protected:
    uint32_t stopTimeout() const { return ownerStopTimeout(); }
    // The halt request written to DHCSR, or with step the restart that steps.
    void sendStopRequest(bool step);
    // The stop request, then the debug state: at once where the request's read saw the core halted.
    bool stopAfterRequest(bool step);
    // Writes one data-cache maintenance register for each 32-byte line of the range.
    void maintainDataCacheRange(uint32_t reg, uint32_t address, uint32_t length);
    void logSecurityExtension(uint32_t authentication);

    bool cycleCountOn = false;
    uint32_t vectorCatchInfo = 0;
    bool hasCycleCounter = false;
    bool hasInstructionCache = false, hasDataCache = false;
    bool instructionCacheEnabled = false, dataCacheEnabled = false;
    bool identified = false;
    bool secureDebugAvailable = false;
    bool hasMVE = false;
    uint32_t mtbBufferAddress = 0, mtbBufferSize = 0;
    uint32_t cpuid = 0;
    int terminalStimulusPort = -1;
    std::vector<uint8_t> swoCarryOver;
    uint64_t swoDecoderState = 0;
    std::vector<std::pair<uint32_t, uint32_t>> apbRanges;
    // Set by the layers when identification finds the security extension.
    bool securityExtension = false;
};
