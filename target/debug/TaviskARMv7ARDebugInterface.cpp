#include "TaviskARMv7ARDebugInterface.h"

#include "TaviskScriptArguments.h"

#include "HException.h"
#include "target/adapters/ARMDRecord.h"
#include "target/arm/ARMRegisters.h"
#include "target/arm/StoppedAccess.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

namespace {

constexpr uint32_t TAR = 0x4, DRW = 0xC, WindowBase = 0x80;
constexpr int channelPolls = 100;

} // namespace

TaviskARMv7ARDebugInterface::TaviskARMv7ARDebugInterface(ARMHardwareTargetInterface *owner, ARMDRecord *adapter)
    : ARMv7ARDebugInterface(owner), TaviskADIv5DebugInterface(adapter)
{
    systemPowerUp = false;
}

TaviskARMv7ARDebugInterface::~TaviskARMv7ARDebugInterface() = default;

uint32_t TaviskARMv7ARDebugInterface::memoryAccessTimeout() const
{
    bool ok = false;
    const uint32_t value = owner ? owner->getProjectProperty("memoryAccessTimeout", false).toUInt(&ok, 0) : 0;
    return ok ? value : 1000;
}

bool TaviskARMv7ARDebugInterface::bigEndian() const { return owner && owner->memoryBigEndian(); }

void TaviskARMv7ARDebugInterface::connect(bool identify, bool holdInReset, bool)
{
    connectDebugPort(identify, holdInReset);
    instructionWindowOpen = debugBankSelected = false;
    ARMv7ARDebugInterface::identify(identify);
}

void TaviskARMv7ARDebugInterface::resetDebugInterface()
{
    ARMDebugInterface::resetDebugInterface();
    commQueue.clear();
    instructionWindowOpen = debugBankSelected = false;
}

void TaviskARMv7ARDebugInterface::resetDebugInterfaceHardware() { resetDebugPortHardware(); }

void TaviskARMv7ARDebugInterface::setAccessPort(unsigned)
{
    reselectAfterReset();
    instructionWindowOpen = debugBankSelected = false;
    restoreSystemAccessPort();
}

uint32_t TaviskARMv7ARDebugInterface::readROMTableBase()
{
    const uint32_t base = readDebugAccessPortBase();
    instructionWindowOpen = debugBankSelected = false;
    return base;
}

// ---- Views of the debug access port ----

void TaviskARMv7ARDebugInterface::selectDebugRegisterBank()
{
    if (!debugBankSelected)
        selectDebugAccessPort(0);
    debugBankSelected = true;
    instructionWindowOpen = false;
}

void TaviskARMv7ARDebugInterface::openInstructionWindow()
{
    if (!instructionWindowOpen) {
        selectDebugAccessPort(0);
        adapter->ARMD_setCSWSize(adapter, 2);
        adapter->ARMD_writeDPAP(adapter, TAR, coreDebugBase + WindowBase);
        selectDebugAccessPort(1);
    }
    instructionWindowOpen = true;
    debugBankSelected = false;
}

void TaviskARMv7ARDebugInterface::restoreSystemAccessPort()
{
    if (instructionWindowOpen || debugBankSelected)
        selectSystemAccessPort();
    instructionWindowOpen = debugBankSelected = false;
}

uint32_t TaviskARMv7ARDebugInterface::readBank1DebugRegister(uint32_t n)
{
    uint32_t value = 0;
    if (adapter->ARMD_readAPRepeated(adapter, n * 4 - WindowBase, 1, &value) <= 0)
        throw HException("Failed to readBank1DebugRegister");
    return value;
}

void TaviskARMv7ARDebugInterface::writeBank1DebugRegister(uint32_t n, uint32_t value)
{
    if (!adapter->ARMD_writeDPAP(adapter, n * 4 - WindowBase, value))
        throw HException("Failed to writeBank1DebugRegister");
}

