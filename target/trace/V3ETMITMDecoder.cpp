/*
 * Shares one capture between two decoders: bytes with the ITM's trace ID are queued, those of
 * other sources dropped.
 */
#include "V3ETMITMDecoder.h"

V3ETMITMDecoder::V3ETMITMDecoder(TargetInterface &target, ARMDebugInterface &debug,
                                 uint32_t architecture, uint32_t coreType, const uint8_t *data,
                                 size_t length, bool startsAligned, int etmTraceID,
                                 int itmTraceID)
    : V3ETMDecoder(target, debug, architecture, coreType, data, length, startsAligned,
                   etmTraceID),
      ITMQueueDecoder(debug, itmTraceID)
{
}

V3ETMITMDecoder::~V3ETMITMDecoder() = default;

void V3ETMITMDecoder::otherSourceByte(int traceID, uint8_t byte)
{
    // With 10 items in the list the byte gets position 10, ahead of the next ETM item.
    if (traceID == itmTraceID())
        queueByte(byte, debug.traceItems().size());
}

void V3ETMITMDecoder::run(bool alternativeBranchEncoding, bool timestampSize,
                          bool timestampEncoding)
{
    ARMETMV3Decoder::decode(true, alternativeBranchEncoding, timestampSize, timestampEncoding);
    decodeQueue(debug.usesSoftwareITMDecoding());
    // Merging comes last because it shifts the indices that the positions refer to.
    mergeInto(debug.traceItems());
}
