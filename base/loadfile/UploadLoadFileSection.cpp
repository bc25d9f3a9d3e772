#include "UploadLoadFileSection.h"

UploadLoadFileSection::UploadLoadFileSection(const char *name, uint64_t address, uint32_t size)
    : StandardLoadFileSection(name, address, size, nullptr), bytes(new unsigned char[size]())
{
    source = bytes.get();
}

UploadLoadFileSection::~UploadLoadFileSection() = default;
