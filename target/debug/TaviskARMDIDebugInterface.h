#pragma once
// The ARM7/ARM9 debug interface over the maker's own JTAG engine: the EmbeddedICE layer's scan
// chains, register context and memory through the adapter's ARM7/ARM9 operations, CP15 access for
// each ARM9 core, instruction writes that keep the caches coherent, the debug communications
// channel, the ETM through scan chain 6 and the ETB through its own TAP.
#include "ARMDIDebugInterface.h"
#include "TaviskARMDebugInterface.h"
#include "target/adapters/ARMDRecord.h"

#include <functional>

class TaviskARMDIDebugInterface : public ARMDIDebugInterface, public TaviskARMDebugInterface
{
public:
    static constexpr int identifyAttempts = 10;
    // Scans of the ARM926EJ-S CP15 interface before an access counts as failed.
    static constexpr int cp15Polls = 1000;

    TaviskARMDIDebugInterface(ARMHardwareTargetInterface *owner, ARMDRecord *adapter);
    ~TaviskARMDIDebugInterface() override;

    unsigned coreIRLength() const override;

    void connect(bool identify, bool holdInReset, bool connectWithStop) override;
    void releaseDebug() override;
    uint32_t idcode() override;
    void setNSRST(bool level) override;
    void setNTRST(bool level) override;
    void runTestIdle() override;
    void commWriteWords(uint32_t count, const uint32_t *words, uint32_t timeout, bool withoutHandshake) override;
    bool executeCoprocessorTransfer(uint32_t instruction, int wordsIn, int wordsOut, uint32_t &first,
                                    uint32_t &second) override;
    bool readCP15Register(int crn, int crm, int opc1, int opc2, uint32_t &value) override;
    bool writeCP15Register(int crn, int crm, int opc1, int opc2, uint32_t value) override;
    uint32_t readETMRegisterRaw(uint32_t number) override;
    void writeETMRegisterRaw(uint32_t number, uint32_t value) override;
    // The ETB's registers and captured data.
    uint32_t readRegister(int index) override;
    void writeRegister(int index, uint32_t value) override;
    void readData(int count, uint32_t *words) override;

    void writeICERegister(uint32_t number, uint32_t value) override;
    uint32_t readICERegister(uint32_t number) override;
    void setHalted(bool value) override;
    void resetTAP() override;
    void loadInstruction(uint32_t instruction) override;
    void selectScanChain(uint32_t chain) override;
    void saveCoreState(int instructionSet) override;
    void restoreCoreState(int instructionSet) override;
    bool storeBytes(uint32_t address, uint32_t length, const uint8_t *data) override;
    bool loadBytes(uint32_t address, uint32_t length, uint8_t *data) override;
    bool storeMemory(uint32_t address, uint32_t length, const uint8_t *data) override;
    bool loadMemory(uint32_t address, uint32_t length, uint8_t *data) override;
    bool storeHalfWords(uint32_t address, uint32_t count, const uint16_t *data) override;
    bool loadHalfWords(uint32_t address, uint32_t count, uint16_t *data) override;
    bool storeWords(uint32_t address, uint32_t count, const uint32_t *data) override;
    bool loadWords(uint32_t address, uint32_t count, uint32_t *data) override;
    bool verifyMemory(uint32_t address, uint32_t length, const uint8_t *expected) override;
    void writeInstructionCoherent(uint32_t address, uint32_t value, bool isWord) override;
    bool commWordPending() override;
    void commReadWordsRaw(uint32_t count, uint32_t *words, uint32_t timeout) override;

private:
    // Runs access inside the target's access bracket, closed however it ends.
    template <class Access>
    auto bracket(Access access);
    // A byte range as head bytes, a word block and tail bytes: `bytes` and `block` get (address,
    // length, offset into the data); the first false ends the range.
    template <class Bytes, class Block>
    bool inPieces(uint32_t address, uint32_t length, Bytes bytes, Block block);
    // One adapter transfer inside the bracket.
    template <class Operation, class Data>
    bool bracketedTransfer(Operation operation, uint32_t address, uint32_t count, Data *data);
    // storeMemory and loadMemory: the pieces through the adapter's byte and block operations.
    template <class Data, class Bytes, class Block>
    bool movePieces(uint32_t address, uint32_t length, Data *data, Bytes bytes, Block block);
    bool bigEndian() const;
    ARMDCoreContext contextOfRegisterFile();
    unsigned coreType() const;
    // The DCC loop: `move` moves some of the remaining words; the clock runs while calls move none.
    void commTransfer(uint32_t count, uint32_t timeout, const char *failure,
                      const std::function<unsigned(uint32_t done, uint32_t remaining)> &move);
    // The CP15 register number of scan chain 15 by the core's rule; -1 when it has none.
    int chain15Register(int crn, int crm, int opc1, int opc2) const;
    // A CP15 register read or written by the core's own way of reaching CP15; false when it has none.
    bool cp15Access(int crn, int crm, int opc1, int opc2, bool write, uint32_t &value);
    uint32_t readChain15(unsigned number);
    // One register of a scan chain whose address field is `addressBits` wide.
    uint32_t readChainRegister(unsigned chain, unsigned addressBits, uint32_t number);
    void writeChainRegister(unsigned chain, unsigned addressBits, uint32_t number, uint32_t value);
    void writeChain15(unsigned number, uint32_t value);
    // ARM920T: the physical CP15 register of scan chain 15, and an instruction run on CP15.
    uint32_t arm920PhysicalRead(unsigned number);
    void arm920PhysicalWrite(unsigned number, uint32_t value);
    uint32_t arm920Interpreted(uint32_t instruction, bool read, uint32_t value);
    // ARM926EJ-S: one access through the 48-bit CP15 interface; false when it never completes.
    bool arm926Access(int crn, int crm, int opc1, int opc2, bool write, uint32_t &value);
    // ARM946E-S: a cache line operation by address goes to the segment that holds the line.
    void arm946LineOperation(unsigned number, uint32_t value);
};
