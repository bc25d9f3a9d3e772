/*
 * Turns hand-written DWARF bytes into a loaded file that a test can query. A test writes its
 * sections with the chained byte writer and wraps unit contents with unitBytes. loadSections packs
 * them into an ELF image, and loadDwarfImage parses that image and reads its DWARF. Whatever the
 * reader reports goes into a string list, so a test can compare messages or require that there are
 * none.
 */
#include "DwarfTestSupport.h"

#include "ElfImageBuilder.h"

#include <cstdarg>
#include <cstring>

Bytes &Bytes::put(uint64_t v, int width)
{
    // The shift picks the byte for position i: put(0x1234, 2) writes 34 12, or 12 34 when
    // bigEndian is set. Higher bits of v that do not fit the width are dropped.
    for (int i = 0; i < width; ++i)
        data.append(char(bigEndian ? v >> (8 * (width - 1 - i)) : v >> (8 * i)));
    return *this;
}

Bytes &Bytes::uleb(uint64_t v)
{
    // The body runs before the test, so 0 still gives one byte; 0x80 gives 80 01.
    do {
        uint8_t byte = v & 0x7f;
        v >>= 7;
        data.append(char(v ? byte | 0x80 : byte));
    } while (v);
    return *this;
}

Bytes &Bytes::sleb(int64_t v)
{
    for (;;) {
        uint8_t byte = v & 0x7f;
        v >>= 7;
        // Bit 0x40 of the last byte is the sign when read back, so it has to agree with what is
        // left of v. -3 fits in the single byte 7d, while 64 needs c0 00 because a lone 40 would
        // read as -64.
        const bool done = (v == 0 && !(byte & 0x40)) || (v == -1 && (byte & 0x40));
        data.append(char(done ? byte : byte | 0x80));
        if (done)
            break;
    }
    return *this;
}

void RecordingDwarfFile::message(const char *format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Text beyond 1023 characters is cut off here.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    messages << QString::fromLatin1(buffer);
}

LoadedDwarf loadDwarfImage(const QByteArray &image, bool executable)
{
    LoadedDwarf l;
    l.elf = std::make_unique<ElfFile>(false, 0, 0);
    // The parser gets its own heap copy because the image may be a temporary, as it is when
    // loadSections calls this.
    auto *copy = new uint8_t[size_t(image.size())];
    std::memcpy(copy, image.constData(), size_t(image.size()));
    l.elf->parse(copy, uint64_t(image.size()));
    // Byte order and class come from the parsed ELF file, so parse has to run first.
    l.dwarf = std::make_unique<RecordingDwarfFile>(l.elf->byteOrder(), !l.elf->is64());
    // The reader is handed a plain pointer to the ELF file. LoadedDwarf declares elf before dwarf,
    // so the reader is destroyed first.
    l.dwarf->load(l.elf.get(), 0, false, false, executable);
    return l;
}

LoadedDwarf loadSections(const QMap<QByteArray, QByteArray> &sections, bool is64, bool executable)
{
    ElfImageBuilder builder(is64, false);
    // QMap iterates by key, so sections are added in name order, not in the order the test wrote
    // them.
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        ElfImageBuilder::Section section;
        section.name = it.key();
        section.data = it.value();
        builder.addSection(section);
    }
    return loadDwarfImage(builder.build(), executable);
}

QByteArray unitBytes(int version, const QByteArray &contents, uint8_t addressSize, uint32_t abbrevOffset)
{
    Bytes header;
    header.u32(0).u16(uint64_t(version));
    // Version 5 adds a unit type byte and moves the address size ahead of the abbreviation offset.
    // The header is 12 bytes long there and 11 before, which tests rely on when they work out
    // entry offsets.
    if (version >= 5)
        header.u8(1).u8(addressSize).u32(abbrevOffset);
    else
        header.u32(abbrevOffset).u8(addressSize);
    header.raw(contents);
    Bytes length;
    // The length field does not count its own 4 bytes: 10 bytes of contents in a version 4 unit
    // make 21 bytes with a stored length of 17.
    length.u32(uint64_t(header.size() - 4));
    header.data.replace(0, 4, length.data);
    return header.data;
}
