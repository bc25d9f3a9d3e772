/*
 * Serves simulated memory from a list of regions, each with its own byte vector, built from a
 * textual specification. Single accesses go through locate, which either finds one region holding
 * the whole access or refuses it, and remembers that region for the next call. Halfwords and words
 * are then put together in the specified byte order. For direct access, hostBytes hands out a
 * region's storage, which stays valid only until the next setSpecification.
 */
#include "SimRegionMemory.h"

#include "SimSpecificationNumber.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr bool hostLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

} // namespace

// Takes a region either as three items, RAM or ROM with start and size, or as one item such as
// "RWX 20000000 10000" with both numbers in hexadecimal. The old regions go first, so after a
// false return only those read before the bad item exist.
bool SimRegionMemory::setSpecification(bool little, unsigned count, const char *const *items)
{
    littleEndian = little;
    regions.clear();
    uint64_t total = 0;
    for (unsigned i = 0; i < count; ++i) {
        const char *item = items[i];
        uint32_t start, size;
        if (!std::strcmp(item, "RAM") || !std::strcmp(item, "ROM")) {
            if (i + 2 >= count || !parseSpecificationNumber(items[i + 1], start) ||
                !parseSpecificationNumber(items[i + 2], size))
                return false;
            // The running total is checked before the region is added, so an oversized request is
            // refused without being allocated.
            if ((total += size) > mostSpecifiedBytes || !regionFitsAddressSpace(start, size))
                return false;
            // The second letter tells the kinds apart: O in ROM here, X in RX below.
            addRegion(start, size, item[1] == 'O');
            i += 2;
            continue;
        }
        char access[8];
        unsigned long long s, n;
        if (std::sscanf(item, "%7s %llx %llx", access, &s, &n) != 3 || s > 0xFFFFFFFFull ||
            !regionFitsAddressSpace(uint32_t(s), n))
            return false;
        if ((std::strcmp(access, "RX") && std::strcmp(access, "RWX")) || (total += n) > mostSpecifiedBytes)
            return false;
        addRegion(uint32_t(s), uint32_t(n), access[1] == 'X');
    }
    return true;
}

void SimRegionMemory::addRegion(uint32_t start, uint32_t size, bool readOnly)
{
    regions.push_back(Region{start, size, readOnly, std::vector<uint8_t>(size, 0)});
}

bool SimRegionMemory::hostBytes(uint32_t address, SimMemoryHostBytes &found)
{
    Region *holder = nullptr;
    // Unsigned subtraction makes an address below the start a huge offset, so one comparison tests
    // both bounds.
    for (Region &r : regions)
        if (address - r.start < r.size)
            holder = &r;
    if (!holder)
        return false;
    // Where regions overlap, which one answers depends on the last access: the slow path decides.
    const uint64_t end = uint64_t(holder->start) + holder->size;
    for (const Region &r : regions)
        if (&r != holder && r.start < end && uint64_t(r.start) + r.size > holder->start)
            return false;
    found.start = holder->start;
    found.size = holder->size;
    found.bytes = holder->bytes.data();
    // The write methods here do not consult the region's read-only mark either, so both paths
    // store alike.
    found.writable = true;
    found.littleEndian = littleEndian;
    return true;
}

bool SimRegionMemory::findHostBytes(SimMemoryInterface *model, uint32_t address, SimMemoryHostBytes *found)
{
    return static_cast<SimRegionMemory *>(model)->hostBytes(address, *found);
}

// The cast in findHostBytes is unchecked; this test of the model's real type is what justifies it,
// so the function may be used only with the model it was obtained for.
SimMemoryHostBytesFunction SimRegionMemory::hostBytesFunction(SimMemoryInterface *model)
{
    return dynamic_cast<SimRegionMemory *>(model) ? &SimRegionMemory::findHostBytes : nullptr;
}

