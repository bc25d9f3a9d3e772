/*
 * Debugs an XScale core through a small handler program that is loaded into its instruction cache
 * during reset. prepareForReset downloads the handler while the core is held, then waits for its
 * first register report. From then on command words go out through RX and answers come back
 * through TX. A halt arrives as a full register set, which readRegisterState stores in the owner's
 * registers, and writeRegisterState sends the set back to resume. Register, memory and CRC
 * requests need the handler listening, so they belong between those two points. The handler
 * version, the cached vector lines and the debug register cache carry state from one call to the
 * next.
 */
#include "TaviskARMXScaleDebugInterface.h"

#include "Crc32.h"
#include "HException.h"
#include "SystemServices.h"
#include "elf/arm/ARMArchitecture.h"
#include "target/adapters/ARMDBits.h"
#include "target/adapters/ARMDRecord.h"
#include "target/arm/ARMRegisters.h"
#include "target/arm/StoppedAccess.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The CRC pair is sent to the handler as parameters by verifyBytes.
constexpr uint32_t crcInitial = 0xFFFFFFFF, crcPolynomial = 0x04C11DB7;
// Handler code starts at 0x40 in the file, behind the space of two cache lines. branchReach bounds
// the byte offset that the signed 24-bit word field of an ARM branch can hold.
constexpr int highLineMarker = 0x420, handlerCode = 0x40, branchReach = 0x1FFFFFE;

// Assembles a little-endian word, with bytes past the end of the file read as zero. This pads the
// last cache line: if only 01 02 are left, the word is 0x00000201.
uint32_t fileWord(const QByteArray &file, int offset)
{
    uint32_t word = 0;
    for (int i = 3; i >= 0; --i)
        word = word << 8 | (offset + i < file.size() ? uint8_t(file[offset + i]) : 0u);
    return word;
}

// The high vector line is wanted, and the version words count, when the eight words at 0x420 are
// zero; a file too short to hold them has neither.
bool hasHighLineMarker(const QByteArray &file)
{
    if (file.size() < highLineMarker + 32)
        return false;
    for (int offset = highLineMarker; offset < highLineMarker + 32; offset += 4)
        if (fileWord(file, offset))
            return false;
    return true;
}

QString text(const char *format, int width) { return QString::asprintf(format, width); }

// The probe may stream the transfers between the two.
class Burst
{
public:
    explicit Burst(ARMDRecord *adapter) : adapter(adapter) { adapter->ARMD_beginBulk(adapter); }
    // Ending the bulk in the destructor covers the paths that throw between the two calls, as
    // memoryWrite does on a failed reply.
    ~Burst() { adapter->ARMD_endBulk(adapter); }
    Burst(const Burst &) = delete;
    Burst &operator=(const Burst &) = delete;

private:
    ARMDRecord *adapter;
};

} // namespace

TaviskARMXScaleDebugInterface::TaviskARMXScaleDebugInterface(ARMHardwareTargetInterface *owner, ARMDRecord *adapter)
    : ARMXScaleDebugInterface(owner), TaviskDebugInterface(adapter)
{
}

TaviskARMXScaleDebugInterface::~TaviskARMXScaleDebugInterface() = default;

// ---- JTAG ----

void TaviskARMXScaleDebugInterface::shiftIRXScale(uint32_t instruction) { adapter->ARMD_setIRLong(adapter, instruction); }

void TaviskARMXScaleDebugInterface::writeDCSR(bool holdReset, bool externalBreak, uint32_t dcsr)
{
    adapter->ARMD_xscaleWriteDCSR(adapter, holdReset ? 1 : 0, externalBreak ? 1 : 0, dcsr);
}

// Used wherever DCSR is rewritten in normal running, so the owner's vector mask survives each
// write. A mask of 0x11 becomes 0x110000 on top of the halt mode bits; without an owner no vector
// is added.
uint32_t TaviskARMXScaleDebugInterface::normalDCSR()
{
    // Halt mode, reset trapped and the caught vectors trapped (DCSR bits 16 to 23).
    return haltModeDCSR | ((owner ? owner->vectorCatchMask() : 0) & 0xFF) << 16;
}

