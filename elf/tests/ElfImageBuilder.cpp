/*
 * Turns lists of sections, symbols and programs into the bytes of an ELF file, in either class and
 * byte order. Callers fill the lists, using the number addSection returns to tie symbols and
 * programs to a section, and then call build(). It adds the string, symbol and name tables, lays
 * out the contents and the section table behind space kept for the header and program table, and
 * fills that space last, when the offsets are known. The offsets stay available for callers that
 * patch the image with put().
 */
#include "ElfImageBuilder.h"

// Section 0 is the null section that build() writes itself, so the size after the push is the new
// section's number: the first one added is 1.
int ElfImageBuilder::addSection(const Section &section)
{
    sections.push_back(section);
    return int(sections.size());
}

// Overwrites bytes that are already in the image. The value 0x1234 at width 2 uses shifts 8 and 0
// in big-endian order, giving 12 34, and 0 and 8 in little-endian order, giving 34 12. The width
// may be at most 8, as a larger shift is undefined.
void ElfImageBuilder::put(QByteArray &image, int offset, uint64_t value, int width) const
{
    for (int i = 0; i < width; ++i) {
        const int shift = bigEndian ? 8 * (width - 1 - i) : 8 * i;
        image[offset + i] = char((value >> shift) & 0xFF);
    }
}

namespace {

struct Writer
{
    const ElfImageBuilder &builder;
    QByteArray bytes;

    void number(uint64_t value, int width)
    {
        const int at = bytes.size();
        bytes.append(QByteArray(width, '\0'));
        builder.put(bytes, at, value, width);
    }
    void word(uint64_t value) { number(value, builder.is64 ? 8 : 4); }
};

} // namespace

QByteArray ElfImageBuilder::build()
{
    // Works on a copy, so build() can be called again without adding the generated tables twice.
    std::vector<Section> all = sections;
    if (!symbols.empty()) {
        Section strtab;
        strtab.name = ".strtab";
        strtab.type = 3;
        strtab.data.append('\0');
        Writer table{*this, {}};
        table.bytes.append(QByteArray(is64 ? 24 : 16, '\0'));
        for (const Symbol &s : symbols) {
            // The offset is the table's size before the name goes in. The table starts with a zero
            // byte, so a first symbol named entry gets 1 and the next name 7; an empty name points
            // at that zero byte.
            const uint64_t name = s.name.isEmpty() ? 0 : uint64_t(strtab.data.size());
            if (!s.name.isEmpty())
                strtab.data.append(s.name).append('\0');
            table.number(name, 4);
            // The two classes order the fields differently: 64-bit entries have info, other and
            // section index before value and size.
            if (is64) {
                table.number(s.info, 1);
                table.number(s.other, 1);
                table.number(s.sectionIndex, 2);
                table.number(s.value, 8);
                table.number(s.size, 8);
            } else {
                table.number(s.value, 4);
                table.number(s.size, 4);
                table.number(s.info, 1);
                table.number(s.other, 1);
                table.number(s.sectionIndex, 2);
            }
        }
        all.push_back(strtab);
        Section symtab;
        symtab.name = ".symtab";
        symtab.type = 2;
        symtab.data = table.bytes;
        // .strtab has just been pushed and .symtab has not, so the size is the number of .strtab:
        // with three sections added it is 4.
        symtab.link = uint32_t(all.size());
        symtab.entrySize = is64 ? 24 : 16;
        all.push_back(symtab);
    }
    Section shstrtab;
    shstrtab.name = ".shstrtab";
    shstrtab.type = 3;
    shstrtab.data.append('\0');
    std::vector<uint32_t> nameOffsets;
    all.push_back(shstrtab);
    for (const Section &s : all) {
        nameOffsets.push_back(uint32_t(all.back().data.size()));
        all.back().data.append(s.name).append('\0');
    }
    // The name table names itself too: its own name went in while it was last.

    const int headerSize = is64 ? 64 : 52, programSize = is64 ? 56 : 32, sectionSize = is64 ? 64 : 40;
    Writer out{*this, {}};
    out.bytes.append(QByteArray(headerSize, '\0'));
    out.bytes.append(QByteArray(int(programs.size()) * programSize, '\0'));
    // Indexed by section number, with entry 0 left at 0 for the null section, hence the i + 1
    // below.
    offsets.assign(all.size() + 1, 0);
    for (size_t i = 0; i < all.size(); ++i) {
        while (out.bytes.size() % 4)
            out.bytes.append('\0');
        offsets[i + 1] = uint64_t(out.bytes.size());
        // Type 8 has no bytes in the file. Its offset is recorded all the same, and its header
        // takes the size from noBitsSize.
        if (all[i].type != 8)
            out.bytes.append(all[i].data);
    }
    while (out.bytes.size() % 8)
        out.bytes.append('\0');
    const uint64_t shoff = uint64_t(out.bytes.size());
    out.bytes.append(QByteArray(sectionSize, '\0'));
    for (size_t i = 0; i < all.size(); ++i) {
        const Section &s = all[i];
        out.number(nameOffsets[i], 4);
        out.number(s.type, 4);
        out.word(s.flags);
        out.word(s.address);
        out.word(offsets[i + 1]);
        out.word(s.type == 8 ? s.noBitsSize : uint64_t(s.data.size()));
        out.number(s.link, 4);
        out.number(s.info, 4);
        out.word(1);
        out.word(s.entrySize);
    }

    QByteArray &b = out.bytes;
    // Seven of the 16 identification bytes; the other nine stay zero. They replace as many bytes
    // as they are, so nothing behind them moves.
    const char ident[] = {0x7F, 'E', 'L', 'F', char(is64 ? 2 : 1), char(bigEndian ? 2 : 1), 1};
    b.replace(0, int(sizeof ident), QByteArray(ident, int(sizeof ident)));
    int at = 16;
    // Each call moves at forward, so the order of the calls below is the file layout.
    auto field = [&](uint64_t value, int width) {
        put(b, at, value, width);
        at += width;
    };
    const int wordSize = is64 ? 8 : 4;
    field(type, 2);
    field(machine, 2);
    field(1, 4);
    field(entry, wordSize);
    field(programs.empty() ? 0 : uint64_t(headerSize), wordSize);
    field(shoff, wordSize);
    field(0x5000200, 4);
    field(uint64_t(headerSize), 2);
    field(uint64_t(programSize), 2);
    field(programs.size(), 2);
    field(uint64_t(sectionSize), 2);
    // Counts the null section too. The size alone, written next, is the number of the last
    // section, .shstrtab.
    field(all.size() + 1, 2);
    field(all.size(), 2);

    at = headerSize;
    for (const Program &p : programs) {
        // A section of 0 or less gives a program with no file bytes. offsets is indexed by section
        // number, while all starts with section 1, hence the - 1 there.
        const uint64_t offset = p.section > 0 ? offsets[size_t(p.section)] : 0;
        const uint64_t fileSize = p.section > 0 ? uint64_t(all[size_t(p.section - 1)].data.size()) : 0;
        field(p.type, 4);
        // The flags follow the type in a 64-bit record but come after the sizes in a 32-bit one.
        if (is64)
            field(p.flags, 4);
        field(offset, wordSize);
        field(p.virtualAddress, wordSize);
        field(p.physicalAddress, wordSize);
        field(fileSize, wordSize);
        field(p.memorySize ? p.memorySize : fileSize, wordSize);
        if (!is64)
            field(p.flags, 4);
        field(4, wordSize);
    }
    return b;
}
