// The trace units of the M-profile layer: ITM and DWT trace, SWO and trace-port output, the micro
// trace buffer, and the decoding of captured SWO bytes.
#include "ARMv7MDebugInterface.h"

#include "ARMv7MTracepoint.h"

#include "target/hardware/ARMHardwareTargetInterface.h"
#include "target/trace/ARMv7MDebugInterfaceSWOITMDecoder.h"

#include <cmath>

namespace {
constexpr uint32_t DefaultTPIU = 0xE0040000;
constexpr uint32_t TPIU_CSPSR = 0x004, TPIU_ACPR = 0x010, TPIU_SPPR = 0x0F0, TPIU_FFCR = 0x304;
} // namespace

// Selects NRZ output, sets the bit rate and bypasses the formatter, in the component at swoBase.
void ARMv7MDebugInterface::configureSWOOutput(unsigned coreClock, unsigned swoSpeed)
{
    // A base recorded earlier wins. The default is stored, so later users of swoBase see it too.
    if (swoBase == 0)
        swoBase = DefaultTPIU;
    const uint32_t nrz = 2, formatterBypass = 0x100;
    // Half away from zero, as lround does.
    const uint32_t prescaler = swoSpeed ? uint32_t(std::lround(double(coreClock) / swoSpeed)) - 1 : 0;
    writeDebugWords(swoBase + TPIU_SPPR, 1, &nrz);
    // The hardware divides by the register value plus one: 72 MHz at 2 MHz rounds to 36 and is
    // written as 35. A speed of 0 writes 0 and avoids the division.
    writeDebugWords(swoBase + TPIU_ACPR, 1, &prescaler);
    writeDebugWords(swoBase + TPIU_FFCR, 1, &formatterBypass);
}

// Chunks may end anywhere in the stream, so swoCarryOver and the running timestamp live in this
// object and link one call to the next. The timestamp goes in before decoding and is read back
// after it.
void ARMv7MDebugInterface::decodeSWOData(const uint8_t *bytes, uint32_t count)
{
    if (!owner)
        return;
    ARMv7MDebugInterfaceSWOITMDecoder decoder(*this, *owner, bytes, count, terminalStimulusPort, swoCarryOver);
    decoder.setRunningTimestamp(swoDecoderState);
    decoder.decode();
    swoDecoderState = decoder.runningTimestamp();
}

namespace {
constexpr uint32_t ITM_TER = 0xE0000E00, ITM_TPR = 0xE0000E40, ITM_TCR = 0xE0000E80;
constexpr uint32_t MTB_POSITION = 0x0, MTB_MASTER = 0x4, MTB_BASE = 0xC;
constexpr uint32_t MTBDWT_TBCTRL = 0xF0001200;
constexpr uint32_t MASTER_EN = 0x80000000, MASTER_TSTARTEN = 0x20, MASTER_TSTOPEN = 0x40;
// A branch to the exception return value is recorded with bit 0 clear, hence the second constant;
// the return itself then has the first as its source.
constexpr uint32_t ExceptionReturn = 0xFFFFFFF9, NoNextAddress = 0xFFFFFFF8;
constexpr unsigned VectorTableWords = 48;
constexpr uint32_t MaxStraightRun = 0x10000;
enum : uint32_t { ExceptionEntryRecord = 5, ExceptionReturnRecord = 6 };
} // namespace

