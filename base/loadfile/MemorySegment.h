#pragma once
// An inclusive range of target addresses with an access kind and an optional name.
// Addresses and sizes use all 64 bits, so a range of 4 GiB or more keeps its real extent.
#include <cstdint>
#include <string>

class MemorySegment
{
public:
    enum Access { ReadWrite = 0, ReadOnly = 1, WriteOnly = 2 };

    // The two addresses may come in either order; the name is copied (null for none).
    MemorySegment(uint64_t first, uint64_t second, int access, const char *name = nullptr);

    uint64_t start() const { return first; }
    uint64_t end() const { return last; }
    // Wraps to 0 only for the whole 64-bit address space.
    uint64_t size() const { return last - first + 1; }
    int access() const { return kind; }
    const char *name() const { return named ? text.c_str() : nullptr; }

    bool contains(uint64_t address) const { return first <= address && address <= last; }
    bool containsRange(uint64_t a, uint64_t b) const { return contains(a) && contains(b); }
    bool overlaps(const MemorySegment &other) const
    {
        return first <= other.last && other.first <= last;
    }
    // "0x100 - 0x1ff : readwrite" and a line end on standard output.
    void print() const;

private:
    friend class MemorySegmentList;

    uint64_t first;
    uint64_t last;
    int kind;
    bool named;
    std::string text;
};

// The order of segment lists: by start address.
bool segmentStartLess(const MemorySegment *a, const MemorySegment *b);
bool segmentStartLess(const MemorySegment *a, uint64_t address);
