#pragma once
// What the Cortex-A/R and ARMv8-A transports over the maker's engine share: an architecture layer
// over an embedded ADIv5 debug-port layer, the core's debug registers through the debug access
// port, instructions executed through the instruction transfer register (each checked for
// completion), the register cache, the debug communications channel, and memory through the
// system-memory access port or the core. The two differ in the adapter's instruction sequences,
// the channel's status bits and what a halt and a restart do.
#include "TaviskADIv5DebugInterface.h"
#include "TaviskARMv6DebugInterface.h"
#include "target/trace/CoreSightDebugInterface.h"

#include <deque>

class ARMHardwareTargetInterface;
class ARMRegisters;
class ESContext;
class ESValue;
struct TargetScriptCall;

// The adapter's sequences that move core registers and memory by executing instructions, and the
// status bits of the debug unit's DSCR (DBGDSCR or EDSCR) that the transport reads.
struct CoreTransfers {
    int (*readRegister)(ARMDRecord *, unsigned reg, uint32_t *value);
    int (*writeRegister)(ARMDRecord *, unsigned reg, uint32_t value);
    int (*readRegisters)(ARMDRecord *, unsigned mask, uint32_t *values);
    int (*writeBytes)(ARMDRecord *, uint32_t addr, unsigned count, const uint8_t *data);
    int (*readBytes)(ARMDRecord *, uint32_t addr, unsigned count, uint8_t *data);
    int (*writeHalfWords)(ARMDRecord *, uint32_t addr, unsigned count, const uint16_t *data);
    int (*readHalfWords)(ARMDRecord *, uint32_t addr, unsigned count, uint16_t *data);
    int (*writeWords)(ARMDRecord *, uint32_t addr, unsigned count, const uint32_t *data);
    int (*readWords)(ARMDRecord *, uint32_t addr, unsigned count, uint32_t *data);
    uint32_t txFull, rxFull;
    // T32 instructions given as first halfword << 16 | second go to the ITR the other way round.
    bool swapHalfwords;
    // The cumulative error bit that makes the core ignore further instructions until it is
    // cleared (EDSCR.ERR); 0 where the transport leaves the sticky bits to the memory path.
    uint32_t stickyError;
};

template <class Layer>
class TaviskCoreSightTransport : public Layer, public TaviskADIv5DebugInterface, public TaviskARMv6DebugInterface
{
public:
    // The window registers (DTRRX, ITR, DSCR, DTRTX) and the run-control register, by number.
    enum : uint32_t { DTRRX = 32, ITR = 33, DSCR = 34, DTRTX = 35, DRCR = 36 };
    static constexpr uint32_t Halted = 1u << 0, InstrCompl = 1u << 24;
    // DSCR reads after an instruction before its completion counts as lost.
    static constexpr int completionPolls = 100;

    TaviskCoreSightTransport(ARMHardwareTargetInterface *owner, ARMDRecord *adapter, const CoreTransfers &transfers);
    ~TaviskCoreSightTransport() override;

