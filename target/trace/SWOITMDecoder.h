#pragma once
// The ITM decoder over one chunk of single-wire-output capture. Bytes of a packet that the chunk
// cuts off go onto the owner's push-back stack and are decoded with the next chunk; writes to
// the display port go to the debug terminal instead of the trace list.
#include "ARMITMDecoder.h"

#include <cstddef>
#include <vector>

class TraceItemList;
class TargetInterface;

class SWOITMDecoder : public ARMITMDecoder
{
public:
    SWOITMDecoder(TargetInterface &target, TraceItemList &traceItems, const uint8_t *data,
                  size_t length, int displayPort, std::vector<uint8_t> &pushBack);
    ~SWOITMDecoder() override;

    bool nextByte(uint8_t &byte) override;
    void pushBackByte(uint8_t byte) override;
    void addItem(uint32_t address, int size, uint32_t value, TraceItemKind kind) override;
    void setTimestamp(uint64_t value) override;
    virtual void pcSampled(uint32_t address) = 0;

private:
    TargetInterface &target;
    TraceItemList &traceItems;
    const uint8_t *data;
    size_t length;
    size_t position = 0;
    int displayPort;
    std::vector<uint8_t> &pushBack;
};
