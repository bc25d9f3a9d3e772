/*
 * Builds the ETMv1 decoder with trace ID 0 and shows its progress.
 */
#include "V1ETMDecoder.h"

#include "target/core/TargetInterfaceHelperFunctions.h"

V1ETMDecoder::V1ETMDecoder(TargetInterface &target, ARMDebugInterface &debug,
                           uint32_t architecture, uint32_t coreType)
    : ETMDecoderOutput(target, debug, 0, architecture, coreType)
{
}

V1ETMDecoder::~V1ETMDecoder() = default;

void V1ETMDecoder::progress(size_t position)
{
    // Positions 0, 1024, 2048 and so on update the display.
    if (position % 1024 == 0)
        target.helper()->setProgress(int(position), -1, "$Decoding trace", QString(), false);
}
