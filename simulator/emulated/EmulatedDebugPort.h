#pragma once
// The register side of an ADIv5 debug port, shared by its JTAG-DP and SW-DP front ends: DPIDR,
// CTRL/STAT with the power-up handshake, sticky errors and pushed compare and verify, SELECT,
// RDBUFF, the DPv2 TARGETID and DLPIDR, ABORT, and the access ports it selects: by APSEL, or as
// a DPv3 by the address in SELECT, with DPIDR1 and BASEPTR0.
#include "EmulatedAccessPort.h"
#include "EmulatedBus.h"
#include "EmulatedDebugConnector.h"
#include "EmulatedFaults.h"

#include <cstdint>
#include <vector>

class EmulatedDebugPort
{
public:
    enum Result { Ok, Wait, Fault };
    enum : uint32_t {
        ORUNDETECT = 1u << 0, STICKYORUN = 1u << 1, TRNMODE = 3u << 2, STICKYCMP = 1u << 4, STICKYERR = 1u << 5,
        READOK = 1u << 6, WDATAERR = 1u << 7, MASKLANE = 0xFu << 8, CDBGRSTREQ = 1u << 26, CDBGRSTACK = 1u << 27,
        CDBGPWRUPREQ = 1u << 28, CDBGPWRUPACK = 1u << 29, CSYSPWRUPREQ = 1u << 30, CSYSPWRUPACK = 1u << 31
    };
    static constexpr uint32_t stickyBits = STICKYORUN | STICKYCMP | STICKYERR | WDATAERR;

    struct Identity {
        uint32_t dpidr;
        uint32_t targetId = 0;  // DPv2: TARGETID; its low bit is 1
        uint32_t instance = 0;  // DPv2: TINSTANCE, DLPIDR bits 31:28
    };

    EmulatedDebugPort(const Identity &identity, EmulatedFaults &faults, EmulatedWireCounters &counters);

    // Index order is APSEL order; the port does not own them.
    void addAccessPort(EmulatedAccessPort *port) { ports.push_back(port); }
    // DPv3: access-port accesses go to SELECT[31:4] and A[3:2] of this space, whose root table
    // BASEPTR0 names; not owned.
    void setAccessPortSpace(EmulatedBus *space, uint32_t basePointer)
    {
        apSpace = space;
        apBasePointer = basePointer;
    }

    // Debug-port registers at A[3:2] through the DPBANKSEL of SELECT. jtag selects the JTAG-DP
    // rules: its CTRL/STAT sticky bits clear by writing ones.
    Result readDP(uint8_t address, uint32_t &value);
    Result writeDP(uint8_t address, uint32_t value, bool jtag);
    // The access-port register at A[3:2] of the APSEL and APBANKSEL of SELECT, done now.
    Result readAP(uint8_t address, uint32_t &value);
    Result writeAP(uint8_t address, uint32_t value);
    // The two halves of an access-port access, for SW-DP, which acknowledges a write before its
    // data arrives: whether the access may go ahead (power, sticky bits, injected WAITs), then the
    // access itself, whose failure sets STICKYERR.
    Result admit();
    void performReadAP(uint8_t address, uint32_t &value);
    void performWriteAP(uint8_t address, uint32_t value);
    void abort(uint32_t value);
    void powerOnReset();

    bool sticky() const { return ctrlStat & stickyBits; }
    void setSticky(uint32_t bits) { ctrlStat |= bits; }
    uint32_t controlStatus() const;
    uint32_t select() const { return selected; }
    // DLCR TURNROUND: the SWD turnaround period in cycles.
    unsigned turnaroundCycles() const { return ((dataLinkControl >> 8) & 3) + 1; }
    const Identity &identity() const { return id; }
    bool poweredUp() const { return controlStatus() & CDBGPWRUPACK; }
    // Access-port writes made as pushed verify or compare (TRNMODE 1 or 2).
    uint64_t pushedCompares() const { return compared; }
    // The result of the last access-port read, which SW-DP posts and RDBUFF holds.
    uint32_t readBuffer = 0;

private:
    EmulatedAccessPort *selectedPort() const;
    // The selected access-port register read or written; false is a bus error.
    bool transferAP(uint8_t address, bool read, uint32_t &value);
    bool injectedFault();

    Identity id;
    EmulatedFaults &faults;
    EmulatedWireCounters &counters;
    std::vector<EmulatedAccessPort *> ports;
    EmulatedBus *apSpace = nullptr;
    uint32_t apBasePointer = 0;
    uint32_t ctrlStat = 0;
    uint32_t selected = 0;
    uint32_t dataLinkControl = 0x40;
    uint64_t compared = 0;
};
