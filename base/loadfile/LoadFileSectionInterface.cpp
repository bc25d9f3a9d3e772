#include "LoadFileSectionInterface.h"

#include <cstring>

LoadFileSectionInterface::~LoadFileSectionInterface() = default;

bool LoadFileSectionInterface::equals(const LoadFileSectionInterface &other) const
{
    if (address() != other.address() || size() != other.size())
        return false;
    const unsigned char *mine = data(false);
    const unsigned char *theirs = other.data(false);
    if (!mine || !theirs)
        return !mine && !theirs;
    return std::memcmp(mine, theirs, size()) == 0;
}

bool sectionAddressLess(const LoadFileSectionInterface *a, const LoadFileSectionInterface *b)
{
    return a->address() < b->address();
}
