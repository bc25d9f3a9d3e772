#pragma once
// The base of the text writers: bytes collect into a pending record of at most 16, which goes
// out when it is full, when the address jumps, or at the top of the address space.
#include "CodeBuffer.h"

class RecordCodeBuffer : public CodeBuffer
{
public:
    void setAddress(uint32_t address) override;
    void writeByte(unsigned char byte) override { put(byte); }
    bool finish(uint32_t startAddress) override;

protected:
    // `splitAt64K` keeps records from crossing a 64 KiB boundary.
    RecordCodeBuffer(const std::string &fileName, bool splitAt64K);
    // Writes the pending bytes, if any, as one record.
    void flushRecord();
    virtual void writeRecord(uint32_t start, const unsigned char *bytes, int count) = 0;
    virtual void writeClosing(uint32_t startAddress) = 0;
    // Writes one line that the caller formatted.
    void writeLine(const char *begin, const char *end);

    uint32_t recordStart = 0;

private:
    void put(unsigned char byte)
    {
        pending[pendingCount++] = byte;
        const uint32_t stored = address++;
        // A record ends at the top of the address space instead of wrapping round to 0.
        if (pendingCount == recordSize || address == 0 || (splitAt64K && (stored & 0xFFFF) == 0xFFFF))
            flushRecord();
    }

    static const int recordSize = 16;
    unsigned char pending[recordSize];
    int pendingCount = 0;
    bool splitAt64K;
};

// Formatting helpers for the writers: two digits per byte, leading zeros kept.
char *putHexByte(char *out, unsigned char byte, bool lowerCase = false);
// `digits` hex digits of the value, upper case.
char *putHexNumber(char *out, uint32_t value, int digits);
