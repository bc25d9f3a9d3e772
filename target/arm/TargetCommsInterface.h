#pragma once
// The debug comms channel of a target (the ARM7/ARM9 DCC): words in and out with a time-out.
#include <cstdint>

class TargetCommsInterface
{
public:
    virtual ~TargetCommsInterface();
    virtual int writeWords(uint32_t count, const uint32_t *words, uint32_t timeout, bool flag) = 0;
    virtual int readWords(uint32_t count, uint32_t *words, uint32_t timeout) = 0;
    virtual int commsStatus(int argument) = 0;
    // Words wait to be read: a positive status of the target-to-host direction.
    bool hasData() { return commsStatus(0) > 0; }
};
