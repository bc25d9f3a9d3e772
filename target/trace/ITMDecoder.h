#pragma once
// The ITM decoder over a captured trace-port or trace-buffer stream, writing into the trace list.
#include "ARMITMDecoder.h"
#include "CoreSightDeformatter.h"

class ARMDebugInterface;
class TraceItemList;

class ITMDecoder : public ARMITMDecoder, public CoreSightDeformatter
{
public:
    ITMDecoder(TargetInterface &target, ARMDebugInterface &debug, const uint8_t *data,
               size_t length, bool startsAligned, int traceID);
    ~ITMDecoder() override;

    bool nextByte(uint8_t &byte) override;
    void pushBackByte(uint8_t byte) override;
    uint32_t readComparator(int n) override;
    void addItem(uint32_t address, int size, uint32_t value, TraceItemKind kind) override;
    void setTimestamp(uint64_t value) override;

    // DWT comparator n as the M-profile debug interface reads it.
    static uint32_t readDWTComparator(ARMDebugInterface &debug, int n);

private:
    TargetInterface &target;
    ARMDebugInterface &debug;
    TraceItemList &items;
};
