#include "HexBuffer.h"

HexBuffer::HexBuffer(const std::string &fileName) : RecordCodeBuffer(fileName, false)
{
}

void HexBuffer::writeRecord(uint32_t start, const unsigned char *bytes, int count)
{
    char line[8 + 3 * 16 + 1];
    char *p = putHexNumber(line, start, 8);
    for (int i = 0; i < count; ++i) {
        *p++ = ' ';
        p = putHexByte(p, bytes[i]);
    }
    *p++ = '\n';
    writeLine(line, p);
}
