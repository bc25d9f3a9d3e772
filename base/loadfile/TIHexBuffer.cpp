#include "TIHexBuffer.h"

TIHexBuffer::TIHexBuffer(const std::string &fileName) : RecordCodeBuffer(fileName, false)
{
}

void TIHexBuffer::writeRecord(uint32_t start, const unsigned char *bytes, int count)
{
    char line[10 + 3 * 16];
    char *p = line;
    if (start != lastEnd) {
        *p++ = '@';
        p = putHexNumber(p, start, 8);
        *p++ = '\n';
    }
    for (int i = 0; i < count; ++i) {
        if (i)
            *p++ = ' ';
        p = putHexByte(p, bytes[i], true);
    }
    *p++ = '\n';
    writeLine(line, p);
    lastEnd = uint64_t(start) + unsigned(count);
}

void TIHexBuffer::writeClosing(uint32_t)
{
    writeLine("q\n", "q\n" + 2);
}
