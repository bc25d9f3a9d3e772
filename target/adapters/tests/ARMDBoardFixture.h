#pragma once
// An emulated Cortex-M board on a JTAG chain with devices before and after its debug port (or on
// SWD), an ARMD record with the defaults and a pin adapter on the board's connector, and the
// connect and power-up steps every debug-port test starts with.
#include "ARMDPinAdapter.h"
#include "ARMDRecord.h"
#include "EmulatedBoard.h"

#include <gtest/gtest.h>

#include <memory>

struct ARMDBoardFixture {
    static constexpr uint32_t ram = 0x20000000;
    static constexpr uint32_t dpidr = 0x2BA01477;

    // Two devices around the debug port: a 5-bit TAP between TDI and the port (post padding) and
    // a 7-bit one between the port and TDO (pre padding).
    static EmulatedBoard::Wiring chainWiring()
    {
        EmulatedBoard::Wiring wiring;
        wiring.before = {{5, 0x06413041}};
        wiring.after = {{7, 0x0BA0A477}};
        return wiring;
    }

    explicit ARMDBoardFixture(const EmulatedBoard::Wiring &wiring = chainWiring())
        : board(EmulatedCortexM::model("cortex-m3"), wiring), pins(board)
    {
        ARMD_init(&record);
        pins.install(&record);
        selectDebugPort(wiring);
    }

    // The padding that addresses the debug port's TAP.
    void selectDebugPort(const EmulatedBoard::Wiring &wiring)
    {
        record.irPre = record.irPost = record.drPre = record.drPost = 0;
        for (const EmulatedBoard::Tap &tap : wiring.after) {
            record.irPre += tap.irLength;
            ++record.drPre;
        }
        for (const EmulatedBoard::Tap &tap : wiring.before) {
            record.irPost += tap.irLength;
            ++record.drPost;
        }
    }

    // JTAG: TAP reset and DPACC; SWD: the switch, a line reset and the DPIDR read.
    void connect(bool swd)
    {
        if (swd) {
            record.configFlags |= ARMDConfigSWD;
            ASSERT_EQ(record.ARMD_switchJTAGSWD(&record, 1), 1);
        }
        record.ARMD_resetDebugPort(&record);
        record.ARMD_selectAPAccess(&record, 0);
    }
    // Debug and system power-up, then SELECT on AP 0 bank 0 with AP access.
    void powerUp()
    {
        record.ARMD_selectAPAccess(&record, 0);
        ASSERT_EQ(record.ARMD_writeDPAP(&record, 4, 0x50000000), 1);
        uint32_t ctrl = 0;
        ASSERT_EQ(record.ARMD_readDPAP(&record, 4, 1, &ctrl), 1);
        ASSERT_EQ(ctrl & 0xA0000000u, 0xA0000000u);
        record.ARMD_selectAP(&record, 0, 0);
    }
    uint32_t memoryWord(uint32_t address)
    {
        uint32_t value = 0;
        board.core().memory().readWord(address, value);
        return value;
    }

    EmulatedBoard board;
    ARMDRecord record{};
    ARMDPinAdapter pins;
};
