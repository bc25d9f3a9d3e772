#pragma once
// Several boards' SW-DPs on one SWDIO/SWCLK pair, as DPv2 multi-drop wires them: every port sees
// each cycle, the one selected by TARGETSEL answers, and a low driver wins where two collide.
// JTAG is point to point, so the line's TDO is the pulled-up level.
#include "EmulatedBoard.h"

#include <vector>

class SwdMultiDropLine : public EmulatedDebugConnector
{
public:
    void attach(EmulatedBoard *board) { boards.push_back(board); }

    bool clockJtag(bool, bool) override { ++counted.tckCycles; return true; }
    bool tdo() const override { return true; }
    bool clockSwd(bool hostDrives, bool swdio) override
    {
        ++counted.swclkCycles;
        bool line = hostDrives ? swdio : true;
        for (EmulatedBoard *board : boards) {
            bool level;
            if (board->swdCycle(hostDrives, swdio, level) && !hostDrives)
                line = line && level;
        }
        return line;
    }
    bool swdio() const override
    {
        bool line = true;
        for (EmulatedBoard *board : boards)
            line = line && board->swdio();
        return line;
    }
    void setTestReset(bool) override {}
    void setSystemReset(bool asserted) override
    {
        for (EmulatedBoard *board : boards)
            board->setSystemReset(asserted);
    }
    bool systemReset() const override { return !boards.empty() && boards.front()->systemReset(); }
    double targetVoltage() const override { return boards.empty() ? 0.0 : boards.front()->targetVoltage(); }

private:
    std::vector<EmulatedBoard *> boards;
};
