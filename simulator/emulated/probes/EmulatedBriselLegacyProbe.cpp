/*
 * Decodes the host's OUT transfers, updates the modelled target and queues answers on ReplyIn.
 * receive() records a transfer and gives it to dataPhase() if a request is waiting in pending,
 * otherwise to execute(), which either acts at once or parks the request there. Pin, IR and DR
 * commands drive the shared jtag object, while core, EmbeddedICE, channel and cache commands
 * change containers in the object that callers can fill and inspect.
 */
#include "EmulatedBriselLegacyProbe.h"

#include "EmulatedDebugConnector.h"

#include <algorithm>

namespace {

constexpr unsigned packetSize = 64;
// A pin or indicator field with this value leaves its state alone, so one request can move a
// single line.
constexpr uint8_t unchanged = 0xFF;

unsigned roundUp(unsigned bytes)
{
    // 1 gives 64, 64 stays 64, 65 gives 128, and 0 stays 0.
    return (bytes + packetSize - 1) / packetSize * packetSize;
}

unsigned u16(const uint8_t *at)
{
    return unsigned(at[0] << 8 | at[1]);
}

uint32_t u32(const uint8_t *at)
{
    return uint32_t(at[0]) << 24 | at[1] << 16 | at[2] << 8 | at[3];
}

// Elements travel most significant byte first.
void putBigEndian(EmulatedBriselLegacyProbe::Bytes &out, uint32_t value, unsigned size)
{
    for (unsigned i = 0; i < size; ++i)
        out.push_back(uint8_t(value >> (8 * (size - 1 - i))));
}

uint32_t getBigEndian(const uint8_t *at, unsigned size)
{
    uint32_t value = 0;
    for (unsigned i = 0; i < size; ++i)
        value = value << 8 | at[i];
    return value;
}

// The registers a transfer mask names, lowest first.
std::vector<unsigned> registersOf(unsigned mask)
{
    // Mask 0x4003 gives 0, 1, 14. The ascending order pairs the nth register with the nth word of
    // the packet.
    std::vector<unsigned> registers;
    for (unsigned reg = 0; reg < 16; ++reg)
        if (mask & (1u << reg))
            registers.push_back(reg);
    return registers;
}

} // namespace

EmulatedBriselLegacyProbe::EmulatedBriselLegacyProbe(EmulatedDebugConnector &connector, uint16_t vendorId,
                                                     const std::string &serial)
    : EmulatedBriselBootloader(vendorId, serial), connector(connector), jtag(connector)
{
}

uint8_t EmulatedBriselLegacyProbe::memoryByte(uint32_t address) const
{
    auto found = memory.find(address);
    // An address never written reads as 0, and find() adds no entry for it, which operator[]
    // would.
    return found == memory.end() ? 0 : found->second;
}

void EmulatedBriselLegacyProbe::setMemory(uint32_t address, const Bytes &bytes)
{
    for (uint8_t byte : bytes)
        memory[address++] = byte;
}

// The target is little-endian.
uint32_t EmulatedBriselLegacyProbe::readMemory(uint32_t address, unsigned size) const
{
    // Bytes 78 56 34 12 give 0x12345678, which putBigEndian() then sends as 12 34 56 78.
    uint32_t value = 0;
    for (unsigned i = 0; i < size; ++i)
        value |= uint32_t(memoryByte(address + i)) << (8 * i);
    return value;
}

void EmulatedBriselLegacyProbe::writeMemory(uint32_t address, unsigned size, uint32_t value)
{
    for (unsigned i = 0; i < size; ++i)
        memory[address + i] = uint8_t(value >> (8 * i));
}

bool EmulatedBriselLegacyProbe::receive(uint8_t endpoint, const unsigned char *data, int length)
{
    // Transfers handled here by the base class are not recorded in received.
    if (bootloaderRunning() || endpoint != CommandOut)
        return EmulatedBriselBootloader::receive(endpoint, data, length);
    received.emplace_back(data, data + length);
    // A waiting request claims the next transfer whatever its length or first byte, so this test
    // comes before the command code is looked at. pending is cleared afterwards because
    // dataPhase() still reads the header from it.
    if (!pending.empty()) {
        dataPhase(received.back());
        pending.clear();
    } else if (length == int(packetSize) && data[0] >= 0x80) {
        // Codes from 0x80 up are the base's, but are recorded first. A transfer of any other
        // length than 64 matches no branch and has no further effect.
        return EmulatedBriselBootloader::receive(endpoint, data, length);
    } else if (length == int(packetSize)) {
        execute(received.back());
    }
    return true;
}

