#pragma once
// What the DWARF tests share: a byte writer for hand-made sections, ELF images holding them,
// a DwarfFile that keeps its messages, and loading an image into one.
#include "DwarfFile.h"
#include "ElfFile.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <cstdio>
#include <memory>

// Little-endian unless told otherwise.
struct Bytes
{
    Bytes &u8(uint64_t v) { return put(v, 1); }
    Bytes &u16(uint64_t v) { return put(v, 2); }
    Bytes &u32(uint64_t v) { return put(v, 4); }
    Bytes &u64(uint64_t v) { return put(v, 8); }
    Bytes &put(uint64_t v, int width);
    Bytes &uleb(uint64_t v);
    Bytes &sleb(int64_t v);
    Bytes &str(const char *text) { data.append(text, int(qstrlen(text)) + 1); return *this; }
    Bytes &raw(const QByteArray &bytes) { data.append(bytes); return *this; }
    int size() const { return data.size(); }

    QByteArray data;
    bool bigEndian = false;
};

class RecordingDwarfFile : public DwarfFile
{
public:
    using DwarfFile::DwarfFile;
    void message(const char *format, ...) override __attribute__((format(printf, 2, 3)));
    QStringList messages;
};

struct LoadedDwarf
{
    std::unique_ptr<ElfFile> elf;
    std::unique_ptr<RecordingDwarfFile> dwarf;
};

// An ELF file of the class holding the named sections, with its DWARF loaded.
LoadedDwarf loadSections(const QMap<QByteArray, QByteArray> &sections, bool is64 = false, bool executable = false);
LoadedDwarf loadDwarfImage(const QByteArray &image, bool executable = false);

// A unit header of the version (32-bit format), the unit's contents after it and its length patched.
QByteArray unitBytes(int version, const QByteArray &contents, uint8_t addressSize = 4, uint32_t abbrevOffset = 0);

// What a printing operation writes to a stream.
template <typename Print> QByteArray printed(Print print)
{
    char *buffer = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&buffer, &size);
    print(stream);
    std::fclose(stream);
    QByteArray text(buffer, int(size));
    std::free(buffer);
    return text;
}
