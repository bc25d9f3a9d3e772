#pragma once
// The host end of a Serial Wire Debug link over the connector's pins: the line sequences (line
// reset, JTAG and SWD switching, dormant states) and one packet with its turnarounds and parity.
#include "EmulatedDebugConnector.h"

#include <cstdint>

class SwdWireHost
{
public:
    // The acknowledge a target drives; NoResponse is the pulled-up line (nothing answered).
    enum Ack : uint8_t { Ok = 1, Wait = 2, Fault = 4, NoResponse = 7 };
    // What the host puts on the line to switch protocols or states (least significant bit first).
    static constexpr uint16_t jtagToSwdSequence = 0xE79E, swdToJtagSequence = 0xE73C, swdToDormantSequence = 0xE3BC;
    static constexpr uint32_t jtagToDormantSequence = 0x33BBBBBAu;  // 31 bits
    static constexpr uint8_t swdActivationCode = 0x1A, jtagActivationCode = 0x0A;

    explicit SwdWireHost(EmulatedDebugConnector &connector) : connector(connector) {}

    // At least 50 cycles with SWDIO high, then two idle cycles.
    void lineReset();
    void jtagToSwd();
    void swdToJtag();
    // The selection alert and the activation code that wake a dormant debug port into SWD or JTAG.
    void leaveDormant(bool toSwd = true);
    void swdToDormant();
    // count bits driven by the host (low past the 64th), and count bits read from the target, of
    // which the value holds the first 32: a data phase with its parity bit is read in one go.
    void send(uint64_t bits, unsigned count);
    uint32_t receive(unsigned count);
    void turnaround(unsigned cycles = 1);
    void idle(unsigned cycles) { send(0, cycles); }

    // One packet: the request, the acknowledge and, with OK, the data phase (with the read's
    // parity checked into parityError). Address is the A[3:2] register offset (0x0-0xC).
    Ack transfer(bool accessPort, bool read, uint8_t address, uint32_t &data, bool *parityError = nullptr);
    // A write whose acknowledge the target does not drive (TARGETSEL): the data follows anyway.
    void writeWithoutAck(uint8_t address, uint32_t data);
    // The request byte of a packet: start, APnDP, RnW, A[3:2], parity, stop and park.
    static uint8_t request(bool accessPort, bool read, uint8_t address);
    static bool parity(uint32_t value) { return __builtin_parity(value); }

private:
    EmulatedDebugConnector &connector;
};