void TaviskARMXScaleDebugInterface::connect(bool identify, bool holdInReset, bool)
{
    // No handler is known to be loaded yet. Version 0 makes controlRegister refuse and
    // synchronizeVectors return at once until prepareForReset has read a version from the file.
    handlerVersion = 0;
    driveSystemReset(!holdInReset);
    driveTestReset(true);
    resetDebugInterface();
    if (identify) {
        shiftIRXScale(IDCODE);
        identifyTarget(adapter->ARMD_readDR32(adapter));
    }
}

uint32_t TaviskARMXScaleDebugInterface::idcode()
{
    shiftIRXScale(IDCODE);
    return adapter->ARMD_readDR32(adapter);
}

void TaviskARMXScaleDebugInterface::setNSRST(bool level) { driveSystemReset(level); }
void TaviskARMXScaleDebugInterface::setNTRST(bool level) { driveTestReset(level); }
void TaviskARMXScaleDebugInterface::runTestIdle() { idleClock(); }

void TaviskARMXScaleDebugInterface::resetDebugInterfaceHardware()
{
    adapter->ARMD_resetTAP(adapter);
    idleClock();
}

// ---- The handler channel ----

bool TaviskARMXScaleDebugInterface::send(const uint32_t *words, uint32_t count)
{
    // Each round offers the words that are left, starting at words + done, so a partly accepted
    // write continues where it stopped.
    return TaviskWordTransfer::run(count, TaviskWordTransfer::Overall, sendTimeoutMs, [&](uint32_t done, uint32_t left) {
        return adapter->ARMD_xscaleWriteRX(adapter, left, words + done);
    }, clock);
}

void TaviskARMXScaleDebugInterface::sendOrThrow(const uint32_t *words, uint32_t count, const char *failure)
{
    if (!send(words, count))
        throw HException(failure);
}

bool TaviskARMXScaleDebugInterface::receive(uint32_t *words, uint32_t count, uint32_t timeoutMs)
{
    return TaviskWordTransfer::run(count, TaviskWordTransfer::Inactivity, timeoutMs, [&](uint32_t done, uint32_t left) {
        return adapter->ARMD_xscaleReadTX(adapter, left, words + done);
    }, clock);
}

bool TaviskARMXScaleDebugInterface::readRegisterState()
{
    uint32_t words[registerWords];
    // A single read without waiting: no word means the core is still running, which lets the wait
    // loops call this method as their poll.
    if (adapter->ARMD_xscaleReadTX(adapter, 1, words) != 1)
        return false;
    // Once the first word has arrived the handler is in the middle of its report. The rest must be
    // drained here, or leftover register words would be taken for the answer to the next command.
    if (!receive(words + 1, registerWords - 1, receiveTimeoutMs))
        throw HException("Cannot read register state");
    // Without an owner the words are still taken off the channel and the core still counts as
    // halted; only the values are dropped.
    if (owner) {
        ARMRegisters &registers = *owner->armRegisters();
        for (uint32_t n = 0; n < registerWords; ++n)
            registers.setRegisterValue(int(n), words[n]);
    }
    halted = true;
    setHaltIndicator(true);
    return true;
}

void TaviskARMXScaleDebugInterface::writeRegisterState()
{
    // Resume goes first, followed by the registers from the highest number down to register 0 in
    // the last slot, the reverse of the order in which readRegisterState receives them. Without an
    // owner the register words stay zero.
    uint32_t words[registerWords + 1] = {Resume};
    if (owner) {
        ARMRegisters &registers = *owner->armRegisters();
        for (uint32_t n = 0; n < registerWords; ++n)
            words[registerWords - n] = registers.registerValue(int(n));
    }
    sendOrThrow(words, registerWords + 1, "Cannot write register state");
    // Reached only when the whole set was sent; after a failed send the core still counts as
    // halted.
    halted = false;
    setHaltIndicator(false);
}

void TaviskARMXScaleDebugInterface::setDebugRegister(uint32_t index, uint32_t value)
{
    // Indexes past the cache are dropped silently, which also guards the array access below.
    if (index >= debugRegisterCount)
        return;
    debugRegisterCache[index] = value;
    const StoppedAccess access(owner);
    // The register number is part of the command itself, counted up from SetDebugRegister. The
    // handler's answer is not awaited, so success means only that both words were sent.
    const uint32_t request[2] = {SetDebugRegister + index, value};
    sendOrThrow(request, 2, "Cannot set debug register");
}

