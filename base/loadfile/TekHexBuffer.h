#pragma once
// Writes Tektronix extended hex: data records with a digit-sum checksum and a termination
// record carrying the start address.
#include "RecordCodeBuffer.h"

class TekHexBuffer : public RecordCodeBuffer
{
public:
    explicit TekHexBuffer(const std::string &fileName);

protected:
    void writeRecord(uint32_t start, const unsigned char *bytes, int count) override;
    void writeClosing(uint32_t startAddress) override;

private:
    void writeTekRecord(char type, uint32_t start, const unsigned char *bytes, int count);
};
