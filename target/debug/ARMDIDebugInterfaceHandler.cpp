// The debug handler and monitor of the ARM7/ARM9 layer: choosing, loading and starting the
// handler, its command words and replies over the DCC (through the one-word read-ahead buffer),
// memory, CRC, coprocessor and function-call requests served by it, and the monitor's entry,
// resume and stop.
#include "ARMDIDebugInterface.h"

#include "Crc32.h"
#include "HException.h"
#include "target/arm/ARMRegisters.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

#include <QElapsedTimer>
#include <QFile>

namespace {

// The first three are the values of handlerMode; UseHandlerYes is compared with the owner's
// debugHandlerUse() and merely shares the number 2 with Monitor.
enum : uint32_t { Halting = 0, HandlerHalting = 1, Monitor = 2, UseHandlerYes = 2 };
constexpr uint32_t longReplyTimeout = 10000, stopCauseWord = 28;

// Little-endian words of bytes, a final partial word padded with zero bits.
std::vector<uint32_t> packed(const uint8_t *bytes, uint32_t length)
{
    // Rounds up: 5 bytes need (5 + 3) / 4 = 2 words, and byte 4 lands in bits 0 to 7 of the
    // second, whose upper bits stay zero.
    std::vector<uint32_t> words((length + 3) / 4, 0);
    for (uint32_t i = 0; i < length; ++i)
        words[i / 4] |= uint32_t(bytes[i]) << (8 * (i % 4));
    return words;
}

} // namespace

// The pop happens on both the normal and the throwing path, so the application's register file is
// current again whatever body does. Anything body needs from that file must be read before the
// call, because registerFile() inside it yields the scratch one.
template <class Body>
void ARMDIDebugInterface::withScratchRegisters(Body body)
{
    owner->pushRegisterFile();
    try {
        body();
    } catch (...) {
        owner->popRegisterFile();
        throw;
    }
    owner->popRegisterFile();
}

// ---- Messages ----

void ARMDIDebugInterface::sendToHandler(std::vector<uint32_t> words, bool handshake)
{
    commWriteWords(uint32_t(words.size()), words.data(), 1000, !handshake);
}

void ARMDIDebugInterface::readReply(uint32_t count, uint32_t *words, uint32_t timeout)
{
    if (!count)
        return;
    // The buffered word was taken from the channel earlier, so it goes out before anything read
    // now. With one buffered and count 3, words[0] comes from the buffer and two come from the
    // DCC; with count 1 the DCC is not touched. While readAheadEnabled is false the buffer is left
    // as it is.
    if (readAheadEnabled && !readAheadEmpty) {
        *words++ = readAheadWord;
        readAheadEmpty = true;
        --count;
    }
    if (count)
        commReadWordsRaw(count, words, timeout);
}

void ARMDIDebugInterface::commReadWords(uint32_t count, uint32_t *words, uint32_t timeout)
{
    readReply(count, words, timeout);
}

bool ARMDIDebugInterface::commDataAvailable()
{
    // In monitor mode just the buffer counts: a word pending in the DCC is not reported, since the
    // monitor uses that channel for its own replies.
    if (!readAheadEmpty)
        return true;
    return handlerMode != Monitor && commWordPending();
}

// ---- Choosing, loading and starting the handler ----

void ARMDIDebugInterface::debugBegin()
{
    // Zero makes fetchHandlerInfo ask again, so addresses from an earlier session are not reused.
    handlerSaveArea = 0;
    residentHandler = false;
    if (!owner || owner->debugHandlerUse() != UseHandlerYes)
        return;
    if (!owner->debugHandlerFile().isEmpty()) {
        loadDebugHandler();
        return;
    }
    const QString address = owner->debugHandlerAddress();
    // Here the address may be an expression, unlike in loadDebugHandler, which parses a plain
    // number. With no text or no helper it falls back to 12.
    handlerAddress = address.isEmpty() || !helper() ? 12 : helper()->evaluate(address);
    residentHandler = true;
}

