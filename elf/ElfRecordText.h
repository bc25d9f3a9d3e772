#pragma once
// Builds one dump record's text in a buffer and writes it with one call: the record dumps of large
// files spend most of their time formatting, and "0x%X" fields need no format parsing.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <string>

class ElfRecordText
{
public:
    // A record's text fits without growing the buffer on the way.
    ElfRecordText() { buffer.reserve(1024); }

    ElfRecordText &operator<<(const char *text)
    {
        buffer += text;
        return *this;
    }
    ElfRecordText &operator<<(const QString &text)
    {
        const QByteArray latin1 = text.toLatin1();
        buffer.append(latin1.constData(), size_t(latin1.size()));
        return *this;
    }
    ElfRecordText &operator<<(const QByteArray &text)
    {
        buffer.append(text.constData(), size_t(text.size()));
        return *this;
    }
    ElfRecordText &operator<<(char c)
    {
        buffer += c;
        return *this;
    }
    // "0x" and the value in uppercase hexadecimal with at least `digits` digits, as "0x%0*X" writes it.
    ElfRecordText &hex(uint64_t value, int digits = 1)
    {
        char text[16];
        int count = 0;
        do {
            text[count++] = "0123456789ABCDEF"[value & 0xF];
            value >>= 4;
        } while (value);
        buffer += "0x";
        for (; digits > count; --digits)
            buffer += '0';
        while (count)
            buffer += text[--count];
        return *this;
    }
    ElfRecordText &decimal(int64_t value)
    {
        char text[24];
        int count = 0;
        uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
        do {
            text[count++] = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (value < 0)
            buffer += '-';
        while (count)
            buffer += text[--count];
        return *this;
    }
    // Long listings go out in blocks, so their text is never held whole.
    void flushAbove(FILE *stream, size_t limit)
    {
        if (buffer.size() > limit) {
            write(stream);
            buffer.clear();
        }
    }
    void write(FILE *stream) const { std::fwrite(buffer.data(), 1, buffer.size(), stream); }

private:
    std::string buffer;
};
