/*
 * Turns a requested clock frequency into something the probe accepts: the firmware's clock
 * command, or a divider kept in the record's configuration flags and sent with a configure. The
 * setters choose between them by model, firmware version and the adaptive clock flag, which on the
 * divider path means that nothing is sent. The divider functions only calculate and need no probe.
 * The Tremmik's open and voltage query are here too.
 */
#include "ARMDBriselModels.h"
#include "ARMDBriselOperations.h"

#include "HException.h"

#include <cmath>

using namespace ARMDBriselOperations;

namespace ARMDBriselModels {

namespace {

constexpr unsigned maxDivider = 255;

bool adaptiveClock(const R *r)
{
    return r->configFlags & ARMDConfigAdaptiveClock;
}

// Each part of the version tested by itself, as these models' firmware numbers its clock command.
bool versionPartsAbove(R *r, int major, int minor)
{
    int haveMajor = 0, haveMinor = 0;
    r->ARMD_getFirmwareVersion(r, &haveMajor, &haveMinor);
    // Against 1 and 5, version 2.6 passes but 3.2 does not, so firmwareAtLeast is no substitute.
    return haveMajor > major && haveMinor > minor;
}

int sendDivider(R *r, unsigned divider)
{
    // The old divider is cleared first, or its bits would mix with the new one. The configuration
    // must be taken after this line to contain it.
    r->configFlags = (r->configFlags & ~ARMDConfigClockMask) | divider << ARMDConfigClockShift;
    const ARMDConfig config = ARMD_currentConfig(r);
    r->ARMD_configure(r, &config, 1);
    return 1;
}

} // namespace

namespace {

// A model's divider curve: 1, 2 and 3 from three frequencies on, below them the fitted curve.
unsigned curveDivider(unsigned hz, const unsigned (&from)[3], double offset, double slope)
{
    // 0 Hz has no quotient: the slowest clock the divider can give is the nearest.
    if (hz == 0)
        return maxDivider;
    // The thresholds fall, so the first match is the smallest divider: 5 MHz on the Quazzo gives
    // 2.
    for (unsigned divider = 1; divider <= 3; ++divider)
        if (hz >= from[divider - 1])
            return divider;
    // Rounding up avoids a faster clock: for 1 MHz on the Quazzo, 3.54 becomes 4.
    const double fittedDivider = (1000000.0 / hz + offset) / slope;
    return fittedDivider >= maxDivider ? maxDivider : unsigned(std::ceil(fittedDivider));
}

} // namespace

unsigned quazzoDivider(unsigned hz)
{
    return curveDivider(hz, {6578950, 4545455, 1275510}, 0.415058857460529, 0.399927802876629);
}

unsigned myrelDivider(unsigned hz)
{
    return curveDivider(hz, {20833350, 19230750, 1543210}, 0.051567256599212, 0.233648806608683);
}

unsigned tremmikDivider(unsigned hz)
{
    if (hz == 0)
        return maxDivider;
    const unsigned quotient = 15000000 / hz;
    // Above 15 MHz the quotient is 0 and becomes 1; at 20 kHz it is 750 and becomes 255.
    return quotient == 0 ? 1 : quotient > maxDivider ? maxDivider : quotient;
}

int quazzoSetClockFrequency(R *r, unsigned hz)
{
    if (versionPartsAbove(r, 1, 5))
        return ARMD_briselSetClock(r, hz);
    if (adaptiveClock(r))
        return 1;
    return sendDivider(r, quazzoDivider(hz));
}

int myrelSetClockFrequency(R *r, unsigned hz)
{
    if (adaptiveClock(r))
        return 1;
    return sendDivider(r, myrelDivider(hz));
}

int blorvaSetClockFrequency(R *r, unsigned hz)
{
    return ARMD_briselSetClock(r, hz);
}

int tremmikSetClockFrequency(R *r, unsigned hz)
{
    if (adaptiveClock(r))
        return 1;
    if (versionPartsAbove(r, 1, 2))
        return ARMD_briselSetClock(r, hz);
    return sendDivider(r, tremmikDivider(hz));
}

int tremmikOpen(R *r, const void *, const ARMDConfig *config, void *identOut)
{
    return openExchange(r, config, identOut, {0xF8, 0xF8, 0xF9, 0xFA});
}

int tremmikGetTargetVoltage(R *r)
{
    BriselRequest(0x59).send(r);
    uint8_t reply[2];
    ARMD_briselReceive(r, reply, 2);
    // Low byte first: 0xE4 0x0C is 228 + 256 * 12 = 3300.
    return reply[0] + 256 * reply[1];
}

} // namespace ARMDBriselModels

