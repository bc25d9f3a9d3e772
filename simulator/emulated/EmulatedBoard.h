#pragma once
// A board with an emulated core behind an ADIv5 SWJ-DP (or an SW-DP alone): the connector's pins
// routed to the JTAG chain (other TAPs before and after the debug port), to the SW-DP or to the
// dormant state by the switching sequences, the access ports (a Cortex-M's AHB-AP; an A/R core's
// AHB-AP to memory and APB-AP to its debug unit), the reset lines, the injected faults and the
// counters. The core runs one instruction per clock cycle on the pins. With ADIv6 wiring the
// access ports sit in a DPv3's access-port space instead, in the same order.
#include "ADIv6AccessPortSpace.h"
#include "Arm11DebugTap.h"
#include "Arm7DebugTap.h"
#include "Arm9DebugTap.h"
#include "EmulatedARMv8ADebugUnit.h"
#include "EmulatedArm11.h"
#include "EmulatedCortexAR.h"
#include "EmulatedCortexM.h"
#include "EmulatedDebugConnector.h"
#include "EmulatedDebugPort.h"
#include "EmulatedStm32MP1DebugBus.h"
#include "EmulatedFaults.h"
#include "EtbTap.h"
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
        // A DPv3 (DPIDR's version made 3): AP0 in a ROM table nested below the root table, by a
        // negative offset, the others in the root, each port at the root plus 4 KiB times its
        // number plus one.
        bool adiv6 = false;
        // The block inside which a MEM-AP's TAR increments, 0 for the part's own: 4 KiB on the
        // Cortex-M3/M4 AHB-AP (IDR 0x24770011), 1 KiB, the least the architecture allows, elsewhere.
        uint32_t apIncrementBlock = 0;
        // An ETB with this many words of trace RAM on a TAP of its own next to the core's, on
        // the side of the `after` devices (0: none).
        unsigned etbDepth = 0;
    };
    static constexpr uint32_t adiv6RootTable = 0x80000000u, adiv6NestedTable = adiv6RootTable - 0x1000;

    EmulatedBoard(const EmulatedCortexM::Model &model, const Wiring &wiring);
    // AP0 is the AHB-AP to system memory, AP1 the APB-AP to the debug unit (behind an STM32MP1's
    // debug bus when the model says so).
    EmulatedBoard(const EmulatedCortexAR::Model &model, const Wiring &wiring);
    // An ARMv8-A core: AP0 the AHB-AP to its RAM, AP1 the APB-AP to its external debug interface.
    EmulatedBoard(std::unique_ptr<EmulatedARMv8ADebugUnit> unit, const Wiring &wiring);
    // An ARM11 on a JTAG chain: its debug TAP stands where the debug port would, no SWD.
    EmulatedBoard(const EmulatedArm11::Model &model, const Wiring &wiring);
    // An ARM7TDMI with its EmbeddedICE on a JTAG chain, likewise.
    EmulatedBoard(const Wiring &wiring, std::unique_ptr<EmulatedArm7> arm7);
    // An ARM920T or ARM926EJ-S, likewise (coreArm7() and tapArm7() reach it).
    EmulatedBoard(const Wiring &wiring, std::unique_ptr<EmulatedArm9> arm9);
    ~EmulatedBoard() override;

    bool clockJtag(bool tms, bool tdi) override;
    bool tdo() const override;
    bool clockSwd(bool hostDrives, bool swdio) override;
    bool swdio() const override;
    void setTestReset(bool asserted) override;
    void setSystemReset(bool asserted) override;
    bool systemReset() const override { return resetAsserted; }
    double targetVoltage() const override { return faults.disconnected ? 0.0 : 3.3; }

    // One SWD cycle for a multi-drop line: whether this board drives it and the level it drives.
    bool swdCycle(bool hostDrives, bool swdio, bool &level);

    enum Mode { Jtag, Swd, Dormant };
    Mode mode() const { return current; }
    EmulatedFaults faults;
    // The core of a Cortex-M board, and of an A/R board.
    EmulatedCortexM &core() { return *cortexM; }
    EmulatedCortexAR &coreAR() { return *cortexAR; }
    EmulatedArm11 &coreArm11() { return *arm11; }
    EmulatedArm7 &coreArm7() { return *arm7; }
    Arm7DebugTap &tapArm7() { return *arm7Tap; }
    EtbTap &etb() { return *etbTap; }
    EmulatedARMv8ADebugUnit &coreV8() { return *armv8; }
    EmulatedStm32MP1DebugBus &stm32mp1DebugBus() { return *mp1DebugBus; }
    // Whichever kind the board carries.
    EmulatedCore &runningCore() { return *processor; }
    EmulatedDebugPort &debugPort() { return port; }
    JtagChain &chain() { return taps; }
    MemAccessPort &accessPort(unsigned index = 0) { return *ports.at(index); }

private:
    explicit EmulatedBoard(const Wiring &wiring);
    // The chain with coreTap between the other devices.
    void buildChain(JtagTap *coreTap);
    void addAccessPort(EmulatedBus &bus, uint32_t idr, uint32_t base);
    void placeADIv6(EmulatedAccessPort &accessPort);
    void switchMode(SwjSequenceDetector::Event event);
    void clocked();

    Wiring wiring;
    std::unique_ptr<EmulatedCortexM> cortexM;
    std::unique_ptr<EmulatedCortexAR> cortexAR;
    std::unique_ptr<EmulatedStm32MP1DebugBus> mp1DebugBus;
    std::unique_ptr<EmulatedArm11> arm11;
    std::unique_ptr<EmulatedARMv8ADebugUnit> armv8;
    std::unique_ptr<Arm11DebugTap> arm11Tap;
    std::unique_ptr<EmulatedArm7> arm7;
    std::unique_ptr<Arm7DebugTap> arm7Tap;
    EmulatedCore *processor = nullptr;
    EmulatedDebugPort port;
    std::vector<std::unique_ptr<MemAccessPort>> ports;
    std::unique_ptr<ADIv6AccessPortSpace> apSpace;
    JtagDebugPortTap jtagPort;
    SerialWireDebugPort swdPort;
    std::unique_ptr<EtbTap> etbTap;
    std::vector<std::unique_ptr<JtagTap>> others;
    JtagChain taps;
    SwjSequenceDetector detector;
    Mode current;
    bool resetAsserted = false, testResetAsserted = false, swdCapable = true;
    unsigned pendingClocks = 0;
};
