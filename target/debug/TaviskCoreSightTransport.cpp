#include "TaviskCoreSightTransport.h"

#include "ARMv7ARDebugInterface.h"
#include "ARMv8ADebugInterface.h"
#include "TaviskScriptArguments.h"

#include "HException.h"
#include "target/adapters/ARMDRecord.h"
#include "target/arm/ARMRegisters.h"
#include "target/arm/StoppedAccess.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/hardware/ARMHardwareTargetInterface.h"
#include "target/hardware/TaviskARMTargetInterface.h"

namespace {

constexpr uint32_t TAR = 0x4, DRW = 0xC, WindowBase = 0x80;
constexpr int channelPolls = 100;

} // namespace

template <class Layer>
TaviskCoreSightTransport<Layer>::TaviskCoreSightTransport(ARMHardwareTargetInterface *owner, ARMDRecord *adapter,
                                                          const CoreTransfers &transfers)
    : Layer(owner), TaviskADIv5DebugInterface(adapter), transfers(transfers)
{
    systemPowerUp = false;
}

template <class Layer>
TaviskCoreSightTransport<Layer>::~TaviskCoreSightTransport() = default;

template <class Layer>
uint32_t TaviskCoreSightTransport<Layer>::memoryAccessTimeout() const
{
    return TaviskARMTargetInterface::memoryAccessTimeoutOf(this->owner);
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::bigEndian() const
{
    return this->owner && this->owner->memoryBigEndian();
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::connect(bool identify, bool holdInReset, bool)
{
    connectDebugPort(identify, holdInReset);
    instructionWindowOpen = debugBankSelected = false;
    Layer::identify(identify);
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::resetDebugInterface()
{
    ARMDebugInterface::resetDebugInterface();
    commQueue.clear();
    instructionWindowOpen = debugBankSelected = false;
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::resetDebugInterfaceHardware()
{
    resetDebugPortHardware();
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::setAccessPort(unsigned)
{
    reselectAfterReset();
    restoreSystemAccessPort();
}

template <class Layer>
uint32_t TaviskCoreSightTransport<Layer>::readROMTableBase()
{
    const uint32_t base = readDebugAccessPortBase();
    instructionWindowOpen = debugBankSelected = false;
    return base;
}

// ---- Views of the debug access port ----

template <class Layer>
void TaviskCoreSightTransport<Layer>::selectDebugRegisterBank()
{
    if (!debugBankSelected)
        selectDebugAccessPort(0);
    debugBankSelected = true;
    instructionWindowOpen = false;
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::openInstructionWindow()
{
    if (!instructionWindowOpen) {
        selectDebugAccessPort(0);
        adapter->ARMD_setCSWSize(adapter, 2);
        adapter->ARMD_writeDPAP(adapter, TAR, this->coreDebugBase + WindowBase);
        selectDebugAccessPort(1);
    }
    instructionWindowOpen = true;
    debugBankSelected = false;
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::restoreSystemAccessPort()
{
    if (instructionWindowOpen || debugBankSelected)
        selectSystemAccessPort();
    instructionWindowOpen = debugBankSelected = false;
}

template <class Layer>
uint32_t TaviskCoreSightTransport<Layer>::readBank1DebugRegister(uint32_t n)
{
    uint32_t value = 0;
    if (adapter->ARMD_readAPRepeated(adapter, n * 4 - WindowBase, 1, &value) <= 0)
        throw HException("Failed to readBank1DebugRegister");
    return value;
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::writeBank1DebugRegister(uint32_t n, uint32_t value)
{
    if (!adapter->ARMD_writeDPAP(adapter, n * 4 - WindowBase, value))
        throw HException("Failed to writeBank1DebugRegister");
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::readDebugWords(uint32_t address, uint32_t count, uint32_t *words)
{
    selectDebugRegisterBank();
    return adapter->ARMD_apReadWords(adapter, address, count, words) == int(count);
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::writeDebugWords(uint32_t address, uint32_t count, const uint32_t *words)
{
    selectDebugRegisterBank();
    return adapter->ARMD_apWriteWords(adapter, address, count, words) == int(count);
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::readDebugWordsRepeated(uint32_t address, uint32_t count, uint32_t *words)
{
    selectDebugRegisterBank();
    adapter->ARMD_setCSWSize(adapter, 2);
    adapter->ARMD_writeDPAP(adapter, TAR, address);
    return adapter->ARMD_readAPRepeated(adapter, DRW, count, words) == int(count);
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::readADIv5Register(uint32_t address, uint32_t &value)
{
    const bool ok = readAccessPortRegister(address, value);
    // The access left some access port selected; the next access selects its own.
    instructionWindowOpen = debugBankSelected = false;
    return ok;
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::writeADIv5Register(uint32_t address, uint32_t value)
{
    const bool ok = writeAccessPortRegister(address, value);
    instructionWindowOpen = debugBankSelected = false;
    return ok;
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::hasSystemBusAccessPort()
{
    return ahbAccessPort != -1;
}

// ---- Instruction execution and core registers ----

template <class Layer>
void TaviskCoreSightTransport<Layer>::checkInstructionCompleted()
{
    for (int i = 0; i < completionPolls; ++i) {
        const uint32_t dscr = readBank1DebugRegister(DSCR);
        if (!(dscr & InstrCompl))
            continue;
        if (dscr & transfers.stickyError) {
            clearStickyErrors();
            throw HException("Instruction through EDITR failed: the core set EDSCR.ERR");
        }
        return;
    }
    distrustRegisterCache();
    throw HException("Instruction through DBGITR did not complete: the core registers are not known");
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::clearStickyErrors()
{
    this->writeDebugRegister(DRCR, 4);
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::executeARMInstruction(uint32_t instruction)
{
    const uint32_t word = transfers.swapHalfwords ? instruction << 16 | instruction >> 16 : instruction;
    if (!adapter->ARMD_writeDPAP(adapter, ITR * 4 - WindowBase, word))
        throw HException("Failed to executeARMInstruction");
    checkInstructionCompleted();
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::executeInstruction(uint32_t instruction)
{
    executeARMInstruction(instruction);
}

template <class Layer>
uint32_t TaviskCoreSightTransport<Layer>::readARMRegister(int n)
{
    uint32_t value = 0;
    if (transfers.readRegister(adapter, unsigned(n), &value) <= 0)
        throw HException("Failed to readARMRegister");
    checkInstructionCompleted();
    return value;
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::writeARMRegister(int n, uint32_t value)
{
    if (transfers.writeRegister(adapter, unsigned(n), value) <= 0)
        throw HException("Failed to writeARMRegister");
    checkInstructionCompleted();
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::readARMRegisters(uint32_t mask, uint32_t *values)
{
    // The adapter reads the further Hyp register into the first word.
    if (mask & (1u << 18)) {
        uint32_t hyp[19] = {};
        if (transfers.readRegisters(adapter, 1u << 18, hyp) == -1)
            throw HException("Failed to save registers");
        values[18] = hyp[0];
        mask &= ~(1u << 18);
    }
    if (mask && transfers.readRegisters(adapter, mask, values) == -1)
        throw HException("Failed to save registers");
    checkInstructionCompleted();
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::writeCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2,
                                                                uint32_t value)
{
    openInstructionWindow();
    executeMCR(coprocessor, opc1, crn, crm, opc2, value);
    return true;
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::readCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2,
                                                               uint32_t &value)
{
    openInstructionWindow();
    value = executeMRC(coprocessor, opc1, crn, crm, opc2);
    return true;
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::executeCoprocessorTransfer(uint32_t instruction, int wordsIn, int wordsOut,
                                                                  uint32_t &first, uint32_t &second)
{
    openInstructionWindow();
    executeWithRegisters(instruction, wordsIn, wordsOut, first, second);
    return true;
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::fetchRegister(int number)
{
    if (!this->halted || !this->owner || entryValid(number))
        return;
    openInstructionWindow();
    ARMRegisters &registers = *this->owner->armRegisters();
    if (!registerCacheTrusted())
        readCurrentRegisters(registers);
    if (!entryValid(number))
        readBankedRegisters(registers, withMonitorBank());
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::registerWritten(int number, uint32_t)
{
    markDirty(number);
}

// ---- Halt and resume ----

template <class Layer>
bool TaviskCoreSightTransport<Layer>::enterDebugState()
{
    openInstructionWindow();
    const uint32_t dscr = readBank1DebugRegister(DSCR);
    if (dscr & transfers.txFull)
        commQueue.push_back(readBank1DebugRegister(DTRTX));
    if (!(dscr & Halted))
        return false;
    haltEntered(dscr);
    // An error left from before the halt would make the core ignore every register read.
    if (dscr & transfers.stickyError) {
        clearStickyErrors();
        openInstructionWindow();
    }
    ARMRegisters &registers = *this->owner->armRegisters();
    readCurrentRegisters(registers);
    readBanksAtHalt(registers);
    this->halted = true;
    return true;
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::exitDebugState()
{
    openInstructionWindow();
    writeBackRegisters(*this->owner->armRegisters());
    restartCore();
    this->halted = false;
}

// ---- The communications channel ----

template <class Layer>
uint32_t TaviskCoreSightTransport<Layer>::waitForChannel(uint32_t bit, bool ready, const char *timeoutText,
                                                         const char *haltedText)
{
    openInstructionWindow();
    for (int i = 0; i < channelPolls; ++i) {
        const uint32_t dscr = readBank1DebugRegister(DSCR);
        if (bool(dscr & bit) == ready)
            return dscr;
        if (dscr & Halted)
            throw HException(haltedText);
    }
    throw HException(timeoutText);
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::commWriteWords(uint32_t count, const uint32_t *words, uint32_t, bool)
{
    for (uint32_t i = 0; i < count; ++i) {
        waitForChannel(transfers.rxFull, false, "Timeout in commWriteWords waiting for !RXfull_l",
                       "Entered debug state in commWriteWords waiting for !RXfull_l");
        writeBank1DebugRegister(DTRRX, words[i]);
    }
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::commReadWords(uint32_t count, uint32_t *words, uint32_t)
{
    uint32_t done = 0;
    for (; done < count && !commQueue.empty(); ++done) {
        words[done] = commQueue.front();
        commQueue.pop_front();
    }
    for (; done < count; ++done) {
        waitForChannel(transfers.txFull, true, "Timeout in commReadWords waiting for TXfull_l",
                       "Entered debug state in commReadWords waiting for TXfull_l");
        words[done] = readBank1DebugRegister(DTRTX);
    }
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::commDataAvailable()
{
    if (!commQueue.empty())
        return true;
    openInstructionWindow();
    return readBank1DebugRegister(DSCR) & transfers.txFull;
}

// ---- Memory ----

template <class Layer>
void TaviskCoreSightTransport<Layer>::beginCoreMemoryAccess()
{
    if (this->owner)
        this->owner->beginStoppedAccess();
    try {
        openInstructionWindow();
    } catch (...) {
        abandonStoppedAccess(this->owner);
        throw;
    }
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::endCoreMemoryAccess()
{
    bool clean = true;
    try {
        uint32_t dscr = readBank1DebugRegister(DSCR);
        if (!(dscr & InstrCompl)) {
            checkInstructionCompleted();
            dscr = readBank1DebugRegister(DSCR);
        }
        // A sticky abort says the core's access failed, whatever count the adapter gave.
        if (dscr & 0xC0) {
            clearStickyErrors();
            clean = false;
        }
    } catch (...) {
        abandonStoppedAccess(this->owner);
        throw;
    }
    if (this->owner)
        this->owner->endStoppedAccess(0);
    return clean;
}

template <class Layer>
template <class Transfer>
bool TaviskCoreSightTransport<Layer>::throughCore(uint32_t count, const char *failure, Transfer transfer)
{
    if (count == 0)
        return true;
    beginCoreMemoryAccess();
    try {
        if (transfer() != int(count))
            throw HException(failure);
    } catch (...) {
        abandonStoppedAccess(this->owner);
        throw;
    }
    return endCoreMemoryAccess();
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::pokeBytes(uint32_t address, uint32_t count, const uint8_t *data)
{
    return throughCore(count, "Failed to pokeBytes", [&] { return transfers.writeBytes(adapter, address, count, data); });
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::peekBytes(uint32_t address, uint32_t count, uint8_t *data)
{
    return throughCore(count, "Failed to peekBytes", [&] { return transfers.readBytes(adapter, address, count, data); });
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::pokeWords(uint32_t address, uint32_t count, const uint32_t *data)
{
    return throughCore(count, "Failed to pokeWord",
                       [&] { return transfers.writeWords(adapter, address & ~3u, count, data); });
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::peekWords(uint32_t address, uint32_t count, uint32_t *data)
{
    return throughCore(count, "Failed to peekWord",
                       [&] { return transfers.readWords(adapter, address & ~3u, count, data); });
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::pokeWord(uint32_t address, uint32_t value)
{
    pokeWords(address, 1, &value);
}

template <class Layer>
uint32_t TaviskCoreSightTransport<Layer>::peekWord(uint32_t address)
{
    uint32_t value = 0;
    peekWords(address, 1, &value);
    return value;
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::writeBytes(uint32_t address, uint32_t length, const uint8_t *data)
{
    if (!this->useSystemBus(address, 1))
        return pokeBytes(address, length, data);
    restoreSystemAccessPort();
    return apWriteBytes(address, length, data, memoryAccessTimeout());
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::readBytes(uint32_t address, uint32_t length, uint8_t *data)
{
    if (!this->useSystemBus(address, 1))
        return peekBytes(address, length, data);
    restoreSystemAccessPort();
    return apReadBytes(address, length, data, memoryAccessTimeout());
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data)
{
    if (!this->useSystemBus(address, 4))
        return pokeWordRange(address, length, data, bigEndian());
    restoreSystemAccessPort();
    return apPokeBytes(address, length, data, memoryAccessTimeout(), bigEndian());
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::readByteBlock(uint32_t address, uint32_t length, uint8_t *data)
{
    if (!this->useSystemBus(address, 4))
        return peekWordRange(address, length, data, bigEndian());
    restoreSystemAccessPort();
    return apPeekBytes(address, length, data, memoryAccessTimeout(), bigEndian());
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::verifyBytes(uint32_t address, uint32_t length, const uint8_t *expected)
{
    if (!this->useSystemBus(address, 4))
        return ARMDebugInterface::verifyBytes(address, length, expected);
    restoreSystemAccessPort();
    return apVerifyBytes(address, length, expected, bigEndian());
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data)
{
    if (!this->useSystemBus(address, 2))
        return throughCore(count, "Failed to pokeHalfWords",
                           [&] { return transfers.writeHalfWords(adapter, address & ~1u, count, data); });
    restoreSystemAccessPort();
    return apWriteHalfWords(address, count, data, memoryAccessTimeout(), false);
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::readHalfWords(uint32_t address, uint32_t count, uint16_t *data)
{
    if (!this->useSystemBus(address, 2))
        return throughCore(count, "Failed to peekHalfWords",
                           [&] { return transfers.readHalfWords(adapter, address & ~1u, count, data); });
    restoreSystemAccessPort();
    return apReadHalfWords(address, count, data, memoryAccessTimeout(), false);
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::writeWords(uint32_t address, uint32_t count, const uint32_t *data)
{
    if (!this->useSystemBus(address, 4))
        return pokeWords(address, count, data);
    restoreSystemAccessPort();
    return apWriteWords(address, count, data, memoryAccessTimeout(), false);
}

template <class Layer>
bool TaviskCoreSightTransport<Layer>::readWords(uint32_t address, uint32_t count, uint32_t *data)
{
    if (!this->useSystemBus(address, 4))
        return peekWords(address, count, data);
    restoreSystemAccessPort();
    return apReadWords(address, count, data, memoryAccessTimeout(), false);
}

// ---- The wire, scripts and the ADIv5 layer's reports ----

template <class Layer>
uint32_t TaviskCoreSightTransport<Layer>::idcode()
{
    adapter->ARMD_setIR(adapter, 14);
    return adapter->ARMD_readDR32(adapter);
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::setNSRST(bool level)
{
    adapter->ARMD_setSRST(adapter, level ? 1 : 0);
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::setNTRST(bool level)
{
    adapter->ARMD_driveTRST(adapter, level ? 1 : 0);
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::runTestIdle()
{
    adapter->ARMD_idleClock(adapter);
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::callScriptFunction(ESContext *context, const TargetScriptCall &call, int id,
                                                         ESValue *result)
{
    TargetInterfaceHelperFunctions *h = this->helper();
    if (h && id == 66 && setDebugInterfaceProperty(h->argString(call, 0), TaviskScriptArguments(*h, call))) {
        h->setUndefined(result);
        return;
    }
    Layer::callScriptFunction(context, call, id, result);
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::reportDPIDR(uint32_t value)
{
    this->logDPIDR(value);
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::reportAccessPort(unsigned index, uint32_t idr, int32_t &ahb, int32_t &apb)
{
    uint32_t memory = uint32_t(ahb), debug = uint32_t(apb);
    this->logAccessPort(index, idr, memory, debug);
    ahb = int32_t(memory);
    apb = int32_t(debug);
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::beginLogGroup(const QString &text)
{
    if (TargetInterfaceHelperFunctions *h = this->helper())
        h->beginGroup(text, false, false, false);
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::logMessage(const QString &text)
{
    ARMDebugInterface::logMessage(text);
}

template <class Layer>
void TaviskCoreSightTransport<Layer>::endLogGroup()
{
    if (TargetInterfaceHelperFunctions *h = this->helper())
        h->endGroup(QString());
}

template class TaviskCoreSightTransport<ARMv7ARDebugInterface>;
template class TaviskCoreSightTransport<ARMv8ADebugInterface>;
