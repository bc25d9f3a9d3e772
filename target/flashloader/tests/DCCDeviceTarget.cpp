/*
 * Lets a server program on the emulated core talk to the host through two word queues behind a
 * mapped page. Host transfers fill or drain the queues and run the core as needed. The program's
 * own polling hands control back, and the saved program counter lets the next transfer resume it.
 */
#include "DCCDeviceTarget.h"

DCCDeviceTarget::DCCDeviceTarget()
{
    uc_mmio_map(engine, Mailbox, 0x1000, readMailbox, this, writeMailbox, this);
}

uint64_t DCCDeviceTarget::readMailbox(uc_engine *engine, uint64_t offset, unsigned, void *target)
{
    auto *self = static_cast<DCCDeviceTarget *>(target);
    if (offset == 0) {
        // Polling an empty queue ends the run. The program sees 0 and polls again when resumed.
        if (self->toTarget.empty())
            uc_emu_stop(engine);
        return self->toTarget.empty() ? 0 : 1;
    }
    if (offset == 4 && !self->toTarget.empty()) {
        const uint32_t word = self->toTarget.front();
        self->toTarget.pop_front();
        return word;
    }
    return 0;
}

void DCCDeviceTarget::writeMailbox(uc_engine *, uint64_t offset, unsigned, uint64_t value, void *target)
{
    if (offset == 8)
        static_cast<DCCDeviceTarget *>(target)->fromTarget.push_back(uint32_t(value));
}

void DCCDeviceTarget::runUntilWaiting(uint32_t timeout)
{
    // The time-out is in milliseconds and Unicorn takes microseconds. Bit 0 selects Thumb state.
    uc_emu_start(engine, pc | 1, 0xFFFFFFFF, uint64_t(timeout) * 1000, 0);
    uc_reg_read(engine, UC_ARM_REG_PC, &pc);
}

void DCCDeviceTarget::runFrom(bool setPC, uint64_t address, bool stayStopped)
{
    if (setPC)
        pc = uint32_t(address);
    if (!stayStopped)
        runUntilWaiting(1000);
}

int DCCDeviceTarget::writeWords(uint32_t count, const uint32_t *words, uint32_t timeout, bool)
{
    toTarget.insert(toTarget.end(), words, words + count);
    runUntilWaiting(timeout);
    return int(count);
}

int DCCDeviceTarget::readWords(uint32_t count, uint32_t *words, uint32_t timeout)
{
    // Words already queued are handed out without running the core.
    if (fromTarget.size() < count)
        runUntilWaiting(timeout);
    uint32_t i = 0;
    for (; i < count && !fromTarget.empty(); ++i) {
        words[i] = fromTarget.front();
        fromTarget.pop_front();
    }
    return int(i);
}