// For a region at 0x1000 of 0x100 bytes, a word at 0x10FE has offset 0xFE with 2 bytes left, and
// is refused. An access across two adjoining regions is refused too.
uint8_t *SimRegionMemory::locate(uint32_t address, uint32_t length)
{
    // Offsets are compared, never end addresses, so an access that wraps past 2^32 or runs off a
    // region's end is refused rather than reaching the host bytes beyond it.
    auto fits = [&](const Region &r) {
        const uint32_t offset = address - r.start;
        return offset < r.size && length <= r.size - offset;
    };
    // The remembered index may come from a longer, earlier list, hence the bounds check.
    if (lastRegion < regions.size() && fits(regions[lastRegion]))
        return regions[lastRegion].bytes.data() + (address - regions[lastRegion].start);
    for (size_t i = 0; i < regions.size(); ++i)
        if (fits(regions[i])) {
            lastRegion = i;
            return regions[i].bytes.data() + (address - regions[i].start);
        }
    return nullptr;
}

// The bytes 12 34 give 0x1234 in big-endian order and 0x3412 in little-endian. Callers pass only 2
// or 4: the quick path takes any size but 4 as a halfword.
uint32_t SimRegionMemory::fromBytes(const uint8_t *p, int size) const
{
    uint32_t value = 0;
    if (littleEndian && hostLittleEndian) {
        if (size == 4)
            std::memcpy(&value, p, 4);
        else
            value = uint32_t(p[0]) | (uint32_t(p[1]) << 8);
        return value;
    }
    for (int i = 0; i < size; ++i)
        value |= uint32_t(p[littleEndian ? i : size - 1 - i]) << (8 * i);
    return value;
}

void SimRegionMemory::toBytes(uint8_t *p, uint32_t value, int size) const
{
    if (littleEndian && hostLittleEndian && size == 4) {
        std::memcpy(p, &value, 4);
        return;
    }
    for (int i = 0; i < size; ++i)
        p[littleEndian ? i : size - 1 - i] = uint8_t(value >> (8 * i));
}

// All or nothing: a range that does not fit one region changes no byte.
bool SimRegionMemory::eraseBytes(uint32_t address, uint32_t length)
{
    uint8_t *p = locate(address, length);
    if (p)
        std::memset(p, 0xFF, length);
    return p;
}

// Fills writable regions with 0xFF as well, not only the read-only ones.
void SimRegionMemory::eraseAll()
{
    for (Region &r : regions)
        std::memset(r.bytes.data(), 0xFF, r.bytes.size());
}

bool SimRegionMemory::writeByte(uint32_t address, uint8_t value)
{
    uint8_t *p = locate(address, 1);
    if (p)
        *p = value;
    return p;
}

bool SimRegionMemory::writeShort(uint32_t address, uint16_t value)
{
    uint8_t *p = locate(address, 2);
    if (p)
        toBytes(p, value, 2);
    return p;
}

bool SimRegionMemory::writeWord(uint32_t address, uint32_t value)
{
    uint8_t *p = locate(address, 4);
    if (p)
        toBytes(p, value, 4);
    return p;
}

bool SimRegionMemory::readByte(uint32_t address, uint8_t &value)
{
    uint8_t *p = locate(address, 1);
    if (p)
        value = *p;
    return p;
}

// On failure value keeps what the caller had in it.
bool SimRegionMemory::readShort(uint32_t address, uint16_t &value)
{
    uint8_t *p = locate(address, 2);
    if (p)
        value = uint16_t(fromBytes(p, 2));
    return p;
}

bool SimRegionMemory::readWord(uint32_t address, uint32_t &value)
{
    uint8_t *p = locate(address, 4);
    if (p)
        value = fromBytes(p, 4);
    return p;
}

bool SimRegionMemory::writeBytes(uint32_t address, uint32_t length, const uint8_t *bytes)
{
    uint8_t *p = locate(address, length);
    if (p)
        std::memcpy(p, bytes, length);
    return p;
}

bool SimRegionMemory::readBytes(uint32_t address, uint32_t length, uint8_t *buffer)
{
    uint8_t *p = locate(address, length);
    if (p)
        std::memcpy(buffer, p, length);
    return p;
}

// Reading takes the number away, so each is reported once, and 0 means none is pending.
unsigned SimRegionMemory::pollForInterrupt(unsigned)
{
    const unsigned number = pendingInterrupt;
    pendingInterrupt = 0;
    return number;
}

void *SimRegionMemory::findMemoryRegion(uint32_t address, uint32_t length, uint32_t &offset)
{
    uint8_t *p = locate(address, length);
    if (!p)
        return nullptr;
    // A successful locate leaves lastRegion at the region that matched, on both of its paths, so
    // it can be used here.
    offset = address - regions[lastRegion].start;
    return &regions[lastRegion];
}
