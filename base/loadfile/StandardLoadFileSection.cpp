#include "StandardLoadFileSection.h"

#include <cstring>

StandardLoadFileSection::StandardLoadFileSection(const char *name, uint64_t address, uint32_t size,
                                                 const unsigned char *bytes)
    : label(name), start(address), length(size), source(bytes)
{
}

StandardLoadFileSection::~StandardLoadFileSection() = default;

const unsigned char *StandardLoadFileSection::data(bool preferCopy) const
{
    return preferCopy && copy ? copy.get() : source;
}

unsigned char *StandardLoadFileSection::copyData()
{
    if (!copy) {
        copy.reset(new unsigned char[length]);
        // A section without source bytes gives a copy of zeros rather than reading from null.
        if (source)
            std::memcpy(copy.get(), source, length);
        else
            std::memset(copy.get(), 0, length);
    }
    return copy.get();
}
