/*
 * Runs a stream of command bytes on a debug connector and queues what they read back. feed()
 * buffers the bytes, commandLength() tells when a whole command has arrived, and execute() carries
 * it out, with shifts going bit by bit through clock(). The pin latch in value ties the parts
 * together: setPins() writes it, shifts leave their last TDI and TMS levels in it, and its enable
 * pin picks the SWD or JTAG path for each clock. execute() reads operands without a length check,
 * so commandLength() must know the size of each opcode it handles.
 */
#include "MpsseEngine.h"

#include <algorithm>

namespace {

constexpr uint16_t TCK = 0x1, TDI = 0x2, TDO = 0x4, TMS = 0x8;
// Data-shifting opcode bits, as the chip's command processor reads them.
constexpr uint8_t readsOnFallingEdge = 0x04, bitMode = 0x02, lsbFirst = 0x08, writesTdi = 0x10, readsTdo = 0x20, writesTms = 0x40;

// A shifting opcode moves TDI, TDO or TMS, and never writes TDI and TMS together.
bool validShift(uint8_t opcode)
{
    // An opcode that moves nothing, such as 0x0F, or has both write bits, such as 0x50, fails
    // here; commandLength() then gives it one byte and execute() answers it as unknown.
    return (opcode & (writesTdi | readsTdo | writesTms)) && !((opcode & writesTms) && (opcode & writesTdi));
}

} // namespace

MpsseEngine::MpsseEngine(EmulatedDebugConnector *connector, const Wiring &wiring, bool highSpeed)
    : connector(connector), wiring(wiring), highSpeed(highSpeed)
{
}

void MpsseEngine::setEnabled(bool mpsse)
{
    // A half-received command is dropped, so its bytes cannot join those sent after the switch.
    // Queued replies and pin levels stay.
    mpsseMode = mpsse;
    partial.clear();
}

uint32_t MpsseEngine::tckHz() const
{
    // The divide-by-5 setting counts only with highSpeed. A divisor of 2 gives 10 MHz from the 30
    // MHz base and 2 MHz from the 6 MHz one.
    const uint32_t base = highSpeed && !divideBy5 ? 30000000u : 6000000u;
    return base / (uint32_t(divisor) + 1);
}

void MpsseEngine::feed(const uint8_t *data, int length)
{
    if (!mpsseMode)
        return;
    partial.insert(partial.end(), data, data + length);
    size_t at = 0;
    // An incomplete command stays at the front of the buffer: 0x80 0x08 alone is one byte short
    // and waits, and the next byte fed completes it.
    while (at < partial.size()) {
        const size_t size = commandLength(partial.data() + at, partial.size() - at);
        if (size == 0)
            break;
        execute(partial.data() + at);
        at += size;
    }
    partial.erase(partial.begin(), partial.begin() + at);
}

std::vector<uint8_t> MpsseEngine::takeReplies(size_t maxCount)
{
    const size_t count = std::min(maxCount, replies.size());
    std::vector<uint8_t> bytes(replies.begin(), replies.begin() + count);
    replies.erase(replies.begin(), replies.begin() + count);
    return bytes;
}

void MpsseEngine::reply(uint8_t byte)
{
    replies.push_back(byte);
    ++counted.replyBytes;
}

size_t MpsseEngine::commandLength(const uint8_t *bytes, size_t available) const
{
    const uint8_t opcode = bytes[0];
    size_t size = 1;
    if (opcode < 0x80 && validShift(opcode)) {
        // Data shifting: a length byte (bits, TMS) or two (bytes), then the data written.
        if (opcode & (bitMode | writesTms)) {
            size = (opcode & (writesTdi | writesTms)) ? 3 : 2;
        } else {
            // Both length bytes are needed before the size can be known. They hold the count less
            // one: 0x19 0x01 0x00 announces two data bytes, so the command is five bytes long.
            if (available < 3)
                return 0;
            const size_t count = size_t(bytes[1] | bytes[2] << 8) + 1;
            size = 3 + ((opcode & writesTdi) ? count : 0);
        }
    } else {
        switch (opcode) {
        case 0x80: case 0x82: case 0x86: case 0x8F: case 0x9C: case 0x9D: size = 3; break;
        case 0x8E: size = 2; break;
        default: size = 1; break;
        }
    }
    return available >= size ? size : 0;
}

