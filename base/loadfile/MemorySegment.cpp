#include "MemorySegment.h"

#include <cstdio>

MemorySegment::MemorySegment(uint64_t firstAddress, uint64_t secondAddress, int access, const char *name)
    : first(firstAddress < secondAddress ? firstAddress : secondAddress),
      last(firstAddress < secondAddress ? secondAddress : firstAddress),
      kind(access),
      named(name != nullptr),
      text(name ? name : "")
{
}

void MemorySegment::print() const
{
    static const char *const accessNames[] = {"readwrite", "readonly", "writeonly"};
    std::printf("0x%llx - 0x%llx : %s\n", static_cast<unsigned long long>(first),
                static_cast<unsigned long long>(last),
                kind >= 0 && kind <= 2 ? accessNames[kind] : "");
}

bool segmentStartLess(const MemorySegment *a, const MemorySegment *b)
{
    return a->start() < b->start();
}

bool segmentStartLess(const MemorySegment *a, uint64_t address)
{
    return a->start() < address;
}
