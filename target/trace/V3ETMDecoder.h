#pragma once
// The ETMv3 decoder over a captured buffer, formatted or not, writing into the trace list.
#include "ARMETMV3Decoder.h"
#include "CoreSightDeformatter.h"
#include "ETMDecoderOutput.h"

class V3ETMDecoder : public ETMDecoderOutput<ARMETMV3Decoder>, public CoreSightDeformatter
{
public:
    V3ETMDecoder(TargetInterface &target, ARMDebugInterface &debug, uint32_t architecture,
                 uint32_t coreType, const uint8_t *data, size_t length, bool startsAligned,
                 int traceID);
    ~V3ETMDecoder() override;

    void timestamp(uint64_t value) override;
    void exception(int number, bool entered) override;
    bool nextByte(uint8_t &byte) override;
};
