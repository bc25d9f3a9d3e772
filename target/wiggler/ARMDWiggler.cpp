#include "ARMDWiggler.h"

#include "ARMDAdapterSupport.h"
#include "ParallelPortHost.h"

#include <cstring>
#include <string>

namespace {

using R = ARMDRecord;

enum Line : uint8_t { SRST20 = 0x01, TMS = 0x02, TCK = 0x04, TDI = 0x08, SRST14 = 0x10 };

// The open failure's text, shared by all wiggler records; it holds a path of any length.
std::string openFailure;

ARMDWigglerState &state(R *r) { return *static_cast<ARMDWigglerState *>(r->adapter); }

unsigned delayCount(R *r) { return (r->configFlags & ARMDConfigClockMask) >> ARMDConfigClockShift; }

void writeShadow(R *r)
{
    state(r).port->writeData(state(r).adapterShadow);
}

// Changes one line of the shadow, writing the data register only when it changed.
void setLine(R *r, uint8_t line, bool high)
{
    uint8_t &shadow = state(r).adapterShadow;
    const uint8_t updated = high ? uint8_t(shadow | line) : uint8_t(shadow & ~line);
    if (updated == shadow)
        return;
    shadow = updated;
    writeShadow(r);
}

int open(R *r, const void *device, const ARMDConfig *config, void *)
{
    const std::string path = static_cast<const char *>(device);
    ARMDWigglerState &s = state(r);
    int error = 0;
    s.port = ParallelPortHost::current().open(path, error);
    if (!s.port) {
        openFailure = "cannot open " + path + " (" + std::strerror(error) + ")";
        r->lastError = openFailure.c_str();
        return 0;
    }
    if ((!(config->configFlags & ARMDWigglerSharing) && s.port->exclusive() != 0) || s.port->claim() != 0) {
        r->lastError = "parallel port already in use";
        s.port.reset();
        return 0;
    }
    const bool fourteen = config->configFlags & ARMDWiggler14Pin;
    uint8_t d = 0;
    s.port->readData(d);
    d |= fourteen ? 0xE0 : 0xF0;
    const uint8_t reset = fourteen ? SRST14 : SRST20;
    d = config->configFlags & ARMDWigglerSRSTNotInverted ? uint8_t(d | reset) : uint8_t(d & ~reset);
    s.adapterShadow = d;
    s.port->writeData(d);
    ARMD_copyConfig(r, config);
    return 1;
}

int close(R *r)
{
    ARMDWigglerState &s = state(r);
    if (s.port) {
        s.port->release();
        s.port.reset();
    }
    return 1;
}

int setClockFrequency(R *r, unsigned hz)
{
    // In 64 bits, so the fastest request (0xFFFFFFFF) does not wrap to a division by zero.
    const uint64_t delay = 600000 / (uint64_t(hz) + 1);
    const uint32_t count = delay < 255 ? uint32_t(delay + 1) : 255;
    r->configFlags = (r->configFlags & ~ARMDConfigClockMask) | count << ARMDConfigClockShift;
    return 1;
}

void setTDI(R *r, int level) { setLine(r, TDI, level != 0); }
void setTMS(R *r, int level) { setLine(r, TMS, level != 0); }
void setTCK(R *r, int level) { setLine(r, TCK, level != 0); }

void clockTCK(R *r)
{
    const unsigned n = delayCount(r);
    uint8_t &shadow = state(r).adapterShadow;
    shadow = uint8_t(shadow & ~TCK);
    for (unsigned i = 0; i < n; ++i)
        writeShadow(r);
    shadow = uint8_t(shadow | TCK);
    for (unsigned i = 0; i < n; ++i)
        writeShadow(r);
}

int getTDO(R *r)
{
    uint8_t status = 0;
    state(r).port->readStatus(status);
    return !(status & 0x80);
}

void setSRST(R *r, int level)
{
    const uint8_t line = r->configFlags & ARMDWiggler14Pin ? SRST14 : SRST20;
    const bool high = r->configFlags & ARMDWigglerSRSTNotInverted ? level != 0 : level == 0;
    setLine(r, line, high);
}

} // namespace

void wigglerInitialise(ARMDRecord *r)
{
    ARMD_init(r);
    if (!r->adapter)
        r->adapter = new ARMDWigglerState();
    r->ARMD_open = open;
    r->ARMD_close = close;
    r->ARMD_setClockFrequency = setClockFrequency;
    r->ARMD_setTDI = setTDI;
    r->ARMD_setTMS = setTMS;
    r->ARMD_setTCK = setTCK;
    r->ARMD_clockTCK = clockTCK;
    r->ARMD_getTDO = getTDO;
    r->ARMD_setSRST = setSRST;
}

void wigglerRelease(ARMDRecord *r)
{
    delete static_cast<ARMDWigglerState *>(r->adapter);
    r->adapter = nullptr;
}
