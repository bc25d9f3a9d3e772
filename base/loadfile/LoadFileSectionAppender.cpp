#include "LoadFileSectionAppender.h"

#include "ExpandingLoadFileSection.h"
#include "HException.h"
#include "LoadFileSections.h"

unsigned char *LoadFileSectionAppender::place(uint64_t address, uint32_t count)
{
    if (address + count > (uint64_t(1) << 32))
        throw HException("address overflow");
    if (!current || current->endAddress() != address) {
        current = new ExpandingLoadFileSection("", address);
        sections.add(current);
    }
    return current->grow(count);
}
