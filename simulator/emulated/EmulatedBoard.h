#pragma once
// A board with an emulated Cortex-M behind an ADIv5 SWJ-DP (or an SW-DP alone): the connector's
// pins routed to the JTAG chain (other TAPs before and after the debug port), to the SW-DP or to
// the dormant state by the switching sequences, the AHB-AP in front of the core, the reset lines,
// the injected faults and the counters. The core runs one instruction per clock cycle on the pins.
#include "EmulatedCortexM.h"
#include "EmulatedDebugConnector.h"
#include "EmulatedDebugPort.h"
#include "EmulatedFaults.h"
#include "JtagChain.h"
#include "JtagDebugPortTap.h"
#include "MemAccessPort.h"
#include "SerialWireDebugPort.h"
#include "SwjSequenceDetector.h"

#include <memory>
#include <vector>

class EmulatedBoard : public EmulatedDebugConnector
{
public:
    // Another device's TAP on the chain: its IR length and IDCODE.
    struct Tap {
        unsigned irLength;
        uint32_t idcode;
    };
    struct Wiring {
        bool jtag = true;           // an SWJ-DP; false: an SW-DP only
        bool startDormant = false;  // the DP wakes from dormant (DPv2 boards)
        std::vector<Tap> before, after;
        uint32_t jtagIdcode = 0x4BA00477;
        EmulatedDebugPort::Identity debugPort{0x2BA01477};
        unsigned clocksPerInstruction = 1;
    };

    EmulatedBoard(const EmulatedCortexM::Model &model, const Wiring &wiring);
    ~EmulatedBoard() override;

    bool clockJtag(bool tms, bool tdi) override;
    bool tdo() const override;
    bool clockSwd(bool hostDrives, bool swdio) override;
    void setTestReset(bool asserted) override;
    void setSystemReset(bool asserted) override;
    bool systemReset() const override { return resetAsserted; }
    double targetVoltage() const override { return faults.disconnected ? 0.0 : 3.3; }

    // One SWD cycle for a multi-drop line: whether this board drives it and the level it drives.
    bool swdCycle(bool hostDrives, bool swdio, bool &level);

    enum Mode { Jtag, Swd, Dormant };
    Mode mode() const { return current; }
    EmulatedFaults faults;
    EmulatedCortexM &core() { return cortex; }
    EmulatedDebugPort &debugPort() { return port; }
    JtagChain &chain() { return taps; }
    MemAccessPort &accessPort() { return ahb; }

private:
    void switchMode(SwjSequenceDetector::Event event);
    void clocked();

    Wiring wiring;
    EmulatedCortexM cortex;
    EmulatedDebugPort port;
    MemAccessPort ahb;
    JtagDebugPortTap jtagPort;
    SerialWireDebugPort swdPort;
    std::vector<std::unique_ptr<JtagTap>> others;
    JtagChain taps;
    SwjSequenceDetector detector;
    Mode current;
    bool resetAsserted = false, testResetAsserted = false;
    unsigned pendingClocks = 0;
};
