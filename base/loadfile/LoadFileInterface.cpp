#include "LoadFileInterface.h"

#include "ExpandingLoadFileSection.h"
#include "HException.h"

#include <algorithm>
#include <cstring>

LoadFileInterface::~LoadFileInterface() = default;

LoadFileSections &LoadFileInterface::sections()
{
    if (!sectionsRead && loadable) {
        if (!readSections())
            throw HException("cannot read sections from load file");
        sectionsRead = true;
    }
    return sectionList;
}

void LoadFileInterface::releaseSectionCopies()
{
    for (const auto &section : sectionList)
        section->releaseCopy();
}

void LoadFileInterface::makeContiguous(unsigned char fill)
{
    const LoadFileSections &all = sections();
    if (all.empty())
        return;
    uint64_t low = UINT64_MAX;
    uint64_t high = 0;
    for (const auto &section : all) {
        low = std::min(low, section->address());
        high = std::max(high, section->endAddress());
    }
    if (high == 0)
        return;
    if (high - low > UINT32_MAX)
        throw HException("load file sections span more than 4 GiB");
    auto contiguous = std::make_unique<ExpandingLoadFileSection>("Contiguous section", low);
    // Sections without bytes (a hex-listing record with an address alone) leave nothing to copy,
    // and an empty whole has no buffer at all.
    unsigned char *bytes = contiguous->grow(uint32_t(high - low));
    if (high > low)
        std::memset(bytes, fill, high - low);
    for (const auto &section : all)
        if (const unsigned char *source = section->data(false); source && section->size() != 0)
            std::memcpy(bytes + (section->address() - low), source, section->size());
    sectionList.clear();
    sectionList.add(contiguous.release());
}

void LoadFileInterface::sortSections()
{
    sections().sortByAddress();
}

bool LoadFileInterface::hasDebugInformation() const
{
    return false;
}

uint64_t LoadFileInterface::debugLoadAddress() const
{
    return 0;
}
