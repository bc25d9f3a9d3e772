/*
 * Emulates the probe's end of a command protocol: each 16-byte block on the command endpoint is
 * decoded by its first byte, debug commands by their second, and turned into accesses to the
 * target through one shared MemApAccess. Memory transfers carry no status of their own; their
 * result is kept in lastReadWriteStatus until a status command asks for it. A memory write spans
 * several packets, so its block waits in pendingWrite until the data has come. Trace bytes are
 * pulled from the source, announced by size, and handed over when the trace endpoint is next read.
 */
#include "EmulatedStLink.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t AIRCR = 0xE000ED0C;

uint32_t get32(const uint8_t *bytes)
{
    // The top byte is widened to unsigned first, since shifting a promoted int by 24 could reach
    // its sign bit.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
}

uint16_t get16(const uint8_t *bytes)
{
    return uint16_t(bytes[0] | bytes[1] << 8);
}

// The vector must already hold at least at + 4 bytes; nothing here grows it.
void put32(std::vector<uint8_t> &out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = uint8_t(value >> (8 * i));
}

} // namespace

EmulatedStLink::EmulatedStLink(EmulatedDebugConnector &connector) : EmulatedStLink(connector, Settings())
{
}

// The base class is built before the settings member exists, so the endpoint choices here read the
// constructor's parameter. They must agree with commandEndpoint() and traceEndpoint(): 0x02 and
// 0x83 for product 0x3748, 0x01 and 0x82 for the others. Replies use 0x81 on every model.
EmulatedStLink::EmulatedStLink(EmulatedDebugConnector &connector, const Settings &settings)
    : EmulatedUsbDevice(describe(vendor, settings.productId, 0x0100),
                        oneConfiguration({bulkInterface(0,
                                                        {0x81, uint8_t(settings.productId == 0x3748 ? 0x02 : 0x01),
                                                         uint8_t(settings.productId == 0x3748 ? 0x83 : 0x82)},
                                                        64, 0xFF, 0xFF, 0xFF)}),
                        {{1, "STMicroelectronics"}, {2, "STM32 STLink"}, {3, settings.serial}}, {1, 4}),
      settings(settings), connector(connector), port(connector), memory(port)
{
}

// Decides how the 0xF1 version bytes are packed and whether the 0x61 and 0x62 clock commands are
// accepted.
bool EmulatedStLink::v3() const
{
    switch (settings.productId) {
    case 0x374E: case 0x374F: case 0x3753: case 0x3754: case 0x3757: return true;
    default: return false;
    }
}

bool EmulatedStLink::receive(uint8_t endpoint, const unsigned char *data, int length)
{
    if (endpoint != commandEndpoint())
        return false;
    // While a write is waiting for data, whatever arrives on the command endpoint is data and is
    // not decoded as a command.
    if (pendingLength) {
        pendingWrite.insert(pendingWrite.end(), data, data + length);
        if (pendingWrite.size() >= pendingLength) {
            std::vector<uint8_t> block(pendingWrite.begin(), pendingWrite.begin() + 16);
            std::vector<uint8_t> payload(pendingWrite.begin() + 16, pendingWrite.begin() + 16 + long(pendingLength));
            pendingLength = 0;
            pendingWrite.clear();
            // writeData reads the address, count, width and access port from pendingWrite, so the
            // command block has to be back there before the call.
            pendingWrite = block;
            writeData(payload);
            pendingWrite.clear();
        }
        return true;
    }
    if (length < 16)
        return true;  // not a command block: the probe drops it
    // Counts command blocks only; data-phase packets return earlier.
    ++commandCount;
    command(data);
    return true;
}

void EmulatedStLink::reply(const std::vector<uint8_t> &bytes)
{
    send(0x81, bytes);
}

void EmulatedStLink::status(uint8_t code, size_t length)
{
    std::vector<uint8_t> bytes(length, 0);
    bytes[0] = code;
    reply(bytes);
}

