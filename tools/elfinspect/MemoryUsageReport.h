#pragma once
// The memory-usage table that the build shows after every link: for each named region of a
// "NAME,START,SIZE,..." list, the span the file's sections occupy, the region's size and the
// percentage used. Sections count at their address and, when loaded from elsewhere, at their
// load address too, as the linker counts them.
#include <QString>
#include <QStringList>
#include <cstdint>

class ElfFile;

class MemoryUsageReport
{
public:
    // False when the list is not made of triples; the lines are then empty.
    static bool lines(const ElfFile &elf, const QString &segments, QStringList &lines);
    // The number in C notation (0x, leading 0 for octal, else decimal); 0 when it cannot be read.
    static uint64_t number(const QString &text);
    // used × 1000 / size truncated, in tenths: "37.5%"; "0.0%" for a size of 0.
    static QString percentText(uint64_t used, uint64_t size);
};
