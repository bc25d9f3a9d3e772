/*
 * Reads count-first replies from a record's data link, derives clock dividers, and moves the chain
 * configuration between a record and an ARMDConfig. A bad count or frequency leaves its reason in
 * lastError and returns -1 or 0, while a short read throws.
 */
#include "ARMDAdapterSupport.h"

#include "HDataLink.h"
#include "HException.h"

namespace {

void readExactly(HDataLink *link, uint8_t *buffer, unsigned count)
{
    if (count && link->read(buffer, int(count)) != int(count))
        throw HException("hardware error: target JTAG adapter data link read timed out");
}

} // namespace

int ARMD_readCountedReply(ARMDRecord *r, void *elements, unsigned elementSize, unsigned requested)
{
    uint8_t header[4];
    readExactly(r->link, header, 4);
    const uint32_t count = uint32_t(header[0]) | uint32_t(header[1]) << 8 | uint32_t(header[2]) << 16
                           | uint32_t(header[3]) << 24;
    // Checked before any element is read, because count sizes the write into elements: with 4
    // requested, a header of 05 00 00 00 ends here.
    if (count > requested) {
        r->lastError = "adapter reply holds more elements than were requested";
        r->link->purge();
        return -1;
    }
    readExactly(r->link, static_cast<uint8_t *>(elements), count * elementSize);
    return int(count);
}

int ARMD_clockDivider(ARMDRecord *r, unsigned hz, unsigned baseHz, unsigned maxDivider, unsigned *divider)
{
    if (hz == 0) {
        r->lastError = "a JTAG clock of 0 Hz cannot be set";
        return 0;
    }
    if (hz == 0xFFFFFFFFu) {
        r->lastError = "the JTAG clock frequency is out of the adapter's range";
        return 0;
    }
    // Rounded up, so that the clock never runs faster than asked; 64 bits cannot overflow here.
    uint64_t d = (uint64_t(baseHz) + hz - 1) / hz;
    // Reached only with baseHz 0; otherwise rounding up gives at least 1, as 6 MHz for 4 MHz asked
    // gives 2, a 3 MHz clock.
    if (d < 1)
        d = 1;
    // Success therefore does not promise at most hz: 60 MHz for 100 Hz needs 600000, and a
    // maxDivider of 65536 leaves about 915 Hz.
    if (d > maxDivider)
        d = maxDivider;
    *divider = unsigned(d);
    return 1;
}

void ARMD_copyConfig(ARMDRecord *record, const ARMDConfig *config)
{
    record->configFlags = config->configFlags;
    record->irPre = config->irPre;
    record->irPost = config->irPost;
    record->drPre = config->drPre;
    record->drPost = config->drPost;
}

ARMDConfig ARMD_currentConfig(const ARMDRecord *record)
{
    ARMDConfig config;
    config.configFlags = record->configFlags;
    config.irPre = record->irPre;
    config.irPost = record->irPost;
    config.drPre = record->drPre;
    config.drPost = record->drPost;
    return config;
}
