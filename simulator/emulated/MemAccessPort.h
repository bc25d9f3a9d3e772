#pragma once
// A MEM-AP (AHB-AP for system memory, APB-AP for debug registers): CSW with its sizes and
// address increment, TAR with auto-increment inside a 1 KiB block, DRW with byte lanes, the
// banked BD0-BD3, CFG, BASE and IDR, over a bus.
#include "EmulatedAccessPort.h"
#include "EmulatedBus.h"
#include "EmulatedDebugConnector.h"
#include "EmulatedFaults.h"

class MemAccessPort : public EmulatedAccessPort
{
public:
    enum Register : uint8_t { CSW = 0x00, TAR = 0x04, DRW = 0x0C, BD0 = 0x10, CFG = 0xF4, BASE = 0xF8, IDR = 0xFC };
    enum : uint32_t { DeviceEnabled = 1u << 6, TransferInProgress = 1u << 7 };

    // base is the BASE register (the ROM table's address with its format and present bits).
    // incrementBlock: the power of two inside which TAR's auto-increment wraps.
    MemAccessPort(EmulatedBus &bus, uint32_t idr, uint32_t base, uint32_t cswReset, uint32_t incrementBlock,
                  EmulatedWireCounters &counters, const EmulatedFaults &faults);

    bool read(uint8_t address, uint32_t &value) override;
    bool write(uint8_t address, uint32_t value) override;
    void reset() { csw = cswReset; tar = 0; }

    uint32_t transferAddress() const { return tar; }

private:
    unsigned size() const { return 1u << (csw & 7); }
    bool transfer(uint32_t address, bool read, uint32_t &value);
    // BD0-BD3: a word at TAR's 16-byte block plus the register's offset, TAR unchanged.
    bool bankedTransfer(uint8_t address, bool read, uint32_t &value);
    void increment();
    // A DRW access at TAR, then TAR incremented.
    bool dataTransfer(bool read, uint32_t &value);

    EmulatedBus &bus;
    const uint32_t idr, base, cswReset, incrementBlock;
    EmulatedWireCounters &counters;
    const EmulatedFaults &faults;
    uint32_t csw, tar = 0;
};
