#pragma once
// A board with an XScale core on a JTAG chain: the core's debug TAP last before TDO, other
// devices' TAPs in front of it, nTRST and nRESET. The core runs several instructions per TCK
// cycle, as a core clocked far above the JTAG clock does.
#include "EmulatedDebugConnector.h"
#include "EmulatedXScale.h"
#include "JtagChain.h"
#include "XScaleDebugTap.h"

#include <memory>
#include <vector>

class EmulatedXScaleBoard : public EmulatedDebugConnector
{
public:
    struct Tap {
        unsigned irLength;
        uint32_t idcode;
    };
    static constexpr uint32_t idcode = 0x29264013;

    // `before`: the TAPs between TDI and the core's.
    EmulatedXScaleBoard(bool longIR, const std::vector<Tap> &before, unsigned instructionsPerClock = 4);
    ~EmulatedXScaleBoard() override;

    bool clockJtag(bool tms, bool tdi) override;
    bool tdo() const override { return taps.tdo(); }
    bool clockSwd(bool, bool) override { return true; }
    void setTestReset(bool asserted) override;
    void setSystemReset(bool asserted) override;
    bool systemReset() const override { return resetAsserted; }
    double targetVoltage() const override { return 3.3; }

    EmulatedXScale &core() { return xscale; }
    XScaleDebugTap &tap() { return debugTap; }

private:
    EmulatedXScale xscale;
    XScaleDebugTap debugTap;
    std::vector<std::unique_ptr<JtagTap>> others;
    JtagChain taps;
    unsigned perClock;
    unsigned pendingClocks = 0;
    bool resetAsserted = false, testResetAsserted = false;
};
