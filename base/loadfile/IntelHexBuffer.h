#pragma once
// Writes Intel hex: data records of at most 16 bytes that never cross a 64 KiB boundary,
// extended linear address records where the upper half changes, and the end-of-file record.
#include "RecordCodeBuffer.h"

class IntelHexBuffer : public RecordCodeBuffer
{
public:
    explicit IntelHexBuffer(const std::string &fileName);

protected:
    void writeRecord(uint32_t start, const unsigned char *bytes, int count) override;
    void writeClosing(uint32_t startAddress) override;

private:
    void writeHexRecord(uint16_t offset, unsigned char type, const unsigned char *bytes, int count);

    uint16_t upperAddress = 0;
};