uint32_t TaviskARMXScaleDebugInterface::debugRegister(uint32_t index)
{
    // Answers from the last value set through setDebugRegister and does not ask the core.
    // singleStep and runToAddress rely on this to save IBCR0 before they borrow it.
    return index < debugRegisterCount ? debugRegisterCache[index] : 0;
}

uint32_t TaviskARMXScaleDebugInterface::controlRegister()
{
    // The version is checked before anything is sent, so a handler below version 2 never receives
    // this command.
    if (handlerVersion < 2)
        throw HException("cannot get control register (incorrect debug handler version)");
    const StoppedAccess access(owner);
    const uint32_t request = ReadControlRegister;
    sendOrThrow(&request, 1, "cannot get control register (write failed)");
    uint32_t value = 0;
    if (!receive(&value, 1, receiveTimeoutMs))
        throw HException("cannot get control register (read failed)");
    return value;
}

// ---- Reset and the handler download ----

QByteArray TaviskARMXScaleDebugInterface::readHandlerFile()
{
    // The owner's own setting wins. Macros are expanded only in the default path, and only when
    // there is an owner to expand them.
    QString path = owner ? owner->debugHandlerFile() : QString();
    if (path.isEmpty())
        path = owner ? owner->expandMacros(defaultHandlerPath) : QString(defaultHandlerPath);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw HException(("Cannot open file: " + path).toStdString());
    // Reads at most handlerFileBytes, so that constant also limits the size of the download.
    return file.read(handlerFileBytes);
}

uint32_t TaviskARMXScaleDebugInterface::handlerLoadAddress()
{
    const QString setting = owner ? owner->debugHandlerAddress().trimmed() : QString();
    if (setting.isEmpty())
        return defaultLoadAddress;
    // Read as C reads a 32-bit unsigned number: "0x" hexadecimal, a leading 0 octal, else decimal,
    // up to the first character that is not a digit; a larger number stays at the largest.
    const uint32_t value =
        uint32_t(std::min<unsigned long long>(std::strtoull(setting.toLatin1().constData(), nullptr, 0), 0xFFFFFFFFu));
    // The address is cut down to its 4 KB page and moved on by 0x20. A setting of 0x12345 gives
    // 0x12020, and text without leading digits reads as 0 and gives 0x20.
    return (value & 0xFFFFF000u) + 0x20;
}

void TaviskARMXScaleDebugInterface::loadVectorLine(int which, uint32_t address, uint32_t loadAddress,
                                                   const QByteArray &file)
{
    // An ARM branch counts from its own address plus 8. With the line at 0 and the handler at
    // 0x12020 the offset is 0x12018, the field 0x4806 and the instruction 0xEA004806. The unsigned
    // subtraction wraps, so a branch from the high vectors to a low address comes out as a short
    // forward one.
    const int32_t offset = int32_t(loadAddress - address - 8);
    if (offset < -branchReach || offset > branchReach)
        throw HException("Debug handler load address out of range");
    Line line;
    line[0] = 0xEA000000u | (uint32_t(offset >> 2) & 0xFFFFFF);
    // Only the reset vector is replaced by the branch into the handler; the other words of the
    // line come from the start of the file, the same for the low and the high line.
    for (uint32_t w = 1; w < lineWords; ++w)
        line[w] = fileWord(file, int(4 * w));
    adapter->ARMD_xscaleLoadICache(adapter, address, line.data(), 1);
    // Keeps what the cache now holds, because synchronizeVectors compares memory with this copy
    // and not with the cache itself.
    vectorLines[which] = line;
}

