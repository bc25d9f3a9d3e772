#pragma once
// A section filled from target memory: the name, address and size of the section it copies, and
// a buffer of that size which it owns.
#include "StandardLoadFileSection.h"

class UploadLoadFileSection : public StandardLoadFileSection
{
public:
    // The buffer starts as zeros.
    UploadLoadFileSection(const char *name, uint64_t address, uint32_t size);
    ~UploadLoadFileSection() override;

    // Where the uploaded bytes go.
    unsigned char *buffer() { return bytes.get(); }

private:
    std::unique_ptr<unsigned char[]> bytes;
};
