/*
 * Ties the SWO decoder to a debug interface: items go into that interface's trace list, and
 * comparator values are read through it.
 */
#include "ARMv7MDebugInterfaceSWOITMDecoder.h"

#include "ARMDebugInterface.h"
#include "ITMDecoder.h"

ARMv7MDebugInterfaceSWOITMDecoder::ARMv7MDebugInterfaceSWOITMDecoder(
    ARMDebugInterface &debug, TargetInterface &target, const uint8_t *data, size_t length,
    int displayPort, std::vector<uint8_t> &pushBack)
    : SWOITMDecoder(target, debug.traceItems(), data, length, displayPort, pushBack), debug(debug)
{
}

uint32_t ARMv7MDebugInterfaceSWOITMDecoder::readComparator(int n)
{
    return ITMDecoder::readDWTComparator(debug, n);
}

void ARMv7MDebugInterfaceSWOITMDecoder::pcSampled(uint32_t address)
{
    // Each PC sample adds one, so counts are statistical.
    debug.addExecutionCount(address, 1);
}