// Resets the core and leaves it halted in a freshly loaded handler. The order matters: the core is
// held through DCSR while system reset is released, the cache is filled during that hold, and only
// then may it run.
void TaviskARMXScaleDebugInterface::prepareForReset()
{
    halted = false;
    setHaltIndicator(false);
    driveSystemReset(false);
    QTx::sleepMilliseconds(int(resetDelay));
    adapter->ARMD_resetTAP(adapter);
    idleClock();
    // The hold is set while system reset is still active, so the core cannot start executing from
    // memory when the reset line is released.
    writeDCSR(true, false, haltModeDCSR);
    driveSystemReset(true);
    QTx::sleepMilliseconds(int(postResetDelay));
    adapter->ARMD_setTMS(adapter, 0);
    adapter->ARMD_cycleTCK(adapter, postResetCycles);
    writeDCSR(true, false, haltModeDCSR);

    const QByteArray file = readHandlerFile();
    // Rounds up to whole cache lines. With 32-byte lines a 64-byte file gives two lines, which
    // hold no handler code and are refused, while 65 bytes give three.
    const uint32_t lines = (uint32_t(file.size()) + lineBytes - 1) / lineBytes;
    if (lines <= 2)
        throw HException("XScale debug handler too small");
    const uint32_t loadAddress = handlerLoadAddress();
    const bool highLine = hasHighLineMarker(file);
    // Without the marker the version is 0. With it, a nonzero word at 0x38 means version 1;
    // otherwise the word at 0x3C is the version itself, so 0 and 2 there give version 0 and 2.
    handlerVersion = !highLine ? 0 : fileWord(file, 0x38) ? 1 : fileWord(file, 0x3C);
    std::vector<uint32_t> code((lines - 2) * lineWords);
    for (size_t w = 0; w < code.size(); ++w)
        code[w] = fileWord(file, handlerCode + int(4 * w));
    // The first two lines of the file are left out here: code starts at handlerCode, and the
    // vector lines are built separately because their first word depends on the load address.
    adapter->ARMD_xscaleLoadICache(adapter, loadAddress, code.data(), lines - 2);
    loadVectorLine(0, 0, loadAddress, file);
    if (highLine)
        loadVectorLine(1, highVectors, loadAddress, file);
    adapter->ARMD_setTMS(adapter, 0);
    adapter->ARMD_cycleTCK(adapter, postLdicCycles);

    // Hold reset ends: the core runs from the reset vector into the handler.
    writeDCSR(false, false, normalDCSR());
    // The handler's first register report is the proof that the download works.
    if (!waitForDebugState(ownerStopTimeout()))
        throw HException("Debug monitor not responding");
    // This write travels through the handler, so it has to follow the wait above.
    setDebugRegister(DCSR, globalEnable);
}

// ---- Run control ----

bool TaviskARMXScaleDebugInterface::waitForDebugState(uint32_t timeout)
{
    return waitUntilHalted(timeout, [this] { return readRegisterState(); }, [] { return true; });
}

// When the core is already halted the channel is left alone, so no word in it can be mistaken for
// the start of a new register report.
void TaviskARMXScaleDebugInterface::pollStopped(bool &stopped) { stopped = halted || readRegisterState(); }

// The cached vector line hides the vectors in memory from the core. Before a resume this compares
// the two and reloads the line when the program's own vectors have changed. It is skipped for
// version 0 handlers and while the owner is loading.
void TaviskARMXScaleDebugInterface::synchronizeVectors()
{
    if (!syncExceptionVectors || handlerVersion == 0 || (owner && owner->isLoading()))
        return;
    // Bit 13 of the control register selects the high vectors. Handlers below version 2 cannot
    // report it, so the low line is assumed for them.
    const int which = handlerVersion >= 2 && (controlRegister() & (1u << 13)) ? 1 : 0;
    const uint32_t address = which ? highVectors : 0;
    Line &line = vectorLines[which];
    uint32_t memory[lineWords - 1];
    // Word 0 is left out of the read and the comparison: in the cache it is the branch into the
    // handler and is meant to differ from memory.
    readWords(address + 4, lineWords - 1, memory);
    if (std::equal(memory, memory + lineWords - 1, line.begin() + 1))
        return;
    const uint32_t command = Synchronize;
    sendOrThrow(&command, 1, "Cannot send synchronize for download command");
    // The handler waits in its reply until the line is in the cache again.
    uint32_t token = 0;
    if (adapter->ARMD_xscaleReadTX(adapter, 1, &token) != 1)
        throw HException("Cannot synchronize for download");
    // The stale line goes before its replacement is loaded, so the cache does not end up with two
    // lines for one address.
    adapter->ARMD_xscaleInvalidateICacheLines(adapter, address, 1);
    Line updated;
    updated[0] = line[0];
    std::copy(memory, memory + lineWords - 1, updated.begin() + 1);
    adapter->ARMD_xscaleLoadICache(adapter, address, updated.data(), 1);
    adapter->ARMD_setTMS(adapter, 0);
    adapter->ARMD_cycleTCK(adapter, 15);
    // The copy is updated once the new line is loaded, so the next resume compares against what
    // the cache really holds.
    line = updated;
    // Sending the token back releases the handler from its wait; until then it takes no further
    // command.
    if (adapter->ARMD_xscaleWriteRX(adapter, 1, &token) != 1)
        throw HException("Cannot synchronize for download");
}