bool MpsseEngine::swdActive() const
{
    // Without this test an unwired pin would read as low, which the default active-low setting
    // takes for enabled.
    if (!wiring.swdEnablePin)
        return false;
    const bool level = value & wiring.swdEnablePin;
    return level != wiring.swdEnableActiveLow;
}

bool MpsseEngine::hostDrivesSwdio() const
{
    const bool level = value & wiring.swdDirectionPin;
    return (direction & TDI) && level != wiring.swdDirectionActiveLow;
}

bool MpsseEngine::clock(bool tms, bool tdi, bool fallingEdgeRead)
{
    ++counted.clocks;
    bool tdo = true;
    const bool late = fallingEdgeRead && wiring.fallingEdgeSampling;
    if (connector) {
        if (swdActive()) {
            const bool drives = hostDrivesSwdio();
            tdo = connector->clockSwd(drives, tdi);
            // The line is sampled again after the clock only while the target may drive it;
            // otherwise the level clockSwd() returned stands.
            if (late && !drives)
                tdo = connector->swdio();
        } else {
            tdo = connector->clockJtag(tms, tdi);
            if (late)
                tdo = connector->tdo();
        }
    }
    // Loopback changes only what is read; the connector has been clocked all the same. readPins()
    // uses the stored level later.
    lastTdo = loop ? tdi : tdo;
    return lastTdo;
}

void MpsseEngine::shift(uint8_t opcode, const uint8_t *command)
{
    const bool reads = opcode & readsTdo;
    const bool fallingEdgeRead = opcode & readsOnFallingEdge;
    if (opcode & writesTms) {
        // Up to seven TMS bits from bit 0, TDI held at bit 7; TDO read as in an LSB-first bit read.
        const unsigned count = (command[1] & 7) + 1;
        const bool tdi = command[2] & 0x80;
        // Bits enter at bit 7 and move down, so a three-bit read ends in bits 5 to 7, the first
        // one in bit 5.
        uint8_t in = 0;
        for (unsigned i = 0; i < count; ++i) {
            const bool tms = (command[2] >> i) & 1;
            in = uint8_t(in >> 1 | clock(tms, tdi, fallingEdgeRead) << 7);
            // The latch follows after the clock, so a direction pin that shares TMS, as in the
            // default wiring, takes effect from the next clock.
            value = uint16_t(tms ? value | TMS : value & ~TMS);
        }
        value = uint16_t(tdi ? value | TDI : value & ~TDI);
        if (reads)
            reply(in);
        return;
    }
    const bool tms = value & TMS;
    const bool writes = opcode & writesTdi;
    const bool lsb = opcode & lsbFirst;
    // A short MSB-first shift sends from bit 7 down and leaves what it read in the low bits; an
    // LSB-first one sends from bit 0 up and leaves it in the high bits. A shift that does not
    // write holds TDI at its latched level.
    auto shiftByte = [&](uint8_t out, unsigned bits) {
        uint8_t in = 0;
        bool tdi = value & TDI;
        for (unsigned i = 0; i < bits; ++i) {
            if (writes)
                tdi = lsb ? (out >> i) & 1 : (out >> (7 - i)) & 1;
            const bool bit = clock(tms, tdi, fallingEdgeRead);
            in = lsb ? uint8_t(in >> 1 | bit << 7) : uint8_t(in << 1 | bit);
        }
        if (writes)
            value = uint16_t(tdi ? value | TDI : value & ~TDI);
        return in;
    };
    if (opcode & bitMode) {
        const uint8_t in = shiftByte(writes ? command[2] : 0, (command[1] & 7) + 1);
        if (reads)
            reply(in);
        return;
    }
    const size_t count = size_t(command[1] | command[2] << 8) + 1;
    for (size_t i = 0; i < count; ++i) {
        // A read-only command carries no data bytes, so command[3 + i] must not be touched for it.
        const uint8_t in = shiftByte(writes ? command[3 + i] : 0, 8);
        if (reads)
            reply(in);
    }
}

