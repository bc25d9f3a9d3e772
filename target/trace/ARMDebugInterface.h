#pragma once
// The debug interface of an ARM core as trace uses it: ETM programming and the trace buffer are its
// bases; it owns the trace list and the execution counts that coverage and profile displays read,
// and reads target memory.
#include "ARMETBInterface.h"
#include "ARMETMInterface.h"
#include "ExecutionCounts.h"
#include "TraceItemList.h"

#include <cstdint>

class ARMDebugInterface : public ARMETMInterface, public ARMETBInterface
{
public:
    ~ARMDebugInterface() override;

    TraceItemList &traceItems() { return items; }
    void addExecutionCount(uint32_t address, uint64_t count) { counts.add(address, count); }
    uint64_t executionCount(uint32_t address) const { return counts.count(address); }
    uint64_t totalExecutionCount() const { return counts.totalCount(); }
    void clearExecutionCounts() { counts.clear(); }

    // A word of target memory (M-profile interfaces; DWT comparators are read this way).
    virtual uint32_t readWord(uint32_t address) = 0;
    // True when the ITM is not the ARMv7-M one, whose packets need the simpler decoding.
    virtual bool usesSoftwareITMDecoding() const;

private:
    TraceItemList items;
    ExecutionCounts counts;
};
