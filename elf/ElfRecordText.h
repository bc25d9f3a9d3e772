#pragma once
// Builds one dump record's text in a buffer and writes it with one call: the record dumps of large
// files spend most of their time formatting, and "0x%X" fields need no format parsing.
#include <QString>
#include <cstdint>
#include <cstdio>
#include <string>

class ElfRecordText
{
public:
    ElfRecordText &operator<<(const char *text)
    {
        buffer += text;
        return *this;
    }
    ElfRecordText &operator<<(const QString &text)
    {
        buffer += text.toLatin1().constData();
        return *this;
    }
    // "0x" and the value in uppercase hexadecimal without leading zeros, as "0x%X" writes it.
    ElfRecordText &hex(uint64_t value)
    {
        char digits[16];
        int count = 0;
        do {
            digits[count++] = "0123456789ABCDEF"[value & 0xF];
            value >>= 4;
        } while (value);
        buffer += "0x";
        while (count)
            buffer += digits[--count];
        return *this;
    }
    void write(FILE *stream) const { std::fwrite(buffer.data(), 1, buffer.size(), stream); }

private:
    std::string buffer;
};