bool TaviskARMv7ARDebugInterface::readDebugWords(uint32_t address, uint32_t count, uint32_t *words)
{
    selectDebugRegisterBank();
    return adapter->ARMD_apReadWords(adapter, address, count, words) == int(count);
}

bool TaviskARMv7ARDebugInterface::writeDebugWords(uint32_t address, uint32_t count, const uint32_t *words)
{
    selectDebugRegisterBank();
    return adapter->ARMD_apWriteWords(adapter, address, count, words) == int(count);
}

bool TaviskARMv7ARDebugInterface::readDebugWordsRepeated(uint32_t address, uint32_t count, uint32_t *words)
{
    selectDebugRegisterBank();
    adapter->ARMD_setCSWSize(adapter, 2);
    adapter->ARMD_writeDPAP(adapter, TAR, address);
    return adapter->ARMD_readAPRepeated(adapter, DRW, count, words) == int(count);
}

bool TaviskARMv7ARDebugInterface::readADIv5Register(uint32_t address, uint32_t &value)
{
    const bool ok = readAccessPortRegister(address, value);
    // The access left some access port selected; the next access selects its own.
    instructionWindowOpen = debugBankSelected = false;
    return ok;
}

bool TaviskARMv7ARDebugInterface::writeADIv5Register(uint32_t address, uint32_t value)
{
    const bool ok = writeAccessPortRegister(address, value);
    instructionWindowOpen = debugBankSelected = false;
    return ok;
}

bool TaviskARMv7ARDebugInterface::hasSystemBusAccessPort() { return ahbAccessPort != -1; }

// ---- Instruction execution and core registers ----

void TaviskARMv7ARDebugInterface::checkInstructionCompleted()
{
    for (int i = 0; i < completionPolls; ++i)
        if (readBank1DebugRegister(DSCR) & InstrCompl_l)
            return;
    distrustRegisterCache();
    throw HException("Instruction through DBGITR did not complete: the core registers are not known");
}

void TaviskARMv7ARDebugInterface::executeARMInstruction(uint32_t instruction)
{
    if (!adapter->ARMD_writeDPAP(adapter, ITR * 4 - WindowBase, instruction))
        throw HException("Failed to executeARMInstruction");
    checkInstructionCompleted();
}

void TaviskARMv7ARDebugInterface::executeInstruction(uint32_t instruction) { executeARMInstruction(instruction); }

uint32_t TaviskARMv7ARDebugInterface::readARMRegister(int n)
{
    uint32_t value = 0;
    if (adapter->ARMD_v7ReadCoreRegister(adapter, unsigned(n), &value) <= 0)
        throw HException("Failed to readARMRegister");
    checkInstructionCompleted();
    return value;
}

void TaviskARMv7ARDebugInterface::writeARMRegister(int n, uint32_t value)
{
    if (adapter->ARMD_v7WriteCoreRegister(adapter, unsigned(n), value) <= 0)
        throw HException("Failed to writeARMRegister");
    checkInstructionCompleted();
}

void TaviskARMv7ARDebugInterface::readARMRegisters(uint32_t mask, uint32_t *values)
{
    // The adapter reads the further Hyp register into the first word.
    if (mask & (1u << 18)) {
        uint32_t hyp[19] = {};
        if (adapter->ARMD_v7ReadCoreRegisters(adapter, 1u << 18, hyp) == -1)
            throw HException("Failed to save registers");
        values[18] = hyp[0];
        mask &= ~(1u << 18);
    }
    if (mask && adapter->ARMD_v7ReadCoreRegisters(adapter, mask, values) == -1)
        throw HException("Failed to save registers");
    checkInstructionCompleted();
}

void TaviskARMv7ARDebugInterface::writeCPSR(uint32_t value)
{
    TaviskARMv6DebugInterface::writeCPSR(value);
    executeARMInstruction(0xF57FF06F);  // ISB
}

bool TaviskARMv7ARDebugInterface::writeCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2,
                                                            uint32_t value)
{
    openInstructionWindow();
    executeMCR(coprocessor, opc1, crn, crm, opc2, value);
    return true;
}

