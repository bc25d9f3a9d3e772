#pragma once
// DP and AP register accesses over the connector's pins, in SWD or through a JTAG chain, as
// the probe models above the pins (CMSIS-DAP, ST-LINK, the maker's probe) perform them. Read
// results that a debug port posts are fetched from RDBUFF, so every read answers its own value.
#include "JtagWireHost.h"
#include "SwdWireHost.h"

#include <cstdint>
#include <vector>

class DebugPortAccess
{
public:
    enum Protocol { Disconnected, Swd, Jtag };
    // Answers in CMSIS-DAP's response bits: ACK in bits 0-2 (1 OK, 2 WAIT, 4 FAULT, 7 none)
    // and bit 3 for an SWD protocol (parity) error.
    enum Response : uint8_t { Ok = 1, Wait = 2, Fault = 4, NoAck = 7, ProtocolError = 8 };
    // JTAG instructions of an ARM debug TAP.
    enum Instruction : uint8_t { Abort = 0x8, Dpacc = 0xA, Apacc = 0xB, Idcode = 0xE, Bypass = 0xF };

    explicit DebugPortAccess(EmulatedDebugConnector &connector);

    Protocol protocol() const { return mode; }
    void setProtocol(Protocol protocol);
    // SWD: turnaround cycles (1-4) and whether WAIT and FAULT keep their data phase.
    void setSwdConfiguration(unsigned turnaround, bool dataPhase);
    // Idle cycles after each transfer, and how often WAIT is retried (0: never).
    void setTransferConfiguration(unsigned idleCycles, unsigned waitRetries);
    // The instruction-register lengths of the chain, device 0 nearest TDO (shifted first).
    void setJtagChain(const std::vector<uint8_t> &irLengths);
    const std::vector<uint8_t> &jtagChain() const { return irLengths; }

    // One register access of device index (JTAG; ignored in SWD), WAIT retried as configured.
    uint8_t access(uint8_t index, bool accessPort, bool read, uint8_t address, uint32_t &data);
    // The IDCODE of a device of the chain; false when the chain or index is invalid.
    bool jtagIdcode(uint8_t index, uint32_t &idcode);
    // ABORT register write: a DP write in SWD, the ABORT instruction's scan in JTAG.
    uint8_t writeAbort(uint8_t index, uint32_t value);
    // One instruction scan with the other devices in BYPASS; answers what was shifted out.
    std::vector<bool> jtagInstruction(uint8_t index, uint8_t instruction);
    // One data scan through device index with one bypass bit for every other device.
    std::vector<bool> jtagData(uint8_t index, const std::vector<bool> &bits);

    // A probe bug for negative controls: SWD AP reads answer the posted (previous) value.
    void setStalePostedReads(bool stale) { stalePostedReads = stale; }

    SwdWireHost &swd() { return swdHost; }
    JtagWireHost &jtag() { return jtagHost; }

private:
    uint8_t swdPacket(bool accessPort, bool read, uint8_t address, uint32_t &data);
    uint8_t jtagScan(uint8_t index, bool accessPort, bool read, uint8_t address, uint32_t &data);
    uint8_t once(uint8_t index, bool accessPort, bool read, uint8_t address, uint32_t &data);

    SwdWireHost swdHost;
    JtagWireHost jtagHost;
    Protocol mode = Disconnected;
    unsigned turnaroundCycles = 1;
    bool dataPhase = false;
    unsigned idle = 0;
    unsigned retries = 100;
    std::vector<uint8_t> irLengths{4};
    bool stalePostedReads = false;
    int currentIndex = -1;
    uint8_t currentInstruction = 0;
};