// Programs the ITM, then the data tracepoints, then DWT_CTRL, and resets the decoder state that
// decodeSWOData uses.
void ARMv7MDebugInterface::startITMTrace(unsigned traceBusID, int timestamping, uint32_t enableMask,
                                         uint32_t privilegeMask, unsigned pcSampling, bool traceExceptions,
                                         bool dataTracePC, int displayPort)
{
    // Timestamping 1 adds bit 1 to the base value 9, 2 adds bits 10 and 11, and other values add
    // nothing. Bus ID 1 with timestamping 1 writes 0x1000B.
    const uint32_t control = timestamping == 1 ? 0xB : timestamping == 2 ? 0xC09 : 9;
    writeWord(ITM_TCR, traceBusID << 16 | control);
    writeWord(ITM_TER, enableMask);
    writeWord(ITM_TPR, privilegeMask);
    // Only points with TraceData are inserted here; list entries that are not DWT comparators are
    // passed over.
    for (const auto &tracepoint : tracepointList()) {
        auto *comparator = dynamic_cast<ARMv7MTracepoint *>(tracepoint.get());
        if (!comparator || !(comparator->flags & ARMBreakpoint::TraceData))
            continue;
        const bool read = comparator->flags & ARMBreakpoint::DataRead, write = comparator->flags & ARMBreakpoint::DataWrite;
        // Data trace: value with or without the PC, of reads, writes or both.
        comparator->dwtUnit().functionValue = read && write ? (dataTracePC ? 3 : 2) : read ? (dataTracePC ? 14 : 12)
                                                                                        : (dataTracePC ? 15 : 13);
        comparator->insertIntoTarget();
    }
    uint32_t dwtControl = 1;
    if (pcSampling) {
        // CYCTAP (bit 9) picks the slower tap from 1024 cycles on, and the postscaler divides by p
        // + 1. A period of 16384 gives tap 16, p 15 and a control value of 0x13FF; 512 gives tap
        // 8, p 7 and 0x10EF.
        const uint32_t tap = pcSampling < 1024 ? pcSampling >> 6 : pcSampling >> 10;
        const uint32_t p = (tap - 1) & 0xF;
        // Loads POSTINIT while PC sampling is still off; the later write adds POSTPRESET and the
        // sampling enable.
        writeWord(DWT_CTRL, p << 5 | 1);
        dwtControl = p << 5 | 1 | (pcSampling >= 1024 ? 1u << 9 : 0) | 0x1000 | p << 1;
    }
    if (traceExceptions)
        dwtControl |= 1u << 16;
    // Replaces the whole register, so DWT_CTRL enables set elsewhere are lost.
    writeWord(DWT_CTRL, dwtControl);
    swoDecoderState = 0;
    terminalStimulusPort = displayPort;
}

void ARMv7MDebugInterface::stopITMTrace() { writeWord(ITM_TCR, 0); }
void ARMv7MDebugInterface::collectSWOTrace() {}
void ARMv7MDebugInterface::startSWOCapture(unsigned coreClock, unsigned swoSpeed) { configureSWOOutput(coreClock, swoSpeed); }

// Selects the parallel port protocol and a one-hot port size: width 4 writes 8. Width 0 writes 0,
// which avoids a negative shift.
void ARMv7MDebugInterface::startTracePortCapture(unsigned portWidth)
{
    writeWord(DefaultTPIU + TPIU_SPPR, 0);
    writeWord(DefaultTPIU + TPIU_CSPSR, portWidth ? 1u << (portWidth - 1) : 0);
}

// Sets up the buffer, its size mask and the start and stop comparators. MTB_MASTER is written last
// because it can start tracing at once.
void ARMv7MDebugInterface::startMTB(uint32_t bufferAddress, uint32_t bufferSize)
{
    mtbBufferAddress = bufferAddress ? bufferAddress : readWord(mtbBase + MTB_BASE);
    mtbBufferSize = bufferSize;
    writeWord(mtbBase + MTB_POSITION, mtbBufferAddress);
    // Finds the smallest mask with 16 << mask at least the buffer size, capped at 12. For 1024
    // bytes it is 6, which collectMTBTrace turns back into 1 << 8 = 256 words.
    uint32_t mask = 0;
    while (mask < 12 && (16u << mask) < bufferSize)
        ++mask;
    uint32_t startStop = hasMTBDWT() ? readWord(MTBDWT_TBCTRL) : 0;
    uint32_t master = mask;
    bool started = false;
    for (const auto &tracepoint : tracepointList()) {
        auto *comparator = dynamic_cast<ARMv7MTracepoint *>(tracepoint.get());
        if (!comparator)
            continue;
        comparator->insertIntoTarget();
        const uint32_t bit = 1u << comparator->dwtUnit().unitIndex;
        // A start point sets its comparator's bit in TBCTRL and a stop point clears it, which
        // tells the two apart.
        if (comparator->flags & ARMBreakpoint::TraceStart) {
            master |= MASTER_TSTARTEN;
            startStop |= bit;
            started = true;
        } else if (comparator->flags & ARMBreakpoint::TraceStop) {
            master |= MASTER_TSTOPEN;
            startStop &= ~bit;
        }
    }
    // Without a start point tracing starts at once.
    if (!started)
        master |= MASTER_EN;
    if (hasMTBDWT())
        writeWord(MTBDWT_TBCTRL, startStop);
    writeWord(mtbBase + MTB_MASTER, master);
}

