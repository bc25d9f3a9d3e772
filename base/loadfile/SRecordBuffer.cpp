#include "SRecordBuffer.h"

#include <algorithm>

namespace {
const size_t longestHeaderName = 254;
}

SRecordBuffer::SRecordBuffer(const std::string &fileName) : RecordCodeBuffer(fileName, false)
{
    const size_t length = std::min(fileName.size(), longestHeaderName);
    writeSRecord('0', reinterpret_cast<const unsigned char *>(fileName.data()), int(length));
}

void SRecordBuffer::writeRecord(uint32_t start, const unsigned char *bytes, int count)
{
    const int addressBytes = start < 0x10000 ? 2 : start < 0xFFFFFF ? 3 : 4;
    unsigned char fields[4 + 16];
    for (int i = 0; i < addressBytes; ++i)
        fields[i] = static_cast<unsigned char>(start >> (8 * (addressBytes - 1 - i)));
    std::copy(bytes, bytes + count, fields + addressBytes);
    writeSRecord(char('0' + addressBytes - 1), fields, addressBytes + count);
}

void SRecordBuffer::writeClosing(uint32_t startAddress)
{
    const unsigned char fields[] = {static_cast<unsigned char>(startAddress >> 8),
                                    static_cast<unsigned char>(startAddress)};
    writeSRecord('9', fields, 2);
}

void SRecordBuffer::writeSRecord(char type, const unsigned char *fields, int count)
{
    char line[4 + 2 * 256 + 4];
    char *p = line;
    *p++ = 'S';
    *p++ = type;
    unsigned char sum = static_cast<unsigned char>(count + 1);
    p = putHexByte(p, sum);
    for (int i = 0; i < count; ++i) {
        sum = static_cast<unsigned char>(sum + fields[i]);
        p = putHexByte(p, fields[i]);
    }
    p = putHexByte(p, static_cast<unsigned char>(~sum));
    *p++ = '\n';
    writeLine(line, p);
}