bool TaviskARMv7ARDebugInterface::readCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2,
                                                           uint32_t &value)
{
    openInstructionWindow();
    value = executeMRC(coprocessor, opc1, crn, crm, opc2);
    return true;
}

bool TaviskARMv7ARDebugInterface::executeCoprocessorTransfer(uint32_t instruction, int wordsIn, int wordsOut,
                                                              uint32_t &first, uint32_t &second)
{
    openInstructionWindow();
    executeWithRegisters(instruction, wordsIn, wordsOut, first, second);
    return true;
}

void TaviskARMv7ARDebugInterface::fetchRegister(int number)
{
    if (!halted || !owner || entryValid(number))
        return;
    openInstructionWindow();
    ARMRegisters &registers = *owner->armRegisters();
    if (!registerCacheTrusted())
        readCurrentRegisters(registers);
    if (!entryValid(number))
        readBankedRegisters(registers, didr & (1u << 12));
}

void TaviskARMv7ARDebugInterface::registerWritten(int number, uint32_t) { markDirty(number); }

// ---- Halt and resume ----

bool TaviskARMv7ARDebugInterface::enterDebugState()
{
    openInstructionWindow();
    const uint32_t dscr = readBank1DebugRegister(DSCR);
    if (dscr & TXfull_l)
        commQueue.push_back(readBank1DebugRegister(DTRTX));
    if (!(dscr & HALTED))
        return false;
    lastMethodOfEntry = dscr >> 2 & 0xF;
    writeBank1DebugRegister(DSCR, dscr | ITRen | StallMode);
    executeARMInstruction(0xF57FF04F);  // DSB
    ARMRegisters &registers = *owner->armRegisters();
    readCurrentRegisters(registers);
    if ((registers.slotArray()[16] & 0x1F) != ARMRegisters::System)
        readBankedRegisters(registers, didr & (1u << 12));
    halted = true;
    return true;
}

void TaviskARMv7ARDebugInterface::exitDebugState()
{
    openInstructionWindow();
    writeBackRegisters(*owner->armRegisters());
    writeBank1DebugRegister(DSCR, readBank1DebugRegister(DSCR) & ~(ITRen | StallMode));
    writeDebugRegister(DRCR, 2);
    halted = false;
}

uint32_t TaviskARMv7ARDebugInterface::methodOfEntry() { return lastMethodOfEntry; }
void TaviskARMv7ARDebugInterface::clearMethodOfEntry() { lastMethodOfEntry = 0; }

// ---- The communications channel ----

uint32_t TaviskARMv7ARDebugInterface::waitForChannel(uint32_t bit, bool ready, const char *timeoutText,
                                                     const char *haltedText)
{
    openInstructionWindow();
    for (int i = 0; i < channelPolls; ++i) {
        const uint32_t dscr = readBank1DebugRegister(DSCR);
        if (bool(dscr & bit) == ready)
            return dscr;
        if (dscr & HALTED)
            throw HException(haltedText);
    }
    throw HException(timeoutText);
}

void TaviskARMv7ARDebugInterface::commWriteWords(uint32_t count, const uint32_t *words, uint32_t, bool)
{
    for (uint32_t i = 0; i < count; ++i) {
        waitForChannel(RXfull_l, false, "Timeout in commWriteWords waiting for !RXfull_l",
                       "Entered debug state in commWriteWords waiting for !RXfull_l");
        writeBank1DebugRegister(DTRRX, words[i]);
    }
}

void TaviskARMv7ARDebugInterface::commReadWords(uint32_t count, uint32_t *words, uint32_t)
{
    uint32_t done = 0;
    for (; done < count && !commQueue.empty(); ++done) {
        words[done] = commQueue.front();
        commQueue.pop_front();
    }
    for (; done < count; ++done) {
        waitForChannel(TXfull_l, true, "Timeout in commReadWords waiting for TXfull_l",
                       "Entered debug state in commReadWords waiting for TXfull_l");
        words[done] = readBank1DebugRegister(DTRTX);
    }
}