void MpsseEngine::setPins(bool high, uint8_t levels, uint8_t directions)
{
    const uint16_t before = value;
    const int at = high ? 8 : 0;
    value = uint16_t((value & ~(0xFF << at)) | levels << at);
    direction = uint16_t((direction & ~(0xFF << at)) | directions << at);
    if (!connector)
        return;
    // Resets are passed on only when their pin changes level, and a pin of 0, not wired, never
    // counts as changed.
    auto changed = [&](uint16_t pin) { return pin && ((before ^ value) & pin); };
    if (changed(wiring.trstPin))
        connector->setTestReset(!(value & wiring.trstPin));
    if (changed(wiring.srstPin))
        connector->setSystemReset(!(value & wiring.srstPin));
    // A rising TCK edge driven by hand clocks the pins as they stand.
    if ((value & TCK) && !(before & TCK))
        clock(value & TMS, value & TDI);
}

uint8_t MpsseEngine::readPins(bool high) const
{
    const int at = high ? 8 : 0;
    // Outputs read back their latch and inputs the wiring's fixed levels; the TDO and RTCK bits
    // are then replaced below. Both lie in the low byte, so a high-byte read shifts them out.
    uint16_t levels = uint16_t((value & direction) | (wiring.inputLevels & ~direction));
    bool line = lastTdo;
    if (swdActive() && hostDrivesSwdio())
        line = value & TDI;  // SWDIO reads back what the host drives onto it
    else if (connector && !swdActive())
        line = connector->tdo();
    if (loop)
        line = value & TDI;
    levels = uint16_t(line ? levels | TDO : levels & ~TDO);
    levels = uint16_t((value & TCK) ? levels | 0x80 : levels & ~0x80);  // RTCK follows TCK
    return uint8_t(levels >> at);
}

void MpsseEngine::execute(const uint8_t *command)
{
    ++counted.commands;
    const uint8_t opcode = command[0];
    if (opcode < 0x80 && validShift(opcode)) {
        shift(opcode, command);
        return;
    }
    switch (opcode) {
    case 0x80: setPins(false, command[1], command[2]); break;
    case 0x82: setPins(true, command[1], command[2]); break;
    case 0x81: reply(readPins(false)); break;
    case 0x83: reply(readPins(true)); break;
    case 0x84: loop = true; break;
    case 0x85: loop = false; break;
    case 0x86: divisor = uint16_t(command[1] | command[2] << 8); break;
    case 0x87: break;  // send immediate: replies go out with every read anyway
    case 0x88: case 0x89: break;  // wait on GPIOL1: the emulated pin is always there
    case 0x8A: divideBy5 = false; break;
    case 0x8B: divideBy5 = true; break;
    case 0x8C: case 0x8D: break;  // three-phase clocking changes nothing at this level
    case 0x8E:
        for (unsigned i = 0; i <= (command[1] & 7); ++i)
            clock(value & TMS, value & TDI);
        break;
    // The operand counts groups of eight clocks, less one: 0 gives 8 clocks and 0xFFFF gives
    // 524288.
    case 0x8F:
        for (size_t i = 0; i < (size_t(command[1] | command[2] << 8) + 1) * 8; ++i)
            clock(value & TMS, value & TDI);
        break;
    case 0x96: adaptive = true; break;
    case 0x97: adaptive = false; break;
    case 0x9C: case 0x9D: break;
    default:
        // The chip answers an opcode it does not know with 0xFA and the opcode.
        ++counted.badCommands;
        reply(0xFA);
        reply(opcode);
        break;
    }
}