    void connect(bool identify, bool holdInReset, bool connectWithStop) override;
    void resetDebugInterface() override;
    void resetDebugInterfaceHardware() override;
    void setAccessPort(unsigned accessPort) override;
    uint32_t readROMTableBase() override;
    bool readDebugWords(uint32_t address, uint32_t count, uint32_t *words) override;
    bool writeDebugWords(uint32_t address, uint32_t count, const uint32_t *words) override;
    bool readDebugWordsRepeated(uint32_t address, uint32_t count, uint32_t *words) override;
    bool readADIv5Register(uint32_t address, uint32_t &value) override;
    bool writeADIv5Register(uint32_t address, uint32_t value) override;
    bool hasSystemBusAccessPort() override;
    bool writeBytes(uint32_t address, uint32_t length, const uint8_t *data) override;
    bool readBytes(uint32_t address, uint32_t length, uint8_t *data) override;
    bool writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data) override;
    bool readByteBlock(uint32_t address, uint32_t length, uint8_t *data) override;
    bool writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data) override;
    bool readHalfWords(uint32_t address, uint32_t count, uint16_t *data) override;
    bool writeWords(uint32_t address, uint32_t count, const uint32_t *data) override;
    bool readWords(uint32_t address, uint32_t count, uint32_t *data) override;
    bool verifyBytes(uint32_t address, uint32_t length, const uint8_t *expected) override;
    bool writeCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t value) override;
    bool readCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t &value) override;
    bool executeCoprocessorTransfer(uint32_t instruction, int wordsIn, int wordsOut, uint32_t &first,
                                    uint32_t &second) override;
    void fetchRegister(int number) override;
    void registerWritten(int number, uint32_t value) override;
    void commWriteWords(uint32_t count, const uint32_t *words, uint32_t timeout, bool withoutHandshake) override;
    void commReadWords(uint32_t count, uint32_t *words, uint32_t timeout) override;
    bool commDataAvailable() override;
    bool enterDebugState() override;
    void exitDebugState() override;
    uint32_t idcode() override;
    void setNSRST(bool level) override;
    void setNTRST(bool level) override;
    void runTestIdle() override;
    void callScriptFunction(ESContext *context, const TargetScriptCall &call, int id, ESValue *result) override;

    // The ADIv5 layer's questions.
    void reportDPIDR(uint32_t value) override;
    void reportAccessPort(unsigned index, uint32_t idr, int32_t &ahbAccessPort, int32_t &apbAccessPort) override;
    void beginLogGroup(const QString &text) override;
    void logMessage(const QString &text) override;
    void endLogGroup() override;

    // The register cache's transfers.
    bool pokeBytes(uint32_t address, uint32_t count, const uint8_t *data) override;
    bool peekBytes(uint32_t address, uint32_t count, uint8_t *data) override;
    bool pokeWords(uint32_t address, uint32_t count, const uint32_t *data) override;
    bool peekWords(uint32_t address, uint32_t count, uint32_t *data) override;
    void executeInstruction(uint32_t instruction) override;
    uint32_t readARMRegister(int n) override;
    void writeARMRegister(int n, uint32_t value) override;
    void readARMRegisters(uint32_t mask, uint32_t *values) override;

    void executeARMInstruction(uint32_t instruction);
    void pokeWord(uint32_t address, uint32_t value) override;
    uint32_t peekWord(uint32_t address) override;

    // The views of the debug access port: its bank 0 at the debug registers, or bank 1 as the
    // window onto DTRRX, ITR, DSCR and DTRTX.
    void selectDebugRegisterBank();
    void openInstructionWindow();
    void restoreSystemAccessPort();
    // The bracket of a memory transfer through the core: the target's access bracket opened and
    // the instruction window open; at the end DSCR is checked (false after a sticky abort, which
    // is cleared) and the bracket closed.
    void beginCoreMemoryAccess();
    bool endCoreMemoryAccess();
    uint32_t readBank1DebugRegister(uint32_t n);
    void writeBank1DebugRegister(uint32_t n, uint32_t value);

    const std::deque<uint32_t> &queuedChannelWords() const { return commQueue; }

protected:
    // At a halt: keeps what the core's DSCR says about the entry, after any set-up the core needs.
    virtual void haltEntered(uint32_t dscr) = 0;
    // The banks read at a halt beyond the current mode's registers.
    virtual void readBanksAtHalt(ARMRegisters &registers) = 0;
    // After the write-back: what restarts the core, if the transport does it.
    virtual void restartCore() = 0;
    // Whether the Monitor mode's bank exists (the Security Extensions).
    virtual bool withMonitorBank() = 0;
    // Throws, and takes the register cache as unknown, when the last instruction never completed;
    // throws when it raised the sticky error, which is cleared first so the next one runs.
    void checkInstructionCompleted();
    // DRCR.CSE: clears the sticky error and overrun bits.
    void clearStickyErrors();

private:
    uint32_t memoryAccessTimeout() const;
    bool bigEndian() const;
    // A transfer through the core inside the memory bracket; fewer units than asked throw, after
    // the bracket is closed.
    template <class Transfer>
    bool throughCore(uint32_t count, const char *failure, Transfer transfer);
    // Waits for the channel bit to read `ready`; the message texts name the wait.
    uint32_t waitForChannel(uint32_t bit, bool ready, const char *timeoutText, const char *haltedText);

    const CoreTransfers &transfers;
    std::deque<uint32_t> commQueue;
    bool instructionWindowOpen = false, debugBankSelected = false;
};
