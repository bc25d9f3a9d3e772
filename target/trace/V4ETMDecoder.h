#pragma once
// The ETMv4 decoder over a captured buffer, formatted or not, writing into the trace list.
#include "ARMETMV4Decoder.h"
#include "CoreSightDeformatter.h"
#include "ETMDecoderOutput.h"

class V4ETMDecoder : public ETMDecoderOutput<ARMETMV4Decoder>, public CoreSightDeformatter
{
public:
    V4ETMDecoder(TargetInterface &target, ARMDebugInterface &debug, uint32_t architecture,
                 uint32_t coreType, const uint8_t *data, size_t length, bool startsAligned,
                 int traceID);
    ~V4ETMDecoder() override;

    void timestamp(uint64_t value, uint8_t header) override;
    void exception(int number, bool entered, uint32_t architecture) override;
    bool nextByte(uint8_t &byte) override;
};