// Meaningful only after an access has failed, because it translates the response that access left
// behind. An OK response then still maps to an error code.
uint8_t EmulatedStLink::failureStatus() const
{
    switch (memory.lastResponse() & 0x7) {
    case DebugPortAccess::Wait: return ApWait;
    case DebugPortAccess::Fault: return ApFault;
    case DebugPortAccess::Ok: return ApParity;  // OK with a parity error
    default: return NoDevice;
    }
}

bool EmulatedStLink::readCoreRegisters(std::vector<uint8_t> &answer, uint32_t first, uint32_t count, size_t offset)
{
    for (uint32_t n = 0; n < count; ++n) {
        uint32_t value = 0;
        const bool ok = memory.readCoreRegister(first + n, value);
        // The word is stored before the result is checked, so the slots after a failed register
        // keep the zeros the caller put there. With offset 4, the third register lands at byte 12.
        put32(answer, offset + 4 * n, value);
        if (!ok)
            return false;
    }
    return true;
}

// Port 0 is taken as present without a read. Another port must return a nonzero identification
// register at 0xFC; for port 1 that is address 0x010000FC.
bool EmulatedStLink::accessPortPresent(uint8_t accessPort)
{
    uint32_t idr = 0;
    return accessPort == 0 || (memory.readAp(uint32_t(accessPort) << 24 | 0xFC, idr) && idr != 0);
}

// The earlier port is put back whether or not the access succeeded. The core register commands do
// not select a port themselves, so they rely on this.
template <class Access>
bool EmulatedStLink::onAccessPort(uint8_t accessPort, Access access)
{
    const uint8_t before = memory.accessPort();
    memory.setAccessPort(accessPort);
    const bool ok = access();
    memory.setAccessPort(before);
    return ok;
}

void EmulatedStLink::command(const uint8_t *block)
{
    switch (block[0]) {
    case 0xF1: {  // version
        std::vector<uint8_t> version(6);
        // The three versions share 16 bits: four for the main version, six for JTAG, six for SWIM.
        // With the defaults 2, 42 and 0, the first byte is 0x20 | 10 = 0x2A and the second is 2 <<
        // 6 = 0x80. A V3 leaves the JTAG and SWIM fields zero and gives them as whole bytes under
        // 0xFB.
        version[0] = uint8_t(settings.mainVersion << 4 | (v3() ? 0 : settings.jtagVersion >> 2));
        version[1] = uint8_t(v3() ? 0 : ((settings.jtagVersion & 3) << 6 | (settings.swimVersion & 0x3F)));
        version[2] = uint8_t(vendor), version[3] = uint8_t(vendor >> 8);
        version[4] = uint8_t(settings.productId), version[5] = uint8_t(settings.productId >> 8);
        reply(version);
        break;
    }
    case 0xFB: {  // the V3 extended version
        std::vector<uint8_t> version(12, 0);
        version[0] = settings.mainVersion;
        version[1] = settings.swimVersion;
        version[2] = settings.jtagVersion;
        version[8] = uint8_t(vendor), version[9] = uint8_t(vendor >> 8);
        version[10] = uint8_t(settings.productId), version[11] = uint8_t(settings.productId >> 8);
        reply(version);
        break;
    }
    case 0xF5:
        reply({uint8_t(settings.mode), 0});
        break;
    case 0xF3:
        if (block[1] == 0x07)
            settings.mode = 1;  // DFU exit: back to the mass-storage mode
        break;
    case 0xF7: {
        // The ADC words of the 1.2 V reference and of half the target voltage.
        std::vector<uint8_t> voltage(8, 0);
        put32(voltage, 0, 1200);
        // The host gets the voltage back as twice the second word times 1.2 V over the first. At
        // 3.3 V the second word is 1.65 / 1.2 * 1200 = 1650; the added 0.5 rounds to nearest.
        put32(voltage, 4, uint32_t(connector.targetVoltage() / 2 / 1.2 * 1200 + 0.5));
        reply(voltage);
        break;
    }
    case 0xF2:
        debugCommand(block);
        break;
    default:
        status(UnknownCommand);
        break;
    }
}

