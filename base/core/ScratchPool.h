#pragma once
// Short-lived memory handed out from large blocks; releasing the pool recycles the
// blocks through one process-wide free list instead of returning them to the heap.
#include <cstddef>

class ScratchPool
{
public:
    ScratchPool() = default;
    ~ScratchPool();
    ScratchPool(const ScratchPool &) = delete;
    ScratchPool &operator=(const ScratchPool &) = delete;

    // Memory for n bytes, rounded up to a multiple of 8, valid until releaseAll.
    void *allocate(size_t n);
    // Fills every block with 0xFE and moves it to the free list.
    void releaseAll();

    struct Block;

private:
    Block *blocks = nullptr;
    size_t used = 0;
    size_t size = 0;
};

// Makes the pool current and returns the previous one.
ScratchPool *setCurrentScratchPool(ScratchPool *pool);
// Allocates from the current pool, which is created on first use.
void *scratchAllocate(size_t n);
