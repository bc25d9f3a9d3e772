/*
 * Builds Serial Wire Debug traffic from single clock cycles on the connector. Line sequences and
 * packets are all made of the same few steps: bits driven least significant first, bits sampled
 * with the line released, and turnarounds. Nothing about the target's state is remembered, so the
 * caller must bring the link up, with a switch or line reset, before it sends packets.
 */
#include "SwdWireHost.h"

void SwdWireHost::send(uint64_t bits, unsigned count)
{
    // The i < 64 test also keeps the shift in range, as shifting a 64-bit value by 64 or more is
    // undefined.
    for (unsigned i = 0; i < count; ++i)
        connector.clockSwd(true, i < 64 && ((bits >> i) & 1));
}

uint32_t SwdWireHost::receive(unsigned count)
{
    uint32_t value = 0;
    for (unsigned i = 0; i < count; ++i) {
        const bool bit = connector.clockSwd(false, true);
        if (i < 32)
            value |= uint32_t(bit) << i;
    }
    return value;
}

void SwdWireHost::turnaround(unsigned cycles)
{
    for (unsigned i = 0; i < cycles; ++i)
        connector.clockSwd(false, true);
}

void SwdWireHost::lineReset()
{
    send(~0ull, 56);
    // The low cycles are needed: SerialWireDebugPort ignores highs after a reset until it has seen
    // a low, so a start bit sent at once would be lost.
    idle(2);
}

void SwdWireHost::jtagToSwd()
{
    send(~0ull, 56);
    send(jtagToSwdSequence, 16);
    lineReset();
}

void SwdWireHost::swdToJtag()
{
    send(~0ull, 56);
    send(swdToJtagSequence, 16);
    send(~0ull, 5);  // the JTAG side then stands in Test-Logic-Reset
}

void SwdWireHost::leaveDormant(bool toSwd)
{
    // The 128-bit selection alert, least significant bit first, after at least 8 high cycles.
    static const uint32_t alert[4] = {0x6209F392u, 0x86852D95u, 0xE3DDAFE9u, 0x19BC0EA2u};
    send(0xFF, 8);
    for (uint32_t word : alert)
        send(word, 32);
    // SwjSequenceDetector skips these four cycles and reads the activation code from the fifth bit
    // after the alert.
    send(0, 4);
    send(toSwd ? swdActivationCode : jtagActivationCode, toSwd ? 8 : 12);
    if (toSwd)
        lineReset();
}

void SwdWireHost::swdToDormant()
{
    send(~0ull, 56);
    send(swdToDormantSequence, 16);
}

uint8_t SwdWireHost::request(bool accessPort, bool read, uint8_t address)
{
    const uint8_t a2 = (address >> 2) & 1, a3 = (address >> 3) & 1;
    const uint8_t p = uint8_t(accessPort) ^ uint8_t(read) ^ a2 ^ a3;
    // Stop, bit 6, stays 0. An access-port write to address 4 gives 0x8B: start, APnDP, A2 and
    // park are set, and the two ones among the covered bits make parity 0.
    return uint8_t(1 | (accessPort << 1) | (read << 2) | (a2 << 3) | (a3 << 4) | (p << 5) | (1 << 7));
}

SwdWireHost::Ack SwdWireHost::transfer(bool accessPort, bool read, uint8_t address, uint32_t &data, bool *parityError)
{
    send(request(accessPort, read, address), 8);
    // One turnaround cycle is assumed here and below, so the target must be set to the same length
    // or the acknowledge is sampled out of step.
    turnaround();
    const auto ack = Ack(receive(3));
    if (ack != Ok) {
        // WAIT, FAULT and no answer end the packet: the line goes back to the host.
        turnaround();
        idle(2);
        return ack;
    }
    if (read) {
        // data is overwritten even if its parity is wrong, and the answer is still Ok; only
        // parityError tells. On WAIT or FAULT neither is written.
        data = receive(32);
        const bool bit = receive(1);
        if (parityError)
            *parityError = bit != parity(data);
        turnaround();
    } else {
        turnaround();
        send(data, 32);
        send(parity(data), 1);
    }
    idle(2);
    return ack;
}

void SwdWireHost::writeWithoutAck(uint8_t address, uint32_t data)
{
    send(request(false, false, address), 8);
    turnaround();
    // The result is ignored, but the three cycles must still be clocked to keep the target's
    // phases in step.
    receive(3);
    turnaround();
    send(data, 32);
    send(parity(data), 1);
    idle(2);
}
