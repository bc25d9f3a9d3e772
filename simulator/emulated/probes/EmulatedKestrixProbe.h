#pragma once
// The Kestrix probe in front of an emulated board, as the test build of the vendor's host
// library reaches it: memory, core registers and debug-port registers over SWD. While one exists
// it is the board the exported lookup function answers.
#include "DebugPortAccess.h"
#include "EmulatedKestrixBoard.h"
#include "MemApAccess.h"

class EmulatedBoard;

class EmulatedKestrixProbe final : public EmulatedKestrixBoard
{
public:
    // With jtagWires the probe reaches the board's JTAG chain too, and identifies a board without a
    // serial-wire port by the IDCODE of its first TAP.
    explicit EmulatedKestrixProbe(EmulatedBoard &board, bool jtagWires = false);
    ~EmulatedKestrixProbe();

    EMULATED_KESTRIX_BOARD_OVERRIDES
    bool jtagWired() const override { return jtagWires; }
    bool clockJtag(bool tms, bool tdi) override;

private:
    EmulatedBoard &board;
    bool jtagWires;
    DebugPortAccess port;
    MemApAccess memory;
};
