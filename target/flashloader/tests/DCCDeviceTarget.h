#pragma once
// The emulated target with a debug comms channel: a mailbox at 0x40000000 (status, word in, word
// out) that a server program polls, while the host's DCC word transfers feed and drain it. The
// core runs only while the host waits for the program to take or give words.
#include "UnicornARMTarget.h"

#include <deque>

class DCCDeviceTarget : public UnicornARMTarget
{
public:
    static constexpr uint32_t Mailbox = 0x40000000;

    DCCDeviceTarget();

    void runFrom(bool setPC, uint64_t address, bool stayStopped) override;
    int writeWords(uint32_t count, const uint32_t *words, uint32_t timeout, bool flag) override;
    int readWords(uint32_t count, uint32_t *words, uint32_t timeout) override;

    std::deque<uint32_t> toTarget;
    std::deque<uint32_t> fromTarget;

private:
    // Runs the program until it waits for a word that is not there, or the time-out passes.
    void runUntilWaiting(uint32_t timeout);
    static uint64_t readMailbox(uc_engine *engine, uint64_t offset, unsigned size, void *target);
    static void writeMailbox(uc_engine *engine, uint64_t offset, unsigned size, uint64_t value, void *target);

    uint32_t pc = 0;
};