void EmulatedBriselLegacyProbe::reply(Bytes bytes)
{
    if (replyLimit && bytes.size() > replyLimit)
        bytes.resize(replyLimit);
    send(ReplyIn, bytes);
}

void EmulatedBriselLegacyProbe::replyWord(uint32_t value)
{
    Bytes bytes;
    putBigEndian(bytes, value, 4);
    bytes.resize(packetSize);
    reply(bytes);
}

void EmulatedBriselLegacyProbe::clock(bool tmsLevel, bool tdiLevel)
{
    tdo = jtag.clock(tmsLevel, tdiLevel);
}

void EmulatedBriselLegacyProbe::execute(const Bytes &request)
{
    const uint8_t *r = request.data();
    const unsigned count = u16(r + 1);
    const uint32_t address = u32(r + 4);
    Bytes out;
    auto readElements = [&](unsigned size, unsigned elements) {
        for (unsigned i = 0; i < elements; ++i)
            putBigEndian(out, readMemory(address + size * i, size), size);
        // Three halfwords make 6 bytes, zero-filled to 64.
        out.resize(roundUp(size * elements));
        reply(out);
    };
    switch (r[0]) {
    case 0x00:
        for (unsigned i = 0; i < 4; ++i)
            if (r[3 + i] != unchanged)
                indicators[i] = r[3 + i];
        break;
    case 0x01: config = u32(r + 4); break;
    case 0x03:
        if (r[3] != unchanged) tms = r[3];
        if (r[5] != unchanged) tdi = r[5];
        // The line is driven at the level given: low holds the target in reset.
        if (r[7] != unchanged) connector.setSystemReset(srst = !r[7]);
        // TMS, TDI and reset are taken before TCK, so a request that changes TDI and raises TCK
        // together shifts the new TDI. Repeating a high level, or going low, clocks nothing.
        if (r[4] != unchanged) {
            // TDO moves on the rising edge.
            if (r[4] && !tck)
                clock(tms, tdi);
            tck = r[4];
        }
        break;
    case 0x04:
        // Bytes 3 and 4 select a line in the request and carry its level in the answer; a line not
        // asked for reads 0.
        out.assign(packetSize, 0);
        if (r[3]) out[3] = tdo;
        if (r[4]) out[4] = tck;  // the return clock follows TCK
        reply(out);
        break;
    case 0x05:
        for (unsigned i = 0; i < count; ++i)
            clock(tms, tdi);
        break;
    case 0x06: chain = r[3]; break;
    case 0x07:
        irLoads.push_back(r[3]);
        jtag.shiftIR(r[3], 4);
        break;
    case 0x1F:
        irLoads.push_back(r[3]);
        // Bit 7 of the config word chooses a 7-bit instruction register over a 5-bit one.
        jtag.shiftIR(r[3], config & 0x80 ? 7 : 5);
        break;
    case 0x08: replyWord(uint32_t(jtag.shiftDR(0, 32))); break;
    case 0x09: iceRegisters[r[3]] = u32(r + 4); break;
    case 0x0A: replyWord(iceRegisters[r[3]]); break;
    case 0x0B: bus.push_back({u32(r + 4), r[3], false}); break;
    case 0x0C: bus.push_back({u32(r + 4), r[3], true}); break;
    case 0x0D: {
        // Reads take from the front and 0x0E appends at the back, so a written word comes back
        // after those already queued. An empty queue reads as 0.
        const uint32_t value = coreData.empty() ? 0 : coreData.front();
        if (!coreData.empty())
            coreData.pop_front();
        replyWord(value);
        break;
    }
    case 0x0E: coreData.push_back(u32(r + 4)); break;
    case 0x0F: coreRegisters[r[3]] = u32(r + 4); break;
    case 0x10: replyWord(coreRegisters[r[3]]); break;
    case 0x11: {
        const std::vector<unsigned> registers = registersOf(u16(r + 6));
        // 14 words fill the packet exactly: 8 header bytes and 14 * 4 make 64.
        for (unsigned i = 0; i < std::min<unsigned>({r[4], 14, unsigned(registers.size())}); ++i)
            coreRegisters[registers[i]] = u32(r + 8 + 4 * i);
        break;
    }
    case 0x12: {
        const std::vector<unsigned> registers = registersOf(u16(r + 6));
        // Sixteen registers of 4 bytes are the whole 64-byte reply.
        for (unsigned i = 0; i < std::min<unsigned>({r[4], 16, unsigned(registers.size())}); ++i)
            putBigEndian(out, coreRegisters[registers[i]], 4);
        out.resize(packetSize);
        reply(out);
        break;
    }
    case 0x14: case 0x16: readElements(4, count); break;
    case 0x17: readElements(1, count); break;
    case 0x18: readElements(2, count); break;
    case 0x1E: case 0x22: {
        const unsigned delivered = std::min<unsigned>(count, unsigned(fromTarget.size()));
        for (unsigned i = 0; i < delivered; ++i) {
            putBigEndian(out, fromTarget.front(), 4);
            fromTarget.pop_front();
        }
        // The data area is sized by the count asked for, and one more packet starts with the
        // number of words missing. With count 20 and 5 words queued, 20 bytes of data are padded
        // to 128, then 15 follows as two bytes, 192 bytes in all.
        out.resize(roundUp(4 * count));
        putBigEndian(out, count - delivered, 2);
        out.resize(out.size() + packetSize - 2);
        reply(out);
        break;
    }
    case 0x20: dcsr = {r[3], r[4], u32(r + 8)}; break;
    case 0x13: case 0x15: case 0x19: case 0x1A: case 0x1B: case 0x1C: case 0x1D: case 0x21: case 0x23: case 0x24:
        // Nothing happens until the data arrives; the whole request is kept because dataPhase()
        // decodes count and address from it again.
        pending = request;
        break;
    default: break;
    }
}

