#include "TaviskARMv7MDebugInterface.h"

#include "TaviskScriptArguments.h"

#include "HException.h"
#include "target/adapters/ARMDRecord.h"
#include "target/arm/ARMRegisters.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetScriptCall.h"
#include "target/ftdi/FTD2xxARMTargetInterface.h"
#include "target/ftdi/UARTSWOCapture.h"
#include "target/hardware/TaviskARMTargetInterface.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr uint32_t DRW = 0xC, TAR = 0x4;
constexpr uint32_t PrivatePeripheralBus = 0xE0000000, PrivatePeripheralBusEnd = 0xE00FFFFF;
constexpr uint32_t FlashWorkaroundLimit = 0x20000000;
constexpr int StateSlot = 32;
constexpr unsigned FPSCRSelector = 33, VPRSelector = 36, SingleSelector = 64;
constexpr const char *ReadFailure = "Cannot read processor state";
constexpr const char *RestartFailure = "Cannot write processor state";
// The ARMv8-M core kinds the ROM-table walk records.
bool isV8MKind(uint32_t kind) { return kind >= 11 && kind <= 14; }

} // namespace

TaviskARMv7MDebugInterface::TaviskARMv7MDebugInterface(ARMHardwareTargetInterface *owner, ARMDRecord *adapter)
    : ARMv7MDebugInterface(owner), TaviskADIv5DebugInterface(adapter)
{
}

TaviskARMv7MDebugInterface::~TaviskARMv7MDebugInterface() = default;

TaviskARMTargetInterface *TaviskARMv7MDebugInterface::engineTarget() const
{
    return dynamic_cast<TaviskARMTargetInterface *>(owner);
}

uint32_t TaviskARMv7MDebugInterface::memoryAccessTimeout() const
{
    return TaviskARMTargetInterface::memoryAccessTimeoutOf(owner);
}

bool TaviskARMv7MDebugInterface::bigEndian() const { return owner && owner->memoryBigEndian(); }

bool TaviskARMv7MDebugInterface::wordsBigEndian(uint32_t address) const
{
    return bigEndian() && !(address >= PrivatePeripheralBus && address <= PrivatePeripheralBusEnd);
}

void TaviskARMv7MDebugInterface::connect(bool identify, bool holdInReset, bool connectWithStop)
{
    peekFlashWorkaround = false;
    swoCaptureActive = false;
    connectDebugPort(identify, holdInReset);
    ARMv7MDebugInterface::identify(identify, holdInReset, connectWithStop);
}

void TaviskARMv7MDebugInterface::resetDebugInterfaceHardware()
{
    resetDebugPortHardware();
    if (connected)
        selectSystemAccessPort();
}

void TaviskARMv7MDebugInterface::setAccessPort(unsigned)
{
    reselectAfterReset();
    selectSystemAccessPort();
}

uint32_t TaviskARMv7MDebugInterface::readROMTableBase()
{
    const uint32_t base = readSystemAccessPortBase();
    selectSystemAccessPort();
    return base;
}

template <class Access>
bool TaviskARMv7MDebugInterface::onDebugBus(uint32_t address, Access access)
{
    if (outsideAPBRanges(address))
        return access();
    selectDebugAccessPort(0);
    bool ok = false;
    try {
        ok = access();
    } catch (...) {
        selectSystemAccessPort();
        throw;
    }
    selectSystemAccessPort();
    return ok;
}

bool TaviskARMv7MDebugInterface::readDebugWords(uint32_t address, uint32_t count, uint32_t *words)
{
    return onDebugBus(address, [&] { return adapter->ARMD_apReadWords(adapter, address, count, words) == int(count); });
}

bool TaviskARMv7MDebugInterface::writeDebugWords(uint32_t address, uint32_t count, const uint32_t *words)
{
    return onDebugBus(address, [&] { return adapter->ARMD_apWriteWords(adapter, address, count, words) == int(count); });
}

bool TaviskARMv7MDebugInterface::readDebugWordsRepeated(uint32_t address, uint32_t count, uint32_t *words)
{
    return onDebugBus(address, [&] {
        // Word size without address increment: every read is of the same register.
        adapter->ARMD_setCSWSize(adapter, 2);
        adapter->ARMD_writeDPAP(adapter, TAR, address);
        return adapter->ARMD_readAPRepeated(adapter, DRW, count, words) == int(count);
    });
}

