#pragma once
// One channel of an emulated FTDI chip in MPSSE mode: it executes the command stream the host
// writes (data shifting, TMS, GPIO, loopback, clock set-up) on the connector's pins and queues
// the bytes the commands read back. Commands split across writes are completed by the next.
#include "EmulatedDebugConnector.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class MpsseEngine
{
public:
    // How the adapter's pins reach the debug connector. Pins are the 16-bit words of the low
    // (ADBUS) and high (ACBUS) bytes; TCK 0x1, TDI 0x2, TDO 0x4 and TMS 0x8 are fixed.
    struct Wiring {
        uint16_t trstPin = 0x0010;  // nTRST, active low; 0: not wired
        uint16_t srstPin = 0x0020;  // nSRST, active low; 0: not wired
        // While the enable pin is at its active level, SWDIO is driven from TDI and read on TDO,
        // the host driving it while the direction pin is at its active level. 0: no SWD path.
        uint16_t swdEnablePin = 0x0010;
        bool swdEnableActiveLow = true;
        uint16_t swdDirectionPin = 0x0008;
        bool swdDirectionActiveLow = false;
        uint16_t inputLevels = 0xFF00;  // what pins configured as inputs read, besides TDO and RTCK
        // Reads of the -ve edge opcodes see the line as that falling edge leaves it: TDO as the
        // target changed it there, SWDIO as the target drives it from the clock's rising edge.
        // Off, every read sees the level before the rising edge, whatever its opcode.
        bool fallingEdgeSampling = false;

        // The generic FT2232 target's default cable: nTRST on ACBUS2, nSRST on ACBUS1, no SWD,
        // the falling-edge reads sampled on the falling edge, as the FT2232H does.
        static Wiring genericFt2232Cable()
        {
            Wiring wiring;
            wiring.fallingEdgeSampling = true;
            wiring.trstPin = 0x0400;
            wiring.srstPin = 0x0200;
            wiring.swdEnablePin = 0;
            return wiring;
        }
    };
    struct Counters {
        uint64_t commands = 0;
        uint64_t badCommands = 0;
        uint64_t clocks = 0;
        uint64_t replyBytes = 0;
    };

    // connector may be null: the channel's pins are not connected to anything.
    MpsseEngine(EmulatedDebugConnector *connector, const Wiring &wiring, bool highSpeed);

    void setEnabled(bool mpsse);
    bool enabled() const { return mpsseMode; }
    void feed(const uint8_t *data, int length);
    // Bytes the commands read, oldest first.
    std::vector<uint8_t> takeReplies(size_t maxCount);
    size_t pendingReplies() const { return replies.size(); }
    void purgeReplies() { replies.clear(); }
    void purgeCommands() { partial.clear(); }

    uint16_t pinValues() const { return value; }
    uint16_t pinDirections() const { return direction; }
    bool loopback() const { return loop; }
    bool adaptiveClocking() const { return adaptive; }
    // The TCK frequency the divisor and the divide-by-5 setting give.
    uint32_t tckHz() const;
    const Counters &counters() const { return counted; }

private:
    // The length of the command at the start of bytes, 0 when it is not complete yet.
    size_t commandLength(const uint8_t *bytes, size_t available) const;
    void execute(const uint8_t *command);
    void shift(uint8_t opcode, const uint8_t *command);
    bool clock(bool tms, bool tdi, bool fallingEdgeRead = false);
    bool swdActive() const;
    bool hostDrivesSwdio() const;
    void setPins(bool high, uint8_t levels, uint8_t directions);
    uint8_t readPins(bool high) const;
    void reply(uint8_t byte);

    EmulatedDebugConnector *connector;
    Wiring wiring;
    bool highSpeed;
    bool mpsseMode = false;
    std::vector<uint8_t> partial;
    std::deque<uint8_t> replies;
    uint16_t value = 0, direction = 0;
    uint16_t divisor = 0;
    bool divideBy5 = true;
    bool loop = false;
    bool adaptive = false;
    bool lastTdo = true;
    Counters counted;
};
