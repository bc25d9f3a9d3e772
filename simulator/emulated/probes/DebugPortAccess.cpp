/*
 * Turns one DP or AP register access into wire traffic for SWD or a JTAG chain. access() checks
 * the mode and the chain index, then repeats once() while the answer is WAIT. once() sends a
 * single SWD packet, or two JTAG scans, the second to collect the outcome of the first.
 * jtagInstruction() records the device and instruction it loaded, so that jtagScan() can skip the
 * instruction scan while they still match; setProtocol() and setJtagChain() drop that record.
 */
#include "DebugPortAccess.h"

#include <cstddef>

namespace {

// Least significant bit first, the order in which the wires take them; count may be 64 at most,
// since a wider shift is undefined.
std::vector<bool> bitsOf(uint64_t value, unsigned count)
{
    std::vector<bool> bits(count);
    for (unsigned i = 0; i < count; ++i)
        bits[i] = (value >> i) & 1;
    return bits;
}

uint64_t valueOf(const std::vector<bool> &bits, std::size_t first, unsigned count)
{
    uint64_t value = 0;
    // Stopping at the end of bits makes a short answer read as zeros in its upper bits.
    for (unsigned i = 0; i < count && first + i < bits.size(); ++i)
        value |= uint64_t(bits[first + i]) << i;
    return value;
}

} // namespace

DebugPortAccess::DebugPortAccess(EmulatedDebugConnector &connector)
    : swdHost(connector), jtagHost(connector)
{
}

void DebugPortAccess::setProtocol(Protocol protocol)
{
    mode = protocol;
    // -1 equals no uint8_t index, so the next jtagScan() loads its instruction again.
    currentIndex = -1;
}

void DebugPortAccess::setSwdConfiguration(unsigned turnaround, bool keepDataPhase)
{
    turnaroundCycles = turnaround;
    dataPhase = keepDataPhase;
}

void DebugPortAccess::setTransferConfiguration(unsigned idleCycles, unsigned waitRetries)
{
    idle = idleCycles;
    retries = waitRetries;
}

void DebugPortAccess::setJtagChain(const std::vector<uint8_t> &lengths)
{
    irLengths = lengths;
    currentIndex = -1;
}

uint8_t DebugPortAccess::swdPacket(bool accessPort, bool read, uint8_t address, uint32_t &data)
{
    swdHost.send(SwdWireHost::request(accessPort, read, address), 8);
    swdHost.turnaround(turnaroundCycles);
    const uint32_t ack = swdHost.receive(3);
    if (ack == Ok) {
        uint8_t result = Ok;
        // A read keeps the target driving through data and parity and turns the line around
        // afterwards; a write has to turn it around before the host can send.
        if (read) {
            data = swdHost.receive(32);
            // A parity error answers 9 (1 | 8), with the received word already in data; as that is
            // not WAIT, access() does not retry it.
            if (swdHost.receive(1) != SwdWireHost::parity(data))
                result = Ok | ProtocolError;
            swdHost.turnaround(turnaroundCycles);
        } else {
            swdHost.turnaround(turnaroundCycles);
            swdHost.send(data, 32);
            swdHost.send(SwdWireHost::parity(data), 1);
        }
        swdHost.idle(idle);
        return result;
    }
    // 33 is 32 data bits and parity. The dummy phase of a read lies before the turnaround and that
    // of a write after it, as in a successful transfer.
    if (ack == Wait || ack == Fault) {
        if (dataPhase && read)
            swdHost.receive(33);
        swdHost.turnaround(turnaroundCycles);
        if (dataPhase && !read)
            swdHost.send(0, 33);
        return uint8_t(ack);
    }
    // Nobody answered, or the answer was garbled: back off over a whole data phase.
    swdHost.receive(turnaroundCycles + 33);
    // All ones stays a plain NoAck; other patterns gain bit 3, so an ack of 3 answers 11.
    return ack == NoAck ? uint8_t(NoAck) : uint8_t(ack | ProtocolError);
}

std::vector<bool> DebugPortAccess::jtagInstruction(uint8_t index, uint8_t instruction)
{
    std::vector<bool> bits;
    for (std::size_t device = 0; device < irLengths.size(); ++device) {
        // All ones is BYPASS at whatever length a device's register has, so only the addressed
        // device gets a real instruction.
        const uint64_t value = device == index ? instruction : ~0ull;
        for (bool bit : bitsOf(value, irLengths[device]))
            bits.push_back(bit);
    }
    jtagHost.goTo(JtagTapStates::RunTestIdle);
    currentIndex = index;
    currentInstruction = instruction;
    // The bits returned cover the whole chain, not just the part of device index.
    return jtagHost.shiftIR(bits);
}