bool TaviskARMv7MDebugInterface::readADIv5Register(uint32_t address, uint32_t &value)
{
    return readAccessPortRegister(address, value);
}

bool TaviskARMv7MDebugInterface::writeADIv5Register(uint32_t address, uint32_t value)
{
    return writeAccessPortRegister(address, value);
}

template <class Access>
bool TaviskARMv7MDebugInterface::flashWorkaround(uint32_t address, Access access)
{
    if (!peekFlashWorkaround || address >= FlashWorkaroundLimit || !owner)
        return access();
    owner->beginStoppedAccess();
    bool ok = false;
    try {
        ok = access();
    } catch (...) {
        owner->endStoppedAccess(0);
        throw;
    }
    owner->endStoppedAccess(0);
    return ok;
}

template <class Access>
bool TaviskARMv7MDebugInterface::withBankedView(uint32_t address, Access access)
{
    const bool selected = selectBankedSCSView(address);
    bool ok = false;
    try {
        ok = access(address);
    } catch (...) {
        if (selected)
            restoreSCSBankSelection();
        throw;
    }
    if (selected)
        restoreSCSBankSelection();
    return ok;
}

bool TaviskARMv7MDebugInterface::writeBytes(uint32_t address, uint32_t length, const uint8_t *data)
{
    return withBankedView(address, [&](uint32_t at) { return apWriteBytes(at, length, data, memoryAccessTimeout()); });
}

bool TaviskARMv7MDebugInterface::readBytes(uint32_t address, uint32_t length, uint8_t *data)
{
    cleanDataCacheRange(address, length);
    return flashWorkaround(address, [&] {
        return withBankedView(address, [&](uint32_t at) { return apReadBytes(at, length, data, memoryAccessTimeout()); });
    });
}

bool TaviskARMv7MDebugInterface::writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data)
{
    cleanDataCacheRange(address, length);
    const bool ok = apPokeBytes(address, length, data, memoryAccessTimeout(), false);
    invalidateDataCacheRange(address, length);
    return ok;
}

bool TaviskARMv7MDebugInterface::readByteBlock(uint32_t address, uint32_t length, uint8_t *data)
{
    cleanDataCacheRange(address, length);
    return apPeekBytes(address, length, data, memoryAccessTimeout(), false);
}

bool TaviskARMv7MDebugInterface::verifyBytes(uint32_t address, uint32_t length, const uint8_t *expected)
{
    cleanDataCacheRange(address, length);
    if (minimalDebugPort)
        return ARMDebugInterface::verifyBytes(address, length, expected);
    return apVerifyBytes(address, length, expected, false);
}

bool TaviskARMv7MDebugInterface::writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data)
{
    cleanDataCacheRange(address, 2 * count);
    const bool ok = withBankedView(address, [&](uint32_t at) {
        return apWriteHalfWords(at, count, data, memoryAccessTimeout(), bigEndian());
    });
    invalidateDataCacheRange(address, 2 * count);
    return ok;
}

bool TaviskARMv7MDebugInterface::readHalfWords(uint32_t address, uint32_t count, uint16_t *data)
{
    cleanDataCacheRange(address, 2 * count);
    return flashWorkaround(address, [&] {
        return withBankedView(address, [&](uint32_t at) {
            return apReadHalfWords(at, count, data, memoryAccessTimeout(), bigEndian());
        });
    });
}

bool TaviskARMv7MDebugInterface::writeWords(uint32_t address, uint32_t count, const uint32_t *data)
{
    cleanDataCacheRange(address, 4 * count);
    if (!outsideAPBRanges(address))
        return onDebugBus(address, [&] {
            return apWriteWords(address, count, data, memoryAccessTimeout(), wordsBigEndian(address));
        });
    const bool ok = withBankedView(address, [&](uint32_t at) {
        return apWriteWords(at, count, data, memoryAccessTimeout(), wordsBigEndian(at));
    });
    invalidateDataCacheRange(address, 4 * count);
    return ok;
}

