#pragma once
// The pins of an emulated board's debug connector: the one seam through which every probe model
// reaches the emulated target, and where the work done on the wire is counted.
//
// How a probe model uses it:
// - JTAG: clockJtag(tms, tdi) is one TCK cycle; it answers TDO as the host samples it before the
//   rising edge. tdo() reads that level without clocking, for probes that sample the pin between
//   edges (bit-banging adapters). setTestReset(true) asserts TRST until setTestReset(false).
// - SWD: SWCLK is TCK and SWDIO is TMS, as on an SWJ-DP. clockSwd(true, bit) drives one bit for
//   one SWCLK cycle; clockSwd(false) leaves the line to the target for one cycle and answers what
//   it drives there (1 when nobody drives it: the line's pull-up). A turnaround is one such
//   released cycle. Bits go least significant first, as SWD sends them. swdio() is the level the
//   target drives for the next released cycle, without clocking: the target changes SWDIO on the
//   rising edge, so a host sampling on the falling edge sees it one cycle early.
// - nRESET/SRST: setSystemReset(true) pulls it low; systemReset() reads the line, which the board
//   may hold low itself. targetVoltage() is the reference voltage a probe measures (0 when the
//   cable is off).
// - Probes that work above the pins (CMSIS-DAP transfers, ST-LINK commands) use JtagWireHost and
//   SwdWireHost, which do TAP walks, scans, sequences and SWD transfers over these calls.
// - counters() is the work done so far; resetCounters() starts a new count, e.g. per benchmark run.
// - The connectors themselves: EmulatedBoard (a Cortex-M, Cortex-A/R or ARM11 board, its faults
//   in board.faults), SwdMultiDropLine (several boards on one SWD line); RemoteBitbangServer
//   serves any connector's JTAG pins to another process.
#include <cstdint>

struct EmulatedWireCounters {
    uint64_t tckCycles = 0;        // JTAG clock cycles
    uint64_t swclkCycles = 0;      // SWD clock cycles: sequences, turnarounds and idle cycles too
    uint64_t swdTransactions = 0;  // SWD packet requests a debug port answered or ignored
    uint64_t jtagScans = 0;        // DR scans that reached Update-DR, on any TAP of the chain
    uint64_t dapAccesses = 0;      // DP and AP register accesses that completed with OK
    uint64_t bytesMoved = 0;       // bytes of target memory moved through a MEM-AP
};

class EmulatedDebugConnector
{
public:
    virtual ~EmulatedDebugConnector() = default;

    virtual bool clockJtag(bool tms, bool tdi) = 0;
    virtual bool tdo() const = 0;
    virtual bool clockSwd(bool hostDrives, bool swdio) = 0;
    virtual bool swdio() const { return true; }
    virtual void setTestReset(bool asserted) = 0;
    virtual void setSystemReset(bool asserted) = 0;
    virtual bool systemReset() const = 0;
    virtual double targetVoltage() const = 0;

    const EmulatedWireCounters &counters() const { return counted; }
    void resetCounters() { counted = EmulatedWireCounters(); }

protected:
    EmulatedWireCounters counted;
};
