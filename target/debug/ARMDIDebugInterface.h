#pragma once
// The debug layer of ARM7 and ARM9 cores whose debug logic is an EmbeddedICE unit behind JTAG scan
// chains: stop, run, reset and vector catch through the Debug Control and Status registers, the two
// watchpoint units as hardware breakpoints and temporary stops, and memory and coprocessor access
// through the core. A transport subclass supplies the scan-chain operations (the pure slots).
#include "target/trace/ARMDebugInterface.h"

#include <array>
#include <vector>

class ARMDIDebugInterface : public ARMDebugInterface
{
public:
    // EmbeddedICE register numbers.
    enum ICERegister : uint32_t {
        DebugControl = 0, DebugStatus = 1, VectorCatchControl = 2, DCCControl = 4, DCCData = 5,
        Watchpoint0 = 8, Watchpoint1 = 16,
    };
    enum DebugControlBit : uint32_t { DBGACK = 1, DBGRQ = 2, INTDIS = 4, MonitorModeEnable = 0x10 };
    // Offsets of a unit's registers and of its values in `unitRequest` and `unitProgrammed`.
    enum UnitValue { AddressValue = 0, AddressMask, DataValue, DataMask, ControlValue, ControlMask, UnitValueCount };
    enum : uint32_t { UnitEnable = 0x100 };
    using UnitValues = std::array<uint32_t, UnitValueCount>;
    // The unit setting that matches any instruction fetch.
    static constexpr UnitValues anyFetch{0, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0x100, 0xF7};
    // The fixed wait for debug state after a reset is released, and the quick look before a DBGRQ.
    static constexpr uint32_t resetStopTimeout = 1000, quickStopTimeout = 1;

    explicit ARMDIDebugInterface(ARMHardwareTargetInterface *owner);
    ~ARMDIDebugInterface() override;

    // ---- Transport operations ----
    virtual void writeICERegister(uint32_t number, uint32_t value) = 0;
    virtual uint32_t readICERegister(uint32_t number) = 0;
    virtual void stopAndReset(uint32_t delay);
    virtual void haltAfterReset(uint32_t delay);
    virtual void resetAndStopAtZero(uint32_t delay);
    virtual bool isInDebugState();
    virtual void setHalted(bool value);
    virtual void resetTAP() = 0;
    virtual void loadInstruction(uint32_t instruction) = 0;
    virtual void selectScanChain(uint32_t chain) = 0;
    // Instruction set at entry: 0 ask the core, 1 ARM, 2 Thumb.
    virtual void saveCoreState(int instructionSet) = 0;
    virtual void restoreCoreState(int instructionSet) = 0;
    virtual bool storeBytes(uint32_t address, uint32_t length, const uint8_t *data) = 0;
    virtual bool loadBytes(uint32_t address, uint32_t length, uint8_t *data) = 0;
    virtual bool storeMemory(uint32_t address, uint32_t length, const uint8_t *data) = 0;
    virtual bool loadMemory(uint32_t address, uint32_t length, uint8_t *data) = 0;
    virtual bool verifyMemory(uint32_t address, uint32_t length, const uint8_t *expected);
    virtual bool storeHalfWords(uint32_t address, uint32_t count, const uint16_t *data) = 0;
    virtual bool loadHalfWords(uint32_t address, uint32_t count, uint16_t *data) = 0;
    virtual bool storeWords(uint32_t address, uint32_t count, const uint32_t *data) = 0;
    virtual bool loadWords(uint32_t address, uint32_t count, uint32_t *data) = 0;
    virtual void writeInstructionCoherent(uint32_t address, uint32_t value, bool isWord);
    virtual bool commWordPending() = 0;
    virtual void commReadWordsRaw(uint32_t count, uint32_t *words, uint32_t timeout) = 0;
    virtual bool unitNeedsFullProgram(int unit);
    // The ETM behind its scan chain.
    virtual uint32_t readETMRegisterRaw(uint32_t number) = 0;
    virtual void writeETMRegisterRaw(uint32_t number, uint32_t value) = 0;