bool TaviskARMv7MDebugInterface::readWords(uint32_t address, uint32_t count, uint32_t *data)
{
    cleanDataCacheRange(address, 4 * count);
    return flashWorkaround(address, [&] {
        if (!outsideAPBRanges(address))
            return onDebugBus(address, [&] {
                return apReadWords(address, count, data, memoryAccessTimeout(), wordsBigEndian(address));
            });
        return withBankedView(address, [&](uint32_t at) {
            return apReadWords(at, count, data, memoryAccessTimeout(), wordsBigEndian(at));
        });
    });
}

bool TaviskARMv7MDebugInterface::floatingPointAccessible(int coprocessor)
{
    return coprocessor == 10 && floatingPointEnabled();
}

bool TaviskARMv7MDebugInterface::floatingPointEnabled()
{
    uint32_t cpacr = 0;
    return readDebugWords(CPACR, 1, &cpacr) && (cpacr >> 20 & 3) != 0;
}

bool TaviskARMv7MDebugInterface::writeCoprocessorRegister(int coprocessor, int opc1, int crn, int, int opc2,
                                                           uint32_t value)
{
    if (!floatingPointAccessible(coprocessor))
        return false;
    if (opc1 == 0)
        return adapter->ARMD_cmWriteRegister(adapter, SingleSelector + unsigned(crn * 2 + (opc2 >> 2 & 1)), value) > 0;
    if (opc1 == 7 && crn == 1)
        return adapter->ARMD_cmWriteRegister(adapter, FPSCRSelector, value) > 0;
    return false;
}

bool TaviskARMv7MDebugInterface::readCoprocessorRegister(int coprocessor, int opc1, int crn, int, int opc2,
                                                          uint32_t &value)
{
    if (!floatingPointAccessible(coprocessor))
        return false;
    if (opc1 == 0)
        return adapter->ARMD_cmReadRegister(adapter, SingleSelector + unsigned(crn * 2 + (opc2 >> 2 & 1)), &value) > 0;
    if (opc1 == 7 && crn == 1)
        return adapter->ARMD_cmReadRegister(adapter, FPSCRSelector, &value) > 0;
    return false;
}

bool TaviskARMv7MDebugInterface::executeCoprocessorTransfer(uint32_t instruction, int, int, uint32_t &first,
                                                             uint32_t &second)
{
    // VMOV between a double register's halves and two core registers.
    if ((instruction & 0xFFE00F00) != 0xEC400B00 || !floatingPointEnabled())
        return false;
    const unsigned m = instruction & 0xF, low = SingleSelector + 2 * m, high = low + 1;
    if (instruction & (1u << 20))
        return adapter->ARMD_cmReadRegister(adapter, low, &first) > 0 &&
               adapter->ARMD_cmReadRegister(adapter, high, &second) > 0;
    return adapter->ARMD_cmWriteRegister(adapter, low, first) > 0 &&
           adapter->ARMD_cmWriteRegister(adapter, high, second) > 0;
}

std::vector<std::pair<unsigned, int>> TaviskARMv7MDebugInterface::bankedRegisters() const
{
    if (!isV8MKind(coreKind))
        return {};
    // DCRSR selectors 24-31 are the banked stack pointers and limits, 34-35 the banked CONTROL words.
    if (hasSecurityExtension())
        return {{24, 20}, {25, 21}, {26, 22}, {27, 23}, {28, 24}, {29, 25}, {30, 26}, {31, 27}, {34, 28}, {35, 29}};
    if (coreKind != 11)
        return {{30, 26}, {31, 27}};
    return {};
}

void TaviskARMv7MDebugInterface::readCoreRegisterInto(unsigned selector, int slot)
{
    uint32_t value = 0;
    if (adapter->ARMD_cmReadRegister(adapter, selector, &value) <= 0)
        throw HException(ReadFailure);
    owner->armRegisters()->setRegisterValue(slot, value);
}

void TaviskARMv7MDebugInterface::writeCoreRegisterFrom(unsigned selector, int slot)
{
    if (adapter->ARMD_cmWriteRegister(adapter, selector, owner->armRegisters()->registerValue(slot)) <= 0)
        throw HException(RestartFailure);
}

