#pragma once
// Reads a raw binary image: the whole file as one section "data" at the load address its user
// gives, pointing into the file's bytes without copying them.
#include "StandardLoadFile.h"

#include <memory>

class BinaryLoadFile : public StandardLoadFile
{
public:
    // Reads the whole file; throws HException "cannot open <name>" or "cannot read <name>".
    explicit BinaryLoadFile(const char *fileName);

    bool hasAddresses() const override { return false; }
    // A new address drops the sections, to be built again there on the next use.
    void setLoadAddress(uint64_t address) override;

protected:
    bool readSections() override;

private:
    void resetSections();

    std::unique_ptr<unsigned char[]> bytes;
    uint64_t fileSize = 0;
    uint64_t loadAddress = 0;
};