void EmulatedStLink::debugCommand(const uint8_t *block)
{
    switch (block[1]) {
    case 0x30: {  // enter debug mode, SWD (0xA3) or JTAG (0xA4)
        uint32_t dpidr = 0;
        const bool ok = (block[2] == 0xA3 || block[2] == 0xA4) && memory.connect(block[2] == 0xA3, dpidr);
        // A failed connection leaves the mode as it was, so the host does not read back debug mode
        // without a target.
        if (ok)
            settings.mode = 2;
        status(ok ? Ok : NoDevice);
        break;
    }
    case 0x21:  // exit debug mode, no reply
        settings.mode = 1;
        port.setProtocol(DebugPortAccess::Disconnected);
        break;
    case 0x31: {
        std::vector<uint8_t> ids(12, 0);
        uint32_t dpidr = 0;
        const bool ok = memory.readDp(0x0, dpidr);
        ids[0] = ok ? Ok : failureStatus();
        put32(ids, 4, dpidr);
        put32(ids, 8, dpidr);
        reply(ids);
        break;
    }
    case 0x32:
        // The upper half, 0x05FA, is the key without which the core ignores a write to AIRCR; bit
        // 2 requests the system reset.
        status(memory.write32(AIRCR, 0x05FA0004) ? Ok : failureStatus());
        break;
    case 0x3C:
        connector.setSystemReset(block[2] == 0);
        status(Ok);
        break;
    // Both status commands report the last memory read or write, the second padded with zeros to
    // 12 bytes. Asking does not clear the value, and register commands do not change it.
    case 0x3B:
        status(lastReadWriteStatus);
        break;
    case 0x3E:
        status(lastReadWriteStatus, 12);
        break;
    case 0x4B:
    case 0x4C:
        status(accessPortPresent(block[2]) ? Ok : BadParameter);
        break;
    case 0x33:
    case 0x36: {  // core register; debug register (one word of memory on the access port given)
        std::vector<uint8_t> answer(8, 0);
        uint32_t value = 0;
        // The core register number is in byte 2. The debug register form has its address in bytes
        // 2 to 5 and its access port in byte 6.
        const bool ok = block[1] == 0x33 ? memory.readCoreRegister(block[2], value)
                                         : onAccessPort(block[6], [&] { return memory.read32(get32(block + 2), value); });
        answer[0] = ok ? Ok : failureStatus();
        put32(answer, 4, value);
        reply(answer);
        break;
    }
    case 0x34:
        status(memory.writeCoreRegister(block[2], get32(block + 3)) ? Ok : failureStatus());
        break;
    case 0x35:
        // The address is in bytes 2 to 5, the value in 6 to 9 and the access port in 10.
        status(onAccessPort(block[10], [&] { return memory.write32(get32(block + 2), get32(block + 6)); })
                   ? Ok
                   : failureStatus());
        break;
    case 0x3A: {  // every core register: R0-R15, xPSR, MSP, PSP, then CONTROL and the masks
        std::vector<uint8_t> answer(88, 0);
        // Nineteen words fill bytes 4 to 79, and selector 20 goes to byte 84. The word at byte 80
        // between them stays zero.
        const bool ok = readCoreRegisters(answer, 0, 19, 4) && readCoreRegisters(answer, 20, 1, 84);
        answer[0] = ok ? Ok : failureStatus();
        reply(answer);
        break;
    }
    case 0x3D: {  // S0-S31 and FPSCR
        std::vector<uint8_t> answer(136, 0);
        // The 32 registers end at 4 + 32 * 4 = 132, where the status register's word follows.
        const bool ok = readCoreRegisters(answer, 0x40, 32, 4) && readCoreRegisters(answer, 0x21, 1, 132);
        answer[0] = ok ? Ok : failureStatus();
        reply(answer);
        break;
    }
    case 0x45:
    case 0x46: {  // a DP (port 0xFFFF) or AP register
        const uint16_t portNumber = get16(block + 2);
        const uint16_t offset = get16(block + 4);
        const bool dp = portNumber == 0xFFFF;
        uint32_t value = block[1] == 0x46 ? get32(block + 6) : 0;
        bool ok;
        // An access port's number moves to the top byte of the address: port 1, offset 0x04 gives
        // 0x01000004. A read answers with status and value in 8 bytes, a write with the 2-byte
        // status alone.
        if (block[1] == 0x45)
            ok = dp ? memory.readDp(uint8_t(offset), value) : memory.readAp(uint32_t(portNumber) << 24 | offset, value);
        else
            ok = dp ? memory.writeDp(uint8_t(offset), value) : memory.writeAp(uint32_t(portNumber) << 24 | offset, value);
        std::vector<uint8_t> answer(block[1] == 0x45 ? 8 : 2, 0);
        answer[0] = ok ? Ok : failureStatus();
        if (block[1] == 0x45)
            put32(answer, 4, value);
        reply(answer);
        break;
    }
    case 0x07:
    case 0x0C:
    case 0x47: {  // memory reads of 32, 8 and 16 bits, on the access port the block names
        const uint32_t address = get32(block + 2);
        const uint16_t count = get16(block + 6);
        const unsigned size = block[1] == 0x07 ? 4 : block[1] == 0x47 ? 2 : 1;
        std::vector<uint32_t> values;
        // The block counts bytes while readMemory takes elements, so 10 bytes of 32-bit access
        // read two words.
        const bool ok = onAccessPort(block[8], [&] { return memory.readMemory(address, size, count / size, values); });
        lastReadWriteStatus = ok ? Ok : failureStatus();
        std::vector<uint8_t> bytes;
        for (uint32_t value : values)
            for (unsigned i = 0; i < size; ++i)
                bytes.push_back(uint8_t(value >> (8 * i)));
        // The host expects the length it asked for even after a failure, so missing bytes are
        // filled with zeros and the error shows only in the status command. A single-byte read is
        // answered with two bytes.
        bytes.resize(std::max<size_t>(count == 1 ? 2 : count, bytes.size()), 0);
        reply(bytes);
        break;
    }
    case 0x08:
    case 0x0D:
    case 0x48: {  // memory writes: the data phase follows
        const uint16_t count = get16(block + 6);
        // A single-byte write has a two-byte data phase. The block still says one, so writeData
        // stores just the first byte.
        pendingLength = block[1] == 0x0D && count == 1 ? 2 : count;
        pendingWrite.assign(block, block + 16);
        // No data packet will follow an empty write, so it is completed here and still updates the
        // status.
        if (!pendingLength) {
            writeData({});
            pendingWrite.clear();
        }
        break;
    }
    case 0x43: {  // SWD clock divisor
        static const struct { uint16_t divisor; uint32_t khz; } table[] = {
            {0, 4000}, {1, 1800}, {3, 950}, {7, 480}, {15, 240}, {31, 125}, {40, 100}, {79, 50}, {158, 25},
            {265, 15}, {798, 5}, {65535, 1}};
        const uint16_t divisor = get16(block + 2);
        khz = 0;
        // Only exact divisors match: 7 selects 480 kHz, while 2 is not listed, is answered with
        // BadParameter and puts the clock back to 4000 kHz.
        for (const auto &entry : table)
            if (entry.divisor == divisor)
                khz = entry.khz;
        status(khz ? Ok : BadParameter);
        if (!khz)
            khz = 4000;
        break;
    }
    case 0x61:
    case 0x62: {  // V3 clock: set, or the current one with the list of choices
        if (!v3()) {
            status(UnknownCommand);
            break;
        }
        static const uint32_t choices[] = {24000, 8000, 3300, 1000, 200, 50, 5};
        if (block[1] == 0x61) {
            const uint32_t wanted = get32(block + 4);
            khz = choices[6];
            // The list must stay in descending order, since the first choice not above the request
            // wins: 4000 gives 3300. A request below the slowest choice, such as 2, keeps 5.
            for (uint32_t choice : choices)
                if (choice <= wanted) {
                    khz = choice;
                    break;
                }
            std::vector<uint8_t> answer(8, 0);
            answer[0] = Ok;
            put32(answer, 4, khz);
            reply(answer);
        } else {
            std::vector<uint8_t> answer(52, 0);
            answer[0] = Ok;
            put32(answer, 4, khz);
            put32(answer, 8, 7);
            for (int i = 0; i < 7; ++i)
                put32(answer, 12 + 4 * size_t(i), choices[i]);
            reply(answer);
        }
        break;
    }
    case 0x56: {  // board identifiers: a 5-byte code, the board name, a 12-byte field
        std::vector<uint8_t> answer(128, 0);
        answer[0] = Ok;
        std::memcpy(answer.data() + 2, "EMU01", 5);
        // The name has bytes 7 to 23. Cutting it at 17 characters keeps it clear of the field at
        // 24, and a shorter one is followed by zeros.
        std::memcpy(answer.data() + 7, settings.boardName.data(), std::min<size_t>(17, settings.boardName.size()));
        std::memcpy(answer.data() + 24, "EMULATED    ", 12);
        reply(answer);
        break;
    }
    case 0x40:
        traceRunning = true;
        trace.clear();
        status(Ok);
        break;
    case 0x41:
        // What the wire carried up to the stop is in the probe's buffer, still to be read.
        pullSwo();
        // Cleared only after the pull, because pullSwo fetches nothing once tracing is off.
        traceRunning = false;
        status(Ok);
        break;
    case 0x42: {
        pullSwo();
        // Fixes how much the next read of the trace endpoint delivers; bytes pulled later wait for
        // another announcement.
        traceAnnounced = trace.size();
        reply({uint8_t(traceAnnounced), uint8_t(traceAnnounced >> 8)});
        break;
    }
    case 0x58: {
        std::vector<uint8_t> answer(48, 0);
        answer[0] = Ok;
        answer[4] = 0x00, answer[5] = 0x10;  // a 4 KiB trace buffer
        reply(answer);
        break;
    }
    case 0x57: {
        std::vector<uint8_t> answer(36, 0);
        answer[0] = Ok;
        put32(answer, 4, 2000);  // 2 MHz
        reply(answer);
        break;
    }
    default:
        status(UnknownCommand);
        break;
    }
}

