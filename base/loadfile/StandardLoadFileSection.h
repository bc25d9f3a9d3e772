#pragma once
// The section that every reader makes: a name, an address and bytes that it does not own,
// with a private copy made on demand.
#include "LoadFileSectionInterface.h"

#include <memory>
#include <string>

class StandardLoadFileSection : public LoadFileSectionInterface
{
public:
    // `name` must not be null; `bytes` stay the caller's.
    StandardLoadFileSection(const char *name, uint64_t address, uint32_t size, const unsigned char *bytes);
    ~StandardLoadFileSection() override;

    const char *name() const override { return label.c_str(); }
    uint64_t address() const override { return start; }
    uint32_t size() const override { return length; }
    const unsigned char *data(bool preferCopy) const override;
    unsigned char *copyData() override;
    void releaseCopy() override { copy.reset(); }

protected:
    std::string label;
    uint64_t start;
    uint32_t length;
    const unsigned char *source;
    std::unique_ptr<unsigned char[]> copy;
};
