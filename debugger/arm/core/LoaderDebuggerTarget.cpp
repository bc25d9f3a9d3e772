/*
 * Every memory access of the evaluator goes through one private accessor, which asks the target
 * for its debug memory interface on each call and throws when there is none, so the forwarding
 * methods need no null check of their own.
 */
#include "LoaderDebuggerTarget.h"

#include "base/core/HException.h"
#include "target/core/TargetInterface.h"
#include "target/memory/TargetMemoryInterface.h"

TargetMemoryInterface &LoaderDebuggerTarget::memory() const
{
    TargetMemoryInterface *memory = target ? target->debugMemoryInterface() : nullptr;
    // A null target and a target that has no interface end in the same exception.
    if (!memory)
        throw HException("the target has no memory to read");
    return *memory;
}

bool LoaderDebuggerTarget::readMemory(uint64_t address, uint32_t length, unsigned char *buffer)
{
    return memory().peekBytes(address, length, buffer);
}

void LoaderDebuggerTarget::writeMemory(uint64_t address, uint32_t length, const unsigned char *buffer)
{
    memory().pokeBytes(address, length, buffer);
}

QString LoaderDebuggerTarget::readString(uint64_t address, uint32_t maxLength, uint32_t chunkSize, uint32_t alignment)
{
    return memory().peekString(address, maxLength, chunkSize, alignment);
}

uint64_t LoaderDebuggerTarget::peekSized(uint64_t address, int size)
{
    return memory().peekUint(address, size);
}

const MemorySegmentList &LoaderDebuggerTarget::memoryMap()
{
    return memory().memorySegments();
}