bool TaviskARMv7ARDebugInterface::commDataAvailable()
{
    if (!commQueue.empty())
        return true;
    openInstructionWindow();
    return readBank1DebugRegister(DSCR) & TXfull_l;
}

// ---- Memory ----

template <class Transfer>
bool TaviskARMv7ARDebugInterface::throughCore(uint32_t count, const char *failure, Transfer transfer)
{
    if (count == 0)
        return true;
    std::unique_ptr<StoppedAccess> access(owner ? new StoppedAccess(*owner) : nullptr);
    openInstructionWindow();
    if (transfer() != int(count))
        throw HException(failure);
    uint32_t dscr = readBank1DebugRegister(DSCR);
    if (!(dscr & InstrCompl_l)) {
        checkInstructionCompleted();
        dscr = readBank1DebugRegister(DSCR);
    }
    // A sticky abort says the core's access failed, whatever count the adapter gave.
    if (dscr & 0xC0) {
        writeDebugRegister(DRCR, 4);
        return false;
    }
    return true;
}

bool TaviskARMv7ARDebugInterface::pokeBytes(uint32_t address, uint32_t count, const uint8_t *data)
{
    return throughCore(count, "Failed to pokeBytes", [&] { return adapter->ARMD_v7WriteBytes(adapter, address, count, data); });
}

bool TaviskARMv7ARDebugInterface::peekBytes(uint32_t address, uint32_t count, uint8_t *data)
{
    return throughCore(count, "Failed to peekBytes", [&] { return adapter->ARMD_v7ReadBytes(adapter, address, count, data); });
}

bool TaviskARMv7ARDebugInterface::pokeWords(uint32_t address, uint32_t count, const uint32_t *data)
{
    return throughCore(count, "Failed to pokeWord",
                       [&] { return adapter->ARMD_v7WriteWords(adapter, address & ~3u, count, data); });
}

bool TaviskARMv7ARDebugInterface::peekWords(uint32_t address, uint32_t count, uint32_t *data)
{
    return throughCore(count, "Failed to peekWord",
                       [&] { return adapter->ARMD_v7ReadWords(adapter, address & ~3u, count, data); });
}

void TaviskARMv7ARDebugInterface::pokeWord(uint32_t address, uint32_t value) { pokeWords(address, 1, &value); }

uint32_t TaviskARMv7ARDebugInterface::peekWord(uint32_t address)
{
    uint32_t value = 0;
    peekWords(address, 1, &value);
    return value;
}

bool TaviskARMv7ARDebugInterface::writeBytes(uint32_t address, uint32_t length, const uint8_t *data)
{
    if (!useSystemBus(address, 1))
        return pokeBytes(address, length, data);
    restoreSystemAccessPort();
    return apWriteBytes(address, length, data, memoryAccessTimeout());
}

bool TaviskARMv7ARDebugInterface::readBytes(uint32_t address, uint32_t length, uint8_t *data)
{
    if (!useSystemBus(address, 1))
        return peekBytes(address, length, data);
    restoreSystemAccessPort();
    return apReadBytes(address, length, data, memoryAccessTimeout());
}

bool TaviskARMv7ARDebugInterface::writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data)
{
    if (!useSystemBus(address, 4))
        return pokeWordRange(address, length, data, bigEndian());
    restoreSystemAccessPort();
    return apPokeBytes(address, length, data, memoryAccessTimeout(), bigEndian());
}

bool TaviskARMv7ARDebugInterface::readByteBlock(uint32_t address, uint32_t length, uint8_t *data)
{
    if (!useSystemBus(address, 4))
        return peekWordRange(address, length, data, bigEndian());
    restoreSystemAccessPort();
    return apPeekBytes(address, length, data, memoryAccessTimeout(), bigEndian());
}

