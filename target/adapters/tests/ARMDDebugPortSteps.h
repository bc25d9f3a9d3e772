#pragma once
// The debug-port steps the tests of several adapters start their sessions with: open over SWD,
// power the port up, and halt a Cortex-A/R core through the debug unit behind its APB-AP. A
// caller wraps each in ASSERT_NO_FATAL_FAILURE where a failed step must end the test.
#include "ARMDRecord.h"
#include "EmulatedBoard.h"

#include <gtest/gtest.h>

#include <utility>

// Opens the record over SWD and switches the wire from JTAG.
inline void openOverSwd(ARMDRecord &r)
{
    ARMDConfig config;
    config.configFlags = ARMDConfigSWD;
    ASSERT_EQ(r.ARMD_open(&r, nullptr, &config, nullptr), 1);
    ASSERT_EQ(r.ARMD_switchJTAGSWD(&r, 1), 1);
}

// Resets the debug port and requests debug and system power with AP access selected.
inline void powerUpDebugPort(ARMDRecord &r)
{
    r.ARMD_resetDebugPort(&r);
    r.ARMD_selectAPAccess(&r, 0);
    ASSERT_EQ(r.ARMD_writeDPAP(&r, 4, 0x50000000), 1);
}

// Powers the port up, expects both power-up acknowledges and selects AP 0, bank 0.
inline void powerUpAndSelectFirstAP(ARMDRecord &r)
{
    ASSERT_NO_FATAL_FAILURE(powerUpDebugPort(r));
    uint32_t ctrl = 0;
    ASSERT_EQ(r.ARMD_readDPAP(&r, 4, 1, &ctrl), 1);
    ASSERT_EQ(ctrl & 0xA0000000u, 0xA0000000u);
    ASSERT_EQ(r.ARMD_selectAP(&r, 0, 0), 1);
}

// On a powered-up port: unlocks the debug unit through the APB-AP (AP 1), enables halting debug
// and instruction execution and halts the core; then selects the banked window where DTRRX, ITR,
// DSCR and DTRTX are AP registers 0, 4, 8 and 12.
inline void haltCortexARThroughAP(ARMDRecord &r, EmulatedBoard &board)
{
    using Core = EmulatedCortexAR;
    r.ARMD_selectAP(&r, 1, 0);
    ASSERT_EQ(r.ARMD_setCSWSize(&r, 2), 1);
    for (const auto &[number, value] : {std::pair<uint32_t, uint32_t>{Core::DBGLAR, 0xC5ACCE55},
                                        {Core::DBGDSCR, Core::HDBGen | Core::ITRen},
                                        {Core::DBGDRCR, 1}}) {
        ASSERT_EQ(r.ARMD_writeDPAP(&r, 4, Core::debugBase + 4 * number), 1);
        ASSERT_EQ(r.ARMD_writeDPAP(&r, 12, value), 1);
    }
    ASSERT_TRUE(board.coreAR().halted());
    ASSERT_EQ(r.ARMD_writeDPAP(&r, 4, Core::debugBase + 4 * Core::DBGDTRRX), 1);
    r.ARMD_selectAP(&r, 1, 1);
}
