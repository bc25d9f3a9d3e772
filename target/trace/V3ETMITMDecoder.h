#pragma once
// The combined ETMv3 and ITM decoder over one formatted capture: the ETM stream is decoded
// into the trace list as it comes, the ITM stream afterwards, and its items are merged in.
#include "ITMQueueDecoder.h"
#include "V3ETMDecoder.h"

class V3ETMITMDecoder : public V3ETMDecoder, public ITMQueueDecoder
{
public:
    V3ETMITMDecoder(TargetInterface &target, ARMDebugInterface &debug, uint32_t architecture,
                    uint32_t coreType, const uint8_t *data, size_t length, bool startsAligned,
                    int etmTraceID, int itmTraceID);
    ~V3ETMITMDecoder() override;

    void otherSourceByte(int traceID, uint8_t byte) override;
    void run(bool alternativeBranchEncoding, bool timestampSize, bool timestampEncoding);
};
