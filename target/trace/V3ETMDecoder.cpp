/*
 * Joins the ETMv3 decoder to the deformatter that supplies its bytes, and hands timestamps and
 * exceptions to the output base.
 */
#include "V3ETMDecoder.h"

V3ETMDecoder::V3ETMDecoder(TargetInterface &target, ARMDebugInterface &debug,
                           uint32_t architecture, uint32_t coreType, const uint8_t *data,
                           size_t length, bool startsAligned, int traceID)
    : ETMDecoderOutput(target, debug, traceID, architecture, coreType),
      CoreSightDeformatter(target, data, length, startsAligned, traceID)
{
}

V3ETMDecoder::~V3ETMDecoder() = default;

void V3ETMDecoder::timestamp(uint64_t value)
{
    stampLast(value);
}

void V3ETMDecoder::exception(int number, bool entered)
{
    appendException(number, entered);
}

bool V3ETMDecoder::nextByte(uint8_t &byte)
{
    // Without the qualifier this would call the override itself and never end.
    return CoreSightDeformatter::nextByte(byte);
}
