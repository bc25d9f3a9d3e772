#include "RecordCodeBuffer.h"

namespace {
const char upperDigits[] = "0123456789ABCDEF";
const char lowerDigits[] = "0123456789abcdef";
} // namespace

char *putHexByte(char *out, unsigned char byte, bool lowerCase)
{
    const char *digits = lowerCase ? lowerDigits : upperDigits;
    out[0] = digits[byte >> 4];
    out[1] = digits[byte & 15];
    return out + 2;
}

char *putHexNumber(char *out, uint32_t value, int digits)
{
    for (int i = digits - 1; i >= 0; --i)
        *out++ = upperDigits[(value >> (4 * i)) & 15];
    return out;
}

RecordCodeBuffer::RecordCodeBuffer(const std::string &fileName, bool splitAt64K)
    : CodeBuffer(fileName), splitAt64K(splitAt64K)
{
}

void RecordCodeBuffer::setAddress(uint32_t newAddress)
{
    if (newAddress == address)
        return;
    flushRecord();
    address = recordStart = newAddress;
}

void RecordCodeBuffer::flushRecord()
{
    if (pendingCount == 0)
        return;
    writeRecord(recordStart, pending, pendingCount);
    pendingCount = 0;
    recordStart = address;
}

bool RecordCodeBuffer::finish(uint32_t startAddress)
{
    flushRecord();
    writeClosing(startAddress);
    return flushStream();
}

void RecordCodeBuffer::writeLine(const char *begin, const char *end)
{
    writeOut(begin, size_t(end - begin));
}
