#include "IntelHexBuffer.h"

IntelHexBuffer::IntelHexBuffer(const std::string &fileName) : RecordCodeBuffer(fileName, true)
{
}

void IntelHexBuffer::writeRecord(uint32_t start, const unsigned char *bytes, int count)
{
    const uint16_t upper = uint16_t(start >> 16);
    if (upper != upperAddress) {
        const unsigned char value[] = {static_cast<unsigned char>(upper >> 8), static_cast<unsigned char>(upper)};
        writeHexRecord(0, 4, value, 2);
        upperAddress = upper;
    }
    writeHexRecord(uint16_t(start), 0, bytes, count);
}

void IntelHexBuffer::writeClosing(uint32_t)
{
    writeHexRecord(0, 1, nullptr, 0);
}

void IntelHexBuffer::writeHexRecord(uint16_t offset, unsigned char type, const unsigned char *bytes, int count)
{
    char line[1 + 8 + 2 * 16 + 3];
    char *p = line;
    *p++ = ':';
    const unsigned char head[] = {static_cast<unsigned char>(count), static_cast<unsigned char>(offset >> 8),
                                  static_cast<unsigned char>(offset), type};
    unsigned char sum = 0;
    for (unsigned char byte : head) {
        sum = static_cast<unsigned char>(sum + byte);
        p = putHexByte(p, byte);
    }
    for (int i = 0; i < count; ++i) {
        sum = static_cast<unsigned char>(sum + bytes[i]);
        p = putHexByte(p, bytes[i]);
    }
    p = putHexByte(p, static_cast<unsigned char>(-sum));
    *p++ = '\n';
    writeLine(line, p);
}
