#pragma once
// The SW-DP wire protocol, one SWCLK cycle at a time: line reset, the packet request with its
// parity, turnaround, acknowledge, data and parity phases, posted access-port reads, FAULT while
// a sticky bit is set, lock-out after a protocol error, and DPv2 multi-drop selection by TARGETSEL.
#include "EmulatedDebugPort.h"
#include "EmulatedFaults.h"

#include <cstdint>

class SerialWireDebugPort
{
public:
    SerialWireDebugPort(EmulatedDebugPort &port, EmulatedFaults &faults, EmulatedWireCounters &counters);

    // One cycle. Answers whether this port drives the line and, through level, what it drives.
    bool clock(bool hostDrives, bool hostLevel, bool &level);
    // Whether the port drives the next cycle, and the level it drives there, without clocking.
    bool drivesNext(bool &level) const;
    // After a switch into SWD or a wake-up: the port waits for its line reset.
    void enterReset() { phase = Lockout; }
    bool selected() const { return phase != Deselected && phase != Lockout; }

private:
    enum Phase { Idle, Request, TurnToTarget, Acknowledge, ReadData, TurnToHost, WriteData, Lockout, Deselected };
    // The request is complete: decide the acknowledge and, for reads, fetch the data.
    void decode();
    void finishWrite();

    EmulatedDebugPort &port;
    EmulatedFaults &faults;
    EmulatedWireCounters &counters;
    Phase phase = Lockout;
    // After a line reset only a DPIDR read or a TARGETSEL write is allowed.
    bool afterLineReset = false;
    unsigned ones = 0, count = 0;
    uint8_t request = 0;
    uint8_t ack = 0;
    bool driveAck = true;
    bool targetSelect = false;
    uint64_t data = 0;
};
