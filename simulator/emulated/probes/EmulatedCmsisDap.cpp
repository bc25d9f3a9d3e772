/*
 * Answers CMSIS-DAP request packets and turns them into register accesses, wire clocks and reset
 * levels on an emulated debug connector. Control enters at process, which may hold a packet back;
 * execute gives each packet its own Reader and response, and command dispatches on the id byte,
 * calling itself for batches. Handlers read their arguments from the Reader and append to the
 * response, so both must advance by exactly what the protocol lays down. The access object carries
 * the chosen wire protocol between packets, and the pin latch, match settings and SWO state
 * persist as members too. SWO bytes are drawn from a source callback into a bounded buffer while
 * capture is active.
 */
#include "EmulatedCmsisDap.h"

#include <algorithm>

namespace {

// Command ids as they arrive in the first byte of a request, which the response echoes. Invalid is
// a reply byte and has no case of its own in the dispatch.
enum : uint8_t {
    Info = 0x00, HostStatus = 0x01, Connect = 0x02, Disconnect = 0x03, TransferConfigure = 0x04,
    Transfer = 0x05, TransferBlock = 0x06, TransferAbort = 0x07, WriteAbort = 0x08, Delay = 0x09,
    ResetTarget = 0x0A, SwjPins = 0x10, SwjClock = 0x11, SwjSequence = 0x12, SwdConfigure = 0x13,
    JtagSequence = 0x14, JtagConfigure = 0x15, JtagIdcode = 0x16, SwoTransport = 0x17, SwoMode = 0x18,
    SwoBaudrate = 0x19, SwoControl = 0x1A, SwoStatus = 0x1B, SwoData = 0x1C, SwdSequence = 0x1D,
    SwoExtendedStatus = 0x1E, QueueCommands = 0x7E, ExecuteCommands = 0x7F, Invalid = 0xFF
};
constexpr uint8_t statusOk = 0x00, statusError = 0xFF;
// Flags in a transfer's request byte. valueMatch is used again in the result byte to report that a
// value match failed.
constexpr uint8_t valueMatch = 0x10, matchMaskWrite = 0x20;

// Least significant byte first: 0x12345678 is appended as 78 56 34 12.
void put32(std::vector<uint8_t> &out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

void put16(std::vector<uint8_t> &out, uint16_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

} // namespace

// A cursor over a request that reads zeros past its end and remembers that it ran short.
class EmulatedCmsisDap::Reader
{
public:
    // Keeps pointers into the caller's packet, so the packet must outlive the cursor. A negative
    // length counts as empty, which keeps the end from lying before the start.
    Reader(const uint8_t *data, int length) : at(data), end(data + std::max(length, 0)) {}
    uint8_t u8()
    {
        // The flag stays set once raised. Handlers can therefore read all their arguments first
        // and leave one check to the end of command.
        if (at >= end) {
            exhausted = true;
            return 0;
        }
        return *at++;
    }
    uint16_t u16() { return uint16_t(u8() | u8() << 8); }
    uint32_t u32() { return uint32_t(u16()) | uint32_t(u16()) << 16; }
    bool remaining() const { return at < end; }
    bool ranShort() const { return exhausted; }

private:
    const uint8_t *at;
    const uint8_t *end;
    bool exhausted = false;
};

EmulatedCmsisDap::EmulatedCmsisDap(EmulatedDebugConnector &connector, const Settings &settings)
    : connector(connector), config(settings), access(connector)
{
}

// Returns one response for each packet run, the queued ones first in order of arrival. An empty
// list means there is nothing to send back: the packet was empty, queued or an abort.
std::vector<std::vector<uint8_t>> EmulatedCmsisDap::process(const uint8_t *packet, int length)
{
    // Runs for every packet, whatever its command, so that trace data keeps flowing into the
    // buffer even when the host is not asking for it.
    pullSwo();
    std::vector<std::vector<uint8_t>> responses;
    if (length < 1)
        return responses;
    if (packet[0] == QueueCommands) {
        // Held back until a packet of another command arrives; then run as DAP_ExecuteCommands.
        std::vector<uint8_t> held(packet, packet + length);
        held[0] = ExecuteCommands;
        queued.push_back(held);
        return responses;
    }
    // Commands run to completion inside process, so no transfer is in progress to be stopped here.
    // Returning before the swap below also leaves queued packets waiting.
    if (packet[0] == TransferAbort)
        return responses;
    // Emptying the member before running its packets makes sure that each is run once.
    std::vector<std::vector<uint8_t>> held;
    held.swap(queued);
    for (const std::vector<uint8_t> &request : held)
        responses.push_back(execute(request.data(), int(request.size())));
    responses.push_back(execute(packet, length));
    return responses;
}

std::vector<uint8_t> EmulatedCmsisDap::execute(const uint8_t *packet, int length)
{
    Reader request(packet, length);
    std::vector<uint8_t> response;
    // On failure the partly built response is dropped for a single 0xFF byte. Whatever the command
    // did before failing stays done.
    if (!command(request, response))
        response = {Invalid};
    // A response must fit one packet. The transfer handlers and SwoData watch the limit
    // themselves, so for them this cut is only a last resort.
    if (response.size() > config.packetSize)
        response.resize(config.packetSize);
    return response;
}

// Runs one command at the cursor and appends its reply, id first. It must append and not
// overwrite, because in a batch the response already holds the replies of earlier commands.
// Returns false for an unknown or unsupported command, or when the request ended before its
// arguments did.
bool EmulatedCmsisDap::command(Reader &request, std::vector<uint8_t> &response)
{
    const uint8_t id = request.u8();
    // Commands inside a batch pass through here too, so they are counted one by one beside the
    // batch itself.
    ++executed[id];
    response.push_back(id);
    switch (id) {
    case Info:
        info(request.u8(), response);
        break;
    case HostStatus:
        request.u8();
        request.u8();
        response.push_back(statusOk);
        break;
    case Connect: {
        uint8_t port = request.u8();
        // Port 0 asks for the default, which is SWD when the probe has it and JTAG otherwise. The
        // reply names the port actually chosen, and 0 reports failure with the protocol left as it
        // was.
        if (port == 0)
            port = config.swd ? 1 : 2;
        if (!connectRefused && ((port == 1 && config.swd) || (port == 2 && config.jtag))) {
            access.setProtocol(port == 1 ? DebugPortAccess::Swd : DebugPortAccess::Jtag);
            response.push_back(port);
        } else {
            response.push_back(0);
        }
        break;
    }
    case Disconnect:
        access.setProtocol(DebugPortAccess::Disconnected);
        response.push_back(statusOk);
        break;
    case TransferConfigure: {
        const uint8_t idle = request.u8();
        const uint16_t waitRetries = request.u16();
        // Only the match retries are kept here, for the value-match loop in transfer; the idle
        // cycles and WAIT retries belong to the access layer.
        matchRetries = request.u16();
        access.setTransferConfiguration(idle, waitRetries);
        response.push_back(statusOk);
        break;
    }
    case Transfer:
        transfer(request, response);
        break;
    case TransferBlock:
        transferBlock(request, response);
        break;
    case WriteAbort: {
        const uint8_t index = request.u8();
        const uint32_t value = request.u32();
        response.push_back(access.writeAbort(index, value) == DebugPortAccess::Ok ? statusOk : statusError);
        break;
    }
    case Delay:
        request.u16();
        response.push_back(statusOk);
        break;
    case ResetTarget:
        // No device-specific reset sequence: the host falls back to its own.
        response.push_back(statusOk);
        response.push_back(0);
        break;
    case SwjPins:
        swjPins(request, response);
        break;
    case SwjClock: {
        const uint32_t hz = request.u32();
        // A rate of 0 is refused and the previous clock stays in force.
        if (hz)
            clockHz = hz;
        response.push_back(hz ? statusOk : statusError);
        break;
    }
    case SwjSequence:
        // With no port connected there is no wire to drive the bits on, so only the count is read
        // before the error is answered.
        if (!connected()) {
            request.u8();
            response.push_back(statusError);
            break;
        }
        swjSequence(request);
        response.push_back(statusOk);
        break;
    case SwdConfigure: {
        const uint8_t value = request.u8();
        // The low two bits hold the turnaround less one, and bit 2 asks for a data phase on WAIT
        // and FAULT. A value of 5 gives two turnaround cycles with the data phase on.
        access.setSwdConfiguration((value & 3) + 1, value & 4);
        response.push_back(statusOk);
        break;
    }
    case JtagSequence:
        jtagSequence(request, response);
        break;
    case JtagConfigure:
        jtagConfigure(request, response);
        break;
    case JtagIdcode: {
        uint32_t idcode = 0;
        const bool ok = access.jtagIdcode(request.u8(), idcode);
        response.push_back(ok ? statusOk : statusError);
        // The word is sent on failure as well, so the reply keeps its length.
        put32(response, idcode);
        break;
    }
    case SwdSequence:
        swdSequence(request, response);
        break;
    case SwoTransport:
    case SwoMode:
    case SwoBaudrate:
    case SwoControl:
    case SwoStatus:
    case SwoData:
    case SwoExtendedStatus:
        // Without the UART capability the whole SWO group is answered as unknown commands.
        if (!config.swoUart)
            return false;
        swoCommand(id, request, response);
        break;
    // The commands of a batch share one cursor and one response, so each starts where the one
    // before stopped reading, and their replies compete for the same packet size.
    case ExecuteCommands: {
        const uint8_t count = request.u8();
        response.push_back(count);
        for (unsigned i = 0; i < count; ++i)
            if (!command(request, response)) {
                response.back() = Invalid;
                break;
            }
        break;
    }
    default:
        response.pop_back();
        return false;
    }
    return !request.ranShort();
}

void EmulatedCmsisDap::info(uint8_t id, std::vector<uint8_t> &response)
{
    // Strings go out with a length that counts the closing zero: "ABC" becomes 4, 'A', 'B', 'C',
    // 0. An empty string is just a length of 0.
    auto text = [&response](const std::string &value) {
        if (value.empty()) {
            response.push_back(0);
            return;
        }
        response.push_back(uint8_t(value.size() + 1));
        response.insert(response.end(), value.begin(), value.end());
        response.push_back(0);
    };
    switch (id) {
    case 0x01: text(config.vendor); break;
    case 0x02: text(config.product); break;
    case 0x03: text(config.serial); break;
    case 0x04: text(config.protocolVersion); break;
    case 0x09: text(config.firmwareVersion); break;
    case 0xF0:
        response.push_back(1);
        // Capability bits: SWD 0, JTAG 1, SWO UART 2, atomic commands 4, SWO streaming 6. Bit 4 is
        // fixed because batches and queued packets are handled regardless of the settings. A probe
        // with SWD, JTAG and SWO UART but no streaming reports 0x17.
        response.push_back(uint8_t(config.swd | config.jtag << 1 | config.swoUart << 2 | 1 << 4
                                   | config.swoStreaming << 6));
        break;
    case 0xFD:
        response.push_back(4);
        put32(response, config.swoBufferSize);
        break;
    case 0xFE:
        response.push_back(1);
        response.push_back(config.packetCount);
        break;
    case 0xFF:
        response.push_back(2);
        put16(response, config.packetSize);
        break;
    default:
        response.push_back(0);  // the target and board names, the test-domain timer: none
        break;
    }
}

// Runs a list of register accesses, each with its own request byte, and stops at the first that
// does not end in Ok. The count in the reply covers completed accesses only, so the host can tell
// which one failed.
void EmulatedCmsisDap::transfer(Reader &request, std::vector<uint8_t> &response)
{
    const uint8_t index = request.u8();
    const uint8_t count = request.u8();
    // The count and result are known only at the end, so two bytes are reserved and filled in
    // later. An index is kept because the vector may reallocate as read data is appended.
    const size_t countAt = response.size();
    response.push_back(0);
    response.push_back(0);
    uint8_t done = 0, result = 0;
    for (unsigned i = 0; i < count; ++i) {
        const uint8_t op = request.u8();
        const bool ap = op & 1, read = op & 2;
        const uint8_t address = op & 0xC;
        // A plain read carries no data word; writes, mask writes and value-match reads do. Request
        // byte 0x0D, for instance, is an AP write to address 0xC followed by four bytes.
        uint32_t data = read && !(op & valueMatch) ? 0 : request.u32();
        // Checked before the access, so that the zeros a short request yields are not written to
        // the target.
        if (request.ranShort()) {
            result = DebugPortAccess::ProtocolError;
            break;
        }
        // A mask write touches no target register. The mask is a member, so it also applies to
        // value matches in later packets.
        if (!read && (op & matchMaskWrite)) {
            matchMask = data;
            result = DebugPortAccess::Ok;
        } else if (read && (op & valueMatch)) {
            const uint32_t expected = data;
            unsigned attempt = 0;
            // Reads at least once and then up to matchRetries times more: with 2 retries, three
            // reads in all. The expected word is compared unmasked, so a bit set in it outside the
            // mask cannot match. The value read is not returned to the host.
            do {
                result = access.access(index, ap, true, address, data);
            } while (result == DebugPortAccess::Ok && (data & matchMask) != expected
                     && attempt++ < matchRetries);
            if (result == DebugPortAccess::Ok && (data & matchMask) != expected)
                result |= valueMatch;
        } else {
            // Tested before the access, since a read may have side effects on the target and its
            // value would be lost. The result of the preceding access stands, and the low count
            // tells the host where the list stopped.
            if (read && response.size() + 4 > config.packetSize)
                break;
            result = access.access(index, ap, read, address, data);
            if (read && result == DebugPortAccess::Ok)
                put32(response, data);
        }
        if (result != DebugPortAccess::Ok)
            break;
        ++done;
    }
    response[countAt] = done;
    response[countAt + 1] = result;
}

// Repeats one request byte for the whole block, with a 16-bit count and no value matching. In a
// 64-byte packet of its own, a read has 4 bytes of header and so returns at most 15 words.
void EmulatedCmsisDap::transferBlock(Reader &request, std::vector<uint8_t> &response)
{
    const uint8_t index = request.u8();
    const uint16_t count = request.u16();
    const uint8_t op = request.u8();
    const bool ap = op & 1, read = op & 2;
    const size_t countAt = response.size();
    put16(response, 0);
    response.push_back(0);
    uint16_t done = 0;
    uint8_t result = 0;
    for (unsigned i = 0; i < count; ++i) {
        uint32_t data = read ? 0 : request.u32();
        if (request.ranShort() || (read && response.size() + 4 > config.packetSize)) {
            // A short request is an error, while a full response keeps the last access's result
            // and only shows in the count.
            result = request.ranShort() ? uint8_t(DebugPortAccess::ProtocolError) : result;
            break;
        }
        result = access.access(index, ap, read, op & 0xC, data);
        if (result != DebugPortAccess::Ok)
            break;
        if (read)
            put32(response, data);
        ++done;
    }
    response[countAt] = uint8_t(done);
    response[countAt + 1] = uint8_t(done >> 8);
    response[countAt + 2] = result;
}

void EmulatedCmsisDap::swjPins(Reader &request, std::vector<uint8_t> &response)
{
    const uint8_t value = request.u8();
    const uint8_t select = request.u8();
    request.u32();  // the wait time: the emulated pins settle at once
    const uint8_t before = pins;
    // Only selected pins change. From 0xA0, value 0x03 with select 0x01 gives 0xA1: TCK rises, and
    // TMS stays low because it was not selected.
    pins = uint8_t((pins & ~select) | (value & select));
    // Both reset pins are active low, hence the inversion: a 0 on the pin asserts the reset.
    if (select & 0x80)
        connector.setSystemReset(!(pins & 0x80));
    if (select & 0x20)
        connector.setTestReset(!(pins & 0x20));
    // A rising TCK edge clocks the TAP with the TMS and TDI levels on the pins.
    if ((select & 1) && !(before & 1) && (pins & 1))
        access.jtag().clock(pins & 2, pins & 4);
    // TCK, TMS, TDI and nTRST are reported from the latch. TDO and nRESET come from the connector,
    // and after the edge above, so the host sees the levels that its own change produced.
    uint8_t levels = pins & 0x27;
    if (connector.tdo())
        levels |= 0x08;
    if (!connector.systemReset())
        levels |= 0x80;
    response.push_back(levels);
}

void EmulatedCmsisDap::swjSequence(Reader &request)
{
    unsigned count = request.u8();
    // The count is a single byte, so 0 stands for 256 bits.
    if (count == 0)
        count = 256;
    uint8_t byte = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (i % 8 == 0)
            byte = request.u8();
        const bool bit = (byte >> (i % 8)) & 1;
        // Bits go out lowest first. Under JTAG they are TMS levels with TDI held high; under SWD
        // they are data on the wire. The caller has already made sure that one of the two is
        // connected.
        if (access.protocol() == DebugPortAccess::Jtag)
            access.jtag().clock(bit, true);
        else
            access.swd().send(bit, 1);
    }
}

void EmulatedCmsisDap::jtagSequence(Reader &request, std::vector<uint8_t> &response)
{
    const uint8_t sequences = request.u8();
    const size_t statusAt = response.size();
    response.push_back(access.protocol() == DebugPortAccess::Jtag ? statusOk : statusError);
    for (unsigned s = 0; s < sequences; ++s) {
        const uint8_t info = request.u8();
        // The low six bits give the cycles, with 0 for 64. An info byte of 0x8A means 10 cycles
        // with TMS low and TDO captured: two TDI bytes in, two TDO bytes out.
        const unsigned cycles = (info & 0x3F) ? (info & 0x3F) : 64;
        const bool tms = info & 0x40, capture = info & 0x80;
        std::vector<uint8_t> tdo((cycles + 7) / 8, 0);
        uint8_t tdi = 0;
        for (unsigned i = 0; i < cycles; ++i) {
            if (i % 8 == 0)
                tdi = request.u8();
            // Under another protocol the TDI bytes are still consumed, so that the next sequence
            // or batched command starts at the right byte. The captured bytes are then zeros.
            if (response[statusAt] != statusOk)
                continue;
            if (access.jtag().clock(tms, (tdi >> (i % 8)) & 1))
                tdo[i / 8] |= uint8_t(1 << (i % 8));
        }
        if (capture)
            response.insert(response.end(), tdo.begin(), tdo.end());
    }
}

void EmulatedCmsisDap::swdSequence(Reader &request, std::vector<uint8_t> &response)
{
    const uint8_t sequences = request.u8();
    const size_t statusAt = response.size();
    response.push_back(access.protocol() == DebugPortAccess::Swd ? statusOk : statusError);
    for (unsigned s = 0; s < sequences; ++s) {
        const uint8_t info = request.u8();
        const unsigned cycles = (info & 0x3F) ? (info & 0x3F) : 64;
        const bool input = info & 0x80;
        std::vector<uint8_t> bytes((cycles + 7) / 8, 0);
        // Only output sequences carry data in the request. It is read before the protocol check to
        // keep the cursor aligned.
        if (!input)
            for (uint8_t &byte : bytes)
                byte = request.u8();
        if (response[statusAt] != statusOk)
            continue;
        for (unsigned i = 0; i < cycles; ++i) {
            if (input) {
                if (access.swd().receive(1))
                    bytes[i / 8] |= uint8_t(1 << (i % 8));
            } else {
                access.swd().send((bytes[i / 8] >> (i % 8)) & 1, 1);
            }
        }
        if (input)
            response.insert(response.end(), bytes.begin(), bytes.end());
    }
}

void EmulatedCmsisDap::jtagConfigure(Reader &request, std::vector<uint8_t> &response)
{
    const uint8_t count = request.u8();
    std::vector<uint8_t> lengths;
    for (unsigned i = 0; i < count; ++i)
        lengths.push_back(request.u8());
    // An empty chain or a device with a zero-length instruction register is refused, and the chain
    // set earlier is kept.
    const bool valid = !lengths.empty()
        && std::none_of(lengths.begin(), lengths.end(), [](uint8_t n) { return n == 0; });
    if (valid)
        access.setJtagChain(lengths);
    response.push_back(valid ? statusOk : statusError);
}

// Moves new trace bytes into the buffer up to its configured size. Bytes arriving while capture is
// off are not asked for.
void EmulatedCmsisDap::pullSwo()
{
    if (!swoActive || !swoSource)
        return;
    const size_t room = config.swoBufferSize - std::min<size_t>(swoBuffer.size(), config.swoBufferSize);
    // Asks for one byte more than fits, to learn whether data is being lost. With 6 bytes of room
    // it asks for 7; if 7 come, the last is dropped and the overrun flag is set, to stay until
    // capture is next started.
    std::vector<uint8_t> bytes = swoSource(room + 1);
    if (bytes.size() > room) {
        swoOverrun = true;
        bytes.resize(room);
    }
    swoBuffer.insert(swoBuffer.end(), bytes.begin(), bytes.end());
}

// Removes and returns the oldest bytes, fewer than asked for when the buffer holds fewer.
std::vector<uint8_t> EmulatedCmsisDap::takeSwo(size_t maxCount)
{
    pullSwo();
    const size_t count = std::min(maxCount, swoBuffer.size());
    std::vector<uint8_t> bytes(swoBuffer.begin(), swoBuffer.begin() + count);
    swoBuffer.erase(swoBuffer.begin(), swoBuffer.begin() + count);
    return bytes;
}

void EmulatedCmsisDap::swoCommand(uint8_t id, Reader &request, std::vector<uint8_t> &response)
{
    // Bit 0 is capture active and bit 7 overrun, so 0x81 is a running capture that has lost data.
    const uint8_t status = uint8_t(swoActive | swoOverrun << 7);
    switch (id) {
    case SwoTransport: {
        const uint8_t transport = request.u8();
        // Transport and mode can change only while capture is stopped. Transport 2, the separate
        // streaming endpoint, also needs the streaming capability.
        const bool valid = !swoActive && (transport < 2 || (transport == 2 && config.swoStreaming));
        if (valid)
            swoTransport = transport;
        response.push_back(valid ? statusOk : statusError);
        break;
    }
    case SwoMode: {
        const uint8_t mode = request.u8();
        const bool valid = !swoActive && mode < 2;  // off or UART; no Manchester decoder
        if (valid)
            swoMode = mode;
        response.push_back(valid ? statusOk : statusError);
        break;
    }
    case SwoBaudrate: {
        const uint32_t wanted = request.u32();
        // The rate is capped at 12 MHz and the reply gives the rate in effect. While capture runs
        // the rate is kept and 0 is answered.
        swoBaudrate = swoActive ? swoBaudrate : std::min<uint32_t>(wanted, 12000000);
        put32(response, swoActive ? 0 : swoBaudrate);
        break;
    }
    case SwoControl: {
        const uint8_t start = request.u8() & 1;
        // Starting needs UART mode and a nonzero rate; stopping is accepted in any state. A stop
        // leaves the buffer alone, so the host can still fetch the remainder, while a start
        // discards it.
        const bool valid = !start || (swoMode == 1 && swoBaudrate != 0);
        if (valid) {
            swoActive = start;
            if (start) {
                swoBuffer.clear();
                swoOverrun = false;
            }
        }
        response.push_back(valid ? statusOk : statusError);
        break;
    }
    case SwoStatus:
        response.push_back(status);
        put32(response, uint32_t(swoBuffer.size()));
        break;
    case SwoExtendedStatus: {
        const uint8_t control = request.u8();
        response.push_back(status);
        if (control & 2)
            put32(response, uint32_t(swoBuffer.size()));
        // Two zero words stand in for the trace index and timestamp, keeping the reply at the
        // length the host expects.
        if (control & 4) {
            put32(response, 0);
            put32(response, 0);
        }
        break;
    }
    case SwoData: {
        // Id, status and the 16-bit count take 4 bytes, leaving 60 for data in a 64-byte packet.
        const size_t room = config.packetSize > 4 ? config.packetSize - 4u : 0u;
        const size_t wanted = std::min<size_t>(request.u16(), room);
        // Only transport 1 delivers data through this command. Under the others the reply has a
        // count of 0 and the buffer is left untouched.
        std::vector<uint8_t> bytes = swoTransport == 1 ? takeSwo(wanted) : std::vector<uint8_t>();
        response.push_back(status);
        put16(response, uint16_t(bytes.size()));
        response.insert(response.end(), bytes.begin(), bytes.end());
        break;
    }
    }
}