void TaviskARMXScaleDebugInterface::run()
{
    // Comes before the registers are sent, because the handler answers memory and control register
    // requests only while the core is halted.
    synchronizeVectors();
    if (owner) {
        ARMRegisters &registers = *owner->armRegisters();
        // The cached reset vector branches into the handler: its own instruction runs on the host.
        if (registers.registerValue(15) == 0) {
            const InstructionStepper &stepper = instructionStepper();
            if (!stepper || !stepper(owner, registers, v5TE))
                throw HException("cannot step over reset vector");
        }
    }
    writeRegisterState();
}

// Steps by running to a breakpoint at the address calculated for the next instruction. IBCR0, the
// interrupt mask bits and DCSR are changed for the step and put back afterwards.
void TaviskARMXScaleDebugInterface::singleStep()
{
    const std::unique_ptr<ARMStepCalculator> calculator = owner ? makeStepCalculator(v5TE, owner) : nullptr;
    if (!calculator)
        throw HException("Cannot single step");
    ARMRegisters &registers = *owner->armRegisters();
    const uint32_t pc = registers.registerValue(15), status = registers.registerValue(16);
    const uint32_t interruptsClear = ~status & 0xC0;
    registers.setRegisterValue(16, status | 0xC0);
    const bool thumb = status & 0x20;
    const uint32_t word = peekWord(pc & ~3u);
    // Memory is read as an aligned word and the Thumb half is picked by bit 1 of the PC: at 0x8002
    // the word at 0x8000 is read and its upper half used.
    const uint32_t instruction = thumb ? (word >> (pc & 2 ? 16 : 0)) & 0xFFFF : word;
    uint32_t next = 0;
    bool thumbAfter = thumb;
    // A false result means the instruction does not branch, and the next address is simply 2 or 4
    // bytes further on.
    if (!calculator->branches(registers, pc, instruction, thumb, next, thumbAfter))
        next = pc + (thumb ? 2 : 4);
    // IBCR0 may hold a breakpoint of the user's: it comes back after the step.
    const uint32_t saved = debugRegister(IBCR0);
    // Bit 0 enables the breakpoint, so a step to 0x8004 writes 0x8005. It must be set before the
    // resume, while the handler can still take the command.
    setDebugRegister(IBCR0, next | 1);
    writeDCSR(false, false, stepDCSR);
    // Resumes directly and not through run(), so a step neither synchronizes the vector line nor
    // emulates the reset vector.
    writeRegisterState();
    if (!waitForDebugState(ownerStopTimeout()))
        throw HException("Cannot single step");
    setDebugRegister(IBCR0, saved);
    writeDCSR(false, false, normalDCSR());
    // The halt has refilled the registers, so the status is read again here; flags changed by the
    // stepped instruction are kept.
    registers.setRegisterValue(16, registers.registerValue(16) & ~interruptsClear);
}

void TaviskARMXScaleDebugInterface::stop()
{
    if (halted)
        return;
    writeDCSR(false, true, normalDCSR());
    if (!waitForDebugState(ownerStopTimeout()))
        throw HException("Cannot stop processor");
    // Withdraws the external break once the halt is reported, so the request is not still standing
    // when the core is resumed.
    writeDCSR(false, false, normalDCSR());
}

bool TaviskARMXScaleDebugInterface::runToAddress(uint32_t address, uint32_t timeout)
{
    // IBCR0 is borrowed and gets its old value back whether or not the core stopped in time. A
    // true result means that the core halted, which may also have happened at another address.
    const uint32_t saved = debugRegister(IBCR0);
    setDebugRegister(IBCR0, address | 1);
    run();
    const bool stopped = waitForDebugState(timeout);
    setDebugRegister(IBCR0, saved);
    return stopped;
}