    // ---- The base's operations ----
    void prepareForReset() override;
    void run() override;
    void stop() override;
    bool runToAddress(uint32_t address, uint32_t timeout) override;
    void attach() override;
    void pollStopped(bool &stopped) override;
    int stopReason() override;
    ARMRangedBreakpoint *setHardwareBreakpoint(uint32_t address, uint32_t length, uint32_t value, uint32_t mask,
                                               int ignoreCount, uint32_t flags) override;
    void clearHardwareBreakpoints() override;
    void debugBegin() override;
    void startDebugMonitor() override;
    void stopDebugMonitor() override;
    bool canCallFunction() override;
    uint32_t callFunction(uint32_t address, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3, uint32_t stackPointer,
                          uint32_t timeout, uint32_t *r1Result) override;
    void commReadWords(uint32_t count, uint32_t *words, uint32_t timeout) override;
    bool commDataAvailable() override;
    bool hasVectorCatch() override;
    void setVectorCatch(uint32_t mask) override;
    uint32_t vectorCatchReason() override;
    bool stepInterruptsEnabled() override;
    void setStepInterruptsEnabled(bool enabled) override;
    bool writeBytes(uint32_t address, uint32_t length, const uint8_t *data) override;
    bool readBytes(uint32_t address, uint32_t length, uint8_t *data) override;
    bool writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data) override;
    bool readByteBlock(uint32_t address, uint32_t length, uint8_t *data) override;
    bool writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data) override;
    bool readHalfWords(uint32_t address, uint32_t count, uint16_t *data) override;
    bool writeWords(uint32_t address, uint32_t count, const uint32_t *data) override;
    bool readWords(uint32_t address, uint32_t count, uint32_t *data) override;
    bool verifyBytes(uint32_t address, uint32_t length, const uint8_t *expected) override;
    void writeInstruction(uint32_t address, uint32_t value, bool isWord) override;
    void registerScriptFunctions(ESContext *context, ESObjectRecord *object) override;
    void callScriptFunction(ESContext *context, const TargetScriptCall &call, int id, ESValue *result) override;
    bool canAttachRunning() override;
    bool canCycleCount() override;
    bool waitForDebugState(uint32_t timeout) override;
    bool debugAccessAllowed() override;
    bool writeCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t value) override;
    bool readCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t &value) override;
    bool executeCoprocessorTransfer(uint32_t instruction, int wordsIn, int wordsOut, uint32_t &first,
                                    uint32_t &second) override;
    // Without a transport of its own the layer reaches no CP15 register (the base forms would
    // call back into the coprocessor operations above).
    bool readCP15Register(int crn, int crm, int opc1, int opc2, uint32_t &value) override;
    bool writeCP15Register(int crn, int crm, int opc1, int opc2, uint32_t value) override;
    uint32_t readDebugRegister(uint32_t number) override;
    void writeDebugRegister(uint32_t number, uint32_t value) override;
    bool etmTraceEnabled() override;
    void resetDebugInterfaceHardware() override;
    void buildRegisterView() override;
    uint32_t readETMRegister(int index) override;
    void writeETMRegister(int index, uint32_t value) override;

    // ---- The layer's own ----
    void postConnect(bool identify, uint32_t idcode);
    void requestDebugEntry();
    void enteredDebugState(bool viaMonitor);
    void enteredDebugState();
    void leaveDebugState();
    void resetWatchpointState();
    bool accessThroughHandler();
    void beginMemoryAccess(uint32_t address, uint32_t length);
    void endMemoryAccess();

    // The debug handler: a program on the target answering commands over the DCC.
    static constexpr uint32_t handlerIdentification = 0x48444C52;
    static constexpr uint32_t saveAreaWords = 43;
    enum HandlerCommand : uint32_t {
        ReadWords = 0, ReadHalfWords, ReadBytes, WriteWords, WriteHalfWords, WriteBytes, CRC, CoprocessorTransfer,
        Return, CallFunction, Information, Entry, Resume,
    };
    void loadDebugHandler();
    void startDebugHandler();
    void fetchHandlerInfo();
    uint32_t mode() const { return handlerMode; }

    // The watchpoint units. setWatchpointUnit and clearWatchpointUnit refuse a unit above 1.
    bool setWatchpointUnit(int unit, uint32_t addressValue, uint32_t addressMask, uint32_t dataValue,
                           uint32_t dataMask, uint32_t controlValue, uint32_t controlMask);
    bool setWatchpointUnit(int unit, const UnitValues &values);
    bool clearWatchpointUnit(int unit);
    void disableWatchpointUnit(int unit);
    void programUnit(int unit, const UnitValues &values, bool onlyChanges);

    const UnitValues &requestedUnit(int unit) const { return unitRequest[unit]; }
    const UnitValues &programmedUnit(int unit) const { return unitProgrammed[unit]; }
    uint32_t unitsTaken() const { return unitsInUse; }
    // The hardware breakpoints claim and give back their unit.
    void takeUnit(int unit) { unitsInUse |= 1u << unit; }
    void releaseUnit(int unit) { unitsInUse &= ~(1u << unit); }
    void requireFullProgram(int unit) { fullProgramPending[unit] = true; }