void EmulatedStLink::writeData(const std::vector<uint8_t> &data)
{
    const uint8_t *block = pendingWrite.data();
    const uint32_t address = get32(block + 2);
    const uint16_t count = get16(block + 6);
    const unsigned size = block[1] == 0x08 ? 4 : block[1] == 0x48 ? 2 : 1;
    std::vector<uint32_t> values;
    // A trailing part of an element is dropped: 6 bytes of 32-bit access write one word. The bound
    // uses the smaller of the block's count and the data received.
    for (size_t at = 0; at + size <= std::min<size_t>(count, data.size()); at += size) {
        uint32_t value = 0;
        for (unsigned i = 0; i < size; ++i)
            value |= uint32_t(data[at + i]) << (8 * i);
        values.push_back(value);
    }
    lastReadWriteStatus = onAccessPort(block[8], [&] { return memory.writeMemory(address, size, values); }) ? Ok : failureStatus();
}

void EmulatedStLink::pullSwo()
{
    // Without a source, or while tracing is off, the buffer stays as it is.
    if (!traceRunning || !swoSource)
        return;
    const std::vector<uint8_t> bytes = swoSource();
    trace.insert(trace.end(), bytes.begin(), bytes.end());
}

void EmulatedStLink::beforeIn(uint8_t endpoint)
{
    // Data is queued only after an announcement and when nothing is pending on the endpoint, so
    // one announcement leads to one transfer.
    if (endpoint != traceEndpoint() || !traceAnnounced || pendingIn(endpoint))
        return;
    // A trace restart between the announcement and the read empties the buffer, so the announced
    // size may exceed what is left.
    const size_t count = std::min(traceAnnounced, trace.size());
    send(endpoint, std::vector<uint8_t>(trace.begin(), trace.begin() + long(count)));
    trace.erase(trace.begin(), trace.begin() + long(count));
    traceAnnounced = 0;
}
