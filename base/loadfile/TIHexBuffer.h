#pragma once
// Writes TI text: an "@" address line wherever a run does not continue the last line, lines of
// lower-case bytes, and "q" at the end.
#include "RecordCodeBuffer.h"

class TIHexBuffer : public RecordCodeBuffer
{
public:
    explicit TIHexBuffer(const std::string &fileName);

protected:
    void writeRecord(uint32_t start, const unsigned char *bytes, int count) override;
    void writeClosing(uint32_t startAddress) override;

private:
    // Where the last line ended; no address can match it before the first line.
    uint64_t lastEnd = UINT64_MAX;
};
