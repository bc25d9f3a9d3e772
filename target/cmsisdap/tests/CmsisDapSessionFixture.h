#pragma once
// The CMSIS-DAP target bound to a project and the emulated probe and Cortex-M3 board it reaches,
// for whole debug sessions: the board's core runs while the target waits.
#include "BoundTargetFixture.h"
#include "CMSIS_DAP_ARMTargetInterface.h"
#include "EmulatedBoard.h"
#include "EmulatedCmsisDapBulk.h"
#include "EmulatedTestProgram.h"
#include "EmulatedUsbHost.h"
#include "target/debug/ARMv7MDebugInterface.h"

#include "base/core/HException.h"
#include "debugger/breakpoints/ARMBreakpoint.h"

#include <gtest/gtest.h>

class CmsisDapSessionFixture : public TargetProjectFixture
{
protected:
    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        built = TargetProgram::build(EmulatedTestProgram::loop(), "-O1", TargetProgram::an385);
        ASSERT_FALSE(built.image.empty());
        ARMHardwareTargetInterface::registerProjectProperties(system.get(), false);
        set("arm_core_type", "Cortex-M3");
        set("arm_target_interface_type", "SWD");
        set("target_reset_script", "Reset();");
        target.setProjectSystem(system.get());
        target.setProject(project, debug);
        usb.attach(probe);
        host.core = &board.core();
        host.owner = &target;
    }
    void TearDown() override
    {
        try {
            if (target.connected())
                target.disconnect();
        } catch (const HException &) {
        }
        TargetProgram::remove(built);
        TargetProjectFixture::TearDown();
    }
    uint32_t reg(int n) { return target.armRegisters()->registerValue(n); }
    bool runUntilStopped()
    {
        target.go();
        for (int i = 0; i < 2000; ++i) {
            board.core().advance(200);
            bool stopped = false;
            if (target.pollStopped(stopped) && stopped)
                return true;
        }
        return false;
    }
    uint32_t coreWord(uint32_t address)
    {
        uint32_t value = 0;
        board.core().busRead(address, 4, value);
        return value;
    }

    TargetProgram::Built built;
    EmulatedBoard board{EmulatedCortexM::model("cortex-m3"), [] {
                            EmulatedBoard::Wiring wiring;
                            wiring.jtag = false;
                            wiring.debugPort.dpidr = 0x0BC11477;
                            return wiring;
                        }()};
    EmulatedUsbHost usb;
    EmulatedCmsisDapBulk probe{board};
    ResetScriptHost host;
    CMSIS_DAP_ARMTargetInterface target{&host, false};
};
