#pragma once
// One section of a load file: a run of bytes at a target address. The bytes belong to the file;
// a consumer that must change them asks for a private copy.
#include <cstdint>

class LoadFileSectionInterface
{
public:
    virtual ~LoadFileSectionInterface();
    // Never null, possibly empty.
    virtual const char *name() const = 0;
    virtual uint64_t address() const = 0;
    virtual uint32_t size() const = 0;
    // The private copy when `preferCopy` and one exists, otherwise the source bytes (null for a
    // section that never received any).
    virtual const unsigned char *data(bool preferCopy) const = 0;
    // Made on the first call, handed out again by later ones.
    virtual unsigned char *copyData() = 0;
    virtual void releaseCopy() = 0;

    // Same place, same size and the same source bytes (or none on both sides); names and copies
    // take no part.
    bool equals(const LoadFileSectionInterface &other) const;
    uint64_t endAddress() const { return address() + size(); }
};

// The order of sorted sections: by address.
bool sectionAddressLess(const LoadFileSectionInterface *a, const LoadFileSectionInterface *b);
