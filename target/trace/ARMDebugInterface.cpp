#include "ARMDebugInterface.h"

ARMDebugInterface::~ARMDebugInterface() = default;

void ARMDebugInterface::addExecutionCount(uint32_t address, uint64_t count)
{
    counts[address] += count;
    total += count;
}

uint64_t ARMDebugInterface::executionCount(uint32_t address) const
{
    auto found = counts.find(address);
    return found == counts.end() ? 0 : found->second;
}

void ARMDebugInterface::clearExecutionCounts()
{
    counts.clear();
    total = 0;
}

bool ARMDebugInterface::usesSoftwareITMDecoding() const
{
    return false;
}
