#pragma once
// Writes the suite's hex listing: per line an eight-digit address and up to 16 bytes.
#include "RecordCodeBuffer.h"

class HexBuffer : public RecordCodeBuffer
{
public:
    explicit HexBuffer(const std::string &fileName);

protected:
    void writeRecord(uint32_t start, const unsigned char *bytes, int count) override;
    void writeClosing(uint32_t) override {}
};
