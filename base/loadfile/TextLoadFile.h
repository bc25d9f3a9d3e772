#pragma once
// The base of the readers of text formats: the file says where its bytes belong, and the
// sections are complete when the constructor returns.
#include "StandardLoadFile.h"

class TextLoadFile : public StandardLoadFile
{
public:
    bool hasAddresses() const override { return true; }
    void setLoadAddress(uint64_t) override {}

protected:
    bool readSections() override { return true; }
};