// Clears only the enable bit; collectMTBTrace still needs the size mask in this register.
void ARMv7MDebugInterface::stopMTB()
{
    writeWord(mtbBase + MTB_MASTER, readWord(mtbBase + MTB_MASTER) & 0x7FFFFFFF);
}

// Turns the recorded branches into executed addresses and exception entry and return items, oldest
// first.
void ARMv7MDebugInterface::collectMTBTrace()
{
    if (mtbBufferAddress == 0)
        return;
    const uint32_t position = readWord(mtbBase + MTB_POSITION), master = readWord(mtbBase + MTB_MASTER);
    const bool wrapped = position & 4;
    const uint32_t pointer = position & ~7u;
    // Bit 2 of the position says the buffer has wrapped, so all of it is valid. Otherwise, only
    // the part below the pointer is: an offset of 0x28 gives 10 words, or 5 records.
    const uint32_t words = wrapped ? 1u << ((master & 0x1F) + 2) : (pointer - mtbBufferAddress) / 4;
    // A pointer below the buffer wraps to a huge count and is rejected here, before the
    // allocation. The 64-bit product cannot overflow.
    if (uint64_t(words) * 4 > mtbBufferSize || words < 2)
        return;
    std::vector<uint32_t> buffer(words);
    readWords(mtbBufferAddress, words, buffer.data());
    // After a wrap the next slot to be written holds the oldest record.
    const uint32_t first = wrapped ? (pointer - mtbBufferAddress) / 4 % words : 0;
    uint32_t vectors[VectorTableWords] = {};
    readWords(readWord(VTOR), VectorTableWords, vectors);
    auto sample = [this](uint32_t address) { addTraceSample(0, address); };
    std::vector<int32_t> open;
    bool haveNext = false;
    uint32_t next = 0;
    for (uint32_t entry = 0; entry < words / 2; ++entry) {
        const uint32_t source = buffer[(first + 2 * entry) % words], destination = buffer[(first + 2 * entry + 1) % words];
        // The instructions between the last destination and this branch's source ran too; an
        // exception return has no source address, and a gap larger than any straight run of code
        // means the buffer does not describe one.
        const uint32_t end = source & ~1u;
        // next was sampled with the previous record, so the walk advances before sampling and
        // stops short of end. From 0x100 to 0x106 with two-byte instructions it adds 0x102 and
        // 0x104.
        if (haveNext && source != ExceptionReturn && end > next && end - next <= MaxStraightRun) {
            for (uint32_t a = next; a < end;) {
                uint16_t halfword = 0;
                if (!readHalfWords(a, 1, &halfword))
                    break;
                a += (halfword & 0xF800) == 0xF000 ? 4 : 2;
                if (a < end)
                    sample(a | 1);
            }
        }
        haveNext = false;
        // Bit 0 of the source marks an exception entry or return, and bit 0 of the destination
        // marks the first record after tracing starts.
        if (!(source & 1) || (destination & 1)) {
            sample(source | 1);
            if (destination != NoNextAddress) {
                sample(destination | 1);
                next = destination & ~1u;
                haveNext = true;
            }
            continue;
        }
        if (source == ExceptionReturn) {
            // With nothing open, the entry came before the oldest record, so no return item is
            // added.
            if (!open.empty()) {
                traceItems().append(TraceItem{ExceptionReturnRecord, 0xFFFFFFFF, 0, uint32_t(open.back()), 0, 0});
                open.pop_back();
            }
        } else {
            // Vectors carry the Thumb bit, hence the OR. Handlers shared by several vectors report
            // the lowest number, and an unknown one stays -1 but is still pushed to keep returns
            // paired.
            int32_t vector = -1;
            for (unsigned v = 0; v < VectorTableWords; ++v)
                if (vectors[v] == (destination | 1)) {
                    vector = int32_t(v);
                    break;
                }
            traceItems().append(TraceItem{ExceptionEntryRecord, 0xFFFFFFFF, 0, uint32_t(vector), 0, 0});
            open.push_back(vector);
        }
        sample(destination | 1);
        next = destination & ~1u;
        haveNext = true;
    }
}
