#include "TekHexBuffer.h"

#include "HexByteParsing.h"

TekHexBuffer::TekHexBuffer(const std::string &fileName) : RecordCodeBuffer(fileName, false)
{
}

void TekHexBuffer::writeRecord(uint32_t start, const unsigned char *bytes, int count)
{
    writeTekRecord('6', start, bytes, count);
}

void TekHexBuffer::writeClosing(uint32_t startAddress)
{
    address = recordStart = startAddress;
    writeTekRecord('8', startAddress, nullptr, 0);
}

void TekHexBuffer::writeTekRecord(char type, uint32_t start, const unsigned char *bytes, int count)
{
    int addressDigits = 1;
    while (addressDigits < 8 && (start >> (4 * addressDigits)) != 0)
        ++addressDigits;
    char line[1 + 6 + 8 + 2 * 16 + 1];
    char *p = line;
    *p++ = '%';
    p = putHexByte(p, static_cast<unsigned char>(6 + addressDigits + 2 * count));
    *p++ = type;
    char *checksum = p;
    p += 2;
    *p++ = "0123456789ABCDEF"[addressDigits];
    p = putHexNumber(p, start, addressDigits);
    for (int i = 0; i < count; ++i)
        p = putHexByte(p, bytes[i]);
    unsigned sum = 0;
    for (const char *digit = line + 1; digit != p; ++digit)
        if (digit < checksum || digit >= checksum + 2)
            sum += unsigned(hexDigitValue(*digit));
    putHexByte(checksum, static_cast<unsigned char>(sum));
    *p++ = '\n';
    writeLine(line, p);
}
