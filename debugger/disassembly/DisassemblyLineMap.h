#pragma once
// The two-way map between the lines of a disassembly listing and the instructions they show: the
// producer adds lines and sorts once; editors look lines and addresses up by binary search.
#include <QStringList>
#include <cstdint>
#include <vector>

class DisassemblyLineMap
{
public:
    struct AddressEntry
    {
        uint64_t address;
        int32_t byteCount;
        int32_t line;
    };
    struct LineEntry
    {
        int32_t line;
        uint64_t address;
        int32_t byteCount;
    };

    void addLine(int32_t line, uint64_t address, int32_t byteCount);
    void sort();
    // Only the exact start of an instruction with a non-zero length is found.
    bool lookupAddress(uint64_t address, int32_t &line) const;
    bool lookupLine(int32_t line, uint64_t &address, int32_t &byteCount) const;
    void clear();
    bool isEmpty() const { return byAddress.empty(); }

    QStringList lines;
    std::vector<AddressEntry> byAddress;
    std::vector<LineEntry> byLine;
};
