/*
 * Decodes ITM bytes queued with their positions in a trace list, then merges the resulting items
 * into that list. Bytes are queued first, decodeQueue turns them into pending items, and mergeInto
 * places those.
 */
#include "ITMQueueDecoder.h"

#include "ARMDebugInterface.h"
#include "ITMDecoder.h"

ITMQueueDecoder::ITMQueueDecoder(ARMDebugInterface &debug, int itmTraceID)
    : debugInterface(debug), traceID(itmTraceID)
{
}

ITMQueueDecoder::~ITMQueueDecoder() = default;

void ITMQueueDecoder::queueByte(uint8_t byte, size_t position)
{
    queue.push_back({byte, position});
}

bool ITMQueueDecoder::nextByte(uint8_t &byte)
{
    if (queueIndex >= queue.size())
        return false;
    // Items take the position of the byte read last, so it is noted before the index advances.
    currentPosition = queue[queueIndex].position;
    byte = queue[queueIndex++].byte;
    return true;
}

void ITMQueueDecoder::pushBackByte(uint8_t)
{
}

uint32_t ITMQueueDecoder::readComparator(int n)
{
    return ITMDecoder::readDWTComparator(debugInterface, n);
}

void ITMQueueDecoder::addItem(uint32_t address, int size, uint32_t value, TraceItemKind kind)
{
    pending.push_back({currentPosition, TraceItem{kind, address, size, value, 0, traceID}});
    if (kind == InstructionExecuted)
        lastPCPosition = currentPosition;
}

void ITMQueueDecoder::setTimestamp(uint64_t value)
{
    if (pending.empty())
        return;
    PendingItem &entry = pending.back();
    // The first timestamp stays; a later one does not replace it.
    if (entry.item.timestamp != 0)
        return;
    entry.item.timestamp = value;
    // A DWT data item goes next to the PC sample the DWT emitted for the same access.
    if ((entry.item.kind == DataWrite || entry.item.kind == DataRead) && lastPCPosition != 0)
        entry.position = lastPCPosition;
}

void ITMQueueDecoder::decodeQueue(bool softwareDecoding)
{
    if (queue.empty())
        return;
    if (softwareDecoding)
        decodeSoftwareTrace();
    else
        decode();
}

// Positions count items of the list before merging: position 3 puts an entry ahead of items.at(3),
// behind the first three.
void ITMQueueDecoder::mergeInto(TraceItemList &items)
{
    if (pending.empty())
        return;
    std::vector<TraceItem> merged;
    merged.reserve(items.size() + pending.size());
    size_t next = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        // An entry moved back behind an earlier one still follows that one, so that ITM items
        // keep the order of their stream.
        while (next < pending.size() && pending[next].position <= i)
            merged.push_back(pending[next++].item);
        merged.push_back(items.at(i));
    }
    // Entries positioned at or past the end of the list go last.
    for (; next < pending.size(); ++next)
        merged.push_back(pending[next].item);
    items.assign(std::move(merged));
    // Prevents a second merge from inserting the same items again.
    pending.clear();
}
