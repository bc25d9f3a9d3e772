#pragma once
// The ITM half of a combined ETM and ITM decoder: ITM bytes wait in a queue, each tagged with the
// length the trace list had when it arrived, and the items decoded from them are merged into the
// trace list in front of the first ETM item decoded after them.
#include "ARMITMDecoder.h"

#include <cstddef>
#include <vector>

class ARMDebugInterface;
class TraceItemList;

class ITMQueueDecoder : public ARMITMDecoder
{
public:
    ITMQueueDecoder(ARMDebugInterface &debug, int itmTraceID);
    ~ITMQueueDecoder() override;

    void queueByte(uint8_t byte, size_t position);
    int itmTraceID() const { return traceID; }

    bool nextByte(uint8_t &byte) override;
    void pushBackByte(uint8_t byte) override;
    uint32_t readComparator(int n) override;
    void addItem(uint32_t address, int size, uint32_t value, TraceItemKind kind) override;
    void setTimestamp(uint64_t value) override;

    // Decodes the queued bytes, if any, into the pending list.
    void decodeQueue(bool softwareDecoding);
    // Puts the pending items into the list; each lands in front of the item at its position,
    // and none overtakes an item decoded before it from the ITM stream.
    void mergeInto(TraceItemList &items);
    size_t pendingCount() const { return pending.size(); }

private:
    struct QueuedByte
    {
        uint8_t byte;
        size_t position;
    };
    struct PendingItem
    {
        size_t position;
        TraceItem item;
    };

    ARMDebugInterface &debugInterface;
    const int traceID;
    std::vector<QueuedByte> queue;
    size_t queueIndex = 0;
    std::vector<PendingItem> pending;
    size_t currentPosition = 0;
    size_t lastPCPosition = 0;
};