// Needs index inside the chain, or the padding count below wraps, and the other devices already in
// BYPASS. Device 1 of three with 35 bits gives 1 + 35 + 1 = 37 bits, of which bits 1 to 35 are
// answered.
std::vector<bool> DebugPortAccess::jtagData(uint8_t index, const std::vector<bool> &bits)
{
    std::vector<bool> chain(index, false);
    chain.insert(chain.end(), bits.begin(), bits.end());
    chain.resize(chain.size() + irLengths.size() - index - 1, false);
    jtagHost.goTo(JtagTapStates::RunTestIdle);
    std::vector<bool> out = jtagHost.shiftDR(chain);
    std::vector<bool> mine(out.begin() + index, out.begin() + index + bits.size());
    jtagHost.idle(idle);
    return mine;
}

uint8_t DebugPortAccess::jtagScan(uint8_t index, bool accessPort, bool read, uint8_t address,
                                  uint32_t &data)
{
    const uint8_t instruction = accessPort ? Apacc : Dpacc;
    if (currentIndex != index || currentInstruction != instruction)
        jtagInstruction(index, instruction);
    // Bit 0 is read, bits 1-2 are address bits 2-3, and the data starts at bit 3: a read of 0xC
    // becomes 7.
    const uint64_t request = uint64_t(read) | uint64_t((address >> 2) & 3) << 1
        | (read ? 0 : uint64_t(data) << 3);
    const std::vector<bool> out = jtagData(index, bitsOf(request, 35));
    // The JTAG acknowledge OK/FAULT is 0b010 and WAIT 0b001.
    const uint64_t ack = valueOf(out, 0, 3);
    // What comes out belongs to the scan before, and it replaces data whatever the acknowledge
    // says.
    data = uint32_t(valueOf(out, 3, 32));
    return ack == 2 ? Ok : ack == 1 ? Wait : NoAck;
}

uint8_t DebugPortAccess::once(uint8_t index, bool accessPort, bool read, uint8_t address, uint32_t &data)
{
    if (mode == Swd)
        return swdPacket(accessPort, read, address, data);
    // The scan overwrites its data argument, so it works on a copy: a write repeated after WAIT
    // must still have the caller's value.
    uint32_t ignored = data;
    uint8_t result = jtagScan(index, accessPort, read, address, ignored);
    if (result != Ok)
        return result;
    // The result of this access, or that a write completed, shows in the next scan: RDBUFF.
    uint32_t buffer = 0;
    result = jtagScan(index, false, true, 0xC, buffer);
    if (read && result == Ok)
        data = buffer;
    return result;
}

uint8_t DebugPortAccess::access(uint8_t index, bool accessPort, bool read, uint8_t address, uint32_t &data)
{
    // The index matters in JTAG alone; SWD has one target and ignores it.
    if (mode == Disconnected || (mode == Jtag && index >= irLengths.size()))
        return NoAck;
    uint8_t result = Wait;
    // The first attempt is not a retry: retries of 0 still sends one access, and 100 allows 101.
    for (unsigned attempt = 0; result == Wait && attempt <= retries; ++attempt)
        result = once(index, accessPort, read, address, data);
    if (result != Ok || !read || !accessPort || mode != Swd || stalePostedReads)
        return result;
    // SWD posts AP reads: the value arrives with the next read, here of RDBUFF.
    result = Wait;
    // Only the RDBUFF read is repeated on WAIT; repeating the AP read would start another access.
    for (unsigned attempt = 0; result == Wait && attempt <= retries; ++attempt)
        result = swdPacket(false, true, 0xC, data);
    return result;
}

bool DebugPortAccess::jtagIdcode(uint8_t index, uint32_t &idcode)
{
    if (mode != Jtag || index >= irLengths.size())
        return false;
    // This leaves IDCODE recorded as the current instruction, so the next register access loads
    // DPACC or APACC again.
    jtagInstruction(index, Idcode);
    idcode = uint32_t(valueOf(jtagData(index, bitsOf(0, 32)), 0, 32));
    return true;
}

uint8_t DebugPortAccess::writeAbort(uint8_t index, uint32_t value)
{
    // Goes straight to the packet, so a WAIT here is returned without a retry.
    if (mode == Swd)
        return swdPacket(false, false, 0x0, value);
    if (mode != Jtag || index >= irLengths.size())
        return NoAck;
    jtagInstruction(index, Abort);
    // The three low bits stay zero, meaning a write to address 0. The bits shifted out are
    // dropped, so Ok says that the scan was sent, not that it was acknowledged.
    jtagData(index, bitsOf(uint64_t(value) << 3, 35));
    return Ok;
}
