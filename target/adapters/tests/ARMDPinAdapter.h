#pragma once
// A bit-banging adapter for the tests: the ARMD record's pin slots wired straight to an emulated
// board's connector, so the default engine runs on it as it does on a real bit-banging cable.
// In JTAG wiring a clock is one TCK cycle; with the port in SWD, driving nTRST low (as the
// JTAG/SWD switch does) turns the wiring to SWD: TDI is SWDIO out, TMS its output enable, TDO the
// SWDIO level after the clock. Every slot call is counted.
#include "ARMDRecord.h"
#include "EmulatedDebugConnector.h"

class ARMDPinAdapter
{
public:
    explicit ARMDPinAdapter(EmulatedDebugConnector &connector) : connector(connector) {}

    // Stores the pin slots over whatever the record holds.
    void install(ARMDRecord *r)
    {
        r->adapter = this;
        r->ARMD_setTDI = [](ARMDRecord *r, int level) { self(r).count().tdi = level != 0; };
        r->ARMD_setTMS = [](ARMDRecord *r, int level) { self(r).count().tms = level != 0; };
        r->ARMD_clockTCK = [](ARMDRecord *r) { self(r).count().clock(); };
        r->ARMD_getTDO = [](ARMDRecord *r) { return int(self(r).count().sampled()); };
        r->ARMD_driveTRST = [](ARMDRecord *r, int level) { self(r).count().driveTRST(r, level != 0); };
        r->ARMD_setSRST = [](ARMDRecord *r, int level) { self(r).count().connector.setSystemReset(!level); };
    }

    unsigned long long calls = 0;
    bool swdWiring = false;

private:
    static ARMDPinAdapter &self(ARMDRecord *r) { return *static_cast<ARMDPinAdapter *>(r->adapter); }
    ARMDPinAdapter &count()
    {
        ++calls;
        return *this;
    }
    void clock()
    {
        if (!swdWiring) {
            tdo = connector.clockJtag(tms, tdi);
            return;
        }
        // A cycle whose level was already read belongs to this clock.
        if (lookedAhead)
            lookedAhead = false;
        else
            connector.clockSwd(tms, tdi);
    }
    bool sampled()
    {
        if (!swdWiring)
            return tdo;
        if (tms)
            return tdi;  // the host's own level, read back through the line
        // The target drives the next cycle's bit after this clock's edge: read it now.
        if (!lookedAhead) {
            ahead = connector.clockSwd(false, true);
            lookedAhead = true;
        }
        return ahead;
    }
    void driveTRST(ARMDRecord *r, bool released)
    {
        lookedAhead = false;
        if (!released && (r->configFlags & ARMDConfigSWD)) {
            swdWiring = true;
            return;
        }
        if (released && swdWiring) {
            swdWiring = false;
            return;
        }
        connector.setTestReset(!released);
    }

    EmulatedDebugConnector &connector;
    bool tms = true, tdi = true, tdo = true;
    bool lookedAhead = false, ahead = true;
};
