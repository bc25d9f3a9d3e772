/*
 * Runs the ETMv4 decoder over the capture, then decodes the ITM bytes set aside and merges their
 * items.
 */
#include "V4ETMITMDecoder.h"

V4ETMITMDecoder::V4ETMITMDecoder(TargetInterface &target, ARMDebugInterface &debug,
                                 uint32_t architecture, uint32_t coreType, const uint8_t *data,
                                 size_t length, bool startsAligned, int etmTraceID,
                                 int itmTraceID)
    : V4ETMDecoder(target, debug, architecture, coreType, data, length, startsAligned,
                   etmTraceID),
      ITMQueueDecoder(debug, itmTraceID)
{
}

V4ETMITMDecoder::~V4ETMITMDecoder() = default;

void V4ETMITMDecoder::otherSourceByte(int traceID, uint8_t byte)
{
    // The current list length records how far the ETM stream had been decoded when the byte came.
    if (traceID == itmTraceID())
        queueByte(byte, debug.traceItems().size());
}

void V4ETMITMDecoder::run()
{
    ARMETMV4Decoder::decode();
    decodeQueue(debug.usesSoftwareITMDecoding());
    // The positions count ETM items only, so nothing may be merged before this.
    mergeInto(debug.traceItems());
}
