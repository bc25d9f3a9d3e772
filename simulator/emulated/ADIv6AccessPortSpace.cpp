/*
 * Decodes each bus address first against the ROM tables and then against the access ports, and
 * fails the access when neither holds it. The root table exists from construction. Further tables
 * and ports are entered in a parent table that must already be there, so the tree is built from
 * the root down.
 */
#include "ADIv6AccessPortSpace.h"

#include <stdexcept>

namespace {

constexpr uint32_t PortRegisters = 0xD00, IdentificationBlock = 0xF00;
constexpr uint16_t RomTablePart = 0x7D5, MemAccessPortPart = 0x9E3;

bool portRegister(uint32_t offset) { return offset >= PortRegisters && offset < PortRegisters + 0x100; }

} // namespace

ADIv6AccessPortSpace::ADIv6AccessPortSpace(uint32_t rootTable) : rootTable(rootTable)
{
    tables.push_back(std::make_unique<CoreSightRomTable>(rootTable, RomTablePart, CoreSightIdentity::CoreSightComponent,
                                                         RomTableArchitecture));
    portIdentity.part = MemAccessPortPart;
    portIdentity.componentClass = CoreSightIdentity::CoreSightComponent;
    portIdentity.devarch = AccessPortArchitecture;
}

CoreSightRomTable &ADIv6AccessPortSpace::table(uint32_t address)
{
    // The base is compared as well because tableAt accepts an address anywhere in a table's 4 KiB.
    CoreSightRomTable *found = tableAt(address);
    if (!found || found->base() != address)
        throw std::logic_error("no ROM table at that address");
    return *found;
}

void ADIv6AccessPortSpace::addTable(uint32_t parent, uint32_t address)
{
    // An unknown parent throws here, before the new table is stored, so a failed call changes
    // nothing.
    table(parent).addComponent(address);
    tables.push_back(std::make_unique<CoreSightRomTable>(address, RomTablePart, CoreSightIdentity::CoreSightComponent,
                                                         RomTableArchitecture));
}

void ADIv6AccessPortSpace::addAccessPort(uint32_t parent, uint32_t address, EmulatedAccessPort &port)
{
    table(parent).addComponent(address);
    ports.push_back({address, &port});
}

const ADIv6AccessPortSpace::Port *ADIv6AccessPortSpace::portAt(uint32_t address, uint32_t &offset) const
{
    // The subtraction is unsigned, so an address below the base wraps to a large number and fails
    // the test: 0x1FFC against base 0x2000 gives 0xFFFFFFFC.
    for (const Port &p : ports)
        if (address - p.base < 0x1000) {
            offset = (address - p.base) & ~3u;
            return &p;
        }
    return nullptr;
}

CoreSightRomTable *ADIv6AccessPortSpace::tableAt(uint32_t address) const
{
    for (const auto &t : tables)
        if (t->contains(address))
            return t.get();
    return nullptr;
}

bool ADIv6AccessPortSpace::busRead(uint32_t address, unsigned, uint32_t &value)
{
    value = 0;
    if (CoreSightRomTable *t = tableAt(address))
        return t->read(address, value);
    uint32_t offset = 0;
    const Port *p = portAt(address, offset);
    // Offset 0xD04 reaches the port as register 0x04, and the port's own result decides whether
    // the bus access succeeds.
    if (p && portRegister(offset))
        return p->port->read(uint8_t(offset - PortRegisters), value);
    // An offset the block does not know leaves value at the zero set above.
    if (p && offset >= IdentificationBlock)
        portIdentity.read(offset, value);
    return p != nullptr;
}

bool ADIv6AccessPortSpace::busWrite(uint32_t address, unsigned, uint32_t value)
{
    if (tableAt(address))
        return true;  // read-only
    uint32_t offset = 0;
    const Port *p = portAt(address, offset);
    if (p && portRegister(offset))
        return p->port->write(uint8_t(offset - PortRegisters), value);
    // Writes elsewhere in a port's 4 KiB are accepted and dropped.
    return p != nullptr;
}