bool TaviskARMv7ARDebugInterface::verifyBytes(uint32_t address, uint32_t length, const uint8_t *expected)
{
    if (!useSystemBus(address, 4))
        return ARMDebugInterface::verifyBytes(address, length, expected);
    restoreSystemAccessPort();
    return apVerifyBytes(address, length, expected, bigEndian());
}

bool TaviskARMv7ARDebugInterface::writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data)
{
    if (!useSystemBus(address, 2))
        return throughCore(count, "Failed to pokeHalfWords",
                           [&] { return adapter->ARMD_v7WriteHalfWords(adapter, address & ~1u, count, data); });
    restoreSystemAccessPort();
    return apWriteHalfWords(address, count, data, memoryAccessTimeout(), false);
}

bool TaviskARMv7ARDebugInterface::readHalfWords(uint32_t address, uint32_t count, uint16_t *data)
{
    if (!useSystemBus(address, 2))
        return throughCore(count, "Failed to peekHalfWords",
                           [&] { return adapter->ARMD_v7ReadHalfWords(adapter, address & ~1u, count, data); });
    restoreSystemAccessPort();
    return apReadHalfWords(address, count, data, memoryAccessTimeout(), false);
}

bool TaviskARMv7ARDebugInterface::writeWords(uint32_t address, uint32_t count, const uint32_t *data)
{
    if (!useSystemBus(address, 4))
        return pokeWords(address, count, data);
    restoreSystemAccessPort();
    return apWriteWords(address, count, data, memoryAccessTimeout(), false);
}

bool TaviskARMv7ARDebugInterface::readWords(uint32_t address, uint32_t count, uint32_t *data)
{
    if (!useSystemBus(address, 4))
        return peekWords(address, count, data);
    restoreSystemAccessPort();
    return apReadWords(address, count, data, memoryAccessTimeout(), false);
}

// ---- The wire, scripts and the ADIv5 layer's reports ----

uint32_t TaviskARMv7ARDebugInterface::idcode()
{
    adapter->ARMD_setIR(adapter, 14);
    return adapter->ARMD_readDR32(adapter);
}

void TaviskARMv7ARDebugInterface::setNSRST(bool level) { adapter->ARMD_setSRST(adapter, level ? 1 : 0); }
void TaviskARMv7ARDebugInterface::setNTRST(bool level) { adapter->ARMD_driveTRST(adapter, level ? 1 : 0); }
void TaviskARMv7ARDebugInterface::runTestIdle() { adapter->ARMD_idleClock(adapter); }

void TaviskARMv7ARDebugInterface::callScriptFunction(ESContext *context, const TargetScriptCall &call, int id,
                                                     ESValue *result)
{
    TargetInterfaceHelperFunctions *h = helper();
    if (h && id == 66 && setDebugInterfaceProperty(h->argString(call, 0), TaviskScriptArguments(*h, call))) {
        h->setUndefined(result);
        return;
    }
    ARMv7ARDebugInterface::callScriptFunction(context, call, id, result);
}

void TaviskARMv7ARDebugInterface::reportDPIDR(uint32_t value) { logDPIDR(value); }

void TaviskARMv7ARDebugInterface::reportAccessPort(unsigned index, uint32_t idr, int32_t &ahb, int32_t &apb)
{
    uint32_t memory = uint32_t(ahb), debug = uint32_t(apb);
    logAccessPort(index, idr, memory, debug);
    ahb = int32_t(memory);
    apb = int32_t(debug);
}

void TaviskARMv7ARDebugInterface::beginLogGroup(const QString &text)
{
    if (TargetInterfaceHelperFunctions *h = helper())
        h->beginGroup(text, false, false, false);
}

void TaviskARMv7ARDebugInterface::logMessage(const QString &text) { ARMDebugInterface::logMessage(text); }

void TaviskARMv7ARDebugInterface::endLogGroup()
{
    if (TargetInterfaceHelperFunctions *h = helper())
        h->endGroup(QString());
}
