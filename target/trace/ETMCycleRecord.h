#pragma once
// One trace-port clock cycle of an ETMv1 capture: pipeline status, TRACESYNC and TRACEPKT.
#include <cstdint>

struct ETMCycleRecord
{
    uint8_t pipestat = 0;
    uint8_t tracesync = 0;
    uint16_t tracepkt = 0;
};
