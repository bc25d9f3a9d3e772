/* First-fit allocation from the kernel's static heap, blocks merged again when freed. */
#include "kernel.h"
#include "kernelconfig.h"

/* Header at the start of each block. The size includes the header, and next links free blocks in
   ascending address order. */
typedef struct Block
{
    struct Block *next;
    size_t size;
} Block;

static uint8_t ucHeap[configTOTAL_HEAP_SIZE] __attribute__((aligned(8)));
static Block start;
static size_t freeBytes;

static void initialise(void)
{
    Block *first = (Block *)ucHeap;
    first->size = sizeof ucHeap;
    first->next = 0;
    start.next = first;
    freeBytes = sizeof ucHeap;
}

void *pvPortMalloc(size_t size)
{
    if (!start.next && !freeBytes)
        initialise();
    /* Adds the header and rounds up to a multiple of 8: with an 8-byte header, a request for 512
       bytes takes 520. */
    size = (size + sizeof(Block) + 7) & ~(size_t)7;
    for (Block *previous = &start, *block = start.next; block; previous = block, block = block->next) {
        if (block->size < size)
            continue;
        /* Splits only when the rest can hold a header and as many bytes again. Otherwise the whole
           block is handed out with its size unchanged, so freeing it later returns the same count
           to freeBytes. */
        if (block->size - size >= 2 * sizeof(Block)) {
            Block *rest = (Block *)((uint8_t *)block + size);
            rest->size = block->size - size;
            rest->next = block->next;
            block->size = size;
            previous->next = rest;
        } else {
            previous->next = block->next;
        }
        freeBytes -= block->size;
        return block + 1;
    }
    return 0;
}

void vPortFree(void *pointer)
{
    if (!pointer)
        return;
    Block *block = (Block *)pointer - 1;
    freeBytes += block->size;
    Block *previous = &start;
    /* Stops at the last free block below this one; the merges need address order to find
       neighbours. */
    while (previous->next && previous->next < block)
        previous = previous->next;
    block->next = previous->next;
    previous->next = block;
    /* The following block is absorbed first, so the merge into the preceding one carries the
       combined size and link. */
    if (block->next && (uint8_t *)block + block->size == (uint8_t *)block->next) {
        block->size += block->next->size;
        block->next = block->next->next;
    }
    if (previous != &start && (uint8_t *)previous + previous->size == (uint8_t *)block) {
        previous->size += block->size;
        previous->next = block->next;
    }
}

size_t xPortGetFreeHeapSize(void)
{
    return freeBytes;
}
