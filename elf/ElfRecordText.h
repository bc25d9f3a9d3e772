#pragma once
// Builds one dump record's text in a buffer and writes it with one call: the record dumps of large
// files spend most of their time formatting, so a record is put together on the stack, the heap
// taking over only for text that outgrows it, and "0x%X" fields need no format parsing.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

class ElfRecordText
{
public:
    ElfRecordText() = default;
    ElfRecordText(const ElfRecordText &) = delete;
    ElfRecordText &operator=(const ElfRecordText &) = delete;

    ElfRecordText &operator<<(const char *text)
    {
        append(text, std::strlen(text));
        return *this;
    }
    // As QString::toLatin1 converts it: a character past Latin-1 becomes '?'.
    ElfRecordText &operator<<(const QString &text)
    {
        const size_t count = size_t(text.size());
        reserve(count);
        const QChar *characters = text.constData();
        for (size_t i = 0; i < count; ++i) {
            const ushort code = characters[i].unicode();
            end[i] = code > 0xFF ? '?' : char(code);
        }
        end += count;
        return *this;
    }
    ElfRecordText &operator<<(const QByteArray &text)
    {
        append(text.constData(), size_t(text.size()));
        return *this;
    }
    ElfRecordText &operator<<(char c)
    {
        reserve(1);
        *end++ = c;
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
        const int zeros = digits > count ? digits - count : 0;
        reserve(size_t(2 + zeros + count));
        *end++ = '0';
        *end++ = 'x';
        for (int i = 0; i < zeros; ++i)
            *end++ = '0';
        while (count)
            *end++ = text[--count];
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
        reserve(size_t(count + 1));
        if (value < 0)
            *end++ = '-';
        while (count)
            *end++ = text[--count];
        return *this;
    }
    // Long listings go out in blocks, so their text is never held whole.
    void flushAbove(FILE *stream, size_t limit)
    {
        if (size() > limit) {
            write(stream);
            end = begin;
        }
    }
    void write(FILE *stream) const { std::fwrite(begin, 1, size(), stream); }

private:
    size_t size() const { return size_t(end - begin); }
    void append(const char *bytes, size_t count)
    {
        reserve(count);
        std::memcpy(end, bytes, count);
        end += count;
    }
    // Room for `count` more bytes.
    void reserve(size_t count)
    {
        if (count <= size_t(limit - end))
            return;
        const size_t used = size();
        size_t capacity = size_t(limit - begin) * 2;
        while (capacity < used + count)
            capacity *= 2;
        std::unique_ptr<char[]> grown(new char[capacity]);
        std::memcpy(grown.get(), begin, used);
        heap = std::move(grown);
        begin = heap.get();
        end = begin + used;
        limit = begin + capacity;
    }

    char local[1024];
    std::unique_ptr<char[]> heap;
    char *begin = local;
    char *end = local;
    char *limit = local + sizeof local;
};
