#include "StandardSimMemoryImpl.h"

#include "AliasedMemoryRegion.h"
#include "BigMemoryRegion.h"
#include "LittleMemoryRegion.h"
#include "SimSpecificationNumber.h"

#include <cstdlib>
#include <cstring>

namespace {

// Start, size and fill byte of an in-item region, hexadecimal, separated by spaces or commas.
void parseInItem(const char *text, uint32_t &start, uint32_t &size, uint8_t &fill)
{
    uint32_t *fields[] = {&start, &size};
    char *end = nullptr;
    for (int i = 0; i < 3; ++i) {
        while (*text == ' ' || (i && *text == ','))
            ++text;
        if (!*text)
            return;
        unsigned long value = std::strtoul(text, &end, 16);
        if (end == text)
            return;
        if (i < 2)
            *fields[i] = uint32_t(value);
        else
            fill = uint8_t(value);
        text = end;
    }
}

} // namespace

bool StandardSimMemoryImpl::setSpecification(bool littleEndian, unsigned count, const char *const *items)
{
    uint64_t total = 0;
    // A bad number or a region past the top of memory refuses the whole specification, as the
    // in-process model does, instead of placing a region at 0 or asking the host for gigabytes.
    auto fits = [&total](uint32_t start, uint32_t size) {
        return regionFitsAddressSpace(start, size) && (total += size) <= mostSpecifiedBytes;
    };
    for (unsigned i = 0; i < count; ++i) {
        const char *item = items[i];
        uint32_t start = 0, size = 0;
        uint8_t fill = 0;
        if (!std::strcmp(item, "RAM") || !std::strcmp(item, "ROM")) {
            if (i + 2 >= count || !parseSpecificationNumber(items[i + 1], start) ||
                !parseSpecificationNumber(items[i + 2], size) || !fits(start, size))
                return false;
            i += 2;
            bool ram = item[1] == 'A';
            if (size)
                addRegion(littleEndian, start, size, ram ? 0xCD : 0xFF, ram,
                          ram ? MemoryRegion::RAM : MemoryRegion::ROM);
            continue;
        }
        MemoryRegion::RegionType type;
        size_t skip;
        if (!std::strncmp(item, "RWX", 3))
            type = MemoryRegion::RAM, skip = 3;
        else if (!std::strncmp(item, "RX", 2))
            type = MemoryRegion::ROM, skip = 2;
        else if (!std::strncmp(item, "RW", 2))
            type = MemoryRegion::ReadWrite, skip = 2;
        else
            return false;
        parseInItem(item + skip, start, size, fill);
        if (!fits(start, size))
            return false;
        if (size)
            addRegion(littleEndian, start, size, fill, type != MemoryRegion::ROM, type);
    }
    uint32_t offset;
    if (!entries.empty() && !findMemoryRegion(0, 4, offset))
        entries.push_back(Entry{0, std::make_unique<AliasedMemoryRegion>(entries.front().region.get())});
    return true;
}

void StandardSimMemoryImpl::addRegion(bool littleEndian, uint32_t start, uint32_t size, uint8_t fill,
                                      bool clearOnReset, MemoryRegion::RegionType type)
{
    std::unique_ptr<SimpleMemoryRegion> region;
    if (littleEndian)
        region = std::make_unique<LittleMemoryRegion>(fill, clearOnReset, type);
    else
        region = std::make_unique<BigMemoryRegion>(fill, clearOnReset, type);
    region->setSize(size, fill);
    entries.push_back(Entry{start, std::move(region)});
}

void StandardSimMemoryImpl::reset()
{
    for (Entry &entry : entries)
        entry.region->reset();
}

bool StandardSimMemoryImpl::eraseBytes(uint32_t address, uint32_t length)
{
    uint32_t offset;
    return findMemoryRegion(address, length ? length : 1, offset) != nullptr;
}

bool StandardSimMemoryImpl::hostBytes(uint32_t address, SimMemoryHostBytes &found)
{
    for (const Entry &entry : entries) {
        const uint64_t end = uint64_t(entry.start) + entry.region->size();
        if (address < entry.start || address >= end)
            continue;
        // Every address of the range must come to this entry: the lookup takes the first that fits.
        for (const Entry &earlier : entries) {
            if (&earlier == &entry)
                break;
            if (earlier.start < end && uint64_t(earlier.start) + earlier.region->size() > entry.start)
                return false;
        }
        if (!entry.region->hostBytes(found))
            return false;
        found.start = entry.start;
        return true;
    }
    return false;
}

void *StandardSimMemoryImpl::findMemoryRegion(uint32_t address, uint32_t length, uint32_t &offset)
{
    // In 64 bits: an access that runs past the top of the address space must not wrap around
    // into a region at low addresses, nor a region's end wrap below its start.
    uint64_t last = uint64_t(address) + (length ? length : 1);
    for (Entry &entry : entries) {
        if (entry.start <= address && last <= uint64_t(entry.start) + entry.region->size()) {
            offset = address - entry.start;
            return entry.region.get();
        }
    }
    return nullptr;
}
