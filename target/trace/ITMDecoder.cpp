/*
 * Feeds the ITM packet decoder with deformatted bytes and appends the decoded items to the trace
 * list under the deformatter's trace ID.
 */
#include "ITMDecoder.h"

#include "ARMDebugInterface.h"

ITMDecoder::ITMDecoder(TargetInterface &target, ARMDebugInterface &debug, const uint8_t *data,
                       size_t length, bool startsAligned, int traceID)
    : CoreSightDeformatter(target, data, length, startsAligned, traceID), target(target),
      debug(debug), items(debug.traceItems())
{
}

ITMDecoder::~ITMDecoder() = default;

uint32_t ITMDecoder::readDWTComparator(ARMDebugInterface &debug, int n)
{
    // Comparators lie 16 bytes apart: n = 2 reads 0xE0001040.
    return debug.readWord(0xE0001020 + 16 * uint32_t(n));
}

bool ITMDecoder::nextByte(uint8_t &byte)
{
    // The qualified name is needed; a plain call would recurse.
    return CoreSightDeformatter::nextByte(byte);
}

void ITMDecoder::pushBackByte(uint8_t)
{
    // Nothing follows a capture: a packet it cuts off is dropped.
}

uint32_t ITMDecoder::readComparator(int n)
{
    return readDWTComparator(debug, n);
}

void ITMDecoder::addItem(uint32_t address, int size, uint32_t value, TraceItemKind kind)
{
    items.append(kind, address, size, value, deformatterTraceID());
}

void ITMDecoder::setTimestamp(uint64_t value)
{
    // Stamps whatever item the shared list received last.
    items.stampLast(value);
}
