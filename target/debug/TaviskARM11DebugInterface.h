#pragma once
// The ARM11 debug interface over the maker's own JTAG engine: the ARM11 layer through the core's
// debug TAP (its instruction register, the scan-chain select and the debug scan chains), the
// register cache over instructions executed through the ITR, the DTR channel, and memory by the
// adapter's ARM11 operations. Every wait for a ready bit is bounded.
#include "ARMv6DebugInterface.h"
#include "TaviskARMv6DebugInterface.h"
#include "TaviskARMDebugInterface.h"

#include <deque>
#include <optional>

class TaviskARM11DebugInterface : public ARMv6DebugInterface,
                                  public TaviskARMDebugInterface,
                                  public TaviskARMv6DebugInterface
{
public:
    enum Instruction : uint32_t { EXTEST = 0x00, SCAN_N = 0x02, RESTART = 0x04, HALT = 0x08, INTEST = 0x0C,
                                  IDCODE = 0x1E };
    static constexpr uint32_t Restarted = 1u << 1, ExecuteARM = 1u << 13, wDTRfull = 1u << 29, rDTRfull = 1u << 30;
    // Scans of a ready bit (the core restarted, a DTR word moved) before the wait fails.
    static constexpr int readyPolls = 100;
    static constexpr int identifyAttempts = 10;

    TaviskARM11DebugInterface(ARMHardwareTargetInterface *owner, ARMDRecord *adapter);
    ~TaviskARM11DebugInterface() override;

    void connect(bool identify, bool holdInReset, bool connectWithStop) override;
    uint32_t idcode() override;
    void resetDebugInterfaceHardware() override;
    bool readDebugRegisterRaw(uint32_t number, uint32_t &value) override;
    bool writeDebugRegisterRaw(uint32_t number, uint32_t value) override;
    bool readETMRegisterRaw(uint32_t address, uint32_t &value) override;
    void writeETMRegisterRaw(uint32_t address, uint32_t value) override;
    void requestHalt() override;
    bool enterDebugState() override;
    void exitDebugState() override;
    uint32_t methodOfEntry() override;
    void clearMethodOfEntry() override;
    void commWriteWords(uint32_t count, const uint32_t *words, uint32_t timeout, bool withoutHandshake) override;
    void commReadWords(uint32_t count, uint32_t *words, uint32_t timeout) override;
    bool commDataAvailable() override;
    bool writeBytes(uint32_t address, uint32_t length, const uint8_t *data) override;
    bool readBytes(uint32_t address, uint32_t length, uint8_t *data) override;
    bool writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data) override;
    bool readByteBlock(uint32_t address, uint32_t length, uint8_t *data) override;
    bool writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data) override;
    bool readHalfWords(uint32_t address, uint32_t count, uint16_t *data) override;
    bool writeWords(uint32_t address, uint32_t count, const uint32_t *data) override;
    bool readWords(uint32_t address, uint32_t count, uint32_t *data) override;
    bool writeCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t value) override;
    bool readCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t &value) override;
    bool executeCoprocessorTransfer(uint32_t instruction, int wordsIn, int wordsOut, uint32_t &first,
                                    uint32_t &second) override;
    void fetchRegister(int number) override;
    void registerWritten(int number, uint32_t value) override;
    void setNSRST(bool level) override;
    void setNTRST(bool level) override;
    void runTestIdle() override;
    unsigned coreIRLength() const override { return 5; }
    // The trace buffer through its own TAP beside the core's.
    uint32_t readRegister(int index) override;
    void writeRegister(int index, uint32_t value) override;
    void readData(int count, uint32_t *words) override;

    // The register cache's transfers.
    bool pokeBytes(uint32_t address, uint32_t count, const uint8_t *data) override;
    bool peekBytes(uint32_t address, uint32_t count, uint8_t *data) override;
    bool pokeWords(uint32_t address, uint32_t count, const uint32_t *data) override;
    bool peekWords(uint32_t address, uint32_t count, uint32_t *data) override;
    void executeInstruction(uint32_t instruction) override;
    uint32_t readARMRegister(int n) override;
    void writeARMRegister(int n, uint32_t value) override;
    void readARMRegisters(uint32_t mask, uint32_t *values) override;

    void setARM11Instruction(uint32_t value);
    void selectARM11ScanChain(uint32_t n);
    // The bracket of a memory transfer through the core: the target's access bracket opened and
    // chain 5 selected; at the end DSCR is read and the bracket closed.
    void beginARM11MemoryAccess();
    void endARM11MemoryAccess();

    const std::deque<uint32_t> &queuedChannelWords() const { return commQueue; }

private:
    // One data-register scan of `bits` bits (count times for batches); out may be null.
    void scan(unsigned bits, unsigned count, const uint8_t *in, uint8_t *out);
    void enterRunTestIdle();
    bool fastMemoryAccesses() const;
    // A failed core operation leaves the registers unknown: the cache is dropped and the text thrown.
    [[noreturn]] void coreOperationFailed(const char *text);
    // A transfer inside the memory bracket; fewer units throw, after the bracket is closed.
    template <class Transfer>
    bool throughCore(uint32_t count, const char *failure, Transfer transfer);

    std::deque<uint32_t> commQueue;
    // The host's word for the core while the core is in debug state, put back in the DTR at exit.
    std::optional<uint32_t> heldChannelWord;
    uint32_t lastMethodOfEntry = 0;
};
