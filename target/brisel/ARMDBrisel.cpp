/*
 * Carries the probe's commands over the record's data link and installs the operations for
 * opening, closing, configuring and polling it. ARMD_initBrisel first lets ARMD_init fill the
 * record and then overwrites slots with this protocol's functions. Requests go out through
 * ARMD_briselSend and replies come back through ARMD_briselReceive, both of which throw on a short
 * transfer. Firmware version and capabilities are fetched once, kept in the record's adapter
 * state, and decide which command an operation uses.
 */
#include "ARMDBrisel.h"
#include "ARMDBriselOperations.h"

#include "ARMDAdapterSupport.h"
#include "HDataLink.h"
#include "HException.h"
#include "TargetLoaderLink.h"

#include <algorithm>
#include <cstring>

namespace ARMDBriselOperations {

const char *const writeTimedOut = "hardware error: target JTAG adapter data link write timed out";
const char *const readTimedOut = "hardware error: target JTAG adapter data link read timed out";

// The minor number counts only when the majors are equal, and it is compared as a whole number:
// 3.0 satisfies 2.16, while 2.9 does not.
bool firmwareAtLeast(R *r, int major, int minor)
{
    int haveMajor = 0, haveMinor = 0;
    r->ARMD_getFirmwareVersion(r, &haveMajor, &haveMinor);
    return haveMajor > major || (haveMajor == major && haveMinor >= minor);
}

bool capable(R *r, uint32_t bit)
{
    return r->ARMD_getCapabilities(r) & bit;
}

// A record that only ARMD_init has filled, built on first use. Operations call its slots when the
// firmware lacks a command; calling the same slot of their own record would lead back to
// themselves.
const ARMDRecord &defaults()
{
    static const ARMDRecord record = [] {
        ARMDRecord r{};
        ARMD_init(&r);
        return r;
    }();
    return record;
}

uint32_t receiveWord(R *r)
{
    uint8_t bytes[4];
    ARMD_briselReceiveWord(r, bytes);
    uint32_t value = 0;
    fromWire(bytes, &value, 1);
    return value;
}

uint32_t wordQuery(R *r, const BriselRequest &request)
{
    request.send(r);
    return receiveWord(r);
}

int byteQuery(R *r, const BriselRequest &request)
{
    request.send(r);
    uint8_t value = 0;
    ARMD_briselReceive(r, &value, 1);
    return value;
}

void receiveWords(R *r, uint32_t *words, unsigned n)
{
    // The size is computed as size_t, so 4 * n is not cut to 32 bits on a 64-bit host. The block
    // is fetched as one link read and then converted.
    std::vector<uint8_t> bytes(4 * size_t(n));
    ARMD_briselReceive(r, bytes.data(), int(bytes.size()));
    fromWire(bytes.data(), words, n);
}

namespace {

HDataLink &link(R *r)
{
    // Only the openers make links; an operation on a closed record is a caller's mistake.
    if (!r->link)
        throw HException("hardware error: target JTAG adapter is not open");
    return *r->link;
}

void sendConfiguration(R *r, uint8_t command, const ARMDConfig *config)
{
    // Copy first: the request is built from the record's fields, not from config.
    ARMD_copyConfig(r, config);
    BriselRequest(command).u32(r->configFlags).u32(r->irPre).u32(r->irPost).u32(r->drPre).u32(r->drPost).send(r);
}

} // namespace

void dropLink(R *r)
{
    delete r->link;
    // Clearing the pointer makes a second drop harmless and lets link() report the record as
    // closed.
    r->link = nullptr;
}

int openExchange(R *r, const ARMDConfig *config, void *identOut, std::initializer_list<uint8_t> wakeBytes)
{
    r->portState = 0;
    try {
        // Wake bytes go out one per link write, before the open command.
        for (uint8_t wake : wakeBytes)
            ARMD_briselSend(r, &wake, 1);
        sendConfiguration(r, 0x10, config);
        uint8_t reply[64];
        ARMD_briselReceive(r, reply, sizeof reply);
        if (reply[0] != 0xEF)
            throw HException("unexpected response from open command");
        if (identOut) {
            // At most 63 bytes with the terminator, even when the probe sent none.
            const uint8_t *end = std::find(reply + 1, reply + 63, 0);
            char *text = static_cast<char *>(identOut);
            // The search covers reply[1] to reply[62]. Without a zero there, 62 characters are
            // copied and text[62] ends them, so identOut needs room for 63 bytes.
            std::memcpy(text, reply + 1, size_t(end - (reply + 1)));
            text[end - (reply + 1)] = 0;
        }
    } catch (const HException &) {
        // A failed open leaves no link behind; the caller gets the exception and a closed record.
        dropLink(r);
        throw;
    }
    return 1;
}

namespace {

int open(R *r, const void *, const ARMDConfig *config, void *identOut)
{
    // A zero setting means that no clock has been sent yet, so configure has nothing to put back.
    ARMD_briselState(r).clockSetting = 0;
    return openExchange(r, config, identOut, {});
}

int close(R *r)
{
    // The state goes first, even when there is no link. A later ARMD_briselState call makes an
    // empty one, so the firmware is asked again after reopening.
    delete static_cast<ARMDBriselState *>(r->adapter);
    r->adapter = nullptr;
    if (!r->link)
        return 0;
    int result = 1;
    try {
        const uint8_t request = 0x11;
        uint8_t reply = 0;
        // Only the arrival of the reply counts, not its value. If the exchange fails the result is
        // 0, but the link is still dropped.
        ARMD_briselSend(r, &request, 1);
        ARMD_briselReceive(r, &reply, 1);
    } catch (const HException &) {
        result = 0;
    }
    dropLink(r);
    return result;
}

int configure(R *r, const ARMDConfig *config, int changeClock)
{
    // From 3.1 the probe receives changeClock and handles the clock itself. From 2.2 up to 3.1 the
    // host restores it below, and older firmware gets 0 with nothing sent.
    if (firmwareAtLeast(r, 3, 1)) {
        ARMD_copyConfig(r, config);
        BriselRequest(0x84).u32(r->configFlags).u32(r->irPre).u32(r->irPost).u32(r->drPre).u32(r->drPost)
            .u32(uint32_t(changeClock)).send(r);
        return 1;
    }
    if (!firmwareAtLeast(r, 2, 2))
        return 0;
    sendConfiguration(r, 0x50, config);
    // This firmware's configuration replaces the clock: put the last one back.
    const uint32_t clock = ARMD_briselState(r).clockSetting;
    if (!changeClock && clock)
        r->ARMD_setClockFrequency(r, clock);
    return 1;
}

int poll(R *r)
{
    try {
        return int(wordQuery(r, BriselRequest(0x41)));
    } catch (const HException &) {
        // A link failure becomes the return value -2 here instead of an exception.
        return -2;
    }
}

const char *getFirmwareVersion(R *r, int *major, int *minor)
{
    BriselFirmwareCache &firmware = ARMD_briselState(r).briselFirmwareInfo;
    if (!firmware.known) {
        TargetLoaderInfo info{};
        TargetLoaderLink::getLoaderInfo(&link(r), info);
        firmware.major = info.versionMajor;
        firmware.minor = info.versionMinor;
        // The description, the word after it and four zero bytes: always terminated.
        std::memcpy(firmware.text, info.description, sizeof info.description);
        const std::vector<uint8_t> after = toWire(&info.word3, 1);
        std::memcpy(firmware.text + 32, after.data(), 4);
        std::memset(firmware.text + 36, 0, 4);
        // Set last, so that an exception while asking leaves the cache unknown and the next call
        // asks again. The returned text lives in the adapter state and is gone after ARMD_close.
        firmware.known = true;
    }
    *major = int(firmware.major);
    *minor = int(firmware.minor);
    return firmware.text;
}

unsigned getCapabilities(R *r)
{
    BriselCapabilityCache &capabilities = ARMD_briselState(r).briselCapabilities;
    if (!capabilities.known) {
        // The mask for older firmware, 0x0F, contains none of the ARMDBriselCapability bits, so
        // tests for those take their fallback without a query.
        capabilities.mask = firmwareAtLeast(r, 2, 16) ? wordQuery(r, BriselRequest(0x69)) : 0x0F;
        capabilities.known = true;
    }
    return capabilities.mask;
}

unsigned maxScanBits(R *r)
{
    return firmwareAtLeast(r, 2, 10) ? 8192 : 512;
}

} // namespace

void installTransport(R *r)
{
    r->ARMD_open = open;
    r->ARMD_close = close;
    r->ARMD_configure = configure;
    r->ARMD_poll = poll;
    r->ARMD_getFirmwareVersion = getFirmwareVersion;
    r->ARMD_getCapabilities = getCapabilities;
    r->ARMD_maxScanBits = maxScanBits;
}

} // namespace ARMDBriselOperations

