#pragma once
// The ETMv1 decoder over cycle records from a trace buffer or trace port; its items have no
// trace ID.
#include "ARMETMV1Decoder.h"
#include "ETMDecoderOutput.h"

class V1ETMDecoder : public ETMDecoderOutput<ARMETMV1Decoder>
{
public:
    V1ETMDecoder(TargetInterface &target, ARMDebugInterface &debug, uint32_t architecture,
                 uint32_t coreType);
    ~V1ETMDecoder() override;

    void progress(size_t position) override;
};
