#pragma once
// The combined ETMv4 and ITM decoder over one formatted capture: the ETM stream is decoded
// into the trace list as it comes, the ITM stream afterwards, and its items are merged in.
#include "ITMQueueDecoder.h"
#include "V4ETMDecoder.h"

class V4ETMITMDecoder : public V4ETMDecoder, public ITMQueueDecoder
{
public:
    V4ETMITMDecoder(TargetInterface &target, ARMDebugInterface &debug, uint32_t architecture,
                    uint32_t coreType, const uint8_t *data, size_t length, bool startsAligned,
                    int etmTraceID, int itmTraceID);
    ~V4ETMITMDecoder() override;

    void otherSourceByte(int traceID, uint8_t byte) override;
    void run();
};
