#pragma once
// The SWO decoder of the ST-LINK target: PC samples go to the target's histogram.
#include "target/trace/SWOITMDecoder.h"

class ARMSTLinkTargetInterface;

class ARMSTLinkSWOITMDecoder : public SWOITMDecoder
{
public:
    ARMSTLinkSWOITMDecoder(ARMSTLinkTargetInterface &target, TraceItemList &traceItems, const uint8_t *data,
                           size_t length, int displayPort, std::vector<uint8_t> &pushBack);

    uint32_t readComparator(int n) override;
    void pcSampled(uint32_t address) override;

private:
    ARMSTLinkTargetInterface &owner;
};