void EmulatedBriselLegacyProbe::dataPhase(const Bytes &data)
{
    const uint8_t *r = pending.data();
    const unsigned count = u16(r + 1);
    const uint32_t address = u32(r + 4);
    auto element = [&](unsigned size, unsigned i) {
        // Elements past the end of a short transfer read as 0: with 8 bytes received, word 2 would
        // need 12.
        return size * (i + 1) <= data.size() ? getBigEndian(&data[size * i], size) : 0u;
    };
    auto writeElements = [&](unsigned size) {
        for (unsigned i = 0; i < count; ++i)
            writeMemory(address + size * i, size, element(size, i));
    };
    Bytes out(packetSize, 0);
    switch (r[0]) {
    case 0x19: writeElements(1); break;
    case 0x1B: writeElements(2); break;
    case 0x13: case 0x1A: writeElements(4); break;
    case 0x15: {
        bool same = true;
        for (unsigned i = 0; i < count; ++i)
            same = same && readMemory(address + 4 * i, 4) == element(4, i);
        out[3] = same;  // all-zero bytes 0-3 report a difference
        reply(out);
        break;
    }
    case 0x1C: case 0x23: {
        unsigned accepted = 0;
        // With room for 3, one word queued and a count of 5, two words are taken and 2 is
        // answered.
        for (unsigned i = 0; i < count && toTarget.size() < channelRoom; ++i, ++accepted)
            toTarget.push_back(element(4, i));
        out[0] = uint8_t(accepted >> 24), out[1] = uint8_t(accepted >> 16);
        out[2] = uint8_t(accepted >> 8), out[3] = uint8_t(accepted);
        reply(out);
        break;
    }
    case 0x1D: case 0x24:
        // These forms ignore channelRoom and send no reply.
        for (unsigned i = 0; i < count; ++i)
            toTarget.push_back(element(4, i));
        break;
    case 0x21: {
        CacheLoad load{address, {}};
        // r[2] counts cache lines of eight words, so 2 takes 16 words.
        for (unsigned i = 0; i < 8u * r[2]; ++i)
            load.words.push_back(element(4, i));
        loads.push_back(load);
        break;
    }
    default: break;
    }
}
