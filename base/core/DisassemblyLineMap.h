#pragma once
// Which line of a disassembly listing stands for which instruction, both ways: the producer
// adds an entry per instruction line and sorts once; editors and windows look up by
// address (current-location marker) or by line (breakpoints, run to cursor).
#include <QStringList>

#include <cstdint>
#include <vector>

class DisassemblyLineMap
{
public:
    struct AddressEntry {
        uint64_t address;
        int32_t byteCount;
        int32_t line;
    };
    struct LineEntry {
        int32_t line;
        uint64_t address;
        int32_t byteCount;
    };

    void addLine(int line, uint64_t address, int byteCount);
    void sort();
    // Only the exact start address of an instruction with a non-zero byte count is found.
    bool lookupAddress(uint64_t address, int *line) const;
    bool lookupLine(int line, uint64_t *address, int *byteCount) const;
    void clear();
    bool isEmpty() const;

    QStringList lines;
    std::vector<AddressEntry> byAddress;
    std::vector<LineEntry> byLine;
};
