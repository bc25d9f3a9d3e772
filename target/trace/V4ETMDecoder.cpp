/*
 * Connects the ETMv4 decoder to the deformatter as its byte source, and passes timestamps and
 * exceptions on without their extra argument.
 */
#include "V4ETMDecoder.h"

V4ETMDecoder::V4ETMDecoder(TargetInterface &target, ARMDebugInterface &debug,
                           uint32_t architecture, uint32_t coreType, const uint8_t *data,
                           size_t length, bool startsAligned, int traceID)
    : ETMDecoderOutput(target, debug, traceID, architecture, coreType),
      CoreSightDeformatter(target, data, length, startsAligned, traceID)
{
}

V4ETMDecoder::~V4ETMDecoder() = default;

void V4ETMDecoder::timestamp(uint64_t value, uint8_t)
{
    stampLast(value);
}

void V4ETMDecoder::exception(int number, bool entered, uint32_t)
{
    appendException(number, entered);
}

bool V4ETMDecoder::nextByte(uint8_t &byte)
{
    // The qualifier picks the deformatter's function; a plain call would recurse into this one.
    return CoreSightDeformatter::nextByte(byte);
}