protected:
    // The owner's debug-interface kind (ARM7DI 0, ARM7TDI 1, ARM9TDI 2, Feroceon 7).
    int coreKind() const;
    // Rewrites Debug Control with `bits` set or cleared.
    void changeDebugControl(uint32_t bits, bool set);
    // The owner's current register file.
    ARMRegisters &registerFile();

    uint32_t lastVectorCatch = 0;
    uint32_t handlerMode = 0;
    bool handlerLoaded = false;
    bool residentHandler = false;
    uint32_t handlerAddress = 0;
    bool interruptsEnabled = true;
    std::array<UnitValues, 2> unitProgrammed{};
    std::array<UnitValues, 2> unitRequest{};
    std::array<bool, 2> fullProgramPending{{true, true}};
    uint32_t readAheadWord = 0;
    bool readAheadEmpty = true;
    bool readAheadEnabled = true;
    uint32_t handlerSaveArea = 0;
    uint32_t handlerStopAddress = 0;
    uint32_t handlerStopCause = 0;
    bool hasETM = false;
    uint32_t unitsInUse = 0;

private:
    // The handler's side of the layer: messages, replies through the read-ahead buffer, the memory
    // commands, and the monitor's entry, resume and stop.
    void sendToHandler(std::vector<uint32_t> words, bool handshake = true);
    void readReply(uint32_t count, uint32_t *words, uint32_t timeout = 1000);
    bool handlerReadWords(uint32_t address, uint32_t count, uint32_t *data);
    bool handlerReadHalfWords(uint32_t address, uint32_t count, uint16_t *data);
    bool handlerReadBytes(uint32_t address, uint32_t length, uint8_t *data);
    bool handlerWrite(HandlerCommand command, uint32_t address, uint32_t count, const uint8_t *bytes, uint32_t length);
    bool handlerVerify(uint32_t address, uint32_t length, const uint8_t *expected);
    void monitorEntry();
    // The save area into the current register file, with the stop cause of its word 28.
    void readSaveArea();
    void monitorResume();
    void monitorStop();
    // The handler's return at the exit of a loaded halting-mode handler: the core back in debug
    // state with the application's registers untouched.
    void returnFromHandler();
    // Runs body with a fresh register file current, dropped however body ends.
    template <class Body>
    void withScratchRegisters(Body body);

    // Waits for Debug Status bit 0 with the owner's idle callback between reads; true once set.
    bool waitForStop(uint32_t timeout);
    // After a DBGRQ stop the PC names the instruction the core finished: it is moved on to the next.
    void passRequestedStop();
    // Stops a running core by matching any instruction fetch on unit 0; false at the time-out.
    bool stopWithUnit(uint32_t timeout);
    // Writes one register of a unit, with the ARM7DI re-encoding of the control pair.
    void writeUnitRegister(int unit, int which, uint32_t value);
    // A memory transfer inside the bracket: `transfer` runs between begin and end, also on a throw.
    template <class Transfer>
    bool bracketed(uint32_t address, uint32_t length, Transfer transfer);
};