void ARMDIDebugInterface::loadDebugHandler()
{
    const QString text = owner->debugHandlerAddress();
    if (text.isEmpty())
        throw HException("No debug handler load address specified");
    // Base 0 lets the prefix choose the radix, so "0x8000" is read as hexadecimal.
    const uint32_t address = text.toUInt(nullptr, 0);
    const QString path = owner->debugHandlerFile();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw HException(("Cannot open file: " + path).toStdString());
    const QByteArray bytes = file.readAll();
    const auto *data = reinterpret_cast<const uint8_t *>(bytes.constData());
    // A handler that did not arrive whole must not be started.
    if (!storeMemory(address, uint32_t(bytes.size()), data) || !verifyBytes(address, uint32_t(bytes.size()), data))
        throw HException("Debug handler verify failed");
    // Set after the verify, so a load that throws leaves the previous mode and address in force.
    handlerAddress = address;
    handlerMode = HandlerHalting;
    handlerLoaded = true;
    // A running core is not disturbed; the handler is then just recorded as loaded.
    if (halted)
        startDebugHandler();
}

void ARMDIDebugInterface::startDebugMonitor()
{
    // This path serves a handler already resident on the target. One that comes from a file is
    // started by loadDebugHandler, and a mode other than Halting means that a handler has already
    // been chosen.
    if (!owner || owner->debugHandlerUse() != UseHandlerYes || !owner->debugHandlerFile().isEmpty() ||
        handlerMode != Halting)
        return;
    if (owner->usesMonitorModeDebug()) {
        handlerMode = Monitor;
        changeDebugControl(MonitorModeEnable, true);
    } else {
        handlerMode = HandlerHalting;
    }
    if (owner->isStopped())
        startDebugHandler();
}

void ARMDIDebugInterface::stopDebugMonitor()
{
    handlerLoaded = false;
    if (handlerMode == Monitor) {
        if (halted) {
            leaveDebugState();
            runTestIdle();
        }
        // After the resume: programming the units on the way out sets Monitor Mode Enable again
        // while the monitor is still the mode.
        changeDebugControl(MonitorModeEnable, false);
    }
    handlerMode = Halting;
}

void ARMDIDebugInterface::startDebugHandler()
{
    // A word the application left for the host waits in the buffer until the handler returns.
    if (readAheadEmpty && handlerMode != Monitor && commWordPending()) {
        commReadWordsRaw(1, &readAheadWord, 1000);
        readAheadEmpty = false;
    }
    // Both units are switched off before the core runs again, so that no breakpoint fires inside
    // the handler.
    disableWatchpointUnit(0);
    disableWatchpointUnit(1);
    // Read before the scratch file becomes current; afterwards the application's value would be
    // hidden.
    const uint32_t cpsr = registerFile().registerValue(16);
    withScratchRegisters([&] {
        ARMRegisters &file = registerFile();
        file.reset();
        file.setRegisterValue(15, handlerAddress);
        // As a CPSR, 0xD7 is Abort mode in ARM state with IRQ and FIQ masked, so no interrupt is
        // taken as the handler starts. Register 30 carries the application's CPSR.
        file.setRegisterValue(16, 0xD7);
        file.setRegisterValue(30, cpsr);
        restoreCoreState(0);
        uint32_t word = 0;
        try {
            readReply(1, &word);
        } catch (const HException &) {
            // Falling back to Halting before the throw keeps later calls, such as callFunction,
            // from sending commands to a handler that did not answer.
            handlerMode = Halting;
            throw HException("Debug handler has not started");
        }
        if (word != handlerIdentification) {
            handlerMode = Halting;
            throw HException("Debug handler has not started (invalid ID)");
        }
    });
}

void ARMDIDebugInterface::fetchHandlerInfo()
{
    // A nonzero save area means both addresses are already known, so the handler is asked once per
    // session.
    if (handlerSaveArea)
        return;
    sendToHandler({Information});
    uint32_t reply[2] = {};
    readReply(2, reply, longReplyTimeout);
    handlerSaveArea = reply[0];
    handlerStopAddress = reply[1];
}