bool TaviskARMv7MDebugInterface::enterDebugState()
{
    // The layer has just seen the core halted, so its state, the register file, ICSR and the
    // cache enables are asked for together: an adapter that queues reads sends them as one batch,
    // whose values arrive at the end of the bracket (a failure among them sets lastError).
    uint32_t dhcsr = 0, icsr = 0, ccr = 0, values[20] = {};
    adapter->lastError = nullptr;
    adapter->ARMD_beginBulk(adapter);
    // ICSR and CCR right after DHCSR, so the three single words share one transfer.
    const bool stateRead = readDebugWords(DHCSR, 1, &dhcsr);
    readDebugWords(ICSR, 1, &icsr);
    readDebugWords(CCR, 1, &ccr);
    const int registersRead = stateRead ? adapter->ARMD_cmReadRegisters(adapter, values) : 0;
    adapter->ARMD_endBulk(adapter);
    if (!stateRead || !(dhcsr & S_HALT))
        return false;
    if (registersRead <= 0 || adapter->lastError)
        throw HException(ReadFailure);
    ARMRegisters *registers = owner->armRegisters();
    for (int i = 0; i < 20; ++i)
        registers->setRegisterValue(i, values[i]);
    const bool handler = (icsr & 0x1FF) != 0;
    bool nonSecure = false;
    if (isV8MKind(coreKind)) {
        for (const auto &[selector, slot] : bankedRegisters())
            readCoreRegisterInto(selector, slot);
        uint32_t dscsr = 0;
        // The Secure state is assumed when DSCSR cannot be read.
        bool secure = true;
        if (readDebugWords(DSCSR, 1, &dscsr)) {
            secure = dscsr & (1u << 16);
            nonSecure = !secure;
        }
        registers->selectBankedStackLimits(hasSecurityExtension(), secure, coreKind != 11);
    }
    registers->setRegisterValue(StateSlot, (handler ? 1 : 0) | (nonSecure ? 2 : 0));
    if ((coreKind == 13 || coreKind == 14) && hasMVE)
        adapter->ARMD_cmReadRegister(adapter, VPRSelector, &vectorPredication);
    takeCacheEnables(ccr);
    halted = true;
    return true;
}

void TaviskARMv7MDebugInterface::exitDebugState(bool step)
{
    ARMRegisters *registers = owner->armRegisters();
    for (const auto &[selector, slot] : bankedRegisters())
        writeCoreRegisterFrom(selector, slot);
    uint32_t values[20];
    for (int i = 0; i < 20; ++i)
        values[i] = registers->registerValue(i);
    if (adapter->ARMD_cmRestoreRegisters(adapter, values, step ? 1 : 0) <= 0)
        throw HException(RestartFailure);
    halted = false;
}

bool TaviskARMv7MDebugInterface::requestStop(bool step)
{
    // The request and the first status read share one bracket, so an adapter that queues may
    // send them as one transfer.
    adapter->lastError = nullptr;
    adapter->ARMD_beginBulk(adapter);
    uint32_t dhcsr = 0;
    try {
        sendStopRequest(step);
        // The value arrives at the end of the bracket, so it is read into a word that outlives it.
        checkAccess(readWords(DHCSR, 1, &dhcsr), "read", DHCSR);
    } catch (...) {
        adapter->ARMD_endBulk(adapter);
        throw;
    }
    adapter->ARMD_endBulk(adapter);
    return dhcsr & S_HALT;
}

unsigned TaviskARMv7MDebugInterface::autoSWOSpeed(unsigned coreClock)
{
    return adapter->ARMD_swoQuery ? adapter->ARMD_swoQuery(adapter, coreClock) : 0;
}

FTD2xxARMTargetInterface *TaviskARMv7MDebugInterface::ftd2xxTarget() const
{
    return dynamic_cast<FTD2xxARMTargetInterface *>(owner);
}

void TaviskARMv7MDebugInterface::startSWOCapture(unsigned coreClock, unsigned swoSpeed)
{
    if (traceType() != SWO)
        return;
    // An FTDI adapter has no SWO input: its target's serial-port capture is the only source.
    if (FTD2xxARMTargetInterface *ftd2xx = ftd2xxTarget()) {
        if (UARTSWOCapture *capture = ftd2xx->uartSWOCapture())
            capture->startSWO(coreClock, swoSpeed);
        return;
    }
    if (swoCaptureActive) {
        adapter->ARMD_swoStart(adapter);
        return;
    }
    TaviskARMTargetInterface *target = engineTarget();
    if (!target || !target->supportsSWO()) {
        ARMDebugInterface::logMessage("SWO tracing not supported");
        return;
    }
    // Both values go in as asked and come back as the probe grants them.
    unsigned baud = swoSpeed, bufferSize = unsigned(target->traceBufferSizeValue());
    if (!adapter->ARMD_swoConfigure(adapter, &baud, &bufferSize))
        return;
    target->setCurrentSwoSpeed(int(baud));
    target->setCurrentTraceBufferSize(int(bufferSize));
    configureSWOOutput(coreClock, baud);
    swoCaptureActive = true;
    adapter->ARMD_swoStart(adapter);
}

