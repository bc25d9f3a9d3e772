#include "ExpandingLoadFileSection.h"

#include "HException.h"

ExpandingLoadFileSection::ExpandingLoadFileSection(const char *name, uint64_t address)
    : StandardLoadFileSection(name, address, 0, nullptr)
{
}

unsigned char *ExpandingLoadFileSection::grow(uint32_t count)
{
    if (count > UINT32_MAX - length)
        throw HException("section larger than 4 GiB");
    if (count == 0)
        return bytes.data() + length;
    // The vector's own growth keeps appending record after record linear in time.
    bytes.resize(size_t(length) + count);
    source = bytes.data();
    unsigned char *fresh = bytes.data() + length;
    length += count;
    return fresh;
}
