#pragma once
// The access-port address space behind a DPv3 debug port: CoreSight class 0x9 ROM tables and
// access ports, each in its own 4 KiB. An access port's registers lie at 0xD00-0xDFF of its
// 4 KiB (the ADIv5 register addresses plus 0xD00), its identification at the top; the rest reads
// as zero. An address no component holds is a bus error.
#include "CoreSightRomTable.h"
#include "EmulatedAccessPort.h"
#include "EmulatedBus.h"

#include <memory>
#include <vector>

class ADIv6AccessPortSpace : public EmulatedBus
{
public:
    static constexpr uint32_t RomTableArchitecture = 0x47700AF7, AccessPortArchitecture = 0x47700A17;

    explicit ADIv6AccessPortSpace(uint32_t rootTable);

    // A ROM table at address, listed as the next entry of the table at parent.
    void addTable(uint32_t parent, uint32_t address);
    // An access port at address, listed as the next entry of the table at table; not owned.
    void addAccessPort(uint32_t table, uint32_t address, EmulatedAccessPort &port);
    // BASEPTR0: the root table with its VALID bit.
    uint32_t basePointer() const { return rootTable | 1; }

    bool busRead(uint32_t address, unsigned size, uint32_t &value) override;
    bool busWrite(uint32_t address, unsigned size, uint32_t value) override;

private:
    struct Port {
        uint32_t base;
        EmulatedAccessPort *port;
    };
    CoreSightRomTable &table(uint32_t address);
    // The port whose 4 KiB hold address, with the word's offset there.
    const Port *portAt(uint32_t address, uint32_t &offset) const;
    CoreSightRomTable *tableAt(uint32_t address) const;

    uint32_t rootTable;
    std::vector<std::unique_ptr<CoreSightRomTable>> tables;
    std::vector<Port> ports;
    CoreSightIdentity portIdentity;
};