int TaviskARMXScaleDebugInterface::stopReason()
{
    uint8_t out[5] = {}, in[5] = {};
    // The scan writes DCSR while it reads it, so the normal value goes out to leave the settings
    // unchanged. The 32 data bits sit at positions 3 to 34 of the 36-bit scan.
    ARMD_setBits(out, normalDCSR(), 3, 34);
    {
        Burst burst(adapter);
        shiftIRXScale(SELDCSR);
        adapter->ARMD_scanDR(adapter, 36, 1, out, in);
    }
    // Bits 2 to 4 of DCSR tell how debug state was entered: a value ending in 0x14 gives 5, a
    // caught vector, and 0 stands for reset.
    switch ((ARMD_getBits(in, 3, 34) >> 2) & 7) {
    case 2:
        return Watchpoint;
    case 5: {
        const uint32_t pc = owner ? owner->armRegisters()->registerValue(15) : 0;
        // The vector's number comes from the PC: 0x8 gives bit 2, and so does 0xFFFF0008, because
        // only five bits of the word address are kept.
        caughtVectors = 1u << ((pc >> 2) & 0x1F);
        return VectorCatch;
    }
    case 0:
        caughtVectors = 1;
        return VectorCatch;
    default:
        return BreakpointOrRequest;
    }
}

// Takes effect at once, but the mask is not stored here; later DCSR writes take theirs from the
// owner through normalDCSR.
void TaviskARMXScaleDebugInterface::setVectorCatch(uint32_t mask) { writeDCSR(false, false, haltModeDCSR | (mask & 0xFF) << 16); }

// ---- The communications channel ----

void TaviskARMXScaleDebugInterface::commWriteWords(uint32_t count, const uint32_t *words, uint32_t timeout, bool)
{
    // Uses the same RX path as the handler's commands, but with the caller's timeout in place of
    // sendTimeoutMs. The last parameter has no effect.
    const bool sent = TaviskWordTransfer::run(count, TaviskWordTransfer::Overall, timeout, [&](uint32_t done, uint32_t left) {
        return adapter->ARMD_xscaleWriteRX(adapter, left, words + done);
    }, clock);
    if (!sent)
        throw HException("Write to ARM debug comm port timed out");
}

void TaviskARMXScaleDebugInterface::commReadWords(uint32_t count, uint32_t *words, uint32_t timeout)
{
    if (!receive(words, count, timeout))
        throw HException("Read from ARM debug comm port timed out");
}

// Fills the buffer with zeros without any scan; a negative count writes nothing.
void TaviskARMXScaleDebugInterface::readData(int count, uint32_t *words) { std::fill(words, words + std::max(count, 0), 0u); }

// ---- Memory through the handler ----

void TaviskARMXScaleDebugInterface::memoryRead(uint32_t command, uint32_t address, uint32_t count, uint32_t *reply,
                                               uint32_t replyWords, int width)
{
    const StoppedAccess access(owner);
    // The count is in units of the access width, while replyWords counts the 32-bit words that
    // carry them: five bytes are asked for as 5 and arrive in 2 words.
    const uint32_t request[3] = {command, address, count};
    if (!send(request, 3))
        throw HException(text("Cannot transmit %d bit memory read operation", width).toStdString());
    if (!receive(reply, replyWords, receiveTimeoutMs))
        throw HException(text("%d bit memory read operation timed out", width).toStdString());
}

void TaviskARMXScaleDebugInterface::memoryWrite(const uint32_t *request, uint32_t requestWords, const uint32_t *data,
                                                uint32_t dataWords, uint32_t endAddress, int width)
{
    const StoppedAccess access(owner);
    Burst burst(adapter);
    if (!send(request, requestWords))
        throw HException(text("Cannot transmit %d bit memory write operation", width).toStdString());
    // The data is streamed without a check of its own; the single reply word afterwards shows how
    // the write ended.
    adapter->ARMD_xscaleWriteRXStream(adapter, dataWords, data);
    uint32_t reply = 0;
    if (!receive(&reply, 1, receiveTimeoutMs))
        throw HException(text("%d bit memory write operation timed out", width).toStdString());
    // The handler answers with the address after the last unit written. Three half-words at 0x1000
    // must give 0x1006; anything else means that the write did not run to its end.
    if (reply != endAddress)
        throw HException(text("%d bit memory write operation failed", width).toStdString());
}

