/*
 * Connects the generic SWO decoder to the ST-LINK target, which takes the PC samples and supplies
 * the comparator registers.
 */
#include "ARMSTLinkSWOITMDecoder.h"

#include "ARMSTLinkTargetInterface.h"

ARMSTLinkSWOITMDecoder::ARMSTLinkSWOITMDecoder(ARMSTLinkTargetInterface &target, TraceItemList &traceItems,
                                               const uint8_t *data, size_t length, int displayPort,
                                               std::vector<uint8_t> &pushBack)
    : SWOITMDecoder(target, traceItems, data, length, displayPort, pushBack), owner(target)
{
}

void ARMSTLinkSWOITMDecoder::pcSampled(uint32_t address)
{
    owner.addPCSample(address);
}

uint32_t ARMSTLinkSWOITMDecoder::readComparator(int n)
{
    // Comparators lie 16 bytes apart: n = 2 reads 0xE0001040.
    return owner.readWord(0xE0001020 + 16 * uint32_t(n));
}