void TaviskARMv7MDebugInterface::stopDebugMonitor()
{
    if (!swoCaptureActive)
        return;
    swoCaptureActive = false;
    if (traceType() == SWO)
        adapter->ARMD_swoStop(adapter);
}

void TaviskARMv7MDebugInterface::stopTraceCapture()
{
    if (FTD2xxARMTargetInterface *ftd2xx = ftd2xxTarget()) {
        if (UARTSWOCapture *capture = ftd2xx->uartSWOCapture())
            capture->stop();
    } else if (swoCaptureActive && traceType() == SWO) {
        adapter->ARMD_swoFlush(adapter);
    }
}

void TaviskARMv7MDebugInterface::pollStopped(bool &stopped)
{
    ARMv7MDebugInterface::pollStopped(stopped);
    if (traceType() != SWO)
        return;
    if (FTD2xxARMTargetInterface *ftd2xx = ftd2xxTarget()) {
        UARTSWOCapture *capture = ftd2xx->uartSWOCapture();
        uint32_t size = 0;
        std::unique_ptr<uint8_t[]> bytes(capture ? capture->takeData(&size) : nullptr);
        if (size)
            decodeSWOData(bytes.get(), size);
        return;
    }
    if (!swoCaptureActive)
        return;
    unsigned size = 0;
    uint8_t *bytes = adapter->ARMD_swoRead(adapter, &size);
    if (!bytes)
        return;
    if (size)
        decodeSWOData(bytes, size);
    std::free(bytes);
}

uint32_t TaviskARMv7MDebugInterface::idcode()
{
    adapter->ARMD_setIR(adapter, 14);
    return adapter->ARMD_readDR32(adapter);
}

void TaviskARMv7MDebugInterface::setNSRST(bool level) { adapter->ARMD_setSRST(adapter, level ? 1 : 0); }
void TaviskARMv7MDebugInterface::setNTRST(bool level) { adapter->ARMD_driveTRST(adapter, level ? 1 : 0); }
void TaviskARMv7MDebugInterface::runTestIdle() { adapter->ARMD_idleClock(adapter); }

void TaviskARMv7MDebugInterface::callScriptFunction(ESContext *context, const TargetScriptCall &call, int id,
                                                    ESValue *result)
{
    TargetInterfaceHelperFunctions *h = helper();
    if (h && id == 66) {
        const QString name = h->argString(call, 0);
        if (name == "peek_flash_workaround") {
            peekFlashWorkaround = h->argBoolean(call, 1);
            h->setUndefined(result);
            return;
        }
        if (setDebugInterfaceProperty(name, TaviskScriptArguments(*h, call))) {
            h->setUndefined(result);
            return;
        }
    }
    ARMv7MDebugInterface::callScriptFunction(context, call, id, result);
}

void TaviskARMv7MDebugInterface::resetDebugInterface() { ARMDebugInterface::resetDebugInterface(); }
void TaviskARMv7MDebugInterface::reportDPIDR(uint32_t value) { logDPIDR(value); }

void TaviskARMv7MDebugInterface::reportAccessPort(unsigned index, uint32_t idr, int32_t &ahb, int32_t &apb)
{
    uint32_t memory = uint32_t(ahb), debug = uint32_t(apb);
    logAccessPort(index, idr, memory, debug);
    ahb = int32_t(memory);
    apb = int32_t(debug);
}

void TaviskARMv7MDebugInterface::beginLogGroup(const QString &text)
{
    if (TargetInterfaceHelperFunctions *h = helper())
        h->beginGroup(text, false, false, false);
}

void TaviskARMv7MDebugInterface::logMessage(const QString &text) { ARMDebugInterface::logMessage(text); }

void TaviskARMv7MDebugInterface::endLogGroup()
{
    if (TargetInterfaceHelperFunctions *h = helper())
        h->endGroup(QString());
}