using namespace ARMDBriselOperations;

void ARMD_initBrisel(ARMDRecord *record)
{
    ARMDBriselState &state = ARMD_briselState(record);
    state.briselFirmwareInfo.known = false;
    state.briselCapabilities.known = false;
    // Must come before the installers: it fills the slots that they then replace.
    ARMD_init(record);
    installTransport(record);
    installJtag(record);
    installDebugPort(record);
}

ARMDBriselState &ARMD_briselState(ARMDRecord *record)
{
    if (!record->adapter)
        record->adapter = new ARMDBriselState();
    return *static_cast<ARMDBriselState *>(record->adapter);
}

void ARMD_briselSend(ARMDRecord *record, const void *data, int n)
{
    // Returns before link() is reached, so an empty transfer does not throw even on a closed
    // record.
    if (n < 1)
        return;
    if (link(record).write(static_cast<const unsigned char *>(data), n) != n)
        throw HException(writeTimedOut);
}

void ARMD_briselReceive(ARMDRecord *record, void *data, int n)
{
    if (n < 1)
        return;
    if (link(record).read(static_cast<unsigned char *>(data), n) != n)
        throw HException(readTimedOut);
}

void ARMD_briselReceiveWord(ARMDRecord *record, void *buffer)
{
    ARMD_briselReceive(record, buffer, 4);
}

int ARMD_briselSetClock(ARMDRecord *record, unsigned hz)
{
    BriselRequest(0x55).u32(hz).send(record);
    // Remembered only after the send has succeeded; configure uses this value to restore the
    // clock.
    ARMD_briselState(record).clockSetting = hz;
    return 1;
}
