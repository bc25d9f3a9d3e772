// The adapter's slots: opening and configuring the probe, its clock and its pins.
#include "ARMDCmsisDapSlots.h"

#include "ARMDAdapterSupport.h"
#include "ARMDCmsisDapPackets.h"
#include "HException.h"
#include "HIDDataLink.h"
#include "Logging.h"
#include "USBDataLink.h"

#include <algorithm>
#include <cstring>

namespace cmsisdap {

[[noreturn]] void refuse(R *r, const std::string &what)
{
    throw HException("CMSIS-DAP probe " + state(r).probeName + " " + what
                     + "; it cannot carry block transfers");
}

int open(R *r, const void *, const ARMDConfig *config, void *)
{
    ARMDCmsisDapState &s = state(r);
    ARMD_copyConfig(r, config);
    r->portState = 0;
    s.dapPins = 0x0C;
    s.dapPacket.clear();
    s.dapIndex = 0;
    state(r).dapFaultSeen = false;
    HIDDataLink *hid = dynamic_cast<HIDDataLink *>(r->link);
    if (hid && s.dapHIDReportLength)
        hid->setReportSize(s.dapHIDReportLength);

    uint8_t answer[8] = {};
    int got = exchange(r, {DAP_Info, 0xFE}, answer, 3);
    if (got < 2 || answer[0] != DAP_Info || answer[1] == 0)
        throw HException("Cannot get CMSIS-DAP maximum packet count");
    const uint8_t probeCount = answer[2];
    if (probeCount == 0)
        refuse(r, "reports a packet count of 0");
    if (s.dapPacketCount == 0 || s.dapPacketCount > probeCount)
        s.dapPacketCount = probeCount;
    logProgress("CMSIS-DAP maxPacketCount = %d (%d returned by device)", s.dapPacketCount, probeCount);

    std::memset(answer, 0, sizeof answer);
    got = exchange(r, {DAP_Info, 0xFF}, answer, 4);
    if (got < 2 || answer[0] != DAP_Info || answer[1] < 2)
        throw HException("Cannot get CMSIS-DAP maximum packet size");
    s.dapPacketSize = uint16_t(answer[2] | answer[3] << 8);
    logProgress("CMSIS-DAP maxPacketSize = %d", s.dapPacketSize);
    // Fewer than 9 bytes leave no room for one data word in a block packet.
    if (s.dapPacketSize < 9)
        refuse(r, "reports a packet size of " + std::to_string(s.dapPacketSize) + " bytes");

    if (hid) {
        if (hid->maxPacketCount() > 0 && hid->maxPacketCount() < s.dapPacketCount) {
            s.dapPacketCount = uint8_t(hid->maxPacketCount());
            logProgress("CMSIS-DAP reducing maxPacketCount to %d", s.dapPacketCount);
        }
        if (s.dapHIDReportLength == 0)
            hid->setReportSize(s.dapPacketSize);
    }
    s.dapWordsPerPacket = (s.dapPacketSize - 5) / 4;
    s.dapPacket.assign(s.dapPacketSize, 0);

    bool connected = false;
    for (int attempt = 0; attempt < 2 && !connected; ++attempt) {
        const uint8_t port = r->configFlags & ARMDConfigSWD ? 1 : 2;
        uint8_t reply[2] = {};
        if (exchange(r, {DAP_Connect, port}, reply, 2) != 2)
            break;
        if (reply[0] != DAP_Connect)
            continue;
        if (reply[1] == 1) {
            r->configFlags |= ARMDConfigSWD;
            connected = true;
        } else if (reply[1] == 2) {
            r->configFlags &= ~uint32_t(ARMDConfigSWD);
            connected = true;
        } else if (reply[1] == 0) {
            r->configFlags ^= ARMDConfigSWD;
        }
    }
    if (!connected)
        throw HException("Cannot connect to CMSIS-DAP interface");
    command(r, {DAP_TransferConfigure, 0x00, 0x64, 0x00, 0x64, 0x00});
    hostStatus(r, LedConnect, 1);
    return 1;
}

int close(R *r)
{
    ARMDCmsisDapState *s = static_cast<ARMDCmsisDapState *>(r->adapter);
    delete s;
    r->adapter = nullptr;
    if (!r->link)
        return 0;
    hostStatus(r, LedConnect, 0);
    command(r, {DAP_Disconnect});
    delete r->link;
    r->link = nullptr;
    return 1;
}

void configureChain(R *r)
{
    const uint32_t n = r->drPre + r->drPost + 1;
    if (n > 32)
        throw HException("Too many devices on JTAG scan chain");
    state(r).dapIndex = uint8_t(r->drPre);
    std::vector<uint8_t> request = {DAP_JTAG_Configure, uint8_t(n)};
    auto side = [&](uint32_t devices, uint32_t irBits) {
        if (devices == 0)
            return;
        request.insert(request.end(), devices - 1, 1);
        request.push_back(uint8_t(irBits - (devices - 1)));
    };
    side(r->drPre, r->irPre);
    request.push_back(4);
    side(r->drPost, r->irPost);
    command(r, request);
}

int configure(R *r, const ARMDConfig *config, int changeClock)
{
    const bool swd = r->configFlags & ARMDConfigSWD;
    uint32_t flags = config->configFlags;
    if (!changeClock)
        flags = (flags & ~ARMDConfigClockMask) | (r->configFlags & ARMDConfigClockMask);
    ARMD_copyConfig(r, config);
    r->configFlags = flags;
    if (swd) {
        r->configFlags |= ARMDConfigSWD;
        return 0;
    }
    r->configFlags &= ~uint32_t(ARMDConfigSWD);
    configureChain(r);
    return 0;
}

int setClockFrequency(R *r, unsigned hz)
{
    std::vector<uint8_t> request = {DAP_SWJ_Clock};
    put32(request, hz ? hz : 0xFFFFFFFF);
    command(r, request);
    return 1;
}

// --- Pins ------------------------------------------------------------------------------------

void setPinBit(R *r, uint8_t bit, int level)
{
    uint8_t &pins = state(r).dapPins;
    pins = level ? uint8_t(pins | bit) : uint8_t(pins & ~bit);
}

void setTDI(R *r, int level) { setPinBit(r, 0x01, level); }
void setTMS(R *r, int level) { setPinBit(r, 0x40, level); }
int getTDO(R *r) { return state(r).dapPins >> 1 & 1; }

void swjPins(R *r, uint8_t value, uint8_t select)
{
    command(r, {DAP_SWJ_Pins, value, select, 0, 0, 0, 0});
}

void setTCK(R *r, int level) { swjPins(r, level != 0, PinTCK); }

void clockTCK(R *r)
{
    ARMDCmsisDapState &s = state(r);
    const uint8_t info = uint8_t(0x81 | ((s.dapPins >> 6 & 1) << 6));
    uint8_t answer[3] = {};
    if (exchange(r, {DAP_JTAG_Sequence, 0x01, info, uint8_t(s.dapPins & 1)}, answer, 3) == 3
        && answer[0] == DAP_JTAG_Sequence && answer[1] == 0)
        setPinBit(r, 0x02, answer[2] & 1);
}

// Drives a reset pin only when its level changes; the remembered level follows even a failure.
void driveResetPin(R *r, uint8_t stateBit, uint8_t pin, int level)
{
    ARMDCmsisDapState &s = state(r);
    const bool high = level != 0;
    if (high == bool(s.dapPins & stateBit))
        return;
    setPinBit(r, stateBit, high);
    swjPins(r, high ? pin : 0, pin);
}

void setSRST(R *r, int level) { driveResetPin(r, 0x04, PinNRESET, level); }
void driveTRST(R *r, int level) { driveResetPin(r, 0x08, PinNTRST, level); }

void setIR(R *, unsigned) {}

} // namespace cmsisdap
