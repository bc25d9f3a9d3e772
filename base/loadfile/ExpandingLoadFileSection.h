#pragma once
// A section that owns its bytes and grows at its end: text readers fill it record by record.
#include "StandardLoadFileSection.h"

#include <vector>

class ExpandingLoadFileSection : public StandardLoadFileSection
{
public:
    ExpandingLoadFileSection(const char *name, uint64_t address);

    // Room for `count` more bytes at the end, for the caller to fill; the bytes already there
    // stay. Throws HException when the section would pass 4 GiB.
    unsigned char *grow(uint32_t count);

private:
    std::vector<unsigned char> bytes;
};
