#pragma once
// The SWO decoder of the M-profile debug interface: DWT comparators come from target memory and
// PC samples count as executions.
#include "SWOITMDecoder.h"

class ARMDebugInterface;

class ARMv7MDebugInterfaceSWOITMDecoder : public SWOITMDecoder
{
public:
    ARMv7MDebugInterfaceSWOITMDecoder(ARMDebugInterface &debug, TargetInterface &target,
                                      const uint8_t *data, size_t length, int displayPort,
                                      std::vector<uint8_t> &pushBack);

    uint32_t readComparator(int n) override;
    void pcSampled(uint32_t address) override;

private:
    ARMDebugInterface &debug;
};