void ARMDIDebugInterface::returnFromHandler()
{
    sendToHandler({Return});
    uint32_t reply = 0;
    readReply(1, &reply);
    readAheadEnabled = true;
    // Armed after the Return is acknowledged: matching any fetch, it would otherwise halt the core
    // in the handler before the reply was sent.
    programUnit(0, anyFetch, true);
    withScratchRegisters([&] {
        if (!waitForStop(ownerStopTimeout()))
            throw HException("Debug handler has not returned");
        // The save goes into the scratch file, which is then dropped, so the owner's copy of the
        // application's registers survives.
        saveCoreState(0);
    });
}

// ---- Requests through the handler ----

bool ARMDIDebugInterface::handlerReadWords(uint32_t address, uint32_t count, uint32_t *data)
{
    // The address is rounded down rather than refused: 0x1003 reads from 0x1000. A missing reply
    // shows up as an exception, not as false.
    sendToHandler({ReadWords, address & ~3u, count});
    readReply(count, data);
    return true;
}

bool ARMDIDebugInterface::handlerReadHalfWords(uint32_t address, uint32_t count, uint16_t *data)
{
    sendToHandler({ReadHalfWords, address & ~1u, count});
    // Two half-words share a word, low half first. For count 3, two words arrive and data[2] is
    // the low half of the second.
    std::vector<uint32_t> words((count + 1) / 2);
    readReply(uint32_t(words.size()), words.data());
    for (uint32_t i = 0; i < count; ++i)
        data[i] = uint16_t(words[i / 2] >> (16 * (i % 2)));
    return true;
}

bool ARMDIDebugInterface::handlerReadBytes(uint32_t address, uint32_t length, uint8_t *data)
{
    if (!length)
        return true;
    sendToHandler({ReadBytes, address, length});
    std::vector<uint32_t> words((length + 3) / 4);
    readReply(uint32_t(words.size()), words.data());
    for (uint32_t i = 0; i < length; ++i)
        data[i] = uint8_t(words[i / 4] >> (8 * (i % 4)));
    return true;
}

bool ARMDIDebugInterface::handlerWrite(HandlerCommand command, uint32_t address, uint32_t count, const uint8_t *bytes,
                                       uint32_t length)
{
    // `count` is in units of the command while `length` is in bytes: three half-words give count
    // 3, length 6 and two data words.
    const uint32_t alignment = command == WriteWords ? 3 : command == WriteHalfWords ? 1 : 0;
    std::vector<uint32_t> message{address & ~alignment, count};
    const std::vector<uint32_t> data = packed(bytes, length);
    message.insert(message.end(), data.begin(), data.end());
    sendToHandler({command});
    // One handshake for a whole block when fast memory accesses are on.
    sendToHandler(std::move(message), !owner->fastMemoryAccesses());
    return true;
}

bool ARMDIDebugInterface::handlerVerify(uint32_t address, uint32_t length, const uint8_t *expected)
{
    // The handler computes the CRC on the target, so one word comes back instead of the whole
    // range. The start value and polynomial sent here must agree with what crc32 uses on the host.
    // The longer timeout allows for the handler reading the full range before it replies.
    sendToHandler({CRC, address, length, 0xFFFFFFFF, 0x04C11DB7});
    uint32_t reply = 0;
    readReply(1, &reply, longReplyTimeout);
    return reply == crc32(expected, length);
}

bool ARMDIDebugInterface::canCallFunction() { return handlerMode != Halting; }

uint32_t ARMDIDebugInterface::callFunction(uint32_t address, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3,
                                           uint32_t stackPointer, uint32_t, uint32_t *r1Result)
{
    if (handlerMode == Halting)
        return 0;
    // The order is fixed by the handler: four arguments, stack pointer, then the function address.
    // The reply is r0 followed by r1, and both are read even when the caller does not want r1.
    sendToHandler({CallFunction, r0, r1, r2, r3, stackPointer, address});
    uint32_t reply[2] = {};
    readReply(2, reply);
    if (r1Result)
        *r1Result = reply[1];
    return reply[0];
}

