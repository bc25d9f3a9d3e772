/*
 * Walks the page tables in software for each access that needs them. translate() gives a physical
 * address and the bytes left in its mapping, or records a fault and returns false. read() and
 * write() call it once for a single unit, while block() calls it again for each run of units and
 * hands that run to a physical block transfer. Table entries are themselves read by physical
 * address, so a walk never depends on another translation.
 */
#include "ARMv5AddressTranslator.h"

ARMv5PhysicalMemory::~ARMv5PhysicalMemory() = default;

bool ARMv5AddressTranslator::fault(uint32_t address, uint32_t domain, uint32_t status)
{
    // The domain sits above the four status bits: domain 3 with status 7 gives 0x37.
    memory.writeCoprocessorRegister(5, ((domain << 4) | status) & 0xFF);
    memory.writeCoprocessorRegister(6, address);
    return false;
}

bool ARMv5AddressTranslator::translate(uint32_t address, int unitSize, bool checkAlignment, uint32_t &physical,
                                       uint32_t &remaining)
{
    const uint32_t control = memory.readCoprocessorRegister(1);
    // With translation off, addresses map to themselves, and the huge remaining count lets block()
    // finish in large runs.
    if (!armCoreHasMMU(memory.coreType()) || !(control & 1)) {
        physical = address;
        remaining = 0xFFFFFFFF;
        return true;
    }
    if (checkAlignment && (control & 2) && ((unitSize == 2 && (address & 1)) || (unitSize == 4 && (address & 3))))
        return fault(address, 0, 1);
    uint32_t first = 0;
    // The table base is 16 KB aligned, so OR acts as addition: address 0x12345678 selects offset
    // 0x48C.
    if (!memory.readPhysicalWord((memory.readCoprocessorRegister(2) & 0xFFFFC000) | ((address >> 20) << 2), first))
        return fault(address, 0, 12);
    const uint32_t domain = (first >> 5) & 0xF;
    uint32_t tableEntry = 0;
    switch (first & 3) {
    case 0: return fault(address, domain, 5);
    case 2:
        physical = (first & 0xFFF00000) | (address & 0xFFFFF);
        remaining = 0x100000 - (address & 0xFFFFF);
        return true;
    case 1: tableEntry = (first & 0xFFFFFC00) | (((address >> 12) & 0xFF) << 2); break;
    default: tableEntry = (first & 0xFFFFF000) | (((address >> 10) & 0x3FF) << 2); break;
    }
    uint32_t second = 0;
    if (!memory.readPhysicalWord(tableEntry, second))
        return fault(address, domain, 14);
    uint32_t pageMask = 0;
    switch (second & 3) {
    case 0: return fault(address, domain, 7);
    case 1: pageMask = 0xFFFF; break;
    case 2: pageMask = 0xFFF; break;
    default: pageMask = 0x3FF; break;
    }
    // The mask drops the entry's low control bits: entry 0x8000455E and address 0x12345 give
    // 0x80004345 with 0xCBB bytes left.
    physical = (second & ~pageMask) | (address & pageMask);
    remaining = pageMask + 1 - (address & pageMask);
    return true;
}

bool ARMv5AddressTranslator::read(uint32_t address, int unitSize, uint32_t &value)
{
    uint32_t physical = 0, remaining = 0;
    return translate(address, unitSize, false, physical, remaining) && memory.readPhysical(physical, unitSize, value);
}

bool ARMv5AddressTranslator::write(uint32_t address, int unitSize, uint32_t value)
{
    uint32_t physical = 0, remaining = 0;
    return translate(address, unitSize, false, physical, remaining) && memory.writePhysical(physical, unitSize, value);
}

template <typename Access>
bool ARMv5AddressTranslator::block(uint32_t address, int unitSize, uint32_t count, Access access)
{
    // Counts units, not bytes, so the callers scale it by the unit size to find their place in the
    // buffer. Units moved before a later fault stay moved.
    uint32_t done = 0;
    while (done < count) {
        uint32_t physical = 0, remaining = 0;
        if (!translate(address, unitSize, true, physical, remaining))
            return false;
        uint32_t units = remaining / uint32_t(unitSize);
        // A unit that straddles a mapping's end leaves less than one unit remaining; taking one
        // anyway keeps the loop advancing.
        if (units == 0)
            units = 1;
        if (units > count - done)
            units = count - done;
        if (!access(physical, units, done))
            return false;
        done += units;
        address += units * uint32_t(unitSize);
    }
    return true;
}

bool ARMv5AddressTranslator::readBlock(uint32_t address, int unitSize, uint32_t count, void *buffer)
{
    auto *bytes = static_cast<uint8_t *>(buffer);
    return block(address, unitSize, count, [&](uint32_t physical, uint32_t units, uint32_t done) {
        return memory.readPhysicalBlock(physical, unitSize, units, bytes + size_t(done) * size_t(unitSize));
    });
}

bool ARMv5AddressTranslator::writeBlock(uint32_t address, int unitSize, uint32_t count, const void *buffer)
{
    const auto *bytes = static_cast<const uint8_t *>(buffer);
    return block(address, unitSize, count, [&](uint32_t physical, uint32_t units, uint32_t done) {
        return memory.writePhysicalBlock(physical, unitSize, units, bytes + size_t(done) * size_t(unitSize));
    });
}
