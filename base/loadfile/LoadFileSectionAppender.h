#pragma once
// Places the bytes of text records into sections: a record that continues the current section
// grows it, any other starts a new section. Addresses are 32-bit, and no record may run past
// the top of that space.
#include <cstdint>

class ExpandingLoadFileSection;
class LoadFileSections;

class LoadFileSectionAppender
{
public:
    explicit LoadFileSectionAppender(LoadFileSections &sections) : sections(sections) {}

    // Room for `count` bytes at `address`, for the caller to fill; throws HException
    // "address overflow" when the bytes would pass 0xFFFFFFFF.
    unsigned char *place(uint64_t address, uint32_t count);

private:
    LoadFileSections &sections;
    ExpandingLoadFileSection *current = nullptr;
};
