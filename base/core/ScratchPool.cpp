/*
 * Hands out memory by advancing an offset through the newest block, and takes another block when
 * the request does not fit. Single allocations are not freed; a release moves the whole chain to
 * the shared free list, where other pools can pick the blocks up.
 */
#include "ScratchPool.h"

#include "ByteArrayHolder.h"

#include <algorithm>
#include <cstring>
#include <new>

// One block of pool memory, linked into a pool or into the free list.
struct ScratchPool::Block
{
    explicit Block(size_t n) : bytes(n), length(n) {}
    ByteArrayHolder bytes;
    size_t length;
    Block *next = nullptr;
};

namespace {

const size_t minimumBlockSize = 8192;

ScratchPool::Block *freeBlocks = nullptr;
ScratchPool *currentPool = nullptr;

ScratchPool::Block *takeFreeBlock(size_t wanted)
{
    // First fit. Walking the links rather than the blocks lets the head and a middle block be
    // unlinked the same way.
    for (ScratchPool::Block **link = &freeBlocks; *link; link = &(*link)->next) {
        ScratchPool::Block *block = *link;
        if (block->length >= wanted) {
            *link = block->next;
            return block;
        }
    }
    return nullptr;
}

}

ScratchPool::~ScratchPool()
{
    releaseAll();
}

void *ScratchPool::allocate(size_t n)
{
    // Rounding up would otherwise wrap a huge request round to 0.
    if (n > SIZE_MAX - 7)
        throw std::bad_alloc();
    // 13 becomes 20, then 16; 16 stays 16.
    n = (n + 7) & ~size_t(7);
    if (blocks && n <= size - used) {
        void *memory = blocks->bytes.data() + used;
        used += n;
        return memory;
    }
    // A larger request gets a block of its own size. The rest of the previous block stays unused
    // until the release.
    const size_t wanted = std::max(n, minimumBlockSize);
    Block *block = takeFreeBlock(wanted);
    if (!block)
        block = new Block(wanted);
    block->next = blocks;
    blocks = block;
    used = n;
    size = block->length;
    return block->bytes.data();
}

void ScratchPool::releaseAll()
{
    while (Block *block = blocks) {
        blocks = block->next;
        // Stale pointers into released memory then show up as 0xFEFEFEFE.
        std::memset(block->bytes.data(), 0xFE, block->length);
        block->next = freeBlocks;
        freeBlocks = block;
    }
    used = 0;
    size = 0;
}

ScratchPool *setCurrentScratchPool(ScratchPool *pool)
{
    ScratchPool *previous = currentPool;
    currentPool = pool;
    return previous;
}

void *scratchAllocate(size_t n)
{
    if (!currentPool)
        currentPool = new ScratchPool;
    return currentPool->allocate(n);
}