// Failures surface as exceptions from memoryRead, so true is the only value returned. An empty
// range sends nothing and succeeds.
bool TaviskARMXScaleDebugInterface::readWords(uint32_t address, uint32_t count, uint32_t *data)
{
    if (count)
        memoryRead(ReadWords, address, count, data, count, 32);
    return true;
}

// Unpacks units from reply words, lowest bits first, after rounding the word count up. For five
// bytes the last one is the low byte of the second word, and the remaining bits are ignored.
template <class Unit>
void TaviskARMXScaleDebugInterface::readPacked(uint32_t command, uint32_t address, uint32_t count, Unit *data)
{
    constexpr uint32_t perWord = 4 / sizeof(Unit);
    std::vector<uint32_t> reply((count + perWord - 1) / perWord);
    memoryRead(command, address, count, reply.data(), uint32_t(reply.size()), int(8 * sizeof(Unit)));
    for (uint32_t i = 0; i < count; ++i)
        data[i] = Unit(reply[i / perWord] >> (8 * sizeof(Unit) * (i % perWord)));
}

// The mirror of readPacked: bytes 11 22 33 are packed as 0x00332211. The count in the request
// tells the handler how many units are real, so the zero padding is not written.
template <class Unit>
void TaviskARMXScaleDebugInterface::writePacked(uint32_t command, uint32_t address, uint32_t count, const Unit *data)
{
    constexpr uint32_t perWord = 4 / sizeof(Unit);
    std::vector<uint32_t> packed((count + perWord - 1) / perWord);
    for (uint32_t i = 0; i < count; ++i)
        packed[i / perWord] |= uint32_t(data[i]) << (8 * sizeof(Unit) * (i % perWord));
    const uint32_t request[3] = {command, address, count};
    memoryWrite(request, 3, packed.data(), uint32_t(packed.size()), address + uint32_t(sizeof(Unit)) * count,
                int(8 * sizeof(Unit)));
}

bool TaviskARMXScaleDebugInterface::readHalfWords(uint32_t address, uint32_t count, uint16_t *data)
{
    if (count)
        readPacked(ReadHalfWords, address, count, data);
    return true;
}

bool TaviskARMXScaleDebugInterface::readBytes(uint32_t address, uint32_t length, uint8_t *data)
{
    if (length)
        readPacked(ReadBytes, address, length, data);
    return true;
}

bool TaviskARMXScaleDebugInterface::writeWords(uint32_t address, uint32_t count, const uint32_t *data)
{
    if (!count)
        return true;
    const uint32_t request[2] = {WriteWords, address};
    memoryWrite(request, 2, data, count, address + 4 * count, 32);
    return true;
}

bool TaviskARMXScaleDebugInterface::writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data)
{
    if (count)
        writePacked(WriteHalfWords, address, count, data);
    return true;
}

bool TaviskARMXScaleDebugInterface::writeBytes(uint32_t address, uint32_t length, const uint8_t *data)
{
    if (length)
        writePacked(WriteBytes, address, length, data);
    return true;
}

bool TaviskARMXScaleDebugInterface::writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data)
{
    return writeBytes(address, length, data);
}

bool TaviskARMXScaleDebugInterface::readByteBlock(uint32_t address, uint32_t length, uint8_t *data)
{
    return readBytes(address, length, data);
}

// Compares by checksum: the core computes a CRC over its own memory and the host one over the
// expected bytes, so only five words go out and one comes back. An empty range counts as equal.
bool TaviskARMXScaleDebugInterface::verifyBytes(uint32_t address, uint32_t length, const uint8_t *expected)
{
    if (!length)
        return true;
    const uint32_t request[5] = {ComputeCRC, address, length, crcInitial, crcPolynomial};
    sendOrThrow(request, 5, "Cannot transmit 8 bit CRC32 operation");
    const uint32_t crc = crc32(expected, length);
    uint32_t reply = 0;
    // Has a timeout of its own, because the handler must go through the whole range before it can
    // answer.
    if (!receive(&reply, 1, crcTimeoutMs))
        throw HException("8 bit CRC32 operation timed out");
    return reply == crc;
}