bool ARMDIDebugInterface::executeCoprocessorTransfer(uint32_t instruction, int wordsIn, int wordsOut,
                                                     uint32_t &first, uint32_t &second)
{
    if (handlerMode == Halting)
        return false;
    // The clamp keeps the copy below within the two-word array. The counts share one message word:
    // one in and two out give 0x201.
    const uint32_t in = uint32_t(std::clamp(wordsIn, 0, 2)), out = uint32_t(std::clamp(wordsOut, 0, 2));
    std::vector<uint32_t> message{CoprocessorTransfer, in | out << 8, instruction};
    const uint32_t words[2] = {first, second};
    message.insert(message.end(), words, words + in);
    sendToHandler(std::move(message));
    // Seeded with the caller's values, so a word the transfer does not return keeps its old
    // content.
    uint32_t reply[2] = {first, second};
    readReply(out, reply);
    first = reply[0];
    second = reply[1];
    return true;
}

// ---- The monitor ----

void ARMDIDebugInterface::monitorEntry()
{
    fetchHandlerInfo();
    const uint32_t control = readICERegister(DebugControl);
    // INTDIS holds interrupts off while the monitor takes the Entry command; the earlier control
    // value is put back afterwards.
    writeICERegister(DebugControl, control | INTDIS);
    sendToHandler({Entry});
    writeICERegister(DebugControl, control);
    readSaveArea();
}

void ARMDIDebugInterface::readSaveArea()
{
    uint32_t area[saveAreaWords] = {};
    readWords(handlerSaveArea, saveAreaWords, area);
    ARMRegisters &file = registerFile();
    // Word n of the save area is register n of the file. monitorResume writes with the same
    // numbering, so the two loops must change together.
    for (uint32_t n = 0; n < saveAreaWords; ++n)
        file.setRegisterValue(int(n), area[n]);
    handlerStopCause = area[stopCauseWord];
}

void ARMDIDebugInterface::monitorResume()
{
    fetchHandlerInfo();
    uint32_t area[saveAreaWords];
    ARMRegisters &file = registerFile();
    for (uint32_t n = 0; n < saveAreaWords; ++n)
        area[n] = file.registerValue(int(n));
    // The registers must be in the save area before Resume is sent, as the handler reloads the
    // application from there.
    writeWords(handlerSaveArea, saveAreaWords, area);
    // With interrupts enabled, INTDIS covers just the Resume command. Otherwise the bit is left as
    // it stands.
    if (interruptsEnabled) {
        changeDebugControl(INTDIS, true);
        sendToHandler({Resume});
        changeDebugControl(INTDIS, false);
    } else {
        sendToHandler({Resume});
    }
    sendToHandler({Return});
    runTestIdle();
}

void ARMDIDebugInterface::monitorStop()
{
    fetchHandlerInfo();
    // A set mask bit means "ignore". The address mask of 0 compares the full address, the data is
    // ignored, and the control mask leaves bit 3 to be compared, which selects instruction
    // fetches. The unit thus fires when the core fetches from the handler's stop address.
    setWatchpointUnit(0, {handlerStopAddress, 0, 0, 0xFFFFFFFF, UnitEnable, 0xFFFFFFF7});
    QElapsedTimer clock;
    clock.start();
    // Bit 1 of DCC Control is set once the core has written a word for the host; here that is the
    // monitor announcing that it was reached.
    while (!(readICERegister(DCCControl) & 2)) {
        if (uint64_t(clock.elapsed()) > ownerStopTimeout())
            throw HException("Cannot stop target");
        idle();
    }
    uint32_t word = 0;
    readReply(1, &word, longReplyTimeout);
    if (word != handlerIdentification)
        throw HException("unexpected response from debug monitor");
    enteredDebugState(true);
    // Unit 0 was borrowed for this stop; left set, it would trap the next fetch from the stop
    // address.
    clearWatchpointUnit(0);
    readSaveArea();
}
